#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing. Sourced by the other scripts.
velmorra_install_deps() {
    local wanted=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev clang
                  libclang-rt-14-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
                  fonts-noto-color-emoji clang-format-14 libcurl4-openssl-dev openssl
                  python3 python3-aiosmtpd "$@")
    local missing=()
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
