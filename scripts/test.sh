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
# The parsers of stored data meet arbitrary bytes: fuzz them for a bounded time.
bash scripts/fuzz.sh
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600
