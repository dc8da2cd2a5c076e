#!/usr/bin/env bash
# Renders every manual page in the folder as man(1) shows it and fails on any warning from man or
# groff, and on a NAME line that whatis and apropos cannot read.
#
#   man_pages_test.sh <folder of *.1 pages>
set -euo pipefail

folder="$1"
for tool in man lexgrog groff; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

shopt -s nullglob
pages=("$folder"/*.1)
if [ ${#pages[@]} -eq 0 ]; then
    echo "FAIL: no manual pages in $folder"
    exit 1
fi

status=0
for page in "${pages[@]}"; do
    name="$(basename "$page" .1)"
    # All of groff's warnings, at the width lintian renders pages at.
    if ! warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -E UTF-8 -l "$page" 2>&1 >/dev/null)"; then
        warnings="man failed${warnings:+: $warnings}"
    fi
    if [ -n "$warnings" ]; then
        echo "FAIL: $page renders with warnings:"
        echo "$warnings"
        status=1
    fi
    if ! whatis="$(lexgrog "$page")" || [[ "$whatis" != *"\"$name - "* ]]; then
        echo "FAIL: $page has no NAME line for $name: $whatis"
        status=1
    fi
done
[ $status -eq 0 ] && echo "${#pages[@]} manual pages render without warnings"
exit $status
