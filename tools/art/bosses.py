"""Bosses: small pictures standing on their map cells, and the battle pictures."""
import math

import faces
import tiles
from draw import Layer, T, dither

# the bosses stand on the castle floor of the boss tile that lies beneath them
LAIR = tiles.hall_floor()


def on_lair(figure):
    pic = Layer(16, 16)
    for y in range(16):
        for x in range(16):
            pic.px[y][x] = LAIR[y][x]
    figure.outline(0)
    pic.paste(figure, 0, 0)
    return pic


# ---- 16 x 16 map pictures ---------------------------------------------
def klawkill_small():
    f = Layer(16, 16)
    f.ellipse(8, 10, 5.5, 3.5, 4)
    f.ellipse(2.5, 4, 2, 2.5, 12)
    f.ellipse(13.5, 4, 2, 2.5, 12)
    f.line(3, 6, 5, 9, 4)
    f.line(13, 6, 11, 9, 4)
    for x in (4, 7, 9, 12):
        f.line(x, 12, x + (-1 if x < 8 else 1), 14, 4)
    f.outline(0)
    f.plot(2, 3, 0)
    f.plot(13, 3, 0)
    f.plot(6, 8, 15)
    f.plot(10, 8, 15)
    f.plot(6, 9, 0)
    f.plot(10, 9, 0)
    f.rect(6, 11, 10, 11, 12)
    return on_lair(f)


def zombgore_small():
    f = Layer(16, 16)
    f.rect(4, 8, 11, 13, 5)
    f.ellipse(8, 5, 3.5, 3.5, 2)
    f.rect(1, 8, 4, 9, 2)
    f.rect(11, 8, 14, 9, 2)
    f.rect(5, 14, 6, 15, 8)
    f.rect(9, 14, 10, 15, 8)
    f.outline(0)
    f.plot(7, 4, 12)
    f.plot(9, 4, 14)
    f.rect(7, 7, 9, 7, 0)
    f.plot(6, 10, 13)
    f.plot(9, 12, 13)
    return on_lair(f)


def doomskull_small():
    f = Layer(16, 16)
    for (x, y) in ((2, 4), (13, 5), (4, 1), (11, 1), (8, 0)):
        f.ellipse(x, y + 1, 1.5, 2, 12)
    f.ellipse(8, 7, 5.5, 5, 15)
    f.rect(5, 11, 11, 13, 15)
    f.outline(0)
    f.ellipse(8, 7, 5.5, 5, 7, clip=lambda x, y: x > 10)
    f.rect(5, 6, 6, 7, 0)
    f.rect(10, 6, 11, 7, 0)
    f.plot(5, 7, 12)
    f.plot(10, 7, 12)
    f.plot(8, 9, 0)
    for x in (6, 8, 10):
        f.plot(x, 12, 0)
    for (x, y) in ((2, 3), (13, 4), (8, 0)):
        f.plot(x, y + 1, 14)
    return on_lair(f)


def pikarnage_small():
    """The ice ball of its battle picture: cyan body, white and cyan spikes, a toothed grin."""
    f = Layer(16, 16)
    for a in range(8):
        t = a * math.pi / 4 + math.pi / 8
        c, sn = math.cos(t), math.sin(t)
        f.poly([(8 + 4 * c - 1.8 * sn, 8 + 4 * sn + 1.8 * c), (8 + 7.9 * c, 8 + 7.9 * sn),
                (8 + 4 * c + 1.8 * sn, 8 + 4 * sn - 1.8 * c)], 15 if a % 2 else 11)
    f.ellipse(8, 8, 5.2, 5, 11)
    f.outline(0)
    f.ellipse(8, 8, 5.2, 5, 3, clip=lambda x, y: y > 11)
    f.plot(5, 6, 15)
    f.plot(10, 6, 15)
    f.plot(6, 6, 4)
    f.plot(9, 6, 4)
    f.rect(4, 5, 5, 5, 0)
    f.rect(10, 5, 11, 5, 0)
    f.rect(5, 9, 10, 11, 0)
    for x in (5, 7, 9):
        f.plot(x, 9, 15)
    for x in (6, 8, 10):
        f.plot(x, 11, 15)
    return on_lair(f)


# the boss cell of each map picture: (row, column) on its screen
MAP_PICTURES = {
    18: (klawkill_small, (7, 14), "Klawkill on screen 71"),
    19: (zombgore_small, (6, 10), "Zombgore on screen 98"),
    21: (doomskull_small, (4, 8), "Doomskull on screen 30"),
    25: (klawkill_small, (5, 5), "Klawkill in the arena"),
    26: (zombgore_small, (7, 9), "Zombgore in the arena"),
    28: (doomskull_small, (5, 13), "Doomskull in the arena"),
    20: (pikarnage_small, (4, 12), "Pikarnage on screen 3 (spare)"),
    27: (pikarnage_small, (3, 9), "Pikarnage in the arena (spare)"),
}


# ---- 128 x 64 battle pictures -----------------------------------------
W, H = 128, 64


def backdrop(colour, rim):
    p = Layer(W, H, 0)
    for y in range(2, H - 2):
        for x in range(2, W - 2):
            level = int(16 * (y - 2) / (H - 4) * 0.7)
            p.px[y][x] = colour if dither(x, y, 16 - level - 5) else 0
    p.frame(0, 0, W - 1, H - 1, rim)
    p.frame(1, 1, W - 2, H - 2, 0)
    return p


def finish(p, f, rim):
    f.outline(0)
    p.paste(f, 0, 0)
    p.frame(0, 0, W - 1, H - 1, rim)
    return p


def scaled(layer, k):
    out = Layer(layer.w * k, layer.h * k)
    for y in range(layer.h):
        for x in range(layer.w):
            c = layer.px[y][x]
            if c != T:
                out.rect(x * k, y * k, x * k + k - 1, y * k + k - 1, c)
    return out


def face_figure(fn):
    """A text-box face without its panel, for the bigger battle pictures."""
    saved = faces.panel
    faces.panel = lambda bg=1, rim=9: _bare(rim)
    try:
        pic = fn()
    finally:
        faces.panel = saved
    for y in range(32):
        for x in range(32):
            if x in (0, 1, 30, 31) or y in (0, 1, 30, 31):
                pic.px[y][x] = T
    return pic


def _bare(rim):
    p = Layer(32, 32)
    p.rim = rim
    return p


def hero_side():
    p = backdrop(1, 11)
    f = Layer(W, H)
    # sword raised behind him
    f.line(98, 6, 78, 40, 7, 3)
    f.line(72, 36, 84, 44, 6, 3)
    f.outline(0)
    f.line(97, 6, 79, 37, 15)
    p.paste(f, 0, 0)
    face = scaled(face_figure(faces.hero), 2)
    p.paste(face, 28, 0)
    # the hand that holds it: a forearm in the shirt's cyan rising to a fist round the grip
    h = Layer(W, H)
    h.line(92, 58, 80, 47, 3, 6)
    h.outline(0)
    p.paste(h, 0, 0)
    # the fist: four curled fingers stacked round the grip, the thumb over them, outlined in brown
    fist = Layer(W, H)
    fist.rect(74, 40, 80, 48, 14)
    fist.rect(81, 41, 82, 44, 14)
    fist.outline(6)
    for y in (42, 44, 46):
        fist.line(74, y, 79, y, 6)
    fist.line(80, 41, 80, 45, 6)
    fist.plot(81, 42, 15)
    p.paste(fist, 0, 0)
    for (x, y) in ((10, 10), (20, 40), (110, 50), (115, 20), (8, 54)):
        p.plot(x, y, 11)
    p.frame(0, 0, W - 1, H - 1, 11)
    return p


def big_face(fn, bg, rim, decor=None):
    p = backdrop(bg, rim)
    if decor:
        decor(p)
    face = scaled(face_figure(fn), 2)
    p.paste(face, 32, 0)
    p.frame(0, 0, W - 1, H - 1, rim)
    p.frame(1, 1, W - 2, H - 2, 0)
    return p


def zude():
    def spear(p):
        f = Layer(W, H)
        f.line(100, 4, 100, 62, 6, 2)
        f.poly([(97, 10), (100, 1), (103, 10)], 7)
        # a kite shield with an iron rim
        f.poly([(10, 20), (32, 20), (32, 38), (21, 54), (10, 38)], 8)
        f.poly([(13, 23), (29, 23), (29, 37), (21, 49), (13, 37)], 4)
        f.outline(0)
        # his badge: Dharkan's horned skull, white on the red field
        f.art(["0.....0", "0.....0", ".0FFF0.", ".FFFFF.", ".F0F0F.", ".FFFFF.", "..F0F.."], 18, 27)
        f.plot(101, 3, 15)
        p.paste(f, 0, 0)

    # his own face, black-helmed and scarred, on Dharkan's purple with his red rim
    return big_face(faces.zude_face, 5, 12, spear)


HEART = [".00.00.", "0000000", "0000000", ".00000.", "..000..", "...0..."]
SPADE = ["...0...", "..000..", ".00000.", "0000000", "0000000", ".0.0.0.", "..000.."]
ACE = [".0.", "0.0", "000", "0.0", "0.0"]


def card_face(f, x, y, suit, c):
    """A face-up ace: white card, the rank in its corner, the suit large below it."""
    f.rect(x, y, x + 12, y + 18, 15)
    f.frame(x, y, x + 12, y + 18, 7)
    for r, row in enumerate(suit):
        for k, ch in enumerate(row):
            if ch == "0":
                f.plot(x + 3 + k, y + 9 + r, c)
    for r, row in enumerate(ACE):
        for k, ch in enumerate(row):
            if ch == "0":
                f.plot(x + 2 + k, y + 2 + r, c)


def card_back(f, x, y):
    """A face-down card: red with a white border and a lattice."""
    f.rect(x, y, x + 12, y + 18, 15)
    f.rect(x + 2, y + 2, x + 10, y + 16, 4)
    for yy in range(y + 2, y + 17):
        for xx in range(x + 2, x + 11):
            if (xx + yy) % 4 == 0 or (xx - yy) % 4 == 0:
                f.plot(xx, yy, 12)


def gambler_big():
    def cards(p):
        f = Layer(W, H)
        # his hand fanned out on the left, an ace of hearts shown on top; an ace of spades
        # played on the right over a face-down card
        for (x, y) in ((6, 24), (15, 20), (104, 30)):
            card_back(f, x, y)
            f.frame(x - 1, y - 1, x + 13, y + 19, 0)
        card_face(f, 25, 25, HEART, 12)
        f.frame(24, 24, 38, 44, 0)
        card_face(f, 93, 13, SPADE, 0)
        f.frame(92, 12, 106, 32, 0)
        p.paste(f, 0, 0)
    return big_face(faces.gambler, 2, 12, cards)


def sage_big():
    def staff(p):
        f = Layer(W, H)
        f.line(102, 10, 102, 62, 6, 3)
        f.ellipse(102, 8, 5, 5, 11)
        f.outline(0)
        f.plot(101, 6, 15)
        for (x, y) in ((14, 12), (20, 44), (110, 30), (8, 30), (118, 52), (26, 24)):
            f.plot(x, y, 14)
            f.plot(x - 1, y, 6)
            f.plot(x + 1, y, 6)
            f.plot(x, y - 1, 6)
            f.plot(x, y + 1, 6)
        p.paste(f, 0, 0)
    return big_face(faces.sage, 1, 14, staff)


def dharkan_big():
    def flames(p):
        f = Layer(W, H)
        for i, x in enumerate(range(6, 124, 8)):
            if 30 < x < 98:
                continue
            h = 14 + (i * 7) % 12
            f.poly([(x - 4, 63), (x, 63 - h), (x + 4, 63)], 4)
            f.poly([(x - 2, 63), (x, 63 - h // 2), (x + 2, 63)], 12)
        p.paste(f, 0, 0)
    return big_face(faces.dharkan, 5, 4, flames)


def cool_backdrop(rim):
    """Deep water: dark blue shading into cyan towards the sea floor, so a red beast stands out."""
    p = Layer(W, H, 0)
    for y in range(2, H - 2):
        for x in range(2, W - 2):
            level = 2 + int(9 * (y - 2) / (H - 4))
            p.px[y][x] = 3 if dither(x, y, level) else 1
    p.frame(0, 0, W - 1, H - 1, rim)
    p.frame(1, 1, W - 2, H - 2, 0)
    return p


def klawkill():
    p = cool_backdrop(12)
    f = Layer(W, H)
    for k in range(4):  # legs
        for side in (-1, 1):
            x0 = 64 + side * (14 + 7 * k)
            f.line(x0, 42, x0 + side * 10, 52, 4, 2)
            f.line(x0 + side * 10, 52, x0 + side * 12, 61, 4, 2)
    f.ellipse(64, 40, 30, 13, 4)
    for side in (-1, 1):  # arms and claws, held low enough that the frame never cuts the pincers
        f.line(64 + side * 24, 34, 64 + side * 40, 25, 4, 4)
        cx = 64 + side * 44
        f.ellipse(cx, 20, 11, 9, 12)
        f.poly([(cx - 2 * side, 14), (cx + 12 * side, 8), (cx + 9 * side, 18)], 0)
    for side in (-1, 1):
        f.line(64 + side * 7, 30, 64 + side * 9, 20, 4, 2)
        f.ellipse(64 + side * 9, 18, 3, 3, 15)
    f.outline(0)
    f.ellipse(64, 36, 24, 7, 12, clip=lambda x, y: y < 33)
    for side in (-1, 1):
        f.plot(64 + side * 9, 18, 0)
        f.plot(64 + side * 9, 17, 0)
        cx = 64 + side * 44
        f.ellipse(cx - 3 * side, 17, 3, 2, 15, clip=lambda x, y: True)
    f.rect(54, 46, 74, 47, 0)
    for x in range(55, 74, 3):
        f.plot(x, 46, 15)
    return finish(p, f, 12)


def zombgore():
    """A hunched dead thing: a big rotten head sunk between high shoulders, arms hanging forward."""
    p = backdrop(2, 10)
    f = Layer(W, H)
    # ragged purple shirt over high, hunched shoulders
    f.poly([(24, 63), (26, 36), (34, 22), (44, 20), (52, 30), (76, 30), (84, 20), (94, 22), (102, 36), (104, 63)], 5)
    # upper arms down the sides, forearms swinging in front, dead hands dangling
    for side in (-1, 1):
        f.line(64 + side * 32, 28, 64 + side * 38, 42, 2, 7)
        f.line(64 + side * 37, 43, 64 + side * 25, 49, 2, 6)
        f.ellipse(64 + side * 22, 50, 5, 4, 2)
        for k in range(3):
            f.line(64 + side * (18 + 3 * k), 53, 64 + side * (17 + 3 * k), 57, 2, 2)
    # the big head, jutting forward and down between the shoulders
    f.ellipse(64, 29, 20, 18, 10)
    f.rect(50, 38, 78, 47, 10)
    f.outline(0)
    # shading: rot on the right cheek and under the jaw
    f.ellipse(64, 29, 20, 18, 2, clip=lambda x, y: x > 74 and y > 22)
    f.rect(73, 40, 78, 47, 2)
    for side in (-1, 1):
        f.line(64 + side * 30, 29, 64 + side * 37, 41, 10)
    # a heavy brow over two sunken sockets, a dim red glow deep in each
    f.rect(46, 20, 82, 21, 2)
    for cx in (55, 73):
        f.ellipse(cx, 26, 6, 5, 0)
        f.ellipse(cx, 26, 6, 5, 2, clip=lambda x, y: y < 23)
        f.rect(cx - 1, 27, cx, 28, 4)
        f.plot(cx - 1, 27, 12)
    # a nose hole and the toothed jaw, jagged and gapped
    f.rect(63, 32, 65, 34, 0)
    f.rect(51, 37, 77, 45, 0)
    for x in range(52, 76, 5):
        if x != 62:
            f.poly([(x, 37), (x + 4, 37), (x + 2, 41)], 15)
        f.poly([(x + 2, 45), (x + 6, 45), (x + 4, 41)], 15 if x != 57 else 7)
    # stitches across the scalp and tears in the shirt
    f.line(70, 12, 80, 18, 0)
    for k in range(4):
        f.line(71 + 3 * k, 11 + 2 * k, 73 + 3 * k, 16 + 2 * k, 0)
    for (x, y) in ((34, 32), (90, 30), (56, 52), (70, 56)):
        f.rect(x, y, x + 3, y + 2, 13)
    return finish(p, f, 10)


def pikarnage():
    """The spiked beast of the north: an ice-blue ball of white and cyan spikes."""
    p = backdrop(1, 11)
    f = Layer(W, H)
    for a in range(18):
        t = a * 2 * math.pi / 18
        r1, r2 = 22, 31
        x1, y1 = 64 + r1 * math.cos(t), 32 + r1 * 0.9 * math.sin(t)
        x2, y2 = 64 + r2 * math.cos(t) * 1.2, 32 + r2 * 0.9 * math.sin(t)
        f.poly([(x1 - 4 * math.sin(t), y1 + 4 * math.cos(t)), (x2, y2),
                (x1 + 4 * math.sin(t), y1 - 4 * math.cos(t))], 15 if a % 2 else 11)
    f.ellipse(64, 32, 26, 22, 11)
    f.outline(0)
    f.ellipse(64, 32, 26, 22, 3, clip=lambda x, y: y > 44)
    f.ellipse(54, 24, 5, 4, 15)
    f.ellipse(74, 24, 5, 4, 15)
    f.ellipse(55, 25, 2, 2, 4)
    f.ellipse(73, 25, 2, 2, 4)
    f.line(47, 17, 59, 21, 0, 2)
    f.line(81, 17, 69, 21, 0, 2)
    f.ellipse(64, 38, 15, 7, 0)
    f.ellipse(64, 38, 15, 7, 1, clip=lambda x, y: y > 41)
    for x in range(51, 78, 4):
        f.poly([(x, 32), (x + 3, 32), (x + 1.5, 37)], 15)
        f.poly([(x + 2, 45), (x + 5, 45), (x + 3.5, 40)], 15)
    return finish(p, f, 11)


def doomskull():
    p = backdrop(4, 12)
    f = Layer(W, H)
    for i in range(9):
        x = 30 + i * 8.5
        h = 20 + (i * 5) % 9
        f.poly([(x - 7, 30), (x, 30 - h - 8), (x + 7, 30)], 12)
        f.poly([(x - 4, 30), (x + 1, 30 - h), (x + 4, 30)], 14)
    f.ellipse(64, 28, 24, 20, 15)
    f.rect(48, 40, 80, 56, 15)
    f.outline(0)
    f.ellipse(64, 28, 24, 20, 7, clip=lambda x, y: x > 76)
    f.rect(76, 40, 80, 56, 7)
    f.ellipse(54, 30, 7, 6, 0)
    f.ellipse(74, 30, 7, 6, 0)
    f.ellipse(54, 31, 2.5, 2.5, 12)
    f.ellipse(74, 31, 2.5, 2.5, 12)
    f.plot(54, 31, 14)
    f.plot(74, 31, 14)
    f.poly([(64, 36), (60, 44), (68, 44)], 0)
    for x in range(50, 80, 5):
        f.rect(x, 48, x, 56, 0)
    f.rect(48, 52, 80, 52, 0)
    f.line(70, 10, 66, 18, 0)
    f.line(66, 18, 70, 22, 0)
    return finish(p, f, 12)


def cropped(fn):
    """Battle pictures are drawn 64 high and shown 56 high (text rows 3..9 or 12..18),
    leaving the row below free for the name."""
    def make():
        p = fn()
        rim = p.px[0][0]
        out = Layer(W, 56)
        out.px = [row[:] for row in p.px[4:60]]
        out.frame(0, 0, W - 1, 55, rim)
        out.frame(1, 1, W - 2, 54, 0)
        return out
    return make


BATTLE_PICTURES = {
    29: (cropped(hero_side), "the hero's side of a battle"),
    30: (cropped(zude), "Zude"),
    31: (cropped(klawkill), "Klawkill"),
    32: (cropped(zombgore), "Zombgore"),
    33: (cropped(pikarnage), "Pikarnage"),
    34: (cropped(doomskull), "Doomskull"),
    35: (cropped(gambler_big), "The Gambler"),
    36: (cropped(sage_big), "The Sage"),
    37: (cropped(dharkan_big), "Dharkan"),
}
