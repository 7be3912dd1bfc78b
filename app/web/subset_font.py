#!/usr/bin/python3
"""Cuts a font down for the web page, which carries every font it uses in its download.

  subset_font.py cjk COLLECTION OUT TEXT_FILE...
    The CJK collection (19 MB) keeps the Chinese, Japanese and Korean characters of the game's
    texts. The faces keep their places (JP, KR, SC), which the text code picks by the language's
    Han forms.
  subset_font.py alphabets FONT OUT TEXT_FILE...
    A face for the alphabets keeps every character of the game's texts and the whole of the Latin,
    Greek, Cyrillic, Hebrew and Arabic alphabets (with the shaped forms of Arabic letters) and
    their punctuation and signs, so the texts and what players type look as on the desktop;
    anything else falls back to the next font, as it would.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

CJK_FACES = 3  # Japanese, Korean, Simplified Chinese
FIRST_CJK = 0x2E80  # radicals, kana, CJK punctuation, ideographs, hangul, fullwidth forms
ALPHABETS = [
    (0x0020, 0x024F),  # Basic Latin, Latin-1, Latin Extended-A and -B
    (0x0250, 0x036F),  # IPA extensions, spacing modifiers, combining marks
    (0x0370, 0x052F),  # Greek, Cyrillic and its supplement
    (0x0590, 0x06FF),  # Hebrew, Arabic
    (0x1E00, 0x1FFF),  # Latin Extended Additional (Vietnamese), Greek Extended
    (0x2000, 0x206F),  # general punctuation
    (0x20A0, 0x20CF),  # currency signs
    (0x2100, 0x218F),  # letterlike symbols, number forms
    (0xFB00, 0xFDFF),  # presentation forms: the shaped Arabic letters the text code draws
    (0xFE70, 0xFEFF),  # Arabic presentation forms-B
]


def text_characters(files):
    characters = set()
    for name in files:
        with open(name, encoding="utf-8") as text:
            characters |= {ord(c) for c in text.read()}
    return characters


def cut(font, characters):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.legacy_kern = True  # the old kerning table too: HarfBuzz reads it for some scripts
    options.drop_tables += ["FFTM"]  # the font editor's time stamps, which the cutter cannot keep
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=sorted(characters))
    cutter.subset(font)


def main(argv):
    if len(argv) < 5 or argv[1] not in ("cjk", "alphabets"):
        print("usage: subset_font.py cjk|alphabets FONT OUT TEXT_FILE...", file=sys.stderr)
        return 2
    mode, source, out, texts = argv[1], argv[2], argv[3], argv[4:]
    try:
        characters = text_characters(texts)
        # The fonts' own time stamps are kept, so a build makes the same bytes every time.
        if mode == "cjk":
            fonts = TTCollection(source, recalcTimestamp=False).fonts[:CJK_FACES]
        else:
            fonts = [TTFont(source, recalcTimestamp=False)]
    except (OSError, UnicodeDecodeError) as error:
        where = getattr(error, "filename", None) or source
        print(f"subset_font: cannot read {where}: {error}", file=sys.stderr)
        return 1
    if mode == "cjk":
        characters = {c for c in characters if c >= FIRST_CJK}
    else:
        for first, last in ALPHABETS:
            characters |= set(range(first, last + 1))
    for font in fonts:
        cut(font, characters)
    if mode == "cjk":
        kept = TTCollection()
        kept.fonts = fonts
        kept.save(out)
    else:
        fonts[0].save(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
