#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them, reporting medians.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
velmorra_install_deps
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$(nproc)"
for b in "$build"/bench/bench_*; do
    "$b" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true "$@"
done
