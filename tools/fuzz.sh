#!/usr/bin/env bash
# Fuzzes what players and modders hand the game (data files and scenario scripts) with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer. Not part of the test suite.
#
#   tools/fuzz.sh TARGET SECONDS [WORKERS]
#
# TARGET is one of
#   objects  template files through the object loader, copied into the world for a few frames
#   meta     settings.json, scenes.json, animator controllers, materials and sprite settings
#   script   scenario scripts, run against level 1-1
# The seeds are the game's own data and scenarios. What the fuzzer learns is kept in
# build-fuzz/fuzz/TARGET/corpus for the next run; inputs that crash, leak, run out of memory or
# time are kept in build-fuzz/fuzz/TARGET/crashes and the run goes on. WORKERS (default 1) is
# the number of fuzzing processes, each one core. Set FUZZ_BUILD to build elsewhere, and
# PLATFORMER_FUZZ_SKIP_KNOWN=1 to skip inputs that only meet faults already known (see
# tools/fuzz/data_fuzzer.cpp).
set -euo pipefail

usage() {
    sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
}
[[ $# -ge 2 && $# -le 3 ]] || usage
target=$1
seconds=$2
workers=${3:-1}
case $target in objects | meta | script) ;; *) usage ;; esac
[[ $seconds =~ ^[0-9]+$ && $workers =~ ^[1-9][0-9]*$ ]] || usage

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}

# libFuzzer comes with clang's runtime libraries (Debian: clang, libclang-rt-14-dev).
fuzzer_runtime_present() {
    command -v clang++ >/dev/null &&
        [[ -n $(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null | grep '/') ]] &&
        [[ -f $(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a) ]]
}
if ! fuzzer_runtime_present; then
    echo "fuzz: installing clang and its fuzzing runtime" >&2
    sudo_cmd=""
    [[ $(id -u) -eq 0 ]] || sudo_cmd=sudo
    $sudo_cmd apt-get update -q
    $sudo_cmd apt-get install -y -q clang libclang-rt-14-dev
fi

# Several targets may be fuzzed at once: one builds at a time, and each runs its own copy of
# the program, so that a later build never replaces a program that is running.
mkdir -p "$build"
(
    flock 9
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSANITIZE=ON -DPLATFORMER_FUZZ=ON -DPLATFORMER_TESTS=OFF -DPLATFORMER_BENCH=OFF >/dev/null
    cmake --build "$build" -j"${FUZZ_BUILD_JOBS:-6}" --target data_fuzzer
) 9>"$build/.fuzz-build.lock"

work=$build/fuzz/$target
mkdir -p "$work/corpus" "$work/seeds" "$work/crashes"
cp "$build/data_fuzzer" "$work/data_fuzzer.new"
mv -f "$work/data_fuzzer.new" "$work/data_fuzzer"
rm -f "$work/seeds"/*

# Seeds: the game's own files of the kind the target reads.
n=0
seed() { # seed FILE [PREFIX-BYTE]
    n=$((n + 1))
    if [[ $# -eq 2 ]]; then
        { printf "\\x$(printf %02x "$2")"; cat "$1"; } >"$work/seeds/$n"
    else
        cp "$1" "$work/seeds/$n"
    fi
}
case $target in
objects)
    while IFS= read -r -d '' f; do seed "$f"; done < <(find "$root/assets/prefabs" "$root/assets/resources" \
        "$root/assets/scenes" "$root/tests/data" -name '*.json' ! -name '*.svg.json' ! -name '*.png.json' -print0)
    ;;
meta)
    seed "$root/assets/settings.json" 0
    seed "$root/assets/scenes.json" 1
    for f in "$root"/assets/anims/*.json; do seed "$f" 2; done
    for f in "$root"/assets/materials/*.json; do seed "$f" 3; done
    while IFS= read -r -d '' f; do seed "$f" 4; done < <(find "$root/assets/sprites" -name '*.svg.json' -print0)
    ;;
script)
    for f in "$root"/tests/scenarios/*.script; do seed "$f"; done
    ;;
esac
echo "fuzz: $target for ${seconds}s on $workers worker(s), $n seeds" >&2

cd "$work"
export PLATFORMER_FUZZ_TARGET=$target
export PLATFORMER_FUZZ_ASSETS=$root/assets
# Leaks are findings too, but a run should not stop at the first.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
"$work/data_fuzzer" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -artifact_prefix="$work/crashes/" \
    -print_final_stats=1 -print_funcs=0 "$work/corpus" "$work/seeds" 2>&1 | grep --line-buffered -v '^  NEW_FUNC' | tee "$work/last-run.log" ||
    status=$?
# A worker that crashed could not remove its copy of the assets folder.
for d in "${TMPDIR:-/tmp}"/platformer-fuzz-*; do
    [[ -d $d ]] || continue
    kill -0 "${d##*-}" 2>/dev/null || rm -rf "$d"
done

crashes=$(find "$work/crashes" -type f | wc -l)
echo "fuzz: $target done; $crashes input(s) kept in $work/crashes" >&2
exit "$status"
