#!/usr/bin/env python3
"""Drives the console engine through a pipe by a transcript and checks what it answers.

    console_transcript.py CONSOLE TRANSCRIPT

A transcript is one directive a line:
    args ARG...   start the console with these arguments (only before the first line sent)
    > LINE        send LINE to the console's standard input
    = REGEX       the console's next line must match REGEX (re.search)
    < REGEX       read lines until one matches REGEX
    ! REGEX       no line read from here to the next = or < may match REGEX
    close         close the console's standard input
    exit CODE     the console must end with exit status CODE
    # ...         a comment; empty lines are skipped
{fifo} stands for a FIFO made for the run (nothing ever writes to it). Every wait has a bound
(--timeout seconds, default 30): a console that hangs fails the transcript instead of the run.
"""

import argparse
import os
import queue
import re
import subprocess
import sys
import tempfile
import threading


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("console")
    parser.add_argument("transcript")
    parser.add_argument("--timeout", type=float, default=30.0)
    options = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        fifo = os.path.join(folder, "stalled.fifo")
        os.mkfifo(fifo)
        with open(options.transcript, encoding="utf-8") as script:
            directives = [line.rstrip("\n").replace("{fifo}", fifo) for line in script]
        return run(options, directives)


def run(options, directives):
    arguments = []
    process = None
    lines = queue.Queue()
    forbidden = []

    def start():
        nonlocal process
        process = subprocess.Popen([options.console] + arguments, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, text=True, bufsize=1)

        def read():
            for line in process.stdout:
                lines.put(line.rstrip("\n"))
            lines.put(None)

        threading.Thread(target=read, daemon=True).start()

    def next_line(expected):
        try:
            line = lines.get(timeout=options.timeout)
        except queue.Empty:
            fail(f"no line within {options.timeout} s, waiting for /{expected}/")
        if line is None:
            fail(f"the console's output ended, waiting for /{expected}/")
        print(f"  {line}")
        for pattern in forbidden:
            if re.search(pattern, line):
                fail(f"/{pattern}/ came before /{expected}/")
        return line

    def fail(message):
        print(f"FAIL at line {number}: {message}", file=sys.stderr)
        if process is not None:
            process.kill()
        sys.exit(1)

    for number, directive in enumerate(directives, 1):
        if not directive.strip() or directive.startswith("#"):
            continue
        word, _, rest = directive.partition(" ")
        if word == "args":
            arguments = rest.split()
            continue
        if process is None:
            start()
        if word == ">":
            print(f"> {rest}")
            try:
                process.stdin.write(rest + "\n")
                process.stdin.flush()
            except BrokenPipeError:
                fail("the console no longer reads its input")
        elif word == "=":
            line = next_line(rest)
            if not re.search(rest, line):
                fail(f"'{line}' does not match /{rest}/")
            forbidden.clear()
        elif word == "<":
            while not re.search(rest, next_line(rest)):
                pass
            forbidden.clear()
        elif word == "!":
            forbidden.append(rest)
        elif word == "close":
            process.stdin.close()
        elif word == "exit":
            try:
                code = process.wait(timeout=options.timeout)
            except subprocess.TimeoutExpired:
                fail(f"still running {options.timeout} s later")
            if code != int(rest):
                fail(f"exit status {code}, not {rest}")
        else:
            fail(f"unknown directive '{directive}'")
    if process is not None and process.poll() is None:
        process.kill()
    print("transcript passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
