#!/usr/bin/env python3
"""Elo difference and 95% interval of one or more match results added together.

Each argument is one run's "wins draws losses" of engine A, as W/D/L (for example 6/3/1); runs of
the same pairing split over several processes (--opening-offset) are added before the figures are
worked out, with the same formulas match.py reports.

    tools/match/tally.py 33/20/7 31/25/9
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from match import elo_of, summary  # noqa: E402


def binomial_tail(k, n, p):
    """P(X >= k) for X ~ Binomial(n, p)."""
    return sum(math.comb(n, i) * p ** i * (1 - p) ** (n - i) for i in range(k, n + 1))


def exact_lower_bound(k, n, level=0.025):
    """The smallest rate p whose chance of k or more successes in n reaches `level` (Clopper-Pearson)."""
    if k == 0:
        return 0.0
    low, high = 0.0, 1.0
    for _ in range(60):
        middle = (low + high) / 2
        if binomial_tail(k, n, middle) < level:
            low = middle
        else:
            high = middle
    return high


def lopsided_bound(wins, draws, losses):
    """For a pairing one side nearly always wins, the normal interval means little: the exact bound
    of the winner's win rate, with draws counted against it, still says how far apart they are."""
    n = wins + draws + losses
    score = (wins + draws / 2) / n
    if 0.1 <= score <= 0.9:
        return
    winner_wins = wins if score > 0.5 else losses
    bound = exact_lower_bound(winner_wins, n)
    winner = "A" if score > 0.5 else "B"
    print(f"lopsided: {winner} wins at least {bound:.3f} of the games (95%, exact, draws counted against "
          f"{winner}): {winner} is at least {elo_of(bound):.1f} Elo stronger")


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
    lopsided_bound(wins, draws, losses)


if __name__ == "__main__":
    main()
