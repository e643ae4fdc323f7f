"""Shows every portrait on the screen that draws it (PNGs into a folder)."""
import os

import letters
import pix
from draw import Layer

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def text(c, row, col, s, colour, cell_h=8):
    """Prints like the game: each character cell is blanked, then a rough glyph drawn."""
    for i, ch in enumerate(s):
        x, y = 8 * (col - 1 + i), cell_h * (row - 1)
        c.fill_rect(x, y, x + 7, y + cell_h - 1, 0)
        g = letters.G.get(ch.upper() if ch.upper() in letters.G else ch)
        if g is None and ch != " ":
            g = letters.G["-"] if ch == "*" else ["11111"] * 7 if ch == "\x03" else None
        if g:
            oy = y + (cell_h - 7) // 2
            for r, bits in enumerate(g):
                for k, b in enumerate(bits):
                    if b == "1":
                        c.plot(x + 1 + k, oy + r, colour)


def mock_map(c, tiles, screen=0):
    import preview
    legend = {}
    for line in open(os.path.join(ROOT, "data", "legend.txt"), encoding="utf-8"):
        if line.startswith(";") or not line.strip():
            continue
        legend[line[0]] = int(line.split()[1])
    for r, row in enumerate(preview.MOCK[screen]):
        for col, ch in enumerate(row):
            c.blit(tiles[legend[ch]][1], 16 * col, 16 * (r + 1) + 24)


def render_all(outdir):
    os.makedirs(outdir, exist_ok=True)
    tiles = pix.read_tiles(os.path.join(ROOT, "data", "tiles.txt"))
    pics = pix.read_portraits(os.path.join(ROOT, "data", "portraits.txt"))

    # text boxes: every face over a play screen
    sheet = pix.Canvas(320 * 2, 40 * 5, 8)
    for n in range(10):
        c = pix.Canvas(320, 200, 0)
        mock_map(c, tiles)
        pix.draw_portrait(c, pics[n])
        text(c, 1, 6, "Welcome to Roud town, young one.", 15)
        text(c, 2, 6, "The elder waits for you.", 15)
        if n == 2:
            c.save_png(os.path.join(outdir, "textbox.png"), 3)
        for y in range(40):
            for x in range(320):
                sheet.px[(n // 2) * 40 + y][(n % 2) * 320 + x] = c.px[y][x]
    sheet.save_png(os.path.join(outdir, "faces.png"), 3)

    # item reward scene
    sheet = pix.Canvas(120 * 9, 80, 8)
    for i, n in enumerate((10, 11, 12, 13, 14, 15, 16, 17, 24)):
        c = pix.Canvas(320, 200, 0)
        c.blit(tiles[44][1], 150, 100)
        pix.draw_hero(c, 1, 135, 100)
        pix.draw_portrait(c, pics[n])
        for y in range(80):
            for x in range(120):
                sheet.px[y][i * 120 + x] = c.px[50 + y][100 + x]
        if n == 10:
            c.save_png(os.path.join(outdir, "fanfare.png"), 3)
    sheet.save_png(os.path.join(outdir, "items.png"), 3)

    # battles
    names = {30: "Zude", 31: "Klawkill", 32: "Zombgore", 33: "Pikarnage", 34: "Doomskull",
             35: "The Gambler", 36: "The Sage", 37: "Dharkan"}
    sheet = pix.Canvas(320 * 4, 200 * 2, 8)
    for i, n in enumerate(range(30, 38)):
        c = pix.Canvas(320, 200, 0)
        pix.draw_portrait(c, pics[22 if i % 2 == 0 else 23])
        pix.draw_portrait(c, pics[29])
        pix.draw_portrait(c, pics[n])
        lanes = 4 + i % 5
        for k in range(lanes + 1):
            for y in range(50, 141):
                c.plot(4 + 16 * k, y, 12)
        for k in range(1, lanes + 1):
            text(c, 18, 2 * k, str(k), 15)
        text(c, 12, 2 * 2, "*", 14)
        text(c, 14, 2 * 3, "*", 14)
        text(c, 19, 2 * 3, "*", 15)
        text(c, 5, 1, "ENEMY: 200", 9)
        text(c, 10, 24, "Revo-Reriza", 9)
        text(c, 19, 24, names[n], 9)
        text(c, 21, 1, "Mistakes: 3 / 10", 9)
        text(c, 21, 24, "Spray: 2", 9)
        text(c, 22, 1, "Revo-Reriza:", 9)
        text(c, 23, 1, "\x03" * 11, 12)
        text(c, 2, 1, "LOW ENERGY!", 14)
        for y in range(200):
            for x in range(320):
                sheet.px[(i // 4) * 200 + y][(i % 4) * 320 + x] = c.px[y][x]
    sheet.save_png(os.path.join(outdir, "battles.png"), 2)

    # bosses on their map cells
    sheet = pix.Canvas(16 * 8 * 3, 16 * 3, 8)
    for i, n in enumerate((18, 19, 21, 25, 26, 28, 20, 27)):
        x, y, _, rows = pics[n]
        c = pix.Canvas(320, 200, 0)
        for rr in range(1, 11):
            for cc in range(1, 17):
                c.blit(tiles[38][1], 16 * (cc - 1), 16 * rr + 24)
        px, py = x - 1, y - 2
        c.blit(tiles[48][1], px, py)
        pix.draw_portrait(c, pics[n])
        pix.draw_hero(c, 1, px - 16, py)
        for yy in range(48):
            for xx in range(48):
                sheet.px[yy][i * 48 + xx] = c.px[py - 16 + yy][px - 16 + xx]
    sheet.save_png(os.path.join(outdir, "map_bosses.png"), 5)

    # the title screen, both languages, as the file menu leaves it
    for n, lang in ((39, "en"), (40, "es")):
        c = pix.Canvas(640, 480, 0)
        pix.draw_portrait(c, pics[38])
        text(c, 12, 10, "1994 - QUORVANE !!! INC. - DRAVOLUX", 4, 16)
        pix.draw_portrait(c, pics[n])
        text(c, 21, 33 if lang == "en" else 31, "PRESS ENTER" if lang == "en" else "PRESIONE ENTER", 7, 16)
        c.save_png(os.path.join(outdir, "title_%s.png" % lang))
        text(c, 21, 31, " " * 14, 7, 16)
        text(c, 14, 1, "Choose your option:", 7, 16)
        for i in range(5):
            text(c, 16 + i, 6, "FILE %d :" % (i + 1), 7, 16)
            text(c, 16 + i, 15, "REVO       / 45 %" if i == 0 else "Empty.", 14 if i == 0 else 8, 16)
        text(c, 21, 6, "STORY", 7, 16)
        text(c, 22, 6, "EXIT GAME", 7, 16)
        text(c, 24, 1, "ENTER = Open file.", 7, 16)
        text(c, 25, 1, "DEL   = Delete file.", 7, 16)
        text(c, 26, 1, "C     = Copy file.", 7, 16)
        text(c, 16, 15, "ERASE THIS FILE?  [Y/N]      ", 12, 16)
        c.save_png(os.path.join(outdir, "menu_%s.png" % lang))

    # the ending's results page
    c = pix.Canvas(640, 480, 0)
    text(c, 1, 1, "RESULTS:", 15, 16)
    text(c, 3, 1, "CORAZONES NO HALLADOS - 0", 15, 16)
    text(c, 10, 1, "RANKING: A+", 15, 16)
    text(c, 12, 1, "Ultimate VORNATHEL Deity", 15, 16)
    text(c, 14, 1, "Congratulations!", 9, 16)
    text(c, 16, 1, "Do people call you -Magical Fingers-?", 9, 16)
    pix.draw_portrait(c, pics[41])
    c.save_png(os.path.join(outdir, "ending.png"))


def zoom_sheet(numbers, out, scale=6, cols=5):
    pics = pix.read_portraits(os.path.join(ROOT, "data", "portraits.txt"))
    sizes = [(max((len(r) for r in pics[n][3]), default=1), len(pics[n][3])) for n in numbers]
    cw = max(s[0] for s in sizes) + 4
    ch = max(s[1] for s in sizes) + 4
    rows = (len(numbers) + cols - 1) // cols
    c = pix.Canvas(cw * cols, ch * rows, 8)
    for i, n in enumerate(numbers):
        x0, y0 = (i % cols) * cw + 2, (i // cols) * ch + 2
        c.fill_rect(x0, y0, x0 + sizes[i][0] - 1, y0 + sizes[i][1] - 1, 0)
        c.blit(pics[n][3], x0, y0)
    c.save_png(out, scale)
