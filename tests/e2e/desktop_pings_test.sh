#!/usr/bin/env bash
# The window keeps answering the window manager while the desktop misbehaves: a _NET_WM_PING is
# answered within 200 ms while a clipboard owner of the test's own is silent, lists a PNG it
# never sends or sends a 17 MB one (and while Paste reads from it), and while another user holds
# a lock on the folder a save goes to. Paste from a silent owner says so; the hostile PNG's
# picture is pasted.
#
#   desktop_pings_test.sh <cellforge> <desktop_probe>
#
# Exit status 0 when every check holds, 77 (skipped) when the X tools are missing, 1 otherwise.
set -euo pipefail

cellforge="$(realpath "$1")"
probe="$(realpath "$2")"

for tool in Xvfb openbox xdotool setpriv flock; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work="$(mktemp -d "${TMPDIR:-/tmp}/vellumite-pings-XXXXXX")"
pids=()

cleanup() {
    local status=$?
    for pid in "${pids[@]}"; do
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    if [ $status -ne 0 ]; then
        for log in "$work"/*.log; do
            [ -s "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }
        done
    fi
    rm -rf "$work"
    exit $status
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

step() {
    echo "== $*"
}

wait_until() {
    local seconds="$1" what="$2"
    shift 2
    local tries=$((seconds * 10))
    while ! "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "waited ${seconds}s for $what"
        sleep 0.1
    done
}

xdo() {
    timeout 10 xdotool "$@"
}

window_named() {
    { xdo search --onlyvisible --name "$1" 2>/dev/null || true; } | head -n 1
}

has_window() {
    [ -n "$(window_named "$1")" ]
}

no_window() {
    [ -z "$(window_named "$1")" ]
}

# pings_during <what> <count> <command...>: pings the editor count times, 50 ms apart, while the
# command runs (after a first ping), and fails unless every answer came within 200 ms.
pings_during() {
    local what="$1" count="$2"
    shift 2
    "$probe" ping "$editor_window" "$count" 50 >"$work/ping.out" &
    local ping_pid=$!
    pids+=("$ping_pid")
    sleep 0.1
    "$@"
    wait "$ping_pid" || fail "the ping probe failed ($what)"
    local slowest
    slowest="$(cat "$work/ping.out")"
    echo "slowest answer to a ping: $slowest ms ($what)"
    [ "$slowest" -lt 200 ] || fail "a ping took $slowest ms ($what)"
}

nothing() {
    :
}

paste_key() {
    xdo windowactivate --sync "$editor_window" key ctrl+v
}

# File > Save, by the menu's letters.
save_keys() {
    xdo windowactivate --sync "$editor_window" key alt+f
    sleep 0.2
    xdo key s
    sleep 1.5
}

mkdir -p "$work/home" "$work/runtime" "$work/saves"
chmod 700 "$work/runtime"

step "X server and window manager"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_until 20 "Xvfb to choose a display" test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_until 20 "openbox to manage the screen" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

step "the editor on saves/ship.spr"
head -c 64 /dev/zero >"$work/saves/ship.spr"
(
    cd "$work"
    exec env -u QT_QPA_PLATFORM HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
        XDG_CONFIG_HOME="$work/home/.config" XDG_STATE_HOME="$work/home/.state" \
        "$cellforge" "$work/saves/ship.spr"
) >>"$work/cellforge.log" 2>&1 &
pids+=($!)
wait_until 30 "the editor's window" has_window '^Vellumite - ship\.spr$'
editor_window="$(window_named '^Vellumite - ship\.spr$')"
pings_during "nothing going on" 5 nothing

for mode in silent lists-png big-png; do
    step "a clipboard owner that is $mode"
    : >"$work/owner.out"
    "$probe" own "$mode" >"$work/owner.out" 2>"$work/owner.log" &
    owner_pid=$!
    pids+=("$owner_pid")
    wait_until 90 "the owner" grep -q ready "$work/owner.out"
    pings_during "$mode owner present" 10 nothing
    # Paste asks the owner; its deadline (1.5 s) lies inside the pings.
    pings_during "Paste from a $mode owner" 40 paste_key
    if [ "$mode" = big-png ]; then
        wait_until 10 "the pasted picture" has_window '^Vellumite - ship\.spr\*$'
        no_window '^Paste$' || fail "a box came up for a picture that was pasted"
    else
        wait_until 10 'the "did not answer" box' has_window '^Paste$'
        has_window '^Vellumite - ship\.spr$' || fail "something was pasted from a $mode owner"
        xdo windowactivate --sync "$(window_named '^Paste$')" key Return
        wait_until 10 "the box to close" no_window '^Paste$'
    fi
    kill "$owner_pid"
    wait "$owner_pid" 2>/dev/null || true
done

step "another user holds a shared lock on the folder of the save"
chmod 755 "$work" "$work/saves"
# One process that holds the lock through its own descriptor, so stopping it frees the lock.
setpriv --reuid=nobody --regid=nogroup --clear-groups \
    bash -c 'exec 9<"$1" && flock -s 9 && exec sleep 60' lock "$work/saves" >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
pings_during "a save with another user's lock on its folder" 30 save_keys
wait_until 10 "the save" has_window '^Vellumite - ship\.spr$'
echo "PASS"
