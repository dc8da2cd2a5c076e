#!/usr/bin/env bash
# Runs a window test on an X server of its own (Xvfb), where a grab of the screen gives what the
# window shows in device pixels at every scale (the offscreen platform gives it at the window's
# logical size). The scale comes from QT_SCALE_FACTOR in the environment.
#
#   on_private_display.sh <test program> [arguments...]
#
# Exit status: the test's own, 77 (skipped) when Xvfb is missing.
set -euo pipefail

if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed"
    exit 77
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/vellumite-display-XXXXXX")"
xvfb_pid=""
cleanup() {
    local status=$?
    if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    [ $status -ne 0 ] && [ -s "$work/xvfb.log" ] && tail -n 20 "$work/xvfb.log"
    rm -rf "$work"
    exit $status
}
trap cleanup EXIT

# -displayfd lets the server take the first free display number and tell us which.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "FAIL: Xvfb did not start"; exit 1; }
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb chose no display within 20 s"; exit 1; }
mkdir -m 700 "$work/runtime"
DISPLAY=":$(tr -d '\n' <"$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
    "$@"
