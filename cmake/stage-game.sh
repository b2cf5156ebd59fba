#!/usr/bin/env bash
# Stages the game as it is installed on its own machine, under a folder that stands for C:\
#   stage-game.sh BUILD STAGE
# STAGE/Kelvane/Zorb   the programs and the shipped data (the game folder); zorbsim too, with
#                      which the launcher checks the demos behind its records
# STAGE/Backups/ZVMain the shipped levels, so that restoring the default pack works
# STAGE/.zorb-dos-drive the mark of a drive C: set up for the game: the utilities started in
#                      the game folder take STAGE for drive C: only when it is there
# A player's own files in the game folder (saved games, Settings.CFG, TEMP.DAT) are kept.
# Staging again replaces the programs and brings new shipped data, but never replaces a data
# file the player changed or restored since the last staging: STAGED.LST in the game folder
# holds the SHA-256 of each file as it was last staged, and a file that no longer matches it
# (or that was there before any staging) is the player's and stays. The player's own files
# (saved games, Settings.CFG, TEMP.DAT, other packs, anything else) are never touched.
set -euo pipefail
build=${1:?usage: stage-game.sh BUILD STAGE}
stage=${2:?usage: stage-game.sh BUILD STAGE}
game="$stage/Kelvane/Zorb"
pack="$stage/Backups/ZVMain"
data="$build/game"
[ -d "$data" ] || { echo "stage-game.sh: $data is missing: build first" >&2; exit 1; }
mkdir -p "$game" "$pack"
marker="$stage/.zorb-dos-drive"
rm -f "$marker"  # a link of that name is replaced, never written through
printf 'This folder is drive C: of Zorbs Voyra.\n' > "$marker"

# The programs the table stages in the game folder.
table="$(dirname "$0")/../programs/program_table.txt"
[ -f "$table" ] || { echo "stage-game.sh: $table is missing" >&2; exit 1; }
mapfile -t programs < <(awk '/^[a-z]/ && $2 == "game" {print $1}' "$table")
[ ${#programs[@]} -gt 0 ] || { echo "stage-game.sh: $table names no program of the game folder" >&2; exit 1; }
for program in "${programs[@]}"; do
  if [ -x "$build/programs/$program" ]; then
    cp --remove-destination "$build/programs/$program" "$game/$program"
  else
    echo "stage-game.sh: $program is not built yet; the launcher will say so when it is needed" >&2
  fi
done

manifest="$game/STAGED.LST"
declare -A last_staged=()
if [ -f "$manifest" ]; then
  while read -r hash name; do
    [ -n "$name" ] && last_staged[$name]=$hash
  done < "$manifest"
fi
declare -A staged=()
copied=()
kept=()
hash_of() { sha256sum < "$1" | cut -d' ' -f1; }
# stage_data SOURCE DIR KEY: the shipped file into DIR, unless the one there is the player's.
stage_data() {
  local source=$1 target="$2/${1##*/}" key=$3 shipped current
  shipped=$(hash_of "$source")
  if [ -f "$target" ] && [ ! -L "$target" ]; then
    current=$(hash_of "$target")
    if [ "$current" = "$shipped" ]; then
      staged[$key]=$shipped
      return
    fi
    if [ "$current" != "${last_staged[$key]:-}" ]; then
      kept+=("$key")
      [ -n "${last_staged[$key]:-}" ] && staged[$key]=${last_staged[$key]}
      return
    fi
  fi
  cp --remove-destination "$source" "$target"
  staged[$key]=$shipped
  copied+=("$target")
}

shopt -s nullglob nocaseglob
for file in "$data"/*LEV.DAT "$data"/*.MUS "$data"/zorb.sfx; do
  stage_data "$file" "$game" "Kelvane/Zorb/${file##*/}"
done
for file in "$data"/*LEV.DAT; do
  stage_data "$file" "$pack" "Backups/ZVMain/${file##*/}"
done
[ -f "$game/Settings.CFG" ] || cp "$data/Settings.CFG" "$game/Settings.CFG"
for key in "${!staged[@]}"; do
  echo "${staged[$key]} $key"
done | sort -k2 > "$manifest.new"
mv -f "$manifest.new" "$manifest"
if [ ${#kept[@]} -gt 0 ]; then
  echo "Kept the player's own versions of: ${kept[*]}"
fi

# The level files staged carry the hidden attribute, as the game installs them. The command
# interpreter keeps it in the extended attribute user.dos.hidden ("1"), or, where the file
# system keeps none, in the folder's record file .zorb-dos-hidden, one name a line.
hide_levels() {
  python3 - "$@" <<'PY'
import os, sys
for path in sys.argv[1:]:
    try:
        os.setxattr(path, "user.dos.hidden", b"1")
    except OSError:
        record = os.path.join(os.path.dirname(path), ".zorb-dos-hidden")
        names = set(open(record).read().split("\n")) if os.path.exists(record) else set()
        names.discard("")
        names.add(os.path.basename(path))
        with open(record + ".new", "w") as out:
            out.write("".join(name + "\n" for name in sorted(names)))
        os.replace(record + ".new", record)
PY
}
levels=()
for file in "${copied[@]}"; do
  case "$file" in "$game"/*LEV.DAT) levels+=("$file") ;; esac
done
if [ ${#levels[@]} -gt 0 ]; then
  if command -v python3 >/dev/null 2>&1; then
    hide_levels "${levels[@]}"
  else
    echo "stage-game.sh: python3 is missing, so the level files are not marked hidden" >&2
  fi
fi
echo "Staged the game in $game"
