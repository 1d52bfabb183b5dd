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
# The four run side by side, each for the same time, each reporting in a log of its own; a failure of any
# fails the script once all have ended.
targets=(fuzz_prefs fuzz_array fuzz_ad_reply fuzz_claim_date)
pids=()
for target in "${targets[@]}"; do
    corpus="$build/corpus-$target"
    mkdir -p "$corpus"
    "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=0 "$corpus" >"$build/$target.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    result=0
    wait "${pids[$i]}" || result=$?
    if [ "$result" -eq 0 ]; then
        echo "fuzzed ${targets[$i]} for $seconds s"
        tail -n 2 "$build/${targets[$i]}.log"
    else
        echo "fuzzing ${targets[$i]} FAILED ($result):"
        cat "$build/${targets[$i]}.log"
        status=1
    fi
done
exit "$status"
