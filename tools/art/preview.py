#!/usr/bin/env python3
"""Renders the art sources to PNGs for looking at them.

  python3 tools/art/preview.py tiles OUT.png      labelled tile sheet (x4), hero on each
  python3 tools/art/preview.py portraits OUTDIR   each portrait on the screen it is drawn on
"""
import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pix  # noqa: E402
import font  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def tile_sheet(out):
    tiles = pix.read_tiles(os.path.join(ROOT, "data", "tiles.txt"))
    cols, cell = 9, 16
    rows = (51 + cols - 1) // cols
    # each entry: the tile, the tile with the hero facing down, label under it
    w, h = cols * (2 * cell + 6), rows * (cell + 10)
    c = pix.Canvas(w, h, 8)
    for n in range(51):
        x0 = (n % cols) * (2 * cell + 6) + 2
        y0 = (n // cols) * (cell + 10) + 2
        c.blit(tiles[n][1], x0, y0)
        c.blit(tiles[n][1], x0 + cell + 1, y0)
        pix.draw_hero(c, 2 if n % 2 else 1, x0 + cell + 1, y0, wading=(n == 25))
        font.text(c, str(n), x0, y0 + cell + 2, 15)
    c.save_png(out, 4)


MOCK = [
    # a made-up screen to see how the tiles join up
    ["TTTTTTT--TTT^^^^", 'T,.".""-"...^^^',  'T."""f.-.RrxT^^^', "T.M...-....~~~T^",
     "HHHBB.-..$.~w~T^", "H==pP.----.~~~..", "H=A=O.-sss.IIII.", "HL===.-sWs.IhI..",
     "#####D#sEs..@*..", "####%#ssss||||||"],
    ["eeeeeeeeee######", "e&eeGeeeUe#iiii#", "eeeeeeeeee#iiii#", "eeNeeVeeFe#iiii#",
     "eeeeeeeeYe#iiii#", "eeeeeeeeee#iiii#", "ddddmddddo#iiii#", "dd?dddcccc######",
     "ddddddcccc~~~~~~", "ddddddcccc~~~~~~"],
]


def mock_screens(out):
    tiles = pix.read_tiles(os.path.join(ROOT, "data", "tiles.txt"))
    legend = {}
    for line in open(os.path.join(ROOT, "data", "legend.txt"), encoding="utf-8"):
        if line.startswith(";") or not line.strip():
            continue
        legend[line[0]] = int(line.split()[1])
    c = pix.Canvas(2 * 256 + 8, 2 * 160 + 8, 0)
    for k, screen in enumerate(MOCK):
        for frame in (0, 1):
            for r, row in enumerate(screen):
                for col, ch in enumerate(row):
                    t = legend[ch]
                    if frame and t == 25:
                        t = 26
                    c.blit(tiles[t][1], frame * 264 + col * 16, k * 168 + r * 16)
        pix.draw_hero(c, 2, 3 * 16, k * 168 + 5 * 16)
        pix.draw_hero(c, 1, 264 + 12 * 16, k * 168 + 2 * 16)
    c.save_png(out, 3)


def main():
    what, out = sys.argv[1], sys.argv[2]
    if what == "tiles":
        tile_sheet(out)
    elif what == "screens":
        mock_screens(out)
    elif what == "portraits":
        import portrait_preview
        portrait_preview.render_all(out)


if __name__ == "__main__":
    main()
