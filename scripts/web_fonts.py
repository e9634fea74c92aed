#!/usr/bin/env python3
"""Cuts the page's two fonts down to the characters the game can write.

The characters are taken from every text the game draws: the data files (Shift-JIS, or
UTF-8 for the English ones) and the string literals of the source, plus printable ASCII
(scores, names typed into the ranking). Usage: web_fonts.py OUT_DIR JA_FONT EN_FONT
"""
import pathlib
import re
import sys

from fontTools import subset

ROOT = pathlib.Path(__file__).resolve().parent.parent


def decode(raw):
    for encoding in ("utf-8", "cp932"):
        try:
            return raw.decode(encoding)
        except UnicodeDecodeError:
            pass
    return raw.decode("cp932", errors="ignore")


def characters():
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars.add("\ufffd")
    for path in (ROOT / "data").rglob("*"):
        if path.is_file():
            chars.update(decode(path.read_bytes()))
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for path in (ROOT / "src").rglob("*"):
        if path.suffix in (".cpp", ".h"):
            for text in literal.findall(path.read_text(encoding="utf-8", errors="ignore")):
                chars.update(text)
    return "".join(sorted(c for c in chars if c >= " "))


def cut(source, target, text):
    options = subset.Options()
    options.layout_features = ["kern"]
    options.hinting = False
    options.notdef_outline = True
    font = subset.load_font(source, options)
    sub = subset.Subsetter(options)
    sub.populate(text=text)
    sub.subset(font)
    subset.save_font(font, target, options)


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    text = characters()
    cut(sys.argv[2], str(out / "ja.ttf"), text)
    cut(sys.argv[3], str(out / "en.ttf"), text)
    print(f"web_fonts: {len(text)} characters")


if __name__ == "__main__":
    main()
