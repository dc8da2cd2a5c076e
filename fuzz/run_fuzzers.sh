#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for the given number of seconds,
# all side by side, each target from a small seed corpus of its own.
#
#   fuzz/run_fuzzers.sh <seconds> [build folder] [workers per target]
#       (default build folder: build-fuzz; default workers: 1; JOBS=N builds with N jobs;
#       seconds 0: no time limit; RUNS=N: each worker stops after N executions;
#       TARGETS="a b": run only the targets named)
#
# Every target runs under libFuzzer's 2 GB memory limit, so an input that makes a reader take
# more is a finding. The seed corpora are built here and joined by the files in fuzz/seeds/<kind>
# (well-formed and crafted files of each kind) for the target <kind>_reader_fuzzer: one run of
# reader_fuzzer for each format row that is read and written, the names from the binary itself;
# a row without its seeds folder stops the script.
#
# Prints the executions each target ran (summed over its workers, which share its corpus). Exit
# status 1 when any target found a failing input (kept as <build folder>/findings/<target>-...)
# or could not run. The corpora, logs and the fuzzers' scratch files live in one folder (in
# /dev/shm where there is one: the readers' files then cost no disk), removed however the run
# ends, also when it is interrupted.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:?usage: fuzz/run_fuzzers.sh <seconds> [build folder] [workers per target]}"
build="${2:-$here/build-fuzz}"
workers="${3:-1}"

cmake -S "$here/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}" >/dev/null

base="${TMPDIR:-/tmp}"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    base=/dev/shm
fi
run="$(mktemp -d "$base/vellumite-fuzz-run-XXXXXX")"
pids=()
stop() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$run"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
mkdir -p "$build/findings" "$run/scratch"

# Seeds: the lengths and values at the edges of what each reader accepts.
seed() { # seed <target> <name> <printf format or "zeros:N">
    mkdir -p "$run/corpora/$1"
    case "$3" in
    zeros:*) head -c "${3#zeros:}" /dev/zero >"$run/corpora/$1/$2" ;;
    *) printf '%b' "$3" >"$run/corpora/$1/$2" ;;
    esac
}
for n in 0 63 64 100 1024 16320 16384 16385; do
    seed sprite_file_fuzzer "len$n" "zeros:$n"
done
seed side_file_fuzzer good '\000\001\002'
seed side_file_fuzzer top '\017\017\017'
seed side_file_fuzzer over '\017\020\017'
seed side_file_fuzzer short '\000\001'
seed side_file_fuzzer long '\000\001\002\003'
# Range steps: From, To, current sprite, flags (1 cut, 2 paste).
seed range_fuzzer whole_bank_to_10 '\000\377\012\002'
seed range_fuzzer cut_3_5_to_100 '\003\005\144\003'
seed range_fuzzer backwards '\007\003\000\002'
seed range_fuzzer paste_at_255 '\000\377\377\002\001\001\000\003'
# Interchange: a format byte (bit 7: colours given), a colour byte, a layout byte, then the file.
seed interchange_fuzzer acme '\003\000\000sprite_0:\n    !byte $01, %10000001, 255\n'
# The format byte counts the readable rows in their order: 0 png, 1 prg, 2 spr, 3 acme,
# 4 kickass, 5 64tass, 6 ca65, 7 c, 8 basic.
seed interchange_fuzzer basic '\010\000\000 1000 DATA 1,2,3\n'
seed interchange_fuzzer acme_fill '\003\000\000sprites:\n    !fill 63,$ff\n    !byte %..##....\nnext:\n'
seed interchange_fuzzer ca65_linecont '\006\000\010.linecont +\n    .res 60, 1\n    .byte 1, \\\\\n 2, 3, 4\n'
seed interchange_fuzzer c_rows '\007\000\000const unsigned char s[1][64] = {{0b1, 0x02, 3u}};\n'
seed interchange_fuzzer basic_rem '\010\000\000FOR I=0 TO 62:READ A:NEXT\n10 DATA 1,2:REM 3\n'
{ printf '\201\020\102\000\040'; head -c 128 /dev/zero; } >"$run/corpora/interchange_fuzzer/prg_two"
{ printf '\202\146\003'; head -c 64 /dev/zero; } >"$run/corpora/interchange_fuzzer/spr_one"

mapfile -t readers < <(VELLUMITE_READER=list "$build/reader_fuzzer")
[ ${#readers[@]} -gt 0 ] || { echo "reader_fuzzer names no formats" >&2; exit 2; }
for kind in "${readers[@]}"; do
    compgen -G "$here/fuzz/seeds/$kind/*" >/dev/null ||
        { echo "no seeds for the $kind reader: add files to fuzz/seeds/$kind" >&2; exit 2; }
    mkdir -p "$run/corpora/${kind}_reader_fuzzer"
    cp "$here/fuzz/seeds/$kind/"* "$run/corpora/${kind}_reader_fuzzer/"
done
# The PNG files reach the interchange target too, behind its format byte (0: PNG).
for file in "$here/fuzz/seeds/png/"*; do
    { printf '\000\000\000'; cat "$file"; } >"$run/corpora/interchange_fuzzer/png_${file##*/}"
done

declare -A max_len=([sprite_file_fuzzer]=16448 [side_file_fuzzer]=8 [range_fuzzer]=256
    [interchange_fuzzer]=16448)
targets=(sprite_file_fuzzer side_file_fuzzer range_fuzzer interchange_fuzzer)
for kind in "${readers[@]}"; do
    targets+=("${kind}_reader_fuzzer")
    max_len[${kind}_reader_fuzzer]=16448
done
max_len[png_reader_fuzzer]=32768 # room for the crafted seeds
if [ -n "${TARGETS:-}" ]; then
    for target in $TARGETS; do
        [ -n "${max_len[$target]:-}" ] || { echo "no fuzz target named $target" >&2; exit 2; }
    done
    read -r -a targets <<<"$TARGETS"
fi
for target in "${targets[@]}"; do
    for ((w = 0; w < workers; ++w)); do
        binary="$target" reader=""
        if [[ "$target" == *_reader_fuzzer ]]; then
            binary=reader_fuzzer reader="${target%_reader_fuzzer}"
        fi
        TMPDIR="$run/scratch" VELLUMITE_READER="$reader" "$build/$binary" \
            -max_total_time="$seconds" \
            ${RUNS:+-runs="$RUNS"} -rss_limit_mb=2048 \
            -max_len="${max_len[$target]}" -timeout=10 -print_final_stats=1 \
            -artifact_prefix="$build/findings/$target-" \
            "$run/corpora/$target" >"$run/$target.$w.log" 2>&1 &
        pids+=($!)
    done
done

limits="$([ "$seconds" = 0 ] && echo "no time limit" || echo "at most $seconds s")${RUNS:+, at most $RUNS runs}"
failed=0
i=0
for target in "${targets[@]}"; do
    runs=0
    status_all=0
    for ((w = 0; w < workers; ++w)); do
        status=0
        wait "${pids[$i]}" || status=$?
        i=$((i + 1))
        n="$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/$target.$w.log")"
        if [ $status -ne 0 ] || [ -z "$n" ]; then
            status_all=1
            echo "$target worker $w: FAILED (status $status); its output ends:"
            tail -n 30 "$run/$target.$w.log"
        else
            runs=$((runs + n))
        fi
    done
    if [ $status_all -eq 0 ]; then
        echo "$target: $runs executions ($limits; $workers worker(s)), no finding"
    else
        failed=1
    fi
done
pids=()
exit $failed
