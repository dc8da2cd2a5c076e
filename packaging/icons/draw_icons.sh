#!/usr/bin/env bash
# Redraws the program's icon, a small sprite figure on a C64-blue tile, at the six hicolor sizes.
# The 16 x 16 drawing below is the master; the larger sizes repeat its pixels (no smoothing), so
# the icon keeps the blocky look of a sprite at every size. Needs ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")"

master="$(mktemp --suffix=.xpm)"
trap 'rm -f "$master"' EXIT
cat >"$master" <<'XPM'
/* XPM */
static char *vellumite[] = {
"16 16 4 1",
". c None",
"l c #6C54E6",
"b c #1E00B8",
"g c #A9FB89",
"................",
"..llllllllllll..",
".lbbbbbbbbbbbbl.",
".lbbbbbggbbbbbl.",
".lbbggggggggbbl.",
".lbbgbggggbgbbl.",
".lbbggggggggbbl.",
".lbbbggggggbbbl.",
".lbggggggggggbl.",
".lbgbggggggbgbl.",
".lbgbggggggbgbl.",
".lbbbggbbggbbbl.",
".lbbbggbbggbbbl.",
".lbbbbbbbbbbbbl.",
"..llllllllllll..",
"................"
};
XPM

for size in 16 32 48 64 128 256; do
    convert "$master" -scale "${size}x${size}" -strip "PNG32:vellumite-${size}.png"
done
