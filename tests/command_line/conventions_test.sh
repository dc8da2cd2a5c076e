#!/usr/bin/env bash
# What every program of the package does the same way, with no display to be had: --help gives the
# usage on standard output, --version "NAME (Vellumite) VERSION", an unknown option one line and
# "Try 'NAME --help'." on standard error and status 2; none of them writes a file or needs a
# display.
#
#   conventions_test.sh <version> <program>...
set -euo pipefail

version="$1"
shift

work="$(mktemp -d "${TMPDIR:-/tmp}/vellumite-conventions-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir "$work/cwd"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# run <program> <args...>: sets status, out and err; runs in an empty folder with no display.
run() {
    status=0
    (cd "$work/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb \
        timeout 30 "$@" >"$work/out" 2>"$work/err" </dev/null) || status=$?
    out="$(cat "$work/out")"
    err="$(cat "$work/err")"
    if [ -n "$(ls -A "$work/cwd")" ]; then
        fail "$* left files behind: $(ls -A "$work/cwd")"
        rm -rf "${work:?}/cwd" && mkdir "$work/cwd"
    fi
}

for program in "$@"; do
    name="$(basename "$program")"
    for help in --help -h; do
        run "$program" "$help"
        [ $status -eq 0 ] || fail "$name $help: status $status"
        [[ "$out" == *"Usage: $name"* ]] || fail "$name $help: no usage on standard output: $out"
        [ -z "$err" ] || fail "$name $help: wrote to standard error: $err"
    done

    run "$program" --version
    [ $status -eq 0 ] || fail "$name --version: status $status"
    [ "$out" == "$name (Vellumite) $version" ] ||
        fail "$name --version: not \"$name (Vellumite) $version\": $out"
    [ -z "$err" ] || fail "$name --version: wrote to standard error: $err"

    run "$program" --no-such-option
    [ $status -eq 2 ] || fail "$name --no-such-option: status $status"
    [ -z "$out" ] || fail "$name --no-such-option: wrote to standard output: $out"
    [ "$(sed -n 2p "$work/err")" == "Try '$name --help'." ] && [ "$(wc -l <"$work/err")" -eq 2 ] &&
        [[ "$(head -n 1 "$work/err")" == "$name: "*"--no-such-option"* ]] ||
        fail "$name --no-such-option: not one line naming it and \"Try '$name --help'.\": $err"
done

[ $failures -eq 0 ] && echo "$# programs follow the conventions"
[ $failures -eq 0 ]
