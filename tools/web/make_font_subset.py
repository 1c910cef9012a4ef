#!/usr/bin/python3
"""Writes a TrueType subset of a CJK font holding printable ASCII, the characters listed in a
character file and every non-ASCII character of the given text files, so that a page carries a
few hundred kilobytes of font instead of the whole face (about 5 MB for WenQuanYi Micro Hei)."""

import argparse
import logging
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont


def listed_characters(path):
    chars = set()
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        if line.startswith("#"):
            continue
        chars.update(c for c in line if not c.isspace())
    return chars


def text_characters(path):
    text = Path(path).read_text(encoding="utf-8", errors="replace")
    # U+FFFD would only stand for bytes that were not UTF-8.
    return {c for c in text if ord(c) > 0x7E and c != "\ufffd" and not c.isspace()}


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--font", required=True, help="TrueType font or collection (.ttc)")
    parser.add_argument("--font-number", type=int, default=0, help="face of a collection")
    parser.add_argument("--characters", required=True, help="file listing characters to keep")
    parser.add_argument("--output", required=True)
    parser.add_argument("texts", nargs="*", help="files whose non-ASCII characters to keep")
    args = parser.parse_args(argv)
    # fontTools reports every table it drops (such as FontForge's timestamps); only errors matter.
    logging.getLogger("fontTools").setLevel(logging.ERROR)

    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= listed_characters(args.characters)
    for text in args.texts:
        chars |= text_characters(text)

    font = TTFont(args.font, fontNumber=args.font_number, lazy=False)
    cmap = font.getBestCmap()
    missing = sorted(c for c in chars if ord(c) not in cmap)
    if missing:
        print(f"make_font_subset: the font has no glyph for {''.join(missing)!r}", file=sys.stderr)

    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False  # the pages render at many sizes; hints only add bytes
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    Path(args.output).parent.mkdir(parents=True, exist_ok=True)
    partial = args.output + ".part"
    font.save(partial)
    Path(partial).replace(args.output)
    kept = len(chars) - len(missing)
    print(f"make_font_subset: {kept} characters, {Path(args.output).stat().st_size} bytes -> {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
