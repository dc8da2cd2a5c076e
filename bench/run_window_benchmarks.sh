#!/usr/bin/env bash
# Runs the window benchmarks twice: on Qt's offscreen platform and on a real X server (a private
# Xvfb started and stopped here), each in one run so that every figure stands beside its floor.
#
#   bench/run_window_benchmarks.sh [build folder] [benchmark options...]
#
# The options go to both runs, e.g. --benchmark_repetitions=5 --benchmark_report_aggregates_only.
# The results are also written as JSON to <build>/bench/window_offscreen.json and window_xvfb.json.
set -euo pipefail

build=${1:-build}
shift || true
bench="$build/bench/vellumite_ui_bench"
if [[ ! -x $bench ]]; then
    echo "no $bench: build the benchmarks first (cmake --build $build)" >&2
    exit 1
fi
command -v Xvfb >/dev/null || { echo "Xvfb is missing (scripts/setup.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$bench" --benchmark_out="$build/bench/window_offscreen.json" \
    --benchmark_out_format=json "$@"

# -displayfd lets the server take the first free display number and tell us which.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.05
done
[[ -s $work/display ]] || { echo "Xvfb chose no display" >&2; exit 1; }

echo "== Xvfb on :$(cat "$work/display")"
DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb "$bench" \
    --benchmark_out="$build/bench/window_xvfb.json" --benchmark_out_format=json "$@"
