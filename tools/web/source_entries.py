#!/usr/bin/env python3
"""Prints deb822 source entries (Types: deb-src) mirroring the binary Debian entries of the
given APT source files: same mirror, suites, components and signing key, so that `apt-get
source` finds the sources of exactly the packages the machine installs from."""

import sys
from pathlib import Path


def deb822_stanzas(text):
    stanza = {}
    key = None
    for line in text.splitlines():
        if line.startswith("#"):
            continue
        if not line.strip():
            if stanza:
                yield stanza
            stanza, key = {}, None
            continue
        if line[0].isspace() and key:
            stanza[key] += "\n" + line.strip()
            continue
        key, _, value = line.partition(":")
        key = key.strip()
        stanza[key] = value.strip()
    if stanza:
        yield stanza


def one_line_entries(text):
    for line in text.splitlines():
        words = line.split("#", 1)[0].split()
        if len(words) < 3 or words[0] != "deb":
            continue
        options = {}
        if words[1].startswith("["):
            closing = next(i for i, w in enumerate(words) if w.endswith("]"))
            for option in " ".join(words[1 : closing + 1]).strip("[]").split():
                name, _, value = option.partition("=")
                options[name] = value
            words = [words[0]] + words[closing + 1 :]
        entry = {"URIs": words[1], "Suites": words[2], "Components": " ".join(words[3:])}
        if "signed-by" in options:
            entry["Signed-By"] = options["signed-by"]
        yield entry


def debian_entries(paths):
    for name in paths:
        path = Path(name)
        if not path.is_file():
            continue
        text = path.read_text(errors="replace")
        if path.suffix == ".sources":
            for stanza in deb822_stanzas(text):
                if "deb" in stanza.get("Types", "").split() and stanza.get("Enabled", "yes") != "no":
                    yield stanza
        else:
            yield from one_line_entries(text)


def main(paths):
    out = []
    for entry in debian_entries(paths):
        # Only Debian's own archive carries source packages we build from.
        if "debian" not in entry.get("URIs", ""):
            continue
        lines = ["Types: deb-src"]
        for key in ("URIs", "Suites", "Components", "Signed-By"):
            if entry.get(key):
                lines.append(f"{key}: {entry[key]}")
        out.append("\n".join(lines))
    print("\n\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1:])
