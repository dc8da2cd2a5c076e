#!/usr/bin/env bash
# The built programs as a user meets them: cellforge in its own X server (Xvfb) under a real
# window manager (openbox), driven only through the keyboard, the mouse and screenshots; and
# fadetable run from the command line.
#
#   desktop_session_test.sh <cellforge> <fadetable> <screen_probe>
#
# Exit status 0 when every check holds, 77 (skipped) when the X tools are missing, 1 otherwise.
# Every wait is bounded; the X server, the window manager and any editor left running are
# stopped on the way out.
set -euo pipefail

cellforge="$(realpath "$1")"
fadetable="$(realpath "$2")"
probe="$(realpath "$3")"

for tool in Xvfb openbox xdotool xwininfo xprop import od; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work="$(mktemp -d "${TMPDIR:-/tmp}/vellumite-e2e-XXXXXX")"
xvfb_pid=""
wm_pid=""
editor_pid=""

cleanup() {
    local status=$?
    for pid in "$editor_pid" "$wm_pid" "$xvfb_pid"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    if [ $status -ne 0 ] && [ -d "$work" ]; then
        if [ -s "$work/editor.txt" ]; then
            echo "--- the last editor image found on the screen (origin, then cell colours)"
            cat "$work/editor.txt"
        fi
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

# wait_until <seconds> <what> <command...>: polls every tenth of a second; gives up early when
# the editor that should be running has ended.
wait_until() {
    local seconds="$1" what="$2"
    shift 2
    local tries=$((seconds * 10))
    while ! "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "waited ${seconds}s for $what"
        if [ -n "$editor_pid" ] && ! editor_running; then
            fail "cellforge ended while waiting for $what"
        fi
        sleep 0.1
    done
}

# Bounded xdotool: a window manager that never answers must not hang the test.
xdo() {
    timeout 10 xdotool "$@"
}

# The first visible window whose title matches the regular expression, if any.
window_named() {
    { xdo search --onlyvisible --name "$1" 2>/dev/null || true; } | head -n 1
}

has_window() {
    [ -n "$(window_named "$1")" ]
}

no_window() {
    [ -z "$(window_named "$1")" ]
}

screenshot() {
    timeout 10 import -window root -depth 8 "ppm:$work/shot.ppm"
}

# Finds the editor image on the screen: its origin goes to editor_x, editor_y and its cells, 21
# lines of 12 colour numbers (hex), to $work/editor.txt.
find_editor() {
    screenshot || return 1
    "$probe" editor "$work/shot.ppm" >"$work/editor.txt" || return 1
    read -r _ editor_x editor_y <"$work/editor.txt"
}

# editor_shows <expected cells>: true once the screen shows exactly that picture.
editor_shows() {
    find_editor && [ "$(tail -n +2 "$work/editor.txt")" = "$1" ]
}

# A picture of 21 x 12 background cells (colour 6) with the given cells (row:pair=colour) set.
picture() {
    local rows=() r p c
    for ((r = 0; r < 21; r++)); do rows[r]="666666666666"; done
    for cell in "$@"; do
        r="${cell%%:*}"
        p="${cell#*:}"
        p="${p%%=*}"
        c="${cell#*=}"
        rows[r]="${rows[r]:0:p}$c${rows[r]:p+1}"
    done
    printf '%s\n' "${rows[@]}"
}

# Moves the pointer to the centre of editor cell (row, pair).
pointer_to_cell() {
    xdo mousemove "$((editor_x + 16 * $2 + 7))" "$((editor_y + 8 * $1 + 3))"
}

# Starts cellforge from the work folder with the given arguments, as a desktop session would.
start_editor() {
    (
        cd "$work"
        exec env -u QT_QPA_PLATFORM HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
            XDG_CONFIG_HOME="$work/home/.config" "$cellforge" "$@"
    ) >>"$work/cellforge.log" 2>&1 &
    editor_pid=$!
}

# Alive and not yet a zombie waiting for us to collect its exit status.
editor_running() {
    local state
    state="$(awk '{print $3}' "/proc/$editor_pid/stat" 2>/dev/null)" && [ -n "$state" ] &&
        [ "$state" != Z ]
}

# The editor must end by itself within ten seconds, with exit status 0.
expect_editor_exit_0() {
    local tries=100 status=0
    while editor_running && [ $tries -gt 0 ]; do
        tries=$((tries - 1))
        sleep 0.1
    done
    if editor_running; then
        kill -KILL "$editor_pid"
        fail "cellforge did not end within 10 s"
    fi
    wait "$editor_pid" || status=$?
    editor_pid=""
    [ $status -eq 0 ] || fail "cellforge ended with status $status"
}

# "Really Quit?" answered OK with Return.
confirm_quit() {
    wait_until 10 'the "Really Quit?" box' has_window '^Vellumite$'
    xdo windowactivate --sync "$(window_named '^Vellumite$')" key Return
    expect_editor_exit_0
}

# The window carries the program's icon: a 64 or 128 pixel square with the icon's blue tile and
# green figure (as ARGB cardinals).
has_program_icon() {
    local icon
    icon="$(xprop -id "$1" -f _NET_WM_ICON 32c _NET_WM_ICON)" || return 1
    grep -Eq '= (64, 64|128, 128),' <<<"$icon" &&
        grep -q "$(printf '%d' 0xff1e00b8)" <<<"$icon" &&
        grep -q "$(printf '%d' 0xffa9fb89)" <<<"$icon"
}

# od's decimal rows of 16 bytes.
byte_rows() {
    od -An -v -tu1 -w16 "$1" | tr -s ' ' | sed 's/^ //'
}

hex_bytes() {
    od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"

step "X server and window manager"
# -displayfd lets the server take the first free display number and tell us which.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_until 20 "Xvfb to choose a display" test -s "$work/display"
display_number="$(head -n 1 "$work/display")"
export DISPLAY=":$display_number"
echo "display $DISPLAY"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
wait_until 20 "openbox to manage the screen" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

step "start without arguments: empty editor, grid, icon"
start_editor
wait_until 20 'the window "Vellumite - Untitled.spr"' has_window '^Vellumite - Untitled\.spr$'
main_window="$(window_named '^Vellumite - Untitled\.spr$')"
empty="$(picture)"
wait_until 10 "the empty blue editor image with its grid" editor_shows "$empty"
echo "editor image at $editor_x,$editor_y"
has_program_icon "$main_window" || fail "the main window does not carry the program's icon"

step "paint with the mouse"
for cell in "0 0" "10 5" "20 11"; do
    # shellcheck disable=SC2086 # row and pair as two arguments
    pointer_to_cell $cell
    xdo click 1
done
# One stroke across three pixels of row 5.
pointer_to_cell 5 2
xdo mousedown 1
pointer_to_cell 5 3
pointer_to_cell 5 4
xdo mouseup 1
# The sprite-colour pen paints sprite 0's colour, grey (12).
painted="$(picture 0:0=c 10:5=c 20:11=c 5:2=c 5:3=c 5:4=c)"
wait_until 10 "the painted pixels" editor_shows "$painted"

step "nudge right with Ctrl+R"
xdo windowactivate --sync "$main_window" key ctrl+r
# A multicolour pixel moves one pair to the right; the rightmost wraps round to the left edge.
nudged="$(picture 0:1=c 10:6=c 20:0=c 5:3=c 5:4=c 5:5=c)"
wait_until 10 "the nudged picture" editor_shows "$nudged"

step "save with Ctrl+S through the save dialog"
xdo windowactivate --sync "$main_window" key ctrl+s
wait_until 10 'the "Save As" dialog' has_window '^Save As$'
xdo windowactivate --sync "$(window_named '^Save As$')"
# The name field has the focus with "Untitled.spr" selected: typing replaces it.
xdo type --delay 20 "$work/ship.spr"
xdo key Return
wait_until 10 'the title "Vellumite - ship.spr"' has_window '^Vellumite - ship\.spr$'
wait_until 10 "the side-file" test -s "$work/ship.spr.inf"
[ "$(stat -c %s "$work/ship.spr")" -eq 16384 ] || fail "ship.spr is not 16384 bytes"
[ "$(stat -c %s "$work/ship.spr.inf")" -eq 3 ] || fail "ship.spr.inf is not 3 bytes"
# Sprite 0: rows 0, 5, 10 and 20 carry the nudged pixels (pen code 2 = bits 10), then the
# default attribute $8C; every other sprite is empty with the default attribute.
expected_record0="20 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 a0 00 00 00 00 00 00 00 00 00 00 00 00 00 00 08 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 00 00 8c"
record0="$(hex_bytes "$work/ship.spr" 0 64)"
[ "$record0" = "$expected_record0" ] || fail "sprite 0 in the file is: $record0"
empty_record="$(printf '00 %.0s' $(seq 63))8c"
for sprite in 1 2 127 128 255; do
    [ "$(hex_bytes "$work/ship.spr" $((64 * sprite)) 64)" = "$empty_record" ] ||
        fail "sprite $sprite in the file is not empty with attribute 8c"
done
[ "$(hex_bytes "$work/ship.spr.inf" 0 3)" = "06 01 00" ] ||
    fail "the side-file holds $(hex_bytes "$work/ship.spr.inf" 0 3), not the start-up colours"

step "the animator window carries the icon too"
xdo windowactivate --sync "$main_window" key ctrl+a
wait_until 10 'the "Animator" window' has_window '^Animator$'
has_program_icon "$(window_named '^Animator$')" || fail "the animator does not carry the icon"
xdo windowactivate --sync "$(window_named '^Animator$')" key Escape
wait_until 10 "the animator to close" no_window '^Animator$'

step 'Alt+F4, "Really Quit?" cancelled: still running'
xdo windowactivate --sync "$main_window" key alt+F4
wait_until 10 'the "Really Quit?" box' has_window '^Vellumite$'
xdo windowactivate --sync "$(window_named '^Vellumite$')" key Escape
wait_until 10 'the box to close' no_window '^Vellumite$'
editor_running || fail "cellforge ended although quitting was cancelled"
wait_until 10 "the unchanged picture" editor_shows "$nudged"

step 'File > Exit, "Really Quit?" confirmed: exit status 0'
read -r client_x client_y <<<"$(xwininfo -id "$main_window" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}')"
# "File" is the first item of the menu bar along the top of the client area.
xdo windowactivate --sync "$main_window" mousemove $((client_x + 17)) $((client_y + 10)) click 1
sleep 0.3
# With no item highlighted, Up goes to the last item: "Exit".
xdo key Up Return
confirm_quit

step "start with a sprite file: the Browser page with its thumbnails"
# Sprites 1-4 filled with one pen each: background, multicolour 1, multicolour 2, and the sprite
# colour (green, 5); the side-file sets background 14, multicolour 1 = 7, multicolour 2 = 2.
{
    head -c 64 /dev/zero
    head -c 63 /dev/zero
    printf '\x80'
    head -c 63 /dev/zero | tr '\0' '\125'
    printf '\x80'
    head -c 63 /dev/zero | tr '\0' '\377'
    printf '\x80'
    head -c 63 /dev/zero | tr '\0' '\252'
    printf '\x85'
    head -c $((64 * 11)) /dev/zero
} >"$work/sprites.spr"
printf '\x0e\x07\x02' >"$work/sprites.spr.inf"
[ "$(stat -c %s "$work/sprites.spr")" -eq 1024 ] || fail "the test's own sprite file is wrong"
thumbnails_shown() {
    screenshot && "$probe" thumbnails "$work/shot.ppm" 14 7 2 5
}
start_editor "$work/sprites.spr"
wait_until 20 'the window "Vellumite - sprites.spr"' has_window '^Vellumite - sprites\.spr$'
wait_until 10 "the thumbnails of sprites 1-4" thumbnails_shown
"$probe" thumbnails "$work/shot.ppm" 14 7 2 5
find_editor && fail "the editor image shows although the Browser page should"
xdo windowactivate --sync "$(window_named '^Vellumite - sprites\.spr$')" key alt+F4
confirm_quit

step 'start with a file of the wrong size, named after "--": "File Error"'
head -c 100 /dev/zero >"$work/bad.spr"
start_editor -- "$work/bad.spr"
wait_until 20 'the "File Error" box' has_window '^File Error$'
xdo windowactivate --sync "$(window_named '^File Error$')" key Return
wait_until 20 'the window "Vellumite - Untitled.spr"' has_window '^Vellumite - Untitled\.spr$'
wait_until 10 "the empty editor image" editor_shows "$empty"
xdo windowactivate --sync "$(window_named '^Vellumite - Untitled\.spr$')" key alt+F4
confirm_quit

step "unsaved work: paint, try to open another file, cancel, File > Save, reopen"
cp "$work/ship.spr" "$work/ship-before.spr"
start_editor "$work/ship.spr"
wait_until 20 'the window "Vellumite - ship.spr"' has_window '^Vellumite - ship\.spr$'
main_window="$(window_named '^Vellumite - ship\.spr$')"
# The file opens on the Browser page; Enter edits the marked sprite, sprite 0.
xdo windowactivate --sync "$main_window" key Return
wait_until 10 "sprite 0 of ship.spr in the editor" editor_shows "$nudged"
pointer_to_cell 15 6
xdo click 1
repainted="$(picture 0:1=c 10:6=c 20:0=c 5:3=c 5:4=c 5:5=c 15:6=c)"
wait_until 10 "the new pixel" editor_shows "$repainted"
wait_until 10 'the modified mark "Vellumite - ship.spr*"' has_window '^Vellumite - ship\.spr\*$'
xdo windowactivate --sync "$main_window" key ctrl+o
wait_until 10 'the "Open" dialog' has_window '^Open$'
xdo windowactivate --sync "$(window_named '^Open$')"
xdo type --delay 20 "$work/sprites.spr"
xdo key Return
wait_until 10 'the question about the unsaved changes' has_window '^Vellumite$'
xdo windowactivate --sync "$(window_named '^Vellumite$')" key Escape
wait_until 10 'the question to close' no_window '^Vellumite$'
has_window '^Vellumite - ship\.spr\*$' || fail "Cancel did not keep the unsaved document"
wait_until 10 "the unsaved picture, kept" editor_shows "$repainted"
cmp -s "$work/ship.spr" "$work/ship-before.spr" || fail "ship.spr changed before it was saved"
# File > Save from the keyboard: Alt+F opens the menu, S is its mnemonic.
xdo windowactivate --sync "$main_window" key alt+f
sleep 0.3
xdo key s
wait_until 10 'the title without the mark' has_window '^Vellumite - ship\.spr$'
no_window '^Save As$' || fail "the plain Save showed a dialog"
[ "$(stat -c %s "$work/ship.spr")" -eq 16384 ] || fail "ship.spr is not 16384 bytes after Save"
# Only the new pixel differs: row 15's second byte (offset 46) holds pen code 2 at pair 6.
differences="$(cmp -l "$work/ship-before.spr" "$work/ship.spr" | tr -s ' ' | sed 's/^ //' || true)"
[ "$differences" = "47 0 10" ] || fail "the saved file differs from the old one in: $differences"
xdo windowactivate --sync "$main_window" key ctrl+q
confirm_quit
start_editor "$work/ship.spr"
wait_until 20 'the window "Vellumite - ship.spr"' has_window '^Vellumite - ship\.spr$'
xdo windowactivate --sync "$(window_named '^Vellumite - ship\.spr$')" key Return
wait_until 10 "the saved picture after reopening" editor_shows "$repainted"
xdo windowactivate --sync "$(window_named '^Vellumite - ship\.spr$')" key alt+F4
confirm_quit

step "fadetable"
"$fadetable" "$work/fade3.bin" 3 || fail "fadetable ended with status $?"
[ "$(stat -c %s "$work/fade3.bin")" -eq 256 ] || fail "fade3.bin is not 256 bytes"
identity="0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"
[ "$(byte_rows "$work/fade3.bin" | sed -n 8p)" = "$identity" ] || fail "row 8 of base 3"
[ "$(byte_rows "$work/fade3.bin" | sed -n 16p)" = "$identity" ] || fail "row 16 of base 3"
"$fadetable" "$work/fade0.bin" || fail "fadetable ended with status $?"
[ "$(stat -c %s "$work/fade0.bin")" -eq 256 ] || fail "fade0.bin is not 256 bytes"
[ "$(byte_rows "$work/fade0.bin" | sed -n 1p)" = "0 6 0 0 0 0 0 6 0 0 0 0 0 0 0 0" ] ||
    fail "row 1 of base 0 is $(byte_rows "$work/fade0.bin" | sed -n 1p)"
[ "$(byte_rows "$work/fade0.bin" | sed -n 8p)" = "$identity" ] || fail "row 8 of base 0"
[ "$(byte_rows "$work/fade0.bin" | sed -n 16p)" = "$identity" ] || fail "row 16 of base 0"

echo "PASS: desktop session"
