#!/usr/bin/env bash
# The evaluation network's training run, from nothing to the file the engine builds in.
#
#   tools/nnue/train.sh [WORK_FOLDER]        (default /tmp/chuhe-nnue; about 100 MB a million positions)
#
# Generation 1 plays self-play games with the hand-written evaluation; the network fitted to them
# plays generation 2, and the network fitted to both generations' positions is the result:
# src/native/engine/core/network/chuhe.nnue.
# Settings (environment): JOBS processes at a time (7), GAMES per process and generation (11000),
# NODES per move (6000), EPOCHS (12), THREADS for the trainer (6), GENERATIONS (2).
# Needs a release build (cmake --preset release) and Debian's python3-torch (tools/nnue/setup).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="${1:-/tmp/chuhe-nnue}"
jobs="${JOBS:-7}" games="${GAMES:-11000}" nodes="${NODES:-6000}" epochs="${EPOCHS:-12}"
threads="${THREADS:-6}" generations="${GENERATIONS:-2}"
mkdir -p "$work"
cmake --build --preset release --target chuhe-nnue >/dev/null
tool="$work/chuhe-nnue"
cp "$root/build/release/bin/chuhe-nnue" "$tool"

network=""
for generation in $(seq 1 "$generations"); do
  started=$(date +%s)
  evaluation=(--classical)
  [ -n "$network" ] && evaluation=(--network "$network")
  for job in $(seq 1 "$jobs"); do
    seed=$((generation * 1000 + job))
    nice -n 10 "$tool" generate --games "$games" --nodes "$nodes" --seed "$seed" --random-plies 4 \
      "${evaluation[@]}" --out "$work/gen$generation-$job.bin" >"$work/gen$generation-$job.log" &
  done
  wait
  "$tool" check "$work"/gen"$generation"-*.bin
  echo "train.sh: generation $generation played in $(($(date +%s) - started)) s"
  started=$(date +%s)
  network="$work/gen$generation.nnue"
  # Each generation learns from its own games and those of the generations before it.
  /usr/bin/python3 "$root/tools/nnue/train.py" --data "$work"/gen[0-9]*-*.bin --out "$network" \
    --epochs "$epochs" --threads "$threads" --seed "$generation"
  "$tool" compare "$work/gen$generation-1.bin" "$network"
  echo "train.sh: generation $generation trained in $(($(date +%s) - started)) s"
done
cp "$network" "$root/src/native/engine/core/network/chuhe.nnue"
echo "train.sh: wrote src/native/engine/core/network/chuhe.nnue"
