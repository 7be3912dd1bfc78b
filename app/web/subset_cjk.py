#!/usr/bin/python3
"""Cuts the CJK font collection down to the characters of the game's texts, for the web page.

The page cannot carry the whole collection (19 MB); the game's texts use some hundreds of
Chinese, Japanese and Korean characters. The faces keep their places (JP, KR, SC), which the text
code picks by the language's Han forms.
  subset_cjk.py COLLECTION OUT TEXT_FILE...
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

FACES = 3  # Japanese, Korean, Simplified Chinese
FIRST_CJK = 0x2E80  # radicals, kana, CJK punctuation, ideographs, hangul, fullwidth forms


def main(argv):
    if len(argv) < 4:
        print("usage: subset_cjk.py COLLECTION OUT TEXT_FILE...", file=sys.stderr)
        return 2
    source, out, texts = argv[1], argv[2], argv[3:]
    characters = set()
    for name in texts:
        with open(name, encoding="utf-8") as text:
            characters |= {ord(c) for c in text.read() if ord(c) >= FIRST_CJK}
    try:
        collection = TTCollection(source)
    except OSError as error:
        print(f"subset_cjk: cannot read {source}: {error}", file=sys.stderr)
        return 1
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    kept = TTCollection()
    for font in collection.fonts[:FACES]:
        cutter = subset.Subsetter(options)
        cutter.populate(unicodes=sorted(characters))
        cutter.subset(font)
        kept.fonts.append(font)
    kept.save(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
