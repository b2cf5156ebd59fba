#!/usr/bin/env bash
# zorbsim as a command: its options, its files and its exit statuses.
set -u
zorbsim=$1
fixture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cp -r "$fixture" "$work/game"
printf '# a comment\n0 Right Left\n5 Left\n' > "$work/keys.txt"
"$zorbsim" --dir "$work/game" --keys "$work/keys.txt" --snap 0 --snap 3 --snap end \
  --snap-dir "$work/snaps" --log "$work/log.txt" --seed 7 >"$work/out" 2>"$work/err"
[ $? -eq 0 ] || fail "a whole run exits 0: $(cat "$work/err")"
[ "$(wc -l < "$work/snaps/frame-0.txt")" -eq 51 ] || fail "a snapshot has 25 + 1 + 25 lines"
[ -f "$work/snaps/frame-3.txt" ] && [ -f "$work/snaps/end.txt" ] || fail "every asked snapshot is written"
grep -q '^1784 end lost$' "$work/log.txt" || fail "the log records the end"
printf ' 2 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n' | cmp -s - "$work/game/TEMP.DAT" || fail "TEMP.DAT after a time-out"

cp -r "$fixture" "$work/stop"
"$zorbsim" --dir "$work/stop" --max-frames 10 2>/dev/null
[ $? -eq 3 ] || fail "--max-frames stops with status 3"
cmp -s "$fixture/TEMP.DAT" "$work/stop/TEMP.DAT" || fail "a stopped run writes nothing"

cp -r "$fixture" "$work/bad"
printf '3\r\n' > "$work/bad/TEMP.DAT"
"$zorbsim" --dir "$work/bad" 2>"$work/err"
status=$?
[ $status -eq 1 ] || fail "an unreadable data file gives the runner's error status, not $status"
grep -q 'TEMP.DAT' "$work/err" || fail "the report names the file: $(cat "$work/err")"

"$zorbsim" --bogus 2>/dev/null
[ $? -eq 2 ] || fail "an unknown option is a usage error"
printf '0 Jump\n' > "$work/badkeys.txt"
"$zorbsim" --dir "$work/game" --keys "$work/badkeys.txt" 2>"$work/err"
[ $? -eq 2 ] && grep -q "unknown key 'Jump'" "$work/err" || fail "a bad key script is named: $(cat "$work/err")"

# Recorded games: a damaged demo is named with its fault (2); --keys cannot join --replay (2).
printf 'zorbs-voyra-demo 1\nprogram world\n' > "$work/cut.zvdemo"
"$zorbsim" --replay "$work/cut.zvdemo" 2>"$work/err"
[ $? -eq 2 ] && grep -q "cut.zvdemo: cut short" "$work/err" && [ "$(wc -l < "$work/err")" -eq 1 ] \
  || fail "a damaged demo gives status 2 and one line naming it: $(cat "$work/err")"
"$zorbsim" --replay "$work/cut.zvdemo" --keys "$work/keys.txt" 2>/dev/null
[ $? -eq 2 ] || fail "--replay with --keys is a usage error"
printf '@100 Right\n@50 Left\n' > "$work/timed.txt"
"$zorbsim" --dir "$work/game" --keys "$work/timed.txt" 2>"$work/err"
[ $? -eq 2 ] && grep -q "order of time" "$work/err" || fail "timed key lines out of order are named: $(cat "$work/err")"
# Key names in any letter case; --world writes a fresh standing before the run.
cp -r "$fixture" "$work/fresh"
printf '0 up\n1 RIGHT\n2 space\n' > "$work/cased.txt"
"$zorbsim" --dir "$work/fresh" --world 1 --keys "$work/cased.txt" --max-frames 5 2>"$work/err"
[ $? -eq 3 ] || fail "lower- and upper-case key names are taken: $(cat "$work/err")"
printf ' 3 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n' | cmp -s - "$work/fresh/TEMP.DAT" || fail "--world writes a fresh TEMP.DAT"
grep -q "the keys are Up, Down, Left, Right, Space, Enter, Esc" "$work/err" && fail "no refusal for good names"
"$zorbsim" --dir "$work/game" --keys "$work/badkeys.txt" 2>"$work/err"
grep -q "the keys are Up, Down, Left, Right, Space, Enter, Esc, or one character" "$work/err" || fail "a refusal lists the names"
for bad in 0 11 x; do
  "$zorbsim" --dir "$work/fresh" --world $bad 2>/dev/null
  [ $? -eq 2 ] || fail "--world $bad is a usage error"
done

# --help and --version on stdout, status 0.
"$zorbsim" --help >"$work/out" 2>"$work/err"
[ $? -eq 0 ] && grep -q '^usage: zorbsim' "$work/out" && grep -q 'Exit status' "$work/out" && [ ! -s "$work/err" ] \
  || fail "--help prints the usage and the exit statuses on stdout"
"$zorbsim" --version >"$work/out" 2>&1
[ $? -eq 0 ] && grep -q '^zorbsim (Zorbs Voyra) ' "$work/out" || fail "--version prints the version"
echo "zorbsim command line: all checks passed"
