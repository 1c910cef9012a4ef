#!/usr/bin/env python3
"""Plays quick chuhe self-play games and writes one line per game: Red's score (1, 0.5, 0), then
the game as a position command ("startpos moves ..."). The tuner reads these lines.

    tools/tuner/selfplay.py --engine build/rel/bin/chuhe --games 1000 --nodes 4000 > games.txt

Each game starts from a line of tools/match/openings.txt; a little evaluation noise
("randomness tiny") keeps the games of one opening apart. The engine itself judges every move
through its "status" answer, as the match script's referee does.
"""

import argparse
import os
import random
import sys
import threading

# The engine process, the position commands and the reading of status answers are the match
# script's.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "match"))
from match import Engine, position_command, split_opening, verdict_of  # noqa: E402

ANSWER_SECONDS = 60.0


def answer(engine, prefixes):
    line = engine.wait_for(lambda text: text.startswith(prefixes), ANSWER_SECONDS)
    if line is None:
        raise RuntimeError("the engine ended or did not answer")
    return line


def play(engine, opening, nodes, max_plies):
    base, moves = split_opening(opening)
    red_to_move = len(moves) % 2 == 0
    engine.send("setoption newgame")
    # The engine keeps the position between commands: each move is sent once, before its status.
    engine.send(position_command(base, moves))
    for _ in range(max_plies):
        engine.send(f"go nodes {nodes}")
        reply = answer(engine, ("bestmove", "nobestmove"))
        if reply.startswith("nobestmove"):
            return (0.0 if red_to_move else 1.0), moves
        moves.append(reply.split()[1])
        engine.send(position_command(base, moves))
        engine.send("status")
        verdict = verdict_of(int(answer(engine, "status ").split()[1]))
        if verdict is not None:
            red_score = {1: 1.0, 0: 0.5, -1: 0.0}[verdict if red_to_move else -verdict]
            return red_score, moves
        red_to_move = not red_to_move
    return 0.5, moves


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--engine", required=True, help="chuhe console command (default: none)")
    parser.add_argument("--games", type=int, default=1000, help="games to play (default: 1000)")
    parser.add_argument("--nodes", type=int, default=4000, help="nodes per move (default: 4000)")
    parser.add_argument("--concurrency", type=int, default=3, help="games at once (default: 3)")
    parser.add_argument("--max-plies", type=int, default=300, help="half-moves before a draw (default: 300)")
    parser.add_argument("--seed", type=int, default=1, help="order of the openings (default: 1)")
    parser.add_argument("--openings", default=os.path.join(here, "..", "match", "openings.txt"),
                        help="opening lines (default: tools/match/openings.txt)")
    args = parser.parse_args()
    if args.games < 1 or args.nodes < 1 or args.concurrency < 1:
        parser.error("--games, --nodes and --concurrency must be at least 1")
    with open(args.openings) as f:
        openings = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    random.seed(args.seed)
    queue = [random.choice(openings) for _ in range(args.games)]
    lock = threading.Lock()

    def worker():
        engine = Engine(args.engine, ["setoption randomness tiny"])
        try:
            while True:
                with lock:
                    if not queue:
                        return
                    opening = queue.pop()
                score, moves = play(engine, opening, args.nodes, args.max_plies)
                base = split_opening(opening)[0]
                with lock:
                    print(f"{score} {base} moves {' '.join(moves)}", flush=True)
        finally:
            engine.close()

    threads = [threading.Thread(target=worker) for _ in range(args.concurrency)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return 0


if __name__ == "__main__":
    sys.exit(main())
