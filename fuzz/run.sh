#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build/fuzz and runs them one after another: the binary record reader's for SECONDS (default
# 60), every other for max(10, SECONDS / 6) seconds. Each starts from its seeds and from the corpus
# it kept in build/fuzz/corpus/<target>/ on earlier runs. The first finding (a crash, a sanitizer
# report, a broken property, a hang, an allocation over 64 MB) stops the run with a non-zero exit:
# the input is kept in build/fuzz/findings/<target>/ and the end of the target's log is printed.
# Prints one summary line per target. PP_FUZZ_CXX picks the compiler (default clang++).
set -euo pipefail

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
    echo "usage: fuzz/run.sh [SECONDS]" >&2
    exit 2
fi
others=$((seconds / 6 > 10 ? seconds / 6 : 10))

# One line per target: its name, seconds, largest input in bytes, dictionary in fuzz/ ("-" for
# none), then folders of further seeds. A target's own seeds are build/fuzz/seeds/<name>/, written
# by the seed programs (nrbf-seeds, fuzz-seeds).
targets=(
    "nrbf-fuzzer             $seconds 8192  nrbf.dict"
    "picture-fuzzer          $others  65536 -                fuzz/picture-seeds"
    "json-answers-fuzzer     $others  16384 json.dict        content/config"
    "level-record-fuzzer     $others  4096  -"
    "translation-fuzzer      $others  16384 translation.dict content/localization"
    "audio-clip-fuzzer       $others  65536 audio.dict       content/sounds"
    "scene-fuzzer            $others  65536 scene.dict       content/scenes"
    "desktop-settings-fuzzer $others  8192  settings.dict"
    "push-inbox-fuzzer       $others  8192  json.dict"
    "url-fuzzer              $others  2048  url.dict"
)

cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build/fuzz
cxx="${PP_FUZZ_CXX:-clang++}"
# The targets' data folders go to the temporary folder; stored settings are synced on every write,
# which costs nothing in memory.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then
    export TMPDIR=/dev/shm
fi

names=()
for line in "${targets[@]}"; do
    read -r name _ <<<"$line"
    names+=("$name")
done

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
    -DPP_BUILD_FUZZERS=ON -DPP_BUILD_TESTS=OFF -DPP_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target "${names[@]}" nrbf-seeds fuzz-seeds

rm -rf "$build/seeds"
"$build/fuzz/nrbf-seeds" "$build/seeds/nrbf-fuzzer"
"$build/fuzz/fuzz-seeds" "$build/seeds"

# Runs one target; exits the script on a finding.
fuzz() {
    local name="$1" time="$2" maxLength="$3" dictionary="$4"
    shift 4
    local findings="$build/findings/$name" corpus="$build/corpus/$name" log="$build/logs/$name.log"
    mkdir -p "$findings" "$corpus" "$build/logs"
    local options=(-max_total_time="$time" -max_len="$maxLength" -timeout=10 -rss_limit_mb=2048
        -malloc_limit_mb=64 -artifact_prefix="$findings/" -print_final_stats=1)
    if [[ "$dictionary" != - ]]; then
        options+=(-dict="fuzz/$dictionary")
    fi
    local seeds=("$@")
    if [[ -d "$build/seeds/$name" ]]; then
        seeds+=("$build/seeds/$name")
    fi
    local status=0 pid
    "$build/fuzz/$name" "${options[@]}" "$corpus" "${seeds[@]}" >"$log" 2>&1 &
    pid=$!
    wait "$pid" || status=$?
    # What a target that stopped early left of its own folder (FuzzWorld).
    rm -rf "${TMPDIR:-/tmp}/pp-fuzz-$pid"
    if [[ $status -ne 0 ]]; then
        tail -n 60 "$log" >&2
        echo "$name: a finding (exit $status); the input is in $findings/, the log in $log" >&2
        exit "$status"
    fi
    local runs
    runs=$(awk '/^stat::number_of_executed_units/ { print $2 }' "$log")
    echo "$name: no finding in $time s (${runs:-0} runs, corpus of $(find "$corpus" -type f | wc -l) inputs)"
}

for line in "${targets[@]}"; do
    # shellcheck disable=SC2086 # the line's fields are the arguments
    fuzz $line
done
