#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for the given number of seconds,
# all side by side, each from a small seed corpus of its own.
#
#   bench/run_fuzzers.sh <seconds> [build folder]     (default build folder: build-fuzz)
#
# Prints the executions each target ran. Exit status 1 when any target found a failing input
# (kept as <build folder>/findings/<target>-crash-...) or could not run.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:?usage: bench/run_fuzzers.sh <seconds> [build folder]}"
build="${2:-$here/build-fuzz}"

cmake -S "$here/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

corpora="$(mktemp -d "${TMPDIR:-/tmp}/vellumite-corpora-XXXXXX")"
trap 'rm -rf "$corpora"' EXIT
mkdir -p "$build/findings"

# Seeds: the lengths and values at the edges of what each reader accepts.
seed() { # seed <target> <name> <printf format or "zeros:N">
    mkdir -p "$corpora/$1"
    case "$3" in
    zeros:*) head -c "${3#zeros:}" /dev/zero >"$corpora/$1/$2" ;;
    *) printf '%b' "$3" >"$corpora/$1/$2" ;;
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
mkdir -p "$corpora/interchange_fuzzer"
{ printf '\201\020\102\000\040'; head -c 128 /dev/zero; } >"$corpora/interchange_fuzzer/prg_two"
{ printf '\202\146\003'; head -c 64 /dev/zero; } >"$corpora/interchange_fuzzer/spr_one"
printf '\003\000\000sprite_0:\n    !byte $01, %%10000001, 255\n' >"$corpora/interchange_fuzzer/acme"
printf '\005\000\000 1000 DATA 1,2,3\n' >"$corpora/interchange_fuzzer/basic"

# The readers' scratch files go to memory where there is a tmpfs for it: ten times the runs.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

declare -A max_len=([sprite_file_fuzzer]=16448 [side_file_fuzzer]=8 [range_fuzzer]=256
    [interchange_fuzzer]=16448)
targets=(sprite_file_fuzzer side_file_fuzzer range_fuzzer interchange_fuzzer)
pids=()
for target in "${targets[@]}"; do
    "$build/$target" -max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
        "$corpora/$target" >"$corpora/$target.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    status=0
    wait "${pids[$i]}" || status=$?
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$corpora/$target.log")"
    if [ $status -eq 0 ] && [ -n "$runs" ]; then
        echo "$target: $runs executions in ${seconds} s, no finding"
    else
        failed=1
        echo "$target: FAILED (status $status); its output ends:"
        tail -n 30 "$corpora/$target.log"
    fi
done
exit $failed
