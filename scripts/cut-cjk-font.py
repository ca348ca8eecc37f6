#!/usr/bin/python3
"""Cuts one face of a Noto Sans CJK collection down to the characters of a text file (a catalog)
and writes it as a TrueType font: the curves of its CFF outlines become quadratic ones, which the
game's font baker draws (stb_truetype's distance fields leave cubic curves out).

Usage: cut-cjk-font.py COLLECTION.ttc FACE_NUMBER TEXT_FILE OUT.ttf
"""
import sys

from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.subset import Options, Subsetter
from fontTools.ttLib import TTFont, newTable


def cut(collection, number, text_file, out):
    font = TTFont(collection, fontNumber=number)
    with open(text_file, encoding="utf-8") as text:
        characters = text.read()
    options = Options()
    options.layout_features = []
    options.hinting = False
    options.desubroutinize = True
    options.notdef_outline = True
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.name_languages = [0x409]
    subsetter = Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)

    order = font.getGlyphOrder()
    shapes = font.getGlyphSet()
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {}
    for name in order:
        pen = TTGlyphPen(None)
        # CFF runs its outlines counter-clockwise, TrueType clockwise.
        shapes[name].draw(Cu2QuPen(pen, max_err=1.0, reverse_direction=True))
        glyf.glyphs[name] = pen.glyph()
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    for table in ("CFF ", "VORG"):
        if table in font:
            del font[table]
    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs",
                  "maxStackElements", "maxSizeOfInstructions", "maxComponentElements", "maxComponentDepth"):
        setattr(maxp, field, 1 if field == "maxZones" else 0)
    font["head"].glyphDataFormat = 0
    font["post"].formatType = 3.0
    font.sfntVersion = "\x00\x01\x00\x00"
    font.save(out)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    cut(sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4])
