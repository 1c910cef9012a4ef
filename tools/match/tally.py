#!/usr/bin/env python3
"""Elo difference and 95% interval of one or more match results added together.

Each argument is one run's "wins draws losses" of engine A, as W/D/L (for example 6/3/1); runs of
the same pairing split over several processes (--opening-offset) are added before the figures are
worked out, with the same formulas match.py reports.

    tools/match/tally.py 33/20/7 31/25/9
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from match import elo_of, summary  # noqa: E402


def parse_run(text):
    parts = text.split("/")
    if len(parts) != 3 or not all(part.isdigit() for part in parts):
        raise argparse.ArgumentTypeError(f"a run is W/D/L with three counts, got {text!r}")
    return tuple(int(part) for part in parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("runs", nargs="+", type=parse_run, help="one run's wins/draws/losses of A")
    args = parser.parse_args()
    wins, draws, losses = (sum(run[i] for run in args.runs) for i in range(3))
    if wins + draws + losses == 0:
        parser.error("the runs hold no game")
    results = [1.0] * wins + [0.5] * draws + [0.0] * losses
    settings = argparse.Namespace(elo0=0.0, elo1=10.0, alpha=0.05, beta=0.05)
    print(summary(results, settings))
    n = len(results)
    if wins == n or losses == n:
        # The normal interval collapses when every game went one way; the exact binomial bound
        # (the score p with p^n = 2.5%) still says how lopsided the pairing is at least.
        bound = 0.025 ** (1.0 / n)
        if wins == n:
            print(f"every game won: score at least {bound:.3f} (95%), Elo difference at least {elo_of(bound):+.1f}")
        else:
            print(f"every game lost: score at most {1 - bound:.3f} (95%), Elo difference at most "
                  f"{elo_of(1 - bound):+.1f}")


if __name__ == "__main__":
    main()
