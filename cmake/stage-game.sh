#!/usr/bin/env bash
# Stages the game as it is installed on its own machine, under a folder that stands for C:\
#   stage-game.sh BUILD STAGE
# STAGE/Kelvane/Zorb   the programs and the shipped data (the game folder); zorbsim too, with
#                      which the launcher checks the demos behind its records
# STAGE/Backups/ZVMain the shipped levels, so that restoring the default pack works
# STAGE/.zorb-dos-drive the mark of a drive C: set up for the game: the utilities started in
#                      the game folder take STAGE for drive C: only when it is there
# A player's own files in the game folder (saved games, Settings.CFG, TEMP.DAT) are kept.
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

for program in zorb world finale wadutil remover zorbsim; do
  if [ -x "$build/programs/$program" ]; then
    cp -f "$build/programs/$program" "$game/$program"
  else
    echo "stage-game.sh: $program is not built yet; the launcher will say so when it is needed" >&2
  fi
done

shopt -s nullglob nocaseglob
for file in "$data"/*LEV.DAT "$data"/*.MUS "$data"/zorb.sfx; do
  cp -f "$file" "$game/"
done
for file in "$data"/*LEV.DAT; do
  cp -f "$file" "$pack/"
done
[ -f "$game/Settings.CFG" ] || cp "$data/Settings.CFG" "$game/Settings.CFG"

# The level files carry the hidden attribute, as the game installs them. The command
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
levels=("$game"/*LEV.DAT)
if [ ${#levels[@]} -gt 0 ]; then
  if command -v python3 >/dev/null 2>&1; then
    hide_levels "${levels[@]}"
  else
    echo "stage-game.sh: python3 is missing, so the level files are not marked hidden" >&2
  fi
fi
echo "Staged the game in $game"
