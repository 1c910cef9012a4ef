#!/usr/bin/env python3
"""Self-play match between two UCCI engines (usually two chuhe builds or settings).

Every opening line is played twice with the colours swapped. A third engine process (a chuhe
console, by default the first engine's program) acts as referee: after each move it is given the
game as one position command and its "status" answer (the move status of the last move) decides
whether the game goes on, is won, lost or drawn. The report gives wins, draws and losses of the
first engine, an Elo difference with its 95% error margin, and a sequential probability ratio test
verdict.

    tools/match/match.py --engine-a build/release/bin/chuhe --engine-b /tmp/chuhe-base \\
        --games 200 --concurrency 4 --movetime 100

With --clock each side has a game clock instead ("go time <left> increment <inc>"); a side whose
clock runs out by more than --time-margin loses on time. --go-a and --go-b give each engine its own
fixed search request instead, for example a depth against a time:

    tools/match/match.py --engine-a chuhe --engine-b chuhe --go-a "go depth 3" --go-b "go time 1000"

With --resign-score S a game ends early once the engines' last reported scores (each from its own
side's view) agree for --resign-plies plies in a row that the same side is at least S behind; that
side loses ("adjudicated" in the endings).
"""

import argparse
import concurrent.futures
import math
import os
import queue
import shutil
import shlex
import subprocess
import sys
import threading
import time

MOVE_CAPTURE = 1
MOVE_MATE = 4
MOVE_PERPETUAL = 8
MOVE_PERPETUAL_WIN = 16
MOVE_PERPETUAL_LOSS = 32
MOVE_DRAW = 64
MOVE_INCHECK = 128
MOVE_ILLEGAL = 256


class Engine:
    """One engine process spoken to line by line; a reader thread collects its output."""

    def __init__(self, command, options):
        self.process = subprocess.Popen(
            shlex.split(command), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.lines = queue.Queue()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.send("ucci")
        self.wait_for(lambda line: line == "ucciok", 10.0)
        for option in options:
            self.send(option)

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.strip())
        self.lines.put(None)

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def wait_for(self, accept, timeout):
        """The first output line that `accept` takes, or None on time-out or exit."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                return None
            if line is None:
                return None
            if accept(line):
                return line

    def close(self):
        try:
            self.send("quit")
            self.process.wait(timeout=5)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()


def position_command(opening, moves):
    text = "position " + opening
    if moves:
        text += (" " if " moves " in text else " moves ") + " ".join(moves)
    return text


def split_opening(line):
    """The opening's base position and its moves (so that they can be played through the referee)."""
    if " moves " in line:
        base, moves = line.split(" moves ", 1)
        return base, moves.split()
    return line, []


def referee_status(referee, base, moves):
    referee.send(position_command(base, moves))
    referee.send("status")
    answer = referee.wait_for(lambda line: line.startswith("status "), 10.0)
    if answer is None:
        raise RuntimeError("the referee did not answer")
    return int(answer.split()[1])


def verdict_of(status):
    """+1 the mover wins, -1 the mover loses, 0 drawn, None the game goes on."""
    if status & (MOVE_ILLEGAL | MOVE_INCHECK):
        return -1
    if status & MOVE_MATE:
        return 1
    if status & MOVE_PERPETUAL:
        if status & MOVE_PERPETUAL_WIN:
            return 1
        if status & MOVE_PERPETUAL_LOSS:
            return -1
        return 0
    if status & MOVE_DRAW:
        return 0
    return None


def time_in_go(line):
    """The milliseconds a go line names (after "time" or "movetime"), or None for an untimed one."""
    words = line.split()
    for word, value in zip(words, words[1:]):
        if word in ("time", "movetime") and value.isdigit():
            return int(value)
    return None


def search_request(args, side, clock_left):
    """The go line for `side` and how long to wait for its answer, in seconds."""
    custom = args.go_a if side == "a" else args.go_b
    if custom:
        named = time_in_go(custom)
        return custom, (named * 10 / 1000 + 10 if named is not None else args.untimed_wait)
    if args.clock:
        return f"go time {max(clock_left, 1)} increment {args.increment}", clock_left / 1000 + 10
    return f"go time {args.movetime}", args.movetime * 10 / 1000 + 10


def last_score(lines):
    """The score of the last "info ... score N" line among `lines`, or None."""
    for line in reversed(lines):
        words = line.split()
        if words[:1] == ["info"] and "score" in words[:-1]:
            value = words[words.index("score") + 1]
            if value.lstrip("-").isdigit():
                return int(value)
    return None


def resign_verdict(red_scores, args):
    """+1 Red is adjudicated the winner, -1 Black, None no adjudication.

    `red_scores` holds each ply's reported score turned to Red's view (None where the mover reported
    none); the last --resign-plies of them must all lie beyond --resign-score on the same side."""
    if args.resign_score <= 0 or len(red_scores) < args.resign_plies:
        return None
    recent = red_scores[-args.resign_plies:]
    if any(score is None for score in recent):
        return None
    if all(score >= args.resign_score for score in recent):
        return 1
    if all(score <= -args.resign_score for score in recent):
        return -1
    return None


def play_game(args, opening, a_plays_red):
    """Score of engine A: 1, 0.5 or 0, and a short reason."""
    base, opening_moves = split_opening(opening)
    engines = {}
    referee = None
    try:
        engines["a"] = Engine(args.engine_a, args.option_a)
        engines["b"] = Engine(args.engine_b, args.option_b)
        referee = Engine(args.referee or args.engine_a, [])
        moves = list(opening_moves)
        red_to_move = True
        if base.startswith("fen "):
            fields = base[4:].split()
            red_to_move = not (len(fields) > 1 and fields[1] == "b")
        if len(moves) % 2 == 1:
            red_to_move = not red_to_move
        clocks = {"a": args.clock, "b": args.clock}
        red_scores = []
        for _ in range(args.max_plies):
            a_to_move = red_to_move == a_plays_red
            side = "a" if a_to_move else "b"
            mover = engines[side]
            mover.send(position_command(base, moves))
            request, wait = search_request(args, side, clocks[side])
            mover.send(request)
            thinking = time.monotonic()
            seen = []

            def answer_or_note(line, seen=seen):
                seen.append(line)
                return line.startswith("bestmove") or line.startswith("nobestmove")

            answer = mover.wait_for(answer_or_note, wait)
            if answer is None or answer.startswith("nobestmove"):
                return (0.0 if a_to_move else 1.0), "no move"
            if args.clock and not (args.go_a if a_to_move else args.go_b):
                clocks[side] -= int((time.monotonic() - thinking) * 1000)
                if clocks[side] < -args.time_margin:
                    return (0.0 if a_to_move else 1.0), f"out of time by {side.upper()}"
                clocks[side] = max(clocks[side], 0) + args.increment
            moves.append(answer.split()[1])
            status = referee_status(referee, base, moves)
            if status & (MOVE_ILLEGAL | MOVE_INCHECK):
                return (0.0 if a_to_move else 1.0), f"illegal move by {side.upper()}"
            verdict = verdict_of(status)
            if verdict is not None:
                a_result = verdict if a_to_move else -verdict
                return {1: 1.0, 0: 0.5, -1: 0.0}[a_result], f"status after {len(moves)} plies"
            score = last_score(seen)
            red_scores.append(None if score is None else (score if red_to_move else -score))
            red_wins = resign_verdict(red_scores, args)
            if red_wins is not None:
                a_result = red_wins if a_plays_red else -red_wins
                return (1.0 if a_result > 0 else 0.0), f"adjudicated after {len(moves)} plies"
            red_to_move = not red_to_move
        return 0.5, "move limit"
    finally:
        for engine in list(engines.values()) + ([referee] if referee else []):
            engine.close()


def elo_of(score):
    score = min(max(score, 1e-6), 1 - 1e-6)
    return -400.0 * math.log10(1.0 / score - 1.0)


def summary(results, args):
    n = len(results)
    wins = sum(1 for r in results if r == 1.0)
    draws = sum(1 for r in results if r == 0.5)
    losses = n - wins - draws
    mean = sum(results) / n
    variance = sum((r - mean) ** 2 for r in results) / n
    margin = 1.96 * math.sqrt(variance / n) if n > 1 else 0.5
    elo = elo_of(mean)
    low, high = elo_of(mean - margin), elo_of(mean + margin)
    s0 = 1 / (1 + 10 ** (-args.elo0 / 400))
    s1 = 1 / (1 + 10 ** (-args.elo1 / 400))
    llr = n * (s1 - s0) * (2 * mean - s0 - s1) / (2 * variance) if variance > 0 else 0.0
    lower = math.log(args.beta / (1 - args.alpha))
    upper = math.log((1 - args.beta) / args.alpha)
    if llr >= upper:
        sprt = f"H1 accepted (A is at least {args.elo1:g} Elo stronger)"
    elif llr <= lower:
        sprt = f"H0 accepted (A is not {args.elo1:g} Elo stronger than {args.elo0:g})"
    else:
        sprt = "no verdict yet"
    return (f"games {n}  A wins {wins}  draws {draws}  A losses {losses}  score {mean:.3f}\n"
            f"Elo difference {elo:+.1f} (95% {low:+.1f} .. {high:+.1f}, +-{(high - low) / 2:.1f})\n"
            f"SPRT elo0 {args.elo0:g} elo1 {args.elo1:g}: LLR {llr:.2f} [{lower:.2f}, {upper:.2f}] {sprt}")


def read_openings(path):
    with open(path, encoding="ascii") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def check_arguments(parser, args):
    """Ends with one line (through argparse, exit 2) for arguments that cannot make a match."""
    for name, value in (("--games", args.games), ("--concurrency", args.concurrency),
                        ("--movetime", args.movetime), ("--max-plies", args.max_plies)):
        if value <= 0:
            parser.error(f"{name} must be above 0 (got {value})")
    if args.clock < 0 or args.increment < 0 or args.time_margin < 0:
        parser.error("--clock, --increment and --time-margin cannot be negative")
    for name, command in (("--engine-a", args.engine_a), ("--engine-b", args.engine_b),
                          ("--referee", args.referee or args.engine_a)):
        try:
            words = shlex.split(command)
        except ValueError as error:
            parser.error(f"{name}: {error}")
        if not words or shutil.which(words[0]) is None:
            parser.error(f"{name}: no program {words[0] if words else command!r} to run")
    if not os.path.isfile(args.openings):
        parser.error(f"--openings: no file {args.openings}")
    if not 0 < args.alpha < 1 or not 0 < args.beta < 1:
        parser.error("--alpha and --beta must lie between 0 and 1")
    for name, line in (("--go-a", args.go_a), ("--go-b", args.go_b)):
        if line is not None and (line.split()[:1] != ["go"] or "\n" in line):
            parser.error(f"{name} must be one UCCI go command such as 'go depth 3' (got {line!r})")
    if args.untimed_wait <= 0:
        parser.error(f"--untimed-wait must be above 0 (got {args.untimed_wait})")
    if args.resign_score < 0 or args.resign_plies < 2:
        parser.error("--resign-score cannot be negative and --resign-plies must be at least 2 (one ply of each engine)")
    if args.opening_offset < 0:
        parser.error(f"--opening-offset cannot be negative (got {args.opening_offset})")


def main():
    here = os.path.dirname(os.path.abspath(__file__))

    class Formatter(argparse.RawDescriptionHelpFormatter, argparse.ArgumentDefaultsHelpFormatter):
        pass

    parser = argparse.ArgumentParser(description=__doc__, formatter_class=Formatter)
    parser.add_argument("--engine-a", required=True, help="command line of engine A (the one measured)")
    parser.add_argument("--engine-b", required=True, help="command line of engine B (the reference)")
    parser.add_argument("--option-a", action="append", default=[],
                        help="a line sent to A after ucci (repeatable)")
    parser.add_argument("--option-b", action="append", default=[],
                        help="a line sent to B after ucci (repeatable)")
    parser.add_argument("--referee", help="chuhe console judging the moves (default: engine A's command)")
    parser.add_argument("--openings", default=os.path.join(here, "openings.txt"),
                        help="opening lines, each played twice with the colours swapped")
    parser.add_argument("--games", type=int, default=200, help="number of games")
    parser.add_argument("--concurrency", type=int, default=4, help="games played at the same time")
    parser.add_argument("--movetime", type=int, default=100, help="milliseconds per move (go time N)")
    parser.add_argument("--clock", type=int, default=0,
                        help="milliseconds on each side's game clock (0: fixed time per move instead)")
    parser.add_argument("--increment", type=int, default=0, help="milliseconds added after each move with --clock")
    parser.add_argument("--time-margin", type=int, default=200,
                        help="milliseconds a clock may run below zero before the side loses on time")
    parser.add_argument("--go-a", help="A's search request for every move, e.g. 'go depth 2'; A's clock is then not "
                        "kept (unset: from --movetime or --clock)")
    parser.add_argument("--go-b", help="B's search request for every move, like --go-a")
    parser.add_argument("--untimed-wait", type=float, default=120.0,
                        help="seconds to wait for the answer to a go line that names no time (e.g. go depth N)")
    parser.add_argument("--resign-score", type=int, default=0,
                        help="adjudicate a game lost once the reported scores agree the side is this far behind "
                        "(0: off, games are played out)")
    parser.add_argument("--resign-plies", type=int, default=6,
                        help="plies in a row the scores must stay beyond --resign-score")
    parser.add_argument("--opening-offset", type=int, default=0,
                        help="opening line the schedule starts at (to split one pairing over several runs)")
    parser.add_argument("--max-plies", type=int, default=300, help="half-moves after which a game is drawn")
    parser.add_argument("--elo0", type=float, default=0.0, help="SPRT: Elo of the null hypothesis")
    parser.add_argument("--elo1", type=float, default=10.0, help="SPRT: Elo of the alternative")
    parser.add_argument("--alpha", type=float, default=0.05, help="SPRT: false positive rate")
    parser.add_argument("--beta", type=float, default=0.05, help="SPRT: false negative rate")
    args = parser.parse_args()
    check_arguments(parser, args)

    openings = read_openings(args.openings)
    if not openings:
        parser.error(f"--openings: {args.openings} holds no opening line")
    schedule = [(openings[(args.opening_offset + i // 2) % len(openings)], i % 2 == 0) for i in range(args.games)]
    results = []
    reasons = {}
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.concurrency) as pool:
        futures = [pool.submit(play_game, args, opening, a_red) for opening, a_red in schedule]
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            score, reason = future.result()
            results.append(score)
            kind = reason.split(" after ")[0]
            reasons[kind] = reasons.get(kind, 0) + 1
            # The running tally after every game lets a match cut short still be counted.
            wins, draws = results.count(1.0), results.count(0.5)
            print(f"[{done}/{len(futures)}] {time.monotonic() - started:.0f} s  A +{wins} ={draws} "
                  f"-{done - wins - draws}", file=sys.stderr, flush=True)
    print(f"A: {args.go_a or 'default search'}  B: {args.go_b or 'default search'}")
    if args.resign_score:
        print(f"adjudication: a side at least {args.resign_score} behind for {args.resign_plies} plies loses")
    print(summary(results, args))
    print("endings: " + ", ".join(f"{kind} {count}" for kind, count in sorted(reasons.items())))


if __name__ == "__main__":
    main()
