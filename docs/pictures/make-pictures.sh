#!/usr/bin/env bash
# Draws the README's pictures of the first world with zorbsim --png-dir, the window's own
# renderer, from the shipped levels and the route levelcheck finds through world 1:
#   docs/pictures/make-pictures.sh [BUILD]      (BUILD defaults to build/)
# level.png  frame 75 of the route
# pause.png  the same route to frame 74, then Esc: the pause dialog
# tally.png  the whole route, the level won: the bonus tally
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/game" "$work/routes"
cp "$build"/game/* "$work/game/"
# A new game: 3 lives, world 1, no score, all four diamonds still to collect.
printf ' 3 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n' > "$work/game/TEMP.DAT"
"$build/programs/levelcheck" --routes "$work/routes" "$work/game/001LEV.DAT" >/dev/null
route="$work/routes/001LEV.keys"

cp -r "$work/game" "$work/play"
"$build/programs/zorbsim" --dir "$work/play" --keys "$route" --snap 75 --snap end \
  --snap-dir "$work/play-snaps" --png-dir "$work/play-png"
cp "$work/play-png/frame-75.png" "$here/level.png"
cp "$work/play-png/end.png" "$here/tally.png"

# Esc opens the dialog; the second Esc is read and ignored by it, so the choices are drawn
# before the script runs out of keys and the run stops (status 3) with the dialog on screen.
awk '$1 ~ /^[0-9]+$/ && $1 < 75' "$route" > "$work/pause.keys"
echo "75 Esc Esc" >> "$work/pause.keys"
cp -r "$work/game" "$work/pause"
status=0
"$build/programs/zorbsim" --dir "$work/pause" --keys "$work/pause.keys" --snap end \
  --snap-dir "$work/pause-snaps" --png-dir "$work/pause-png" || status=$?
[ "$status" -eq 3 ] || { echo "make-pictures.sh: the pause run ended with status $status" >&2; exit 1; }
cp "$work/pause-png/end.png" "$here/pause.png"
echo "level.png, pause.png and tally.png written to $here"
