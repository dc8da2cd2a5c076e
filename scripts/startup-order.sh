#!/usr/bin/env bash
# Writes editor/ui/startup_order.txt: the functions of cellforge that run from its start until it
# idles after its first frame, in the order they lie in the program now. lld links them first and
# together (see CMakeLists.txt), so that start-up reads in only the part of the program it runs.
# A list gone stale after changes only costs memory at start-up; run this again after changing what
# start-up does, on a build of the tree as it is (needs valgrind):
#   scripts/startup-order.sh [build folder, default build] [seconds under valgrind, default 15]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
seconds="${2:-15}"
program="$build/editor/ui/cellforge"
list="$here/editor/ui/startup_order.txt"
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
real="$(readlink -f "$program")"

# Profiles one start with a fresh home and settings, the ones a new user's first start has, and
# adds the functions callgrind counted in the program itself ("fn=(id) name" under its "ob=";
# names come with an id the first time either kind of line, "ob="/"cob=" or "fn="/"cfn=", gives
# it, and a recursive call's name ends in 'depth) to $work/ran.
profile() {
    env "$@" HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" \
        QT_QPA_PLATFORM=offscreen \
        timeout -s INT "$seconds" valgrind --tool=callgrind --demangle=no \
        --callgrind-out-file="$work/profile" "$program" >"$work/log" 2>&1 || true
    [ -s "$work/profile" ] || { cat "$work/log" >&2; echo "valgrind wrote no profile" >&2; exit 1; }
    awk -v program="$real" '
        function named(kind, table) {
            id = $1; sub("^" kind "=", "", id); name = substr($0, length(kind) + length(id) + 3)
            if (name != "") table[id] = name
            return id
        }
        /^cob=/ { named("cob", objects); next }
        /^ob=/ { inside = (objects[named("ob", objects)] == program); next }
        /^cfn=/ { named("cfn", functions); next }
        /^fn=/ { f = functions[named("fn", functions)]; sub(/\047[0-9]+$/, "", f)
                 if (inside && f !~ /^0x/) print f }' "$work/profile" >"$work/one"
    rm -f "$work/profile"
    # Only the first frame's painting shows that the run got as far as the window.
    grep -q 'PageControl10paintEvent' "$work/one" ||
        { echo "cellforge painted no frame in $seconds s under valgrind: give it more" >&2; exit 1; }
    cat "$work/one" >>"$work/ran"
}
# The usual start, and one without a runtime folder, where Qt's warning at start-up goes through
# the program's message handler.
profile XDG_RUNTIME_DIR="$work/runtime"
profile -u XDG_RUNTIME_DIR

nm --defined-only -n "$program" |
    awk 'NR == FNR { ran[$0] = 1; next } ($3 in ran) && !seen[$3]++ { print $3 }' "$work/ran" - >"$list"
echo "$(wc -l <"$list") functions written to $list"
