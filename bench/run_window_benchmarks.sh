#!/usr/bin/env bash
# Runs the window benchmarks on Qt's offscreen platform and on a real X server (a private Xvfb
# started and stopped here), each in one run so that every figure stands beside its floor; then,
# on each, the redraws and the painted pixel again on a screen of scale 2 (QT_SCALE_FACTOR=2),
# whose figures stand beside the same benchmarks of the first run.
#
#   bench/run_window_benchmarks.sh [build folder] [benchmark options...]
#
# The options go to every run, e.g. --benchmark_repetitions=5 --benchmark_report_aggregates_only
# (the runs at scale 2 choose their own benchmarks). The results are also written as JSON to
# <build>/bench/window_offscreen.json, window_xvfb.json, window_offscreen_scale2.json and
# window_xvfb_scale2.json.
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

scaled='^BM_(RefreshEditor|RedrawCurrentSprite|PaintedPixel)$'

echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$bench" --benchmark_out="$build/bench/window_offscreen.json" \
    --benchmark_out_format=json "$@"
echo "== offscreen, QT_SCALE_FACTOR=2"
QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=offscreen "$bench" \
    --benchmark_out="$build/bench/window_offscreen_scale2.json" --benchmark_out_format=json "$@" \
    --benchmark_filter="$scaled"

# -displayfd lets the server take the first free display number and tell us which.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.05
done
[[ -s $work/display ]] || { echo "Xvfb chose no display" >&2; exit 1; }

display=":$(cat "$work/display")"
echo "== Xvfb on $display"
DISPLAY=$display QT_QPA_PLATFORM=xcb "$bench" \
    --benchmark_out="$build/bench/window_xvfb.json" --benchmark_out_format=json "$@"
echo "== Xvfb on $display, QT_SCALE_FACTOR=2"
DISPLAY=$display QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=xcb "$bench" \
    --benchmark_out="$build/bench/window_xvfb_scale2.json" --benchmark_out_format=json "$@" \
    --benchmark_filter="$scaled"
