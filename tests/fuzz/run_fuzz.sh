#!/usr/bin/env bash
# Runs one fuzz target (tests/fuzz/CMakeLists.txt, `make fuzz`):
#   run_fuzz.sh replay BINARY SOURCE_DIR TARGET
#     every input of corpus/TARGET and regressions/TARGET once; fails on the first fault.
#   run_fuzz.sh fuzz BINARY SOURCE_DIR TARGET SECONDS WORK_DIR
#     fuzzes for SECONDS from those inputs; new inputs go to WORK_DIR/TARGET/corpus, and a
#     fault's input to WORK_DIR/TARGET/artifacts (see HACKING.md for what to do with it).
# Extra libFuzzer options may come in ZV_FUZZ_OPTIONS (e.g. "-jobs=1 -max_len=4096").
set -euo pipefail
mode=$1 binary=$2 source=$3 target=$4
corpus=$source/corpus/$target
regressions=$source/regressions/$target
dict=$source/dict/$target.dict
common=(-timeout=20 -rss_limit_mb=2048)
[ -f "$dict" ] && common+=("-dict=$dict")
# shellcheck disable=SC2206
common+=(${ZV_FUZZ_OPTIONS:-})

case $mode in
  replay)
    inputs=()
    for dir in "$corpus" "$regressions"; do
      [ -d "$dir" ] || continue
      while IFS= read -r -d '' file; do inputs+=("$file"); done < <(find "$dir" -type f ! -name '.*' -print0 | sort -z)
    done
    if [ ${#inputs[@]} -eq 0 ]; then
      echo "no inputs for $target in $corpus" >&2
      exit 1
    fi
    exec "$binary" "${common[@]}" "${inputs[@]}"
    ;;
  fuzz)
    seconds=$5 work=$6/$target
    mkdir -p "$work/corpus" "$work/artifacts"
    dirs=("$work/corpus" "$corpus")
    [ -d "$regressions" ] && dirs+=("$regressions")
    exec "$binary" "${common[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$work/artifacts/" "${dirs[@]}"
    ;;
  *)
    echo "usage: run_fuzz.sh replay|fuzz BINARY SOURCE_DIR TARGET [SECONDS WORK_DIR]" >&2
    exit 2
    ;;
esac
