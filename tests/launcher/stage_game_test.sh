#!/usr/bin/env bash
# make play's staging: the game folder and the default pack under a drive C:, the level files
# hidden, and a player's own files kept when the game is staged again, also level files
# changed or restored from a pack, while shipped files the player left alone are updated.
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
levels_hidden() {
  python3 - "$game" <<'PY'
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
}
levels_hidden || fail "the level files are hidden"

printf 'Ann\r\n 4 \r\n 560 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n' > "$game/File-A"
printf 'Mine\r\nMusic\r\nOFF\r\nEffects\r\nON\r\n' > "$game/Settings.CFG"
bash "$stage_script" "$build" "$work/c" >/dev/null 2>&1 || fail "staging again runs"
grep -q Ann "$game/File-A" || fail "a saved game survives staging again"
grep -q OFF "$game/Settings.CFG" || fail "the player's options survive staging again"

# A new build whose shipped world 3 and tune changed, beside the same programs.
new="$work/new-build"
mkdir -p "$new"
cp -r "$build/game" "$new/game"
ln -s "$build/programs" "$new/programs"
printf 'changed' >> "$new/game/003LEV.DAT"
printf 'changed' >> "$new/game/MEADOW.MUS"
# The player restores a pack of their own (world 1 differs), deletes world 4, keeps a demo,
# and backs their levels up over the default pack's world 2.
mkdir -p "$work/c/Backups/Mine"
printf 'my world one' > "$work/c/Backups/Mine/001LEV.DAT"
cp "$work/c/Backups/Mine/001LEV.DAT" "$game/001LEV.DAT"
rm "$game/004LEV.DAT"
printf 'my own world two' > "$work/c/Backups/ZVMain/002LEV.DAT"
printf 'keys' > "$game/DEMO1.DEM"
for round in 1 2; do
  bash "$stage_script" "$new" "$work/c" >/dev/null 2>&1 || fail "staging a new build runs (round $round)"
  [ "$(cat "$game/001LEV.DAT")" = "my world one" ] || fail "a restored pack's level survives staging (round $round)"
  [ "$(cat "$work/c/Backups/ZVMain/002LEV.DAT")" = "my own world two" ] || fail "a level backed up into ZVMain survives (round $round)"
  [ "$(cat "$work/c/Backups/Mine/001LEV.DAT")" = "my world one" ] || fail "the player's pack survives (round $round)"
  [ "$(cat "$game/DEMO1.DEM")" = "keys" ] || fail "a demo survives (round $round)"
  cmp -s "$new/game/003LEV.DAT" "$game/003LEV.DAT" || fail "a shipped level left alone is updated (round $round)"
  cmp -s "$new/game/003LEV.DAT" "$work/c/Backups/ZVMain/003LEV.DAT" || fail "the default pack is updated (round $round)"
  cmp -s "$new/game/MEADOW.MUS" "$game/MEADOW.MUS" || fail "a shipped tune left alone is updated (round $round)"
  cmp -s "$new/game/004LEV.DAT" "$game/004LEV.DAT" || fail "a missing level comes back (round $round)"
  grep -q Ann "$game/File-A" || fail "the saved game survives (round $round)"
done
# A level file restored to the shipped one is the game's again, and updated with the next build.
cp "$new/game/001LEV.DAT" "$game/001LEV.DAT"
printf 'again' >> "$new/game/001LEV.DAT"
bash "$stage_script" "$new" "$work/c" >/dev/null 2>&1 || fail "staging once more runs"
[ "$(cat "$game/001LEV.DAT")" = "my world one" ] && fail "a level put back as shipped is left to the game"
cmp -s "$new/game/001LEV.DAT" "$game/001LEV.DAT" || fail "a level put back as shipped is updated"
# A planted link in place of a shipped file is replaced, not written through.
printf 'outside' > "$work/outside.txt"
rm "$game/zorb.sfx"
ln -s "$work/outside.txt" "$game/zorb.sfx"
bash "$stage_script" "$new" "$work/c" >/dev/null 2>&1 || fail "staging over a link runs"
[ "$(cat "$work/outside.txt")" = "outside" ] || fail "nothing is written through a link"
levels_hidden || fail "the level files staged again are hidden"
echo ok
