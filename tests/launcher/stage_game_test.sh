#!/usr/bin/env bash
# make play's staging: the game folder and the default pack under a drive C:, the level files
# hidden, and a player's own files kept when the game is staged again.
set -u
stage_script=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

bash "$stage_script" "$build" "$work/c" >/dev/null 2>&1 || fail "staging runs"
game="$work/c/Kelvane/Zorb"
for f in zorb world zorbsim 001LEV.DAT 010LEV.DAT MEADOW.MUS zorb.sfx Settings.CFG; do
  [ -f "$game/$f" ] || fail "$f is in the game folder"
done
[ -x "$game/zorb" ] || fail "the launcher can be run"
[ -f "$work/c/.zorb-dos-drive" ] && [ ! -L "$work/c/.zorb-dos-drive" ] || fail "the drive C: is marked as the game's own"
[ "$(ls "$work/c/Backups/ZVMain" | grep -c 'LEV.DAT$')" -eq 10 ] || fail "the default pack holds the ten levels"
cmp -s "$build/game/005LEV.DAT" "$work/c/Backups/ZVMain/005LEV.DAT" || fail "the pack holds the shipped levels"
python3 - "$game" <<'PY' || fail "the level files are hidden"
import os, sys, glob
record = os.path.join(sys.argv[1], ".zorb-dos-hidden")
listed = set(open(record).read().split()) if os.path.exists(record) else set()
for path in glob.glob(os.path.join(sys.argv[1], "*LEV.DAT")):
    try:
        hidden = os.getxattr(path, "user.dos.hidden") == b"1"
    except OSError:
        hidden = os.path.basename(path) in listed
    if not hidden:
        sys.exit(1)
PY

printf 'Ann\r\n 4 \r\n 560 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n' > "$game/File-A"
printf 'Mine\r\nMusic\r\nOFF\r\nEffects\r\nON\r\n' > "$game/Settings.CFG"
bash "$stage_script" "$build" "$work/c" >/dev/null 2>&1 || fail "staging again runs"
grep -q Ann "$game/File-A" || fail "a saved game survives staging again"
grep -q OFF "$game/Settings.CFG" || fail "the player's options survive staging again"
echo ok
