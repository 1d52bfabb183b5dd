#!/usr/bin/env bash
# Plays the game with ads: starts the loopback ad-configuration server of the tests
# (tests/support/http_server.py) with an order of the networks for each kind of ad, points the game at it
# through the environment (plain HTTP is allowed on the loopback only), and starts the game in its window
# on a save of its own (build/ads-save, kept between runs: accept the privacy prompt once). The local
# networks then show their banner strip along the bottom, an interstitial card at each level's end and a
# rewarded video with its countdown for every watch-video button; each closes by its button, a tap or a
# touch, or the back key (Escape).
#
#     scripts/play-ads.sh [GAME OPTIONS...]    the game's own options, as for scripts/play.sh
#     scripts/play-ads.sh --docs               draws docs/ads-banner-menu.png and docs/ads-rewarded-video.png
#
# VELMORRA_BUILD names a build folder to use as it is (no build then). The orders can be changed with BANNER_ORDER, INTER_ORDER and REWARD_ORDER (the server's replies:
# network codes joined by "#", the interstitial's followed by "~" and its type, 1 or 2).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
velmorra_install_deps
build=${VELMORRA_BUILD:-build/release}
if [ -z "${VELMORRA_BUILD:-}" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j "$(nproc)" --target velmorra
fi

banner=${BANNER_ORDER:-4#3}
inter=${INTER_ORDER:-3#4#6~1}
reward=${REWARD_ORDER:-6#4#3}
# The pictures are drawn without interstitials: one would wait over the level's end for a press on its
# Close button, which the steps cannot aim at (code 0 is no network).
[ "${1:-}" = "--docs" ] && inter=0~1

work=$(mktemp -d)
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
python3 tests/support/http_server.py --reply="/sdk/banner.aspx=$banner" --reply="/sdk/inter.aspx=$inter" \
    --reply="/sdk/reward.aspx=$reward" >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
for _ in $(seq 100); do
    grep -q '^PORT ' "$work/server.out" 2>/dev/null && break
    sleep 0.05
done
port=$(sed -n 's/^PORT \([0-9]*\)$/\1/p' "$work/server.out")
if [ -z "$port" ]; then
    echo "play-ads: the ad server did not start" >&2
    cat "$work/server.err" >&2
    exit 1
fi

export VELMORRA_AD_SERVER="http://127.0.0.1:$port"
export VELMORRA_APP_ID=1
export VELMORRA_SLOT_GAME_ID=local-game
export VELMORRA_ZONE_APP_ID=local-app
export VELMORRA_ZONE_INTERSTITIAL=zone-inter
export VELMORRA_ZONE_BANNER=zone-banner
export VELMORRA_ZONE_REWARDED=zone-reward
export VELMORRA_PLACEMENT_INTERSTITIAL=place-inter
export VELMORRA_PLACEMENT_REWARDED=place-reward
export XDG_CONFIG_HOME="$work/config"  # no settings file of the player's gets in the way

if [ "${1:-}" != "--docs" ]; then
    XDG_DATA_HOME="$PWD/build/ads-save" "$build/velmorra" "$@"
    exit
fi

# The pictures, on the saved game of a player who has won levels 1 to 12 (scripts/write-save.py, as for
# docs/map.png): the start-up and the title, then the van's intro drive to level 13 on the map. Level 13's
# prompt, chosen on the map, asks for the banner (ZoneNetwork's view); the level screen's free-reward button
# plays PlacementNetwork's video, drawn 2 s into its countdown.
shot() {
    local name=$1
    shift
    local save="$work/$name"
    mkdir -p "$save/velmorra"
    scripts/write-save.py "$save/velmorra/prefs.txt" 12
    XDG_DATA_HOME="$save" "$build/velmorra" --screenshot="docs/$name.png" --seed=20261218 --frames=600 "$@"
}
mkdir -p docs
shot ads-banner-menu --tap=Canvas/LevelScreen/Panel/Screen/Levels/Level_13 --frames=120
shot ads-rewarded-video --tap=Canvas/LevelScreen/LevelScreen_WV --frames=120
