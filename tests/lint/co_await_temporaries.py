#!/usr/bin/env python3
"""Finds co_await expressions that create a temporary with a non-trivial destructor.

GCC 12 destroys such a temporary twice when the coroutine resumes (a capturing lambda written
inside `co_await Platform::WaitUntil(...)` frees what it captured twice). The rules are the
clang-query matchers in CoAwaitTemporaries.query; this script runs them over every translation
unit of a build that awaits something and prints one line per offending co_await.

    co_await_temporaries.py BUILD_DIR
        every source of the project's compile database (the cases file excepted); exit 1 on a finding
    co_await_temporaries.py BUILD_DIR --cases FILE
        FILE only: the co_awaits found must be exactly the lines marked "// flagged"
"""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
QUERY = os.path.join(HERE, "CoAwaitTemporaries.query")
NOTE = re.compile(r'^(?P<file>[^:\s]+):(?P<line>\d+):(?P<col>\d+): note: "(?P<what>co_await|temporary)" binds here')
ERROR = re.compile(r"^[^:\s]+:\d+:\d+: (fatal )?error: ")


def clang_query():
    for name in ("clang-query", "clang-query-14", "clang-query-15", "clang-query-16"):
        for folder in os.environ.get("PATH", "").split(os.pathsep):
            candidate = os.path.join(folder, name)
            if os.access(candidate, os.X_OK):
                return candidate
    sys.exit("co_await check: clang-query not found (scripts/setup installs clang-tools)")


def awaits_something(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as source:
            return "co_await" in source.read()
    except OSError:
        return False


def sources_of(build_dir, cases):
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as database:
        entries = json.load(database)
    files = sorted({os.path.realpath(os.path.join(e["directory"], e["file"])) for e in entries})
    if cases:
        wanted = os.path.realpath(cases)
        if wanted not in files:
            sys.exit(f"co_await check: {cases} is not in {build_dir}/compile_commands.json")
        return [wanted]
    return [f for f in files if not f.startswith(HERE + os.sep) and awaits_something(f)]


def run_query(tool, build_dir, path):
    """Returns (findings, errors) for one translation unit: findings are (file, line, col) of
    each offending co_await and where its temporary is made."""
    result = subprocess.run([tool, "-p", build_dir, "-f", QUERY, path],
                            capture_output=True, text=True, check=False)
    findings = []
    pending = None
    for line in (result.stdout + "\n" + result.stderr).splitlines():
        note = NOTE.match(line)
        if not note:
            continue
        where = (note["file"], int(note["line"]), int(note["col"]))
        if note["what"] == "co_await":
            pending = where
        elif pending:
            findings.append((pending, where))
            pending = None
    errors = [line for line in result.stderr.splitlines() if ERROR.match(line)]
    if result.returncode != 0 and not errors:
        errors.append(f"clang-query exited with {result.returncode}")
    return findings, errors


def describe(await_at, temporary_at):
    file, line, col = await_at
    text = f"{os.path.relpath(file, ROOT)}:{line}:{col}: co_await of a temporary with a non-trivial destructor"
    tfile, tline, tcol = temporary_at
    if tfile == file:
        text += f" (made at column {tcol}" + (f" of line {tline})" if tline != line else ")")
    return text + "; make it a named local first"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("--cases")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()

    tool = clang_query()
    sources = sources_of(args.build_dir, args.cases)
    findings = set()
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for path, (found, errors) in zip(sources, pool.map(lambda p: run_query(tool, args.build_dir, p), sources)):
            findings.update(f for f in found if f[0][0].startswith(ROOT + os.sep))
            failed.extend(f"{os.path.relpath(path, ROOT)}: {e}" for e in errors)
    if failed:
        print("co_await check: clang could not read every file, so the check proves nothing:", *failed, sep="\n  ")
        return 2

    if args.cases:
        return compare_with_marks(args.cases, findings)
    for await_at, temporary_at in sorted(findings):
        print(describe(await_at, temporary_at))
    print(f"co_await check: {len(sources)} files, {len(findings)} findings")
    return 1 if findings else 0


def compare_with_marks(cases, findings):
    with open(cases, encoding="utf-8") as source:
        marked = {n for n, text in enumerate(source, start=1) if text.rstrip().endswith("// flagged")}
    found = {await_at[1] for await_at, _ in findings}
    missed = sorted(marked - found)
    extra = sorted(found - marked)
    for line in missed:
        print(f"{cases}:{line}: marked as flagged, not found")
    for line in extra:
        print(f"{cases}:{line}: found, not marked as flagged")
    print(f"co_await check of its cases: {len(marked)} marked, {len(found)} found")
    return 1 if missed or extra else 0


if __name__ == "__main__":
    sys.exit(main())
