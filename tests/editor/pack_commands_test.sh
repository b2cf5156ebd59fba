#!/usr/bin/env bash
# zorb --export-pack NAME FILE and zorb --import-pack FILE as commands: a pack sent from one game
# and taken in on a fresh one, and the refusals, each with its status and the fault named on
# stderr, nothing written by a refusal.
#   pack_commands_test.sh ZORB DATA-DIR
set -u
zorb=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/err" ] && cat "$work/err"; exit 1; }

# A drive C: with the game and a pack of two shipped worlds, and a friend's fresh one.
for drive in here friend; do
  mkdir -p "$work/$drive/Kelvane/Zorb" "$work/$drive/Backups"
  cp "$data"/*.MUS "$data/zorb.sfx" "$data/Settings.CFG" "$work/$drive/Kelvane/Zorb/"
done
mkdir "$work/here/Backups/XMAS"
cp "$data/001LEV.DAT" "$data/002LEV.DAT" "$work/here/Backups/XMAS/"
run() {  # DRIVE ARGS...: zorb in that drive's game folder, stdin not a terminal
  local drive=$1
  shift
  (cd "$work/$drive/Kelvane/Zorb" && ZORB_DRIVE_C="$work/$drive" "$zorb" "$@" >"$work/out" 2>"$work/err" </dev/null)
}
tree() { (cd "$work/$1" && find . -type f | sort | xargs md5sum); }

run here --export-pack XMAS "$work/XMAS.zvpack"
[ $? -eq 0 ] && [ -s "$work/XMAS.zvpack" ] && grep -q "2 levels, 2 tunes and 0 proofs" "$work/out" || fail "a pack is exported, its tunes counted"
head -c 18 "$work/XMAS.zvpack" | grep -q '^zorbs-voyra-pack 1' || fail "the pack file begins with its format"

run friend --import-pack "$work/XMAS.zvpack"
[ $? -eq 0 ] || fail "the pack is imported on a fresh game"
for file in 001LEV.DAT 002LEV.DAT MEADOW.MUS BROOK.MUS; do
  src="$work/here/Backups/XMAS/$file"
  [ -f "$src" ] || src="$work/here/Kelvane/Zorb/$file"
  cmp -s "$src" "$work/friend/Backups/XMAS/$file" || fail "$file taken in as sent"
done

before=$(tree friend)
run friend --import-pack "$work/XMAS.zvpack"
[ $? -eq 1 ] && grep -q 'there is a pack C:\\Backups\\XMAS already; nothing was written' "$work/err" || fail "a taken name is refused without a terminal to ask"
[ "$(tree friend)" = "$before" ] || fail "nothing written after the refusal"

# Hostile and broken packs: status 1, the fault named, nothing written.
sed 's|^level 001LEV.DAT |level ../../001LEV.DAT |' "$work/XMAS.zvpack" >"$work/LEAVE.zvpack"
printf 'zorbs-voyra-pack 1\npack BIG\nmade now\nlevel 001LEV.DAT 99999999999 0\nend\n' >"$work/BIG.zvpack"
rm -rf "$work/friend/Backups/XMAS"
before=$(tree friend)
while IFS='|' read -r file words; do
  run friend --import-pack "$work/$file"
  [ $? -eq 1 ] && grep -q -- "$words" "$work/err" || fail "$file is refused: $words"
  [ "$(tree friend)" = "$before" ] || fail "$file: nothing written"
done <<'TABLE'
LEAVE.zvpack|not a level file of worlds 1 to 10
BIG.zvpack|more than a level file may be
NONE.zvpack|file not found
TABLE

# A pack whose level has a fault is not sent: the friend's game would refuse it.
printf '3\r\n' >"$work/here/Backups/XMAS/003LEV.DAT"
run here --export-pack XMAS "$work/BAD.zvpack"
[ $? -eq 1 ] && grep -q '003LEV.DAT' "$work/err" && [ ! -e "$work/BAD.zvpack" ] || fail "a pack with a faulty level is not exported"
run here --export-pack NOPE "$work/NOPE.zvpack"
[ $? -eq 1 ] && grep -q 'there is no pack NOPE' "$work/err" || fail "a pack that is not there"
run here --export-pack '../..' "$work/UP.zvpack"
[ $? -eq 1 ] && grep -q 'cannot name a pack' "$work/err" || fail "a name that leaves C:\\Backups"
# Command lines that cannot be used: status 2, the fault and the usage, nothing written.
before=$(tree here)
while IFS='|' read -r words args; do
  # shellcheck disable=SC2086  # the table's words are the command line
  run here $args
  [ $? -eq 2 ] && grep -q -- "$words" "$work/err" && grep -q '^usage: zorb' "$work/err" || fail "zorb $args: $words"
  [ "$(tree here)" = "$before" ] || fail "zorb $args: nothing written"
done <<'TABLE'
--export-pack needs a pack's name and a file|--export-pack XMAS
--import-pack needs a file|--import-pack
not a level file of worlds 1 to 10|--edit 011LEV.DAT
unexpected word|--edit 001LEV.DAT 002LEV.DAT
go one at a time|--edit --import-pack XMAS.zvpack
unknown option --export|--export XMAS
TABLE
echo ok
