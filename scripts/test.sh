#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
velmorra_install_deps
# Every C++ file is formatted by the pinned clang-format.
bash scripts/check-format.sh
# Every include of src/ follows the layer order of src/layers.txt.
bash scripts/check-layers.sh
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORRA_SANITIZE=ON -DVELMORRA_WERROR=ON
cmake --build "$build" -j "$(nproc)"
# The parsers of stored data meet arbitrary bytes: fuzz them for a bounded time, beside the tests (the
# long campaign leaves most cores free); their report follows the tests'.
fuzz_log="$build/fuzz.log"
bash scripts/fuzz.sh >"$fuzz_log" 2>&1 &
fuzz_pid=$!
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
tests=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 || tests=$?
fuzz=0
wait "$fuzz_pid" || fuzz=$?
cat "$fuzz_log"
if [ "$fuzz" -ne 0 ]; then echo "test: the fuzzers failed" >&2; fi
if [ "$tests" -ne 0 ] || [ "$fuzz" -ne 0 ]; then exit 1; fi
