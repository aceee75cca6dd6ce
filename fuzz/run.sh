#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build/fuzz and runs the binary record reader's target for SECONDS (default 60), starting from
# seeds that the record writer makes, then the picture decoder's for 10 s (seeds in
# fuzz/picture-seeds). Exits non-zero on a finding (a crash, a sanitizer report, a hang, an
# allocation over 64 MB); the input that caused it is kept in build/fuzz/findings/.
# PP_FUZZ_CXX picks the compiler (default clang++).
set -euo pipefail

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
    echo "usage: fuzz/run.sh [SECONDS]" >&2
    exit 2
fi

cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build/fuzz
cxx="${PP_FUZZ_CXX:-clang++}"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
    -DPP_BUILD_FUZZERS=ON >/dev/null
cmake --build "$build" --target nrbf-fuzzer nrbf-seeds picture-fuzzer

rm -rf "$build/seeds"
mkdir -p "$build/corpus" "$build/findings"
"$build/fuzz/nrbf-seeds" "$build/seeds"

echo "== fuzzing the binary record reader for ${seconds} s (log: $build/fuzz.log)"
status=0
"$build/fuzz/nrbf-fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=64 -dict=fuzz/nrbf.dict -artifact_prefix="$build/findings/" -print_final_stats=1 \
    "$build/corpus" "$build/seeds" >"$build/fuzz.log" 2>&1 || status=$?
if [[ $status -ne 0 ]]; then
    tail -n 60 "$build/fuzz.log" >&2
    echo "fuzzing found a problem (exit $status); the input is in $build/findings/" >&2
    exit "$status"
fi
grep -E '^stat::number_of_executed_units|^Done ' "$build/fuzz.log" || true
echo "fuzzing: no finding in ${seconds} s"

echo "== fuzzing the picture decoder for 10 s (log: $build/picture-fuzz.log)"
mkdir -p "$build/picture-corpus"
"$build/fuzz/picture-fuzzer" -max_total_time=10 -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=64 -artifact_prefix="$build/findings/" -print_final_stats=1 \
    "$build/picture-corpus" fuzz/picture-seeds >"$build/picture-fuzz.log" 2>&1 || status=$?
if [[ $status -ne 0 ]]; then
    tail -n 60 "$build/picture-fuzz.log" >&2
    echo "fuzzing the picture decoder found a problem (exit $status); the input is in $build/findings/" >&2
    exit "$status"
fi
grep -E '^stat::number_of_executed_units|^Done ' "$build/picture-fuzz.log" || true
echo "fuzzing the picture decoder: no finding in 10 s"
