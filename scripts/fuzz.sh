#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (FUZZ_SECONDS, default 60):
# the preference file, the array preference encoding, the ad server's replies, the stored day of the
# daily reward.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
velmorra_install_deps
build=build/fuzz
seconds="${FUZZ_SECONDS:-60}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DVELMORRA_FUZZ=ON \
      -DBUILD_TESTING=OFF > /dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_prefs fuzz_array fuzz_ad_reply fuzz_claim_date
for target in fuzz_prefs fuzz_array fuzz_ad_reply fuzz_claim_date; do
    corpus="$build/corpus-$target"
    mkdir -p "$corpus"
    echo "fuzzing $target for $seconds s"
    "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=0 "$corpus" 2>&1 | tail -n 2
done
