#!/usr/bin/env bash
# Stages the game as it is installed on its own machine, under a folder that stands for C:\
#   stage-game.sh BUILD STAGE
# STAGE/Kelvane/Zorb   the programs and the shipped data (the game folder); zorbsim too, with
#                      which the launcher checks the demos behind its records
# STAGE/Backups/ZVMain the shipped levels, so that restoring the default pack works
# STAGE/.zorb-dos-drive the mark of a drive C: set up for the game: the utilities started in
#                      the game folder take STAGE for drive C: only when it is there
# Staging again replaces the programs and brings new shipped data, but never replaces a data
# file the player changed or restored since the last staging: STAGED.LST in the game folder
# holds the SHA-256 of each file as it was last staged, and a file that no longer matches it
# (or that was there before any staging) is the player's and stays. The player's own files
# (saved games, Settings.CFG, TEMP.DAT, other packs, anything else) are never touched. The
# data's rules are the installed game's, in zorb --stage-drive (platform/dos/drive_staging.h).
set -euo pipefail
build=${1:?usage: stage-game.sh BUILD STAGE}
stage=${2:?usage: stage-game.sh BUILD STAGE}
game="$stage/Kelvane/Zorb"
data="$build/game"
[ -d "$data" ] || { echo "stage-game.sh: $data is missing: build first" >&2; exit 1; }
mkdir -p "$game"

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

# The data by the rules an installed zorb stages each player's drive with, written once in
# C++ (platform/dos/drive_staging.h): the launcher just copied does it.
if [ ! -x "$game/zorb" ]; then
  echo "stage-game.sh: zorb is not built yet: it stages the data" >&2
  exit 1
fi
"$game/zorb" --stage-drive "$data" "$stage"
echo "Staged the game in $game"
