#!/usr/bin/env python3
"""CPU time that `cchess` takes in a real window while the player does nothing.

Starts a virtual X display (Xvfb), starts cchess on it with a fresh data folder and
`--report-layout`, consents on the first start's form, waits for the menu, and reads the process's
CPU time (user + system, all threads, from /proc) over a window of idle seconds on:

  menu   the menu after the loading cover has gone
  game   a game against the computer on Red's turn: Red's clock runs, nothing moves

Prints one line per screen, e.g. "menu: 0.21 s CPU in 10.00 s = 2.1 % of one core". Several builds
can be given; each is measured in turn (`--rounds N` repeats the whole set, interleaved).

    tools/idle-cpu/idle_cpu.py build/release/bin/cchess /tmp/main/cchess --seconds 10
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")


def free_display():
    for number in range(180, 200):
        if not os.path.exists(f"/tmp/.X{number}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            return f":{number}"
    raise SystemExit("idle_cpu: no free X display number")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        # The command name may hold spaces: the fields after it start behind its closing bracket.
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


class Layout:
    """Reads cchess's `--report-layout` lines: where each control is, in window pixels."""

    def __init__(self, path):
        self.path = path
        self.places = {}

    def refresh(self):
        with open(self.path, errors="replace") as out:
            for line in out:
                found = re.match(r"cchess: at (\S+) (-?\d+) (-?\d+)", line)
                if found:
                    self.places[found.group(1)] = (int(found.group(2)), int(found.group(3)))

    def wait_for(self, name, seconds=30.0):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.refresh()
            if name in self.places:
                return self.places[name]
            time.sleep(0.1)
        raise SystemExit(f"idle_cpu: {name} never appeared (see {self.path})")


def click(display, place):
    env = dict(os.environ, DISPLAY=display)
    found = subprocess.run(["xdotool", "search", "--sync", "--name", "^CChess$"], env=env, capture_output=True,
                           text=True, timeout=10)
    window = found.stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, capture_output=True, timeout=10)
    subprocess.run(["xdotool", "mousemove", "--window", window, str(place[0]), str(place[1]), "click", "1"],
                   env=env, capture_output=True, timeout=10)


def measure(pid, seconds):
    before = cpu_seconds(pid)
    start = time.monotonic()
    time.sleep(seconds)
    used = cpu_seconds(pid) - before
    return used, time.monotonic() - start


def key(display, name):
    env = dict(os.environ, DISPLAY=display)
    subprocess.run(["xdotool", "key", name], env=env, capture_output=True, timeout=10)


def run_build(binary, display, seconds, extra, shots):
    folder = tempfile.mkdtemp(prefix="idle-cpu-")
    log = os.path.join(folder, "out.txt")
    env = dict(os.environ, DISPLAY=display, XDG_DATA_HOME=folder)
    results = {}
    with open(log, "w") as out:
        shot_options = ["--screenshot-key", os.path.join(shots, os.path.basename(binary))] if shots else []
        child = subprocess.Popen([binary, "--report-layout", "--no-audio", *shot_options, *extra], env=env,
                                 stdout=out,
                                 stderr=subprocess.STDOUT)
    try:
        layout = Layout(log)
        click(display, layout.wait_for("Consent"))
        layout.wait_for("BtnStart")
        # The loading cover goes a few seconds after the consent; the menu is idle after that.
        time.sleep(7.0)
        results["menu"] = measure(child.pid, seconds)
        if shots:
            key(display, "F12")  # <shots>/<binary>-1.png: the screen measured
        click(display, layout.places["BtnStart"])
        # The first start shows an interstitial; its close control becomes active after a count-down.
        time.sleep(0.5)
        layout.refresh()
        if "Close" in layout.places:
            time.sleep(6.0)
            click(display, layout.places["Close"])
        # The game screen's controls are reported as soon as the screen shows.
        time.sleep(3.0)
        results["game"] = measure(child.pid, seconds)
        if shots:
            key(display, "F12")  # <shots>/<binary>-2.png
            time.sleep(0.5)
    finally:
        child.terminate()
        try:
            child.wait(10)
        except subprocess.TimeoutExpired:
            child.kill()
        shutil.rmtree(folder, ignore_errors=True)
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binaries", nargs="+", help="cchess builds to measure")
    parser.add_argument("--seconds", type=float, default=10.0, help="idle seconds measured per screen")
    parser.add_argument("--rounds", type=int, default=1, help="how often each build is measured, interleaved")
    parser.add_argument("--extra", default="", help="more cchess options, e.g. '--device iPhoneX'")
    parser.add_argument("--shots", default="", help="a folder for a screenshot of each screen measured")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            raise SystemExit(f"idle_cpu: {tool} is needed (scripts/setup installs it)")
    display = free_display()
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.0)
        for round_number in range(args.rounds):
            for binary in args.binaries:
                results = run_build(binary, display, args.seconds, args.extra.split(), args.shots)
                for screen, (used, wall) in results.items():
                    print(f"{binary} round {round_number + 1} {screen}: {used:.2f} s CPU in {wall:.2f} s = "
                          f"{100.0 * used / wall:.1f} % of one core", flush=True)
    finally:
        server.terminate()
        server.wait(10)
    return 0


if __name__ == "__main__":
    sys.exit(main())
