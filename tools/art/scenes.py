"""The big pictures: battle banner, title background, title logos, ending picture."""
import math

import letters
from draw import Layer, T, dither
from tiles import Rng


def banner(text):
    """A red ribbon with the word of the battle, 176 x 16, over text rows 3 and 4."""
    b = Layer(176, 16)
    b.poly([(0, 2), (10, 2), (6, 8), (10, 13), (0, 13)], 4)
    b.poly([(175, 2), (165, 2), (169, 8), (165, 13), (175, 13)], 4)
    b.rect(8, 0, 167, 15, 4)
    b.rect(8, 0, 167, 0, 12)
    b.rect(8, 15, 167, 15, 0)
    b.rect(8, 14, 167, 14, 6)
    w = letters.width(text, 2, 1)
    x0 = 88 - w // 2
    shadow = Layer(176, 16)
    letters.draw(shadow, text, x0 + 1, 2, 0, 2, 1)
    b.paste(shadow, 0, 0)
    letters.draw(b, text, x0, 1, 14, 2, 1,
                 shade=lambda r: 15 if r < 4 else (14 if r < 10 else 6))
    # little crossed swords either side of the word
    for cx in (x0 - 14, x0 + w + 13):
        b.line(cx - 5, 2, cx + 5, 12, 15)
        b.line(cx + 5, 2, cx - 5, 12, 15)
        b.line(cx - 5, 11, cx - 3, 13, 14)
        b.line(cx + 5, 11, cx + 3, 13, 14)
    return b


# ---- title background --------------------------------------------------
TW, TH = 640, 480
# Text of the menu is printed over this box; it stays plain black.
MENU_BOX = (0, 176, 420, 424)


def in_menu_box(x, y):
    x0, y0, x1, y1 = MENU_BOX
    return x0 <= x < x1 and y0 <= y < y1


def ridge(seed, base, amp, freq):
    r = Rng(seed)
    phases = [r.below(1000) / 1000 * 6.28 for _ in range(4)]
    return lambda x: base - amp * (0.5 * math.sin(x * freq + phases[0]) + 0.3 * math.sin(x * freq * 2.3 + phases[1])
                                   + 0.2 * math.sin(x * freq * 5.1 + phases[2]))


def title_background():
    p = Layer(TW, TH, 0)
    # sky: deep blue at the top, thinning towards the hills but never flat black
    for y in range(0, TH):
        level = max(2, 9 - y // 26)
        for x in range(TW):
            if dither(x, y, level):
                p.px[y][x] = 1
    # stars
    r = Rng(77)
    for _ in range(420):
        x, y = r.below(TW), r.below(340)
        if in_menu_box(x, y) or p.px[y][x] != 0 and p.px[y][x] != 1:
            continue
        k = r.below(10)
        p.px[y][x] = 15 if k < 2 else (7 if k < 6 else 8)
        if k == 0 and 1 <= x < TW - 1 and 1 <= y:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if not in_menu_box(x + dx, y + dy):
                    p.plot(x + dx, y + dy, 7)
    # the moon with a faint halo
    mx, my = 572, 70
    for y in range(my - 44, my + 45):
        for x in range(mx - 44, mx + 45):
            d = math.hypot(x - mx, y - my)
            if d < 26:
                p.plot(x, y, 15 if x + y < mx + my + 12 or d < 18 else 7)
            elif d < 40 and dither(x, y, int((40 - d) / 3)):
                p.plot(x, y, 8)
    for (cx, cy, rr) in ((564, 62, 5), (580, 80, 4), (574, 58, 2), (560, 78, 3)):
        Layer.ellipse(p, cx, cy, rr, rr, 7)
    # far mountains on the right, rising out of the plain beyond the menu
    far = ridge(3, 300, 70, 0.012)
    for x in range(0, TW):
        rise = 1.0 if x >= 400 else 0.45
        top = int(424 - (424 - far(x)) * rise)
        for y in range(top, TH):
            p.px[y][x] = 1 if not dither(x, y, 3 + (y - top) // 12) else 0
        if far(x) < 300 and rise >= 1:
            for y in range(top, min(top + 3, TH)):
                p.px[y][x] = 8
    # a still lake at their feet, reflecting the moon
    for y in range(424, 446):
        for x in range(440, TW):
            if dither(x, y, 4):
                p.px[y][x] = 1
            if abs(x - mx) < 14 - (y - 424) // 3 and (y % 3 == 0) and dither(x, y, 10):
                p.px[y][x] = 7
    # near hills along the bottom, all across
    near = ridge(11, 446, 18, 0.02)
    for x in range(TW):
        top = int(near(x))
        for y in range(top, TH):
            p.px[y][x] = 0 if dither(x, y, 12) else 2
    # the castle of Morvaleth on its cliff
    castle(p)
    # a line of dark pines along the hill tops
    r = Rng(5)
    x = 4
    while x < TW:
        h = 14 + r.below(16)
        base = int(near(x)) + 4
        p2 = [(x - 5, base), (x, base - h), (x + 5, base)]
        Layer.poly(p, p2, 0)
        x += 7 + r.below(9)
    menu_panel(p)
    return p


def menu_panel(p):
    """The menu box: plain black for the text, docked on the screen's left edge, which its
    text reaches. Its lit frame runs off that edge with square corners on the right, so it
    reads as a band drawn in from the side."""
    x0, y0, x1, y1 = MENU_BOX

    def outside(x, y):
        # how far the pixel's centre lies outside the box, which reaches off the left edge
        px, py = x + 0.5, y + 0.5
        return max(px - x1, y0 - py, py - y1)

    for y in range(y0 - 8, min(y1 + 12, TH)):
        for x in range(0, x1 + 12):
            d = outside(x, y)
            if d <= 0:
                p.px[y][x] = 0
            elif d <= 1:
                p.px[y][x] = 1
            elif d <= 3:
                p.px[y][x] = 9
            elif d <= 4:
                p.px[y][x] = 11 if y < y0 else 9
            elif d <= 5:
                p.px[y][x] = 1


def castle(p):
    cl = Layer(TW, TH)
    # cliff
    cl.poly([(430, 480), (452, 392), (470, 372), (600, 366), (622, 390), (640, 420), (640, 480)], 0)
    # walls and towers
    cl.rect(470, 300, 600, 372, 0)
    towers = [(466, 236, 20), (520, 190, 24), (590, 228, 20), (552, 262, 14)]
    for (x, top, w) in towers:
        cl.rect(x, top, x + w, 372, 0)
        cl.poly([(x - 4, top), (x + w // 2, top - 38), (x + w + 4, top)], 8)
    # battlements
    for x in range(470, 600, 10):
        cl.rect(x, 294, x + 5, 299, 0)
    cl.outline(8)
    for (x, top, w) in towers:
        for y in range(top + 14, 360, 26):
            cl.rect(x + w // 2 - 2, y, x + w // 2 + 1, y + 6, 4 if (x + y) % 3 else 12)
        cl.line(x + w // 2, top - 38, x + w // 2, top - 52, 7)
        cl.poly([(x + w // 2, top - 52), (x + w // 2 + 12, top - 48), (x + w // 2, top - 44)], 4)
        # a faint lit edge from the moon
        for y in range(top, 372):
            if dither(x, y, 6):
                cl.plot(x + w, y, 7)
    for (x, y) in ((490, 320), (506, 340), (574, 318), (540, 332)):
        cl.rect(x, y, x + 3, y + 5, 4)
    cl.rect(526, 340, 546, 372, 0)
    Layer.ellipse(cl, 536, 341, 10, 8, 0)
    # the cliff: dark rock with grey ledges catching the moonlight
    for y in range(366, TH):
        for x in range(430, TW):
            if cl.px[y][x] == 0 and cl.get(x, y - 1) != T:
                cl.px[y][x] = 8 if dither(x, y, 5 + (x - 430) // 40) else 0
    p.paste(cl, 0, 0)


# ---- title logos --------------------------------------------------------
def logo(language):
    w, h = 520, 150
    L = Layer(w, h)
    big = "VORNATHEL 3"
    bw = letters.width(big, 6, 1)
    bx = (w - bw) // 2

    def fire(r):
        if r < 8:
            return 15
        if r < 17:
            return 14
        if r < 29:
            return 12
        return 4

    # the big word: fire-coloured blocks with a lit top edge and a deep red extrusion
    mask = Layer(w, h)
    letters.draw(mask, big, bx, 6, 1, 6, 1)
    for depth in (4, 3, 2, 1):
        for y in range(h):
            for x in range(w):
                if mask.px[y][x] != T:
                    L.plot(x + depth, y + depth, 4 if depth > 1 else 6)
    for y in range(h):
        for x in range(w):
            if mask.px[y][x] != T:
                edge_up = mask.get(x, y - 1) == T
                edge_left = mask.get(x - 1, y) == T
                c = fire(y - 6)
                if edge_up or edge_left:
                    c = 15 if y - 6 < 17 else 14
                L.plot(x, y, c)
    L.outline(0)
    sub = "- Morvaleth."
    sw = letters.width(sub, 3, 1)
    s = Layer(w, h)
    letters.draw(s, sub, (w - sw) // 2, 62, 11, 3, 1, shade=lambda r: 15 if r < 4 else (11 if r < 13 else 3))
    s.outline(0)
    s.outline(1)
    L.paste(s, 0, 0)
    tag = "A TALE OF FOUR CRYSTALS" if language == "english" else "UNA HISTORIA DE CUATRO CRISTALES"
    t = Layer(w, h)
    tw = letters.width(tag, 2, 1)
    letters.draw(t, tag, (w - tw) // 2, 100, 7, 2, 1)
    t.outline(0)
    L.paste(t, 0, 0)
    # four crystals under the words, cyan like every crystal in play
    for i, (c, hi) in enumerate(((11, 15), (11, 15), (11, 15), (11, 15))):
        cx = w // 2 - 60 + i * 40
        L.poly([(cx, 122), (cx + 6, 131), (cx, 142), (cx - 6, 131)], c)
        L.line(cx - 2, 127, cx - 3, 131, hi)
    return (320 - w // 2, 20, L)


# ---- ending picture -----------------------------------------------------
def ending():
    w, h = 288, 224
    p = Layer(w, h, 0)
    horizon = 150
    bands = [(0, 1), (40, 5), (80, 4), (115, 12), (140, 14)]
    for y in range(2, h - 2):
        lower = [b for b in bands if b[0] <= y][-1]
        nxt = [b for b in bands if b[0] > y]
        c1 = lower[1]
        if nxt:
            c2 = nxt[0][1]
            level = int(16 * (y - lower[0]) / (nxt[0][0] - lower[0]))
        else:
            c2, level = c1, 0
        for x in range(w):
            p.px[y][x] = c2 if dither(x, y, level) else c1
    # the rising sun: a white core melting through a dithered yellow rim into the sky
    for y in range(horizon - 48, horizon):
        for x in range(w // 2 - 50, w // 2 + 51):
            d = math.hypot(x - w // 2, y - horizon)
            if d < 22:
                p.plot(x, y, 15)
            elif d < 31:
                p.plot(x, y, 15 if dither(x, y, int(16 * (31 - d) / 9)) else 14)
            elif d < 40 and dither(x, y, int(16 * (40 - d) / 9)):
                p.plot(x, y, 14)
    # sun rays
    for a in range(9):
        t = math.pi * (a + 0.5) / 9
        for k in range(40, 100, 2):
            x = int(w // 2 - math.cos(t) * k)
            y = int(horizon - math.sin(t) * k * 0.9)
            if 0 <= y < horizon and dither(x, y, 8):
                p.plot(x, y, 14)
    # hills
    back = ridge(21, 160, 12, 0.03)
    front = ridge(8, 190, 16, 0.02)
    for x in range(w):
        for y in range(int(back(x)), h):
            p.px[y][x] = 2 if dither(x, y, 10) else 0
        for y in range(int(front(x)), h):
            p.px[y][x] = 2 if not dither(x, y, 4) else 10
    # the hero on the hill top, seen from behind, sword raised to the sky; hair, cape
    # and clothes as on the map figure, so the player of either kind is the one standing there
    f = Layer(w, h)
    hx, hy = 92, int(front(92)) + 4

    def P(dx, dy):
        return (hx + dx, hy + dy)

    def poly(pts, c):
        f.poly([P(*q) for q in pts], c)

    # the blade's line from the fist to the point
    gx, gy = 21, -88
    ux, uy = 0.32, -0.95
    tip = (gx + 70 * ux, gy + 70 * uy)
    # boots planted apart, trousers, the tunic's hem below the belt
    poly([(-11, -11), (-4, -11), (-3, 0), (-13, 0)], 6)
    poly([(4, -11), (11, -11), (13, 0), (3, 0)], 6)
    poly([(-9, -30), (0, -30), (-4, -11), (-11, -11)], 8)
    poly([(0, -30), (9, -30), (11, -11), (4, -11)], 8)
    poly([(-10, -40), (10, -40), (11, -29), (-11, -29)], 11)
    # the legs catch the light on their outer edges
    f.line(*P(-10, -29), *P(-11, -12), 7)
    f.line(*P(10, -29), *P(11, -12), 7)
    # the raised arm: sleeve to the elbow, forearm to the fist round the grip, edged dark
    f.line(*P(9, -55), *P(15, -72), 0, 7)
    f.line(*P(15, -72), *P(gx, gy + 3), 0, 6)
    f.line(*P(9, -55), *P(15, -72), 11, 5)
    f.line(*P(15, -72), *P(gx, gy + 3), 11, 4)
    f.line(*P(10, -56), *P(15, -70), 3)
    # shoulders and back, then the short cape over them
    poly([(-13, -58), (13, -58), (10, -40), (-10, -40)], 11)
    f.rect(*P(-11, -31), *P(11, -30), 6)
    poly([(-12, -59), (12, -59), (16, -33), (8, -36), (0, -32), (-8, -36), (-16, -33)], 3)
    # the cape's folds, darker down one side
    for dx in (-8, -3, 2, 7):
        f.line(*P(dx, -56), *P(dx + (1 if dx > 0 else -1), -37), 1)
    # the other arm lowered beside the cape, fist on the hip, edged dark
    f.line(*P(-14, -56), *P(-19, -45), 0, 7)
    f.line(*P(-19, -45), *P(-14, -37), 0, 6)
    f.line(*P(-14, -56), *P(-19, -45), 11, 5)
    f.line(*P(-19, -45), *P(-14, -37), 11, 4)
    f.ellipse(*P(-13, -36), 2.5, 2.5, 14)
    # neck and head, all hair from behind, worn to the nape
    f.rect(*P(-3, -61), *P(3, -58), 14)
    f.ellipse(*P(0, -66), 7.5, 8, 0)
    poly([(-8, -66), (-7, -74), (-3, -72), (0, -77), (3, -72), (7, -75), (8, -66), (7, -60), (-7, -60)], 0)
    # the sword's grip in the fist, the cross-guard above it, the blade beyond
    f.line(*P(gx - 7 * ux, gy - 7 * uy), *P(gx + 4 * ux, gy + 4 * uy), 6, 3)
    f.ellipse(*P(gx - 8 * ux, gy - 8 * uy), 2, 2, 7)
    f.line(*P(gx + 5 * ux - 8 * -uy, gy + 5 * uy - 8 * ux), *P(gx + 5 * ux + 8 * -uy, gy + 5 * uy + 8 * ux), 6, 3)
    f.line(*P(gx + 6 * ux, gy + 6 * uy), *P(*tip), 7, 4)
    f.ellipse(*P(gx, gy), 3, 3, 14)
    f.outline(0)
    # light from the sun ahead: lit edges on the blade, the cape, the sleeve and the hair
    f.line(*P(gx + 8 * ux + 1, gy + 8 * uy), *P(tip[0] + 1, tip[1]), 15)
    f.line(*P(11, -58), *P(14, -38), 11)
    f.line(*P(-10, -57), *P(-13, -38), 1)
    # the cape's folds, falling from the shoulders
    f.line(*P(-5, -55), *P(-8, -37), 1)
    f.line(*P(5, -55), *P(8, -37), 1)
    f.line(*P(0, -54), *P(0, -34), 1)
    f.rect(*P(-8, -10), *P(-5, -10), 0)
    f.rect(*P(5, -10), *P(8, -10), 0)
    # the fingers closed round the grip, the cuff of the sleeve below them
    for k in (-1.5, 0.5):
        f.line(*P(gx + k * ux - 3 * -uy, gy + k * uy - 3 * ux), *P(gx + k * ux + 2 * -uy, gy + k * uy + 2 * ux), 6)
    f.line(*P(gx - 4 * ux - 3 * -uy, gy - 4 * uy - 3 * ux), *P(gx - 4 * ux + 3 * -uy, gy - 4 * uy + 3 * ux), 3)
    f.plot(*P(3, -72), 8)
    f.plot(*P(-3, -71), 8)
    f.plot(*P(6, -68), 8)
    p.paste(f, 0, 0)
    sx, sy = [int(round(v)) for v in P(*tip)]
    # the four crystals around the sword's point
    for (cx, cy), (c, hi) in zip(((58, 62), (192, 30), (230, 64), (258, 106)),
                                 ((11, 15), (11, 15), (11, 15), (11, 15))):
        cry = Layer(w, h)
        cry.poly([(cx, cy - 10), (cx + 6, cy), (cx, cy + 12), (cx - 6, cy)], c)
        cry.outline(0)
        cry.line(cx - 2, cy - 5, cx - 3, cy, hi)
        p.paste(cry, 0, 0)
    for (x, y) in ((sx, sy - 4), (sx - 4, sy), (sx + 4, sy), (sx, sy + 4)):
        p.plot(x, y, 15)
    p.plot(sx, sy, 15)
    p.frame(0, 0, w - 1, h - 1, 7)
    p.frame(1, 1, w - 2, h - 2, 15)
    p.frame(2, 2, w - 3, h - 3, 8)
    return (344, 40, p)
