#!/usr/bin/env bash
# Stages the game as it is installed on its own machine, under a folder that stands for C:\
#   stage-game.sh BUILD STAGE
# STAGE/Kelvane/Zorb   the programs and the shipped data (the game folder)
# STAGE/Backups/ZVMain the shipped levels, so that restoring the default pack works
# A player's own files in the game folder (saved games, Settings.CFG, TEMP.DAT) are kept.
set -euo pipefail
build=${1:?usage: stage-game.sh BUILD STAGE}
stage=${2:?usage: stage-game.sh BUILD STAGE}
game="$stage/Kelvane/Zorb"
pack="$stage/Backups/ZVMain"
data="$build/game"
[ -d "$data" ] || { echo "stage-game.sh: $data is missing: build first" >&2; exit 1; }
mkdir -p "$game" "$pack"

for program in zorb world finale wadutil remover; do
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

# TODO(hidden levels): the level files carry the hidden attribute, as the game installs them.
# The hidden attribute belongs to the command interpreter's drive C: (platform/dos), which is
# not here yet; once it is, mark every *LEV.DAT of "$game" hidden through it (as ATTRIB +H
# would) instead of this note.
echo "Staged the game in $game"
