#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing. Sourced by the other scripts.
#   velmorra_install_deps         everything: the game, the tests, the benchmarks, the format check
#   velmorra_install_deps --game  only what building and running the game needs
# Any further arguments name extra packages.
velmorra_install_deps() {
    local wanted=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
                  libsdl2-image-dev fonts-dejavu-core fonts-noto-color-emoji libcurl4-openssl-dev)
    if [ "${1:-}" = "--game" ]; then
        shift
    else
        wanted+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-format-14 openssl
                 python3 python3-aiosmtpd)
    fi
    wanted+=("$@")
    local missing=()
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    velmorra_apt update -q
    velmorra_apt install -y -q --no-install-recommends "${missing[@]}"
}

# Runs apt-get (through sudo when not root), waiting while another install holds the package manager's
# locks (an unattended upgrade, a second terminal) for up to ten minutes, instead of failing at once.
velmorra_apt() {
    local sudo="" log status tries=120
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    log="$(mktemp)"
    while :; do
        status=0
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" >"$log" 2>&1 ||
            status=$?
        cat "$log"
        if [ "$status" -eq 0 ] || ! grep -q 'Could not get lock' "$log" || [ "$tries" -eq 0 ]; then
            rm -f "$log"
            return "$status"
        fi
        tries=$((tries - 1))
        echo "Waiting for another install to end ..."
        sleep 5
    done
}
