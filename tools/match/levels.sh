#!/bin/sh
# Plays the app's computer level LOW against level HIGH with the match script, each engine set up as
# the app sets up its own: no hash table, no book, no pruning, no knowledge, the largest evaluation
# noise (the app's new game with random mask on and book off), and the app's request for the level.
#
#   tools/match/levels.sh ENGINE LOW HIGH [match.py options...]
#
# e.g. tools/match/levels.sh /work/base/chuhe-ladder 4 5 --games 200 --concurrency 2
set -eu
if [ $# -lt 3 ]; then
  echo "usage: $0 ENGINE LOW HIGH [match.py options...]" >&2
  exit 2
fi
engine=$1
low=$2
high=$3
shift 3

# The app's level table: depth 1, 2 and 3, then 1 s and 2 s of search time.
request() {
  case $1 in
    1) echo "go depth 1" ;;
    2) echo "go depth 2" ;;
    3) echo "go depth 3" ;;
    4) echo "go time 1000" ;;
    5) echo "go time 2000" ;;
    *) echo "levels.sh: no computer level $1 (1-5)" >&2; exit 2 ;;
  esac
}
go_low=$(request "$low")
go_high=$(request "$high")

here=$(dirname "$0")
for side in a b; do
  set -- "$@" --option-$side "setoption usehash false" --option-$side "setoption usebook false" \
    --option-$side "setoption pruning none" --option-$side "setoption knowledge none" \
    --option-$side "setoption randomness huge"
done
exec python3 "$here/match.py" --engine-a "$engine" --engine-b "$engine" --go-a "$go_high" --go-b "$go_low" "$@"
