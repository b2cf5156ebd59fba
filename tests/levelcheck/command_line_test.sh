#!/usr/bin/env bash
# levelcheck and levelbot as commands: each command line of the table with its exit status, the
# line it must say (stdout and stderr together, a whole line as grep reads a pattern) and how
# many times, and how many lines it says in all ("-" for any number).
#   command_line_test.sh LEVELCHECK LEVELBOT DATA-FOLDER
set -u
levelcheck=$1
levelbot=$2
data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

mkdir -p "$work/lf" "$work/empty" "$work/routes"
tr -d '\r' < "$data/001LEV.DAT" > "$work/lf/001LEV.DAT"
touch "$work/afile"
printf '0 Jump\n' > "$work/bad.keys"

# status|the line said|times|lines in all|command line (words split at blanks)
while IFS='|' read -r status line times lines command; do
  [ -z "$status" ] && continue
  read -r -a words <<< "$command"
  case ${words[0]} in
    levelcheck) words[0]=$levelcheck ;;
    levelbot) words[0]=$levelbot ;;
  esac
  "${words[@]}" > "$work/said" 2>&1 < /dev/null
  got=$?
  [ "$got" -eq "$status" ] || fail "$command: status $got, not $status: $(head -3 "$work/said")"
  count=$(grep -cx -e "$line" "$work/said")
  [ "$count" -eq "$times" ] || fail "$command: says '$line' $count times, not $times: $(head -3 "$work/said")"
  if [ "$lines" != "-" ]; then
    [ "$(wc -l < "$work/said")" -eq "$lines" ] || fail "$command: says $(wc -l < "$work/said") lines, not $lines: $(cat "$work/said")"
  fi
done <<EOF
0|Checks level files as the runners read them, and finds the fewest frames in which each|1|-|levelcheck -h
0|Checks level files as the runners read them, and finds the fewest frames in which each|1|-|levelcheck --help
2|levelcheck: --routes $work/nosuch: no such folder|1|2|levelcheck --routes $work/nosuch $data/001LEV.DAT $data/002LEV.DAT
2|levelcheck: --routes $work/afile: not a folder|1|2|levelcheck --routes $work/afile $data/001LEV.DAT
1|levelcheck: /proc/self/001LEV.keys: cannot be written: .*; no more routes are written|1|3|levelcheck --routes /proc/self $data/001LEV.DAT $data/002LEV.DAT
0|$data/001LEV.DAT: ok; all four diamonds in [0-9]* frames (.* s)|1|1|levelcheck --routes $work/routes $data/001LEV.DAT
1|$work/empty/001LEV.DAT: file not found|1|1|levelcheck $work/empty/001LEV.DAT
1|$work/lf/001LEV.DAT:1:79: a line ends in a bare line feed; the game's files end their lines with CR LF|1|1|levelcheck $work/lf/001LEV.DAT
2|levelcheck: unknown option --bogus|1|2|levelcheck --bogus $data
2|levelcheck: unknown option -x|1|2|levelcheck -x
2|levelcheck: no level file or game folder given|1|2|levelcheck
2|levelcheck: no level files in $work/empty|1|2|levelcheck $work/empty
2|levelcheck: --routes needs a value|1|2|levelcheck --routes
0|Finds a key script that wins world WORLD (1-10; 10 is the finale's boss) of the game folder|1|-|levelbot -h
2|levelbot: WORLD needs a whole number, not 'x'|1|4|levelbot $data x
2|levelbot: WORLD needs a world from 1 to 10, not 11|1|4|levelbot $data 11
2|levelbot: --margin needs a whole number, not 'x'|1|4|levelbot $data 1 --margin x
2|levelbot: --margin needs a whole number from 0 to 78, not 79|1|4|levelbot $data 1 --margin 79
2|levelbot: --width needs a value|1|4|levelbot $data 1 --width
2|levelbot: a game folder and a world are needed|1|4|levelbot $data
2|levelbot: $work/nosuch: no such folder|1|4|levelbot $work/nosuch 1
2|levelbot: unknown option --bogus|1|4|levelbot $data 1 --bogus
2|levelbot: unexpected word 2|1|4|levelbot $data 1 2
2|levelbot: the key script $work/nosuch.keys: file not found|1|4|levelbot $data 1 --prefix $work/nosuch.keys
2|levelbot: the key script $work/empty: not a file but a folder|1|4|levelbot $data 1 --explain $work/empty
2|levelbot: $work/bad.keys: .*'Jump'.*|1|4|levelbot $data 1 --explain $work/bad.keys
2|levelbot: --out $work/nosuch/w.keys: no such folder $work/nosuch|1|4|levelbot $data 1 --out $work/nosuch/w.keys
1|levelbot: $work/empty/001LEV.DAT: file not found|1|1|levelbot $work/empty 1
1|levelbot: no win found by frame 5 (widest layer [0-9]*)|1|-|levelbot $data 1 --max-frames 5 --out $work/none.keys
EOF

# What the table's runs left: the route written whole, and no script where no win was found.
head -1 "$work/routes/001LEV.keys" | grep -qx '# the fewest-frames route of 001LEV.DAT found by levelcheck (actors frozen)' \
  || fail "--routes writes the route as a key script"
[ "$(ls -A "$work/routes")" = "001LEV.keys" ] || fail "--routes writes nothing else: $(ls -A "$work/routes")"
[ ! -e "$work/none.keys" ] || fail "levelbot writes no script when it finds no win"
[ "$failed" -eq 0 ] && echo "levelcheck and levelbot command lines: all checks passed"
exit "$failed"
