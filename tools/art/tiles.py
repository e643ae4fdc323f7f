#!/usr/bin/env python3
"""Generates data/tiles.txt, the 51 tile pictures of the world.

Grounds are made from a seeded speckle pattern; objects and people are
hex-art drawn over a ground ('.' keeps the ground beneath).
Run: python3 tools/art/tiles.py > data/tiles.txt
"""
import math
import random
import sys

HEX = "0123456789ABCDEF"


class Rng:
    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return self.s >> 8

    def below(self, n):
        return self.next() % n


def flat(c):
    return [[c] * 16 for _ in range(16)]


def speckle(base, specks, seed):
    """base colour with (colour, count) specks scattered pseudo-randomly."""
    g = flat(base)
    r = Rng(seed)
    for colour, count in specks:
        for _ in range(count):
            g[r.below(16)][r.below(16)] = colour
    return g


def over(g, art):
    g = [row[:] for row in g]
    for y, row in enumerate(art):
        for x, ch in enumerate(row):
            if ch in HEX:
                g[y][x] = HEX.index(ch)
    return g


def art(base, text):
    rows = [r for r in text.strip("\n").split("\n")]
    rows = [r.strip() for r in rows]
    assert len(rows) == 16, (len(rows), text)
    for r in rows:
        assert len(r) == 16, r
    return over(base, rows)


# ---- grounds -----------------------------------------------------------
def grass(seed=1):
    g = flat(2)
    r = Rng(seed)
    for _ in range(14):       # short blades: a light tip over a dark root
        x, y = r.below(16), r.below(15)
        g[y][x] = 10
        g[y + 1][x] = 2
    for _ in range(4):
        g[r.below(16)][r.below(16)] = 0 if r.below(3) == 0 else 10
    return g


def sand(seed=5):
    g = flat(14)
    r = Rng(seed)
    for _ in range(3):          # ripple dashes
        x, y = r.below(12), r.below(16)
        for k in range(3 + r.below(2)):
            g[y][(x + k) % 16] = 6
    for _ in range(6):
        g[r.below(16)][r.below(16)] = 6
    for _ in range(3):
        g[r.below(16)][r.below(16)] = 15
    return g


def hall_floor():
    """Indoor flagstones: calm light-grey slabs in staggered courses with thin dark-grey joints
    and a dark fleck or two; flat and lighter than any wall, so a hall's floor lies
    plainly below its dark walls."""
    g = flat(7)
    for y in range(16):
        for x in range(16):
            if y % 8 == 7 or (x + (y // 8) * 4) % 8 == 7:
                g[y][x] = 8
    for (x, y) in ((2, 2), (13, 11)):
        g[y][x] = 8
    return g


def water(phase):
    g = flat(1)
    for y in range(16):
        for x in range(16):
            # two rows of wave crests that shift sideways between the frames
            if y % 8 == 2 and (x + phase * 4 + (y // 8) * 6) % 8 in (0, 1, 2):
                g[y][x] = 9
            if y % 8 == 3 and (x + phase * 4 + (y // 8) * 6) % 8 in (3, 4):
                g[y][x] = 9
            if y % 8 == 6 and (x + phase * 2 + (y // 8) * 5 + 4) % 8 == 0:
                g[y][x] = 11
    return g


def ice():
    g = flat(11)
    streaks = [
        "F.......F.......",
        ".F.............F",
        "..F.............",
        "........3.......",
        "....3....3......",
        ".....3...FF.....",
        "..........F.....",
        "..F.............",
        "...F........3...",
        "............F3..",
        ".............F..",
        "....FF..........",
        ".....F.......3..",
        "..............3.",
        "3...............",
        ".3..........F...",
    ]
    return over(g, streaks)


def scatter(g, colour, count, rnd):
    """Sets count pixels of colour at random places."""
    for _ in range(count):
        x, y = rnd.randrange(16), rnd.randrange(16)
        g[y][x] = colour


def swell(rnd, waves):
    """A smooth field on the wrapped 16x16 cell (sum of whole-period cosines), so anything
    thresholded from it clumps into soft blotches and still tiles without a seam."""
    ws = [(fx, fy, a, rnd.uniform(0, 2 * math.pi)) for fx, fy, a in waves]
    return {(x, y): sum(a * math.cos(2 * math.pi * (fx * x + fy * y) / 16 + ph)
                        for fx, fy, a, ph in ws)
            for y in range(16) for x in range(16)}


def path_ground(seed=6):
    """Beaten road: a light tan track, brown under a dense, irregular scatter of light grey
    dust with a few yellow grains (too few to read as sand), and three small pebbles near the
    cell's edges, each lit at its top-left and shadowed below; seamless and without any
    regular dither, so a long street lies calm instead of shimmering."""
    g = flat(6)
    rnd = random.Random(seed)
    soft = swell(rnd, ((1, 0, 0.12), (0, 1, 0.12), (1, 2, 0.08)))
    level = {p: rnd.random() + soft[p] for p in soft}
    for (x, y) in sorted(level, key=level.get, reverse=True)[:PATH_DUST]:
        g[y][x] = 7
    for (x, y) in PATH_PEBBLES:
        for dx in range(-1, 4):
            for dy in range(-1, 3):
                g[(y + dy) % 16][(x + dx) % 16] = 6   # bare earth round the stone
        g[y][x], g[y][(x + 1) % 16], g[y][(x + 2) % 16] = 15, 7, 8
        g[(y + 1) % 16][x], g[(y + 1) % 16][(x + 1) % 16], g[(y + 1) % 16][(x + 2) % 16] = 8, 8, 0
    brown = [(x, y) for y in range(16) for x in range(16) if g[y][x] == 6
             and all(g[(y + dy) % 16][(x + dx) % 16] in (6, 7) for dx in (-1, 0, 1) for dy in (-1, 0, 1))]
    for (x, y) in rnd.sample(brown, PATH_YELLOW):
        g[y][x] = 14
    return g


PATH_DUST = 118                      # of 256 pixels: enough grey to make the brown a pale tan
PATH_YELLOW = 5
PATH_PEBBLES = ((0, 2), (12, 6), (5, 13))


def cave_floor(seed=9):
    """Dark earth: dull brown soil mottled with blotches of dark grey (soft-edged, of uneven
    size) and a few black grains; no dust and no pebbles, so it is plainly darker and duller
    than the tan road and a whole cave floor of it lies still."""
    g = flat(6)
    rnd = random.Random(seed)
    soft = swell(rnd, ((1, 1, 0.16), (1, -1, 0.14), (2, 1, 0.12), (1, 3, 0.1)))
    level = {p: rnd.random() + soft[p] for p in soft}
    for (x, y) in sorted(level, key=level.get, reverse=True)[:CAVE_GREY]:
        g[y][x] = 8
    brown = [(x, y) for y in range(16) for x in range(16) if g[y][x] == 6]
    for (x, y) in rnd.sample(brown, 10):
        g[y][x] = 0
    return g


CAVE_GREY = 120


def mud():
    """Bog mire: near-black wet mud with soft dark-brown mottling, one small irregular puddle
    of dark water off the cell's centre with a single cyan glint on its rim, and dark grey
    ripple rings spreading round it; no stones and no bright pairs, so a field of it reads as
    mire that stops a step, not as dark earth."""
    rnd = random.Random(MUD_SEED)
    g = flat(0)
    soft = swell(rnd, ((2, 1, 0.2), (1, -2, 0.2), (3, 1, 0.15), (1, 3, 0.15)))
    level = {p: 0.7 * rnd.random() + soft[p] for p in soft}
    for (x, y) in sorted(level, key=level.get, reverse=True)[:MUD_BROWN]:
        g[y][x] = 6
    cx, cy = MUD_CENTRE
    for radius, lo, hi in MUD_RINGS:   # ripples wrap round the cell, so they run on seamlessly
        for step in range(720):
            a = math.radians(lo + (hi - lo) * step / 719)
            x, y = round(cx + radius * math.cos(a)), round(cy - radius * MUD_SQUASH * math.sin(a))
            if (x * 5 + y * 3) % 9 < 8:   # broken here and there, like rings fading on the ooze
                g[y % 16][x % 16] = 8
    for (x, y) in MUD_CLEAR:            # black ground right round the water
        g[(cy + y) % 16][(cx + x) % 16] = 0
    for (x, y) in MUD_PUDDLE:
        g[cy + y][cx + x] = 1
    gx, gy = MUD_GLINT
    g[cy + gy][cx + gx] = 3
    return g


MUD_SEED = 4
MUD_BROWN = 32                    # of 256 pixels: brown mottling in the black ooze
MUD_CENTRE = (5, 6)               # the puddle, off the cell's centre
MUD_SQUASH = 0.7                  # the rings seen a little from above
MUD_PUDDLE = ((0, -1), (1, -1), (2, -1), (-1, 0), (0, 0), (1, 0), (2, 0), (3, 0), (0, 1), (1, 1))
MUD_GLINT = (0, -1)               # the one lit pixel, on the puddle's upper rim
MUD_CLEAR = tuple((x, y) for x in range(-2, 5) for y in range(-2, 3))
MUD_RINGS = ((3.5, -60, 70), (4.0, 150, 230), (6.5, 190, 280), (7.0, 0, 40))


def stepping_stone(ground, stone, light):
    """A flat slab laid flush in the ground, to be trodden: pale, thin-edged, no shadow."""
    return art(ground, """
................
................
................
................
....88888888....
..88%%%%%%%%88..
.8%%@@%%%%%%%%8.
.8%@@%%%%%%@%%8.
.8%%%%%%%%%%%%8.
.8%%%%%@%%%%%%8.
..88%%%%%%%%88..
....88888888....
................
................
................
................""".replace("%", HEX[stone]).replace("@", HEX[light]))


def dressed_masonry():
    """Dressed wall masonry: dark grey bricks in black joints, each lit along its top edge with a
    white glint at its upper left, in staggered courses; a raised, solid face darker than the
    pale floors it stands on."""
    g = flat(8)
    for course in range(4):
        top, shift = 4 * course, 4 * (course % 2)
        for y in range(top, top + 4):
            for x in range(16):
                end = (x + shift) % 8 == 7
                if y == top + 3 or end:
                    g[y][x] = 0
                elif y == top:
                    g[y][x] = 15 if (x + shift) % 8 == 0 else 7
    return g


def dark_wall_stones():
    """Heavy castle and cave wall: rough-cut dark grey stones of uneven size and shape, set in
    black joints of varying width, a few lit at their upper edge in light grey and pitted with
    black; no courses, so a cave looks hewn rather than built, yet it still holds as a keep."""
    seeds = WALL_STONES

    def owner(x, y):   # nearest stone centre on the wrapped cell, stretched to wide blocks
        best = None
        for i, (sx, sy, w) in enumerate(seeds):
            dx = min(abs(x - sx), 16 - abs(x - sx)) / w
            dy = min(abs(y - sy), 16 - abs(y - sy))
            d = dx * dx + dy * dy
            if best is None or d < best[0]:
                best = (d, i)
        return best[1]

    own = [[owner(x, y) for x in range(16)] for y in range(16)]
    g = flat(8)
    for y in range(16):
        for x in range(16):
            me = own[y][x]
            right, below = own[y][(x + 1) % 16], own[(y + 1) % 16][x]
            left, above = own[y][(x - 1) % 16], own[(y - 1) % 16][x]
            # the joint, shadowed side; here and there a second pixel makes an upright one gape
            if right != me or below != me or (left != me and (3 * x + 5 * y) % 7 < 3):
                g[y][x] = 0
            elif me in WALL_LIT and above != me:
                g[y][x] = 7                                  # lit upper edge of a few stones
    for (x, y) in WALL_PITS:                                 # pits in the rough faces
        g[y][x] = 0
    return g


# (x, y, width) of each stone's centre on the wrapped cell; a wide one is a long block
WALL_STONES = ((3, 2, 1.9), (11, 3, 1.4), (6, 8, 1.7), (14, 10, 1.2), (9, 13, 1.6))
WALL_LIT = (0, 2, 4)
WALL_PITS = ((4, 4), (12, 5), (7, 10))


def dune():
    """Sand wall: a wind-piled dune crest. A pale lip along the crest, sunlit sand combed into
    brown ripples, then the slope darkening into a deep brown shadow along the foot, so the
    ridge stands up from the flat sand around it and joins with its neighbours across."""
    g = flat(14)
    for x in range(16):
        w = math.sin(2 * math.pi * x / 16)
        g[0][x] = 15 if x % 6 else 14                 # the lit lip of the crest
        for base in (2, 5):                           # ripples, periodic so dunes join across
            g[base + int(round(w))][x] = 6
        slope = 8 + int(round(0.8 * math.sin(2 * math.pi * (x + 4) / 16)))
        for y in range(slope, 16):
            if y < slope + 2:
                g[y][x] = 6 if (x + y) % 2 else 14    # the slope turning away from the sun
            elif y < 14 or (x + y) % 2:
                g[y][x] = 6
            else:
                g[y][x] = 0                           # the darkest shadow at the foot
    return g


def house_front():
    """The upper part of a house seen from the front: a red clay roof of two courses of
    round-ended tiles under a lit ridge, a black eave, then a light plastered storey between
    dark timber posts at the cell's edges with one small dark window in a white frame. Roof and
    beams repeat across, so a run of these cells is one roof over one storey of windows."""
    roof = ["00000000",
            "CCCCCCCC",      # the ridge cap, lit
            "44444444",
            "4CCCC446",      # a tile: lit in the middle, shaded at its right edge
            "44CC4446",
            "06444460",      # its rounded lower end over the course below
            "4CCCC446",      # the second course, offset by half a tile
            "06444460",
            "00000000"]      # the eave
    g = [[HEX.index(roof[y][(x + (4 if 6 <= y <= 7 else 0)) % 8]) for x in range(16)]
         for y in range(len(roof))]
    storey = ["6788888888888876",   # the eave's shadow on the plaster
              "6777777777777776",
              "677777FFFF777776",
              "677777F01F777776",
              "677777F00F777776",
              "677777FFFF777776",
              "6666666666666666"]   # the beam the storey rests on
    return g + [[HEX.index(c) for c in row] for row in storey]


# ---- the tile table -----------------------------------------------------
TILES = {}
GRASS = grass(1)
SAND = sand(5)

TILES[0] = ("ground", GRASS)
# Counted grounds are flat stones set in the grass or sand: the cells a hint asks to tread.
TILES[1] = ("counted ground", stepping_stone(GRASS, 15, 7))
TILES[2] = ("tall grass", art(GRASS, """
.A....A.....A...
.AA..A.A...AA.A.
A.A.AA.A..A.A.A.
A.AAA..AA.A.AAA.
.AA.A.A.A.AA.A..
.A..AA..AA.A..A.
A...A....A.A.A..
.A...A.A..A...A.
.AA.A.AA..AA.AA.
A.A.AA.A.A.A.A..
A.AAA..AA.AAA...
.AA.A.A.A..A.A..
.A..AA..AA.A..A.
..A..A...A..A...
................
................"""))
# People, levers, boxes and hearts stand on grass, where most of them are placed, so the
# ground they leave is grass too; indoors the map lays a cell or a small court of moss under them.
TILES[3] = ("ground where a guard or host stood", GRASS)
TILES[4] = ("ground where a heart container was", GRASS)
TILES[5] = ("sand ground", SAND)
TILES[6] = ("path", path_ground())
# The floor blocks slide onto, also the bridges and the stile: long boards laid across, each
# running the whole cell with a thin gap below it and a nail at each joist, so a run of it in
# any direction joins into one deck.
def slide_floor():
    g = flat(6)
    grain = ((1, 9, 12), (2, 4, 6), (1, 0, 2), (2, 13, 15))    # (row in board, from x, to x)
    for board in range(4):
        top = 4 * board
        for x in range(16):
            g[top + 3][x] = 0           # the thin gap under the board
        row, x0, x1 = grain[board]
        for x in range(x0, x1):
            g[top + row][x] = 8         # a short streak of darker grain
        for x in (3, 11) if board % 2 == 0 else (7, 15):
            g[top + 1][x] = 0           # the nails into the joists below
    return g


TILES[7] = ("floor that pushed blocks slide onto", slide_floor())
TILES[8] = ("hidden spot", over(GRASS, ["", "", "", "", "", "", "", "", "", "", "", "..........2"]))
TILES[9] = ("dirt ground", cave_floor(9))
TILES[10] = ("counted ground (sand)", stepping_stone(SAND, 15, 7))
TILES[11] = ("lever", art(GRASS, """
................
..........00....
.........0CC0...
.........0CC0...
..........00....
.........08.....
........08......
.......08.......
......08........
.....08.........
...0000000000...
..077777777770..
..078888888870..
..078888888870..
..000000000000..
................"""))
TILES[12] = ("rock", art(GRASS, """
................
.....000000.....
...0077777700...
..077F77777780..
.07F77777777880.
.07777777777880.
0777777777778880
0777777777788880
0777777777888880
0777777778888880
.07777788888880.
.08888888888880.
..088888888880..
...0000000000...
................
................"""))
TILES[13] = ("stone wall", dressed_masonry())
TILES[14] = ("brick wall", dark_wall_stones())
TILES[15] = ("sand wall", dune())
TILES[16] = ("tree", art(GRASS, """
.....000000.....
...0022222200...
..02A2222A2220..
.02AA22222A2220.
.0A2222A222A220.
02222A2222222220
02A222222A222220
0222222A22222A20
.0222A222222220.
.02222222A22220.
..002222222200..
....00066000....
......0660......
......0660......
.....066660.....
......0000......"""))
# A house is one row of these cottage fronts with the path running up to its middle: a run
# of them is one long roof, a wider house a longer run.
TILES[17] = ("house wall", house_front())
# The wall that hides a secret is the stone wall itself: only a bomb, or a player who reads
# the map's shape, finds it.
TILES[18] = ("wall that hides secrets", dressed_masonry())
# Bog mud: dark and wet, darker than any path or dirt, so it reads as ground that swallows a
# step; only the weight of the Iron Boots holds in it.
TILES[19] = ("ground that needs the Iron Boots", mud())
# A pushable block is one heavy granite stone cut out to the cell's edges: speckled rough grey
# under a soft bevel, lit at top-left and shadowed at bottom-right, so it stands on any floor
# without a backing and never reads as the coursed wall. Bold notches cut low in the face count
# the pushes left, one or two set well apart, so the count reads at a glance.
def block(notches):
    g = flat(7)
    r = Rng(20)
    for colour, count in ((8, 9), (15, 3)):      # granite grains, two pixels long
        for _ in range(count):
            x, y = 2 + r.below(10), 2 + r.below(11)
            g[y][x] = g[y][x + 1] = colour
    for y in range(16):
        for x in range(16):
            if x == 15 or y == 15:
                g[y][x] = 0
            elif x == 14 or y == 14:
                g[y][x] = 8
            elif x == 0 or y == 0:
                g[y][x] = 15
            elif (x == 1 and y < 8) or (y == 1 and x < 8):
                g[y][x] = 15                        # the bevel, broadest at the lit corner
    for (x, y, c) in ((15, 0, 8), (0, 15, 8), (14, 0, 7), (0, 14, 7)):
        g[y][x] = c                                 # worn, rounded corners
    for cx in notches:
        # a bold wedge cut up into the lower face over cx..cx+1: black in the cut, its foot lit
        for y in range(9, 14):
            for x in range(max(1, cx - 3), min(14, cx + 5)):
                g[y][x] = 7                         # the face round a cut is smooth
        for y, half in ((10, 0), (11, 1), (12, 1)):
            for x in range(cx - half, cx + 2 + half):
                g[y][x] = 0
        for x in range(cx - 1, cx + 3):
            g[13][x] = 15
    return g


def dressed_block():
    """A plain dressed stone seen from above and in front: a light top face lit along its top and
    left edges, a bevelled arris, then a darker front face in fine granite grains over a black
    foot. Whole and uncut, it serves as a spent push block, a pedestal, a seat, a table, a crate,
    a grave or a standing stone, on grass or on a hall floor alike."""
    g = flat(8)
    for y in range(16):
        for x in range(16):
            if y <= 5:
                g[y][x] = 7                         # the top face
    r = Rng(20)
    for colour, count, top, rows in ((8, 6, 1, 4), (7, 9, 7, 7), (0, 4, 7, 7)):
        for _ in range(count):                     # fine granite specks
            x, y = 1 + r.below(13), top + r.below(rows)
            g[y][x] = colour
    for x in range(16):
        g[0][x] = 15                                # lit band along the top
        g[5][x] = 15                                # the bevel catches the light
        g[6][x] = 7                                 # and turns down to the front
        g[14][x] = 0
        g[15][x] = 0                                # the foot in shadow
    for y in range(16):
        g[y][0] = 15 if y <= 6 else 7               # lit band down the left
        if y > 0:
            g[y][15] = 0                            # the shaded right side
            g[y][14] = 8 if y <= 6 else 0
    for (x, y, c) in ((15, 0, 8), (0, 15, 8), (0, 14, 0), (14, 0, 7)):
        g[y][x] = c                                 # worn, rounded corners
    return g


TILES[20] = ("block that can no longer move", dressed_block())
TILES[21] = ("block with one push left", block([7]))
TILES[22] = ("block with two pushes left", block([3, 10]))
TILES[23] = ("cracked rock", art(GRASS, """
................
.....000000.....
...0077707700...
..077F70777780..
.07F7770777780..
.07777707777880.
0777770777778880
0777700077788880
0777077707888880
0770777770888880
.07077788088880.
.08888888808880.
..088888888080..
...0000000000...
................
................"""))
# A rock split into chunks but still standing in one heap: one more blow clears it.
TILES[24] = ("broken rock", art(GRASS, """
................
.....000.0000...
...007770F7700..
..07F77007777 0.
.07777080077780.
.077770.80778 0.
07777700088880..
0777700.0007780.
.0000..07770780.
.077700777780880
07F77807777808 0
0777880077888 80
.0788800888800 .
..00000.00000...
................
................""".replace(" ", "8")))
TILES[25] = ("water", water(0))
TILES[26] = ("water, second picture", water(1))
TILES[27] = ("message tile", art(GRASS, """
................
..000000000000..
.06EEEEEEEEEE60.
.0E6666666666E0.
.0E6000600066E0.
.0E6666666666E0.
.0E6006000606E0.
.0E6666666666E0.
.06EEEEEEEEEE60.
..000006600000..
.....06660......
.....06660......
.....06660......
....0066660.....
.....000000.....
................"""))

# Any villager: a light linen head-cloth with a brown hem over a little brown hair, a plain
# face and a long brown smock to the knees, so the one figure can be any man or woman of the land.
TILES[28] = ("person who talks", art(GRASS, """
................
.....000000.....
....07F77F70....
...07F7777770...
...0666666660...
..076E0EE0E670..
..077EEEEEE770..
..0770EEEE0770..
...0700EE0070...
..066666666660..
..060666666060..
..060666066060..
..0E06606660E0..
...0666606660...
.....0E00E0.....
.....00..00....."""))
# Hearts lie mostly in meadows, so the heart sits on grass.
TILES[29] = ("heart container", art(GRASS, """
................
................
...000....000...
..0CCC0..0CCC0..
.0CFFCC00CCCCC0.
.0CFCCCCCCCCCC0.
.0CCCCCCCCCCCC0.
.0CCCCCCCCCCC40.
..0CCCCCCCCC40..
...0CCCCCCC40...
....0CCCCC40....
.....0CCC40.....
......0C40......
.......00.......
................
................"""))
TILES[30] = ("the Sage", art(GRASS, """
.......00.......
......0990......
.....099990.....
....09999990....
...0999999990...
....0EEEEEE0.0..
....0E0EE0E00E0.
....0FEEEEF0.60.
....0FFFFFF0.60.
...0990FF0990600
..09999FF999960.
..09909999099600
..0990999909960.
..09999999999600
...0999999990.60
....00000000..0."""))
TILES[31] = ("locked door", art(flat(8), """
7777777777777777
7800000000000087
7806666666666087
7806666666666087
780666EEEE666087
78066EE00EE66087
78066E0000E66087
78066EE00EE66087
78066EE00EE66087
78066E0000E66087
7806E000000E6087
7806EEEEEEEE6087
7806666666666087
7806666666666087
7806666666666087
7800000000000087"""))
TILES[32] = ("gatekeeper", art(GRASS, """
....0000000..F..
...077777770.7..
...07F77777707..
...0777777770F..
...0000000000F..
...0E0EEEE0E07..
....0EEEEEE00F..
...0990000990F..
..09999999999E0.
..09F9999999907.
..0999FFFF99907.
..09999999999E0.
...099999999007.
...04440044400F.
...0880...0880..
...000.....000.."""))
# Mountains fill their whole cell with rock: the peak stands in dark scree that runs out to
# every edge, so a range joins up into one rock mass and a lone peak reads as a rock face on
# any ground, never as a tile laid on grey.
def scree():
    """Dark rubble: black rock set with dark grey stones, each lit at its top-left corner;
    the stones wrap round the cell's edges so runs of it join without a seam."""
    g = flat(0)
    for (x, y, w, h) in SCREE_STONES:
        for dy in range(h):
            for dx in range(w):
                g[(y + dy) % 16][(x + dx) % 16] = 8
        g[y % 16][x % 16] = 7
    return g


# (x, y, width, height) of each scree stone
SCREE_STONES = ((0, 0, 3, 2), (4, 1, 2, 2), (11, 0, 3, 2), (14, 3, 3, 2), (0, 3, 2, 3),
                (2, 7, 2, 2), (13, 7, 2, 3), (15, 11, 3, 2), (0, 10, 2, 2), (2, 12, 3, 2),
                (6, 14, 3, 2), (10, 13, 3, 2), (13, 14, 2, 2), (1, 15, 3, 1), (9, 3, 1, 1))
TILES[33] = ("mountain", art(scree(), """
.......00.......
......0FF0......
.....0FFF70.....
....0FF77780....
....0F7F87780...
...07F7787780...
...0777887780...
..077788877780..
..077788877780..
.0777788877780..
.07788888887780.
.0788888888880..
..0888888888880.
...000800080 0..
................
................""".replace("80 0", "8000")))
# Fence: a rustic wooden lattice of crossed brown laths; it joins into one fence across and down alike,
# so a run down a column does not read as a ladder.
def lattice():
    g = [row[:] for row in GRASS]
    for y in range(16):
        for x in range(16):
            a, b = (x + y) % 8, (x - y) % 8
            if a <= 1 or b <= 1:
                g[y][x] = 6  # weathered brown laths, two pixels wide
            elif (a == 2) != (b == 2):
                g[y][x] = 0  # the shadow beside each lath, open where two shadows cross
    return g


TILES[34] = ("fence", lattice())
TILES[35] = ("flowers", art(GRASS, """
................
..C.......E.....
.CEC.....EFE....
..C.......E.....
..A..........D..
..A.........DED.
.......F.....D..
......FEF....A..
.......F........
.......A.....C..
..E.........CEC.
.EFE.........C..
..E....D.....A..
..A...DED.......
.......D........
.......A........"""))
# A hooded figure in a magenta cloak, face in shadow, holding two playing cards before it:
# the wanderer of the portrait and the card dealers alike.
def card_holder():
    g = art(GRASS, """
......0000......
....00555500....
...0555555550...
..055500005550..
..0550888805D0..
..0550F8F80550..
..0550888805D0..
..05550880555D..
..05555005 550..
.050505555555 0.
0555050555D5550.
0555050555D5550.
.05055055555550.
..0.005555555 0.
...05555555550..
....000000000...""".replace(" ", "5"))
    # two cards held up, the second overlapping the first, each with a red pip
    for (x0, y0) in ((3, 9), (6, 10)):
        for y in range(y0, y0 + 5):
            for x in range(x0, x0 + 4):
                edge = y in (y0, y0 + 4) or x in (x0, x0 + 3)
                g[y][x] = 0 if edge else 15
        g[y0 + 2][x0 + 1] = 12
    return g


TILES[36] = ("game host, wanderer, gambler", card_holder())
# A tall stranger in a dark-grey hood, the face a shaded brown in the hood's shadow with two
# glinting eyes, over a red robe under a cloak edged in magenta: the traveller, the soldier, a
# frightened villager and Dharkan himself alike (his portrait wears that magenta). No horns, no
# demon, so it fits the friendly roles too.
TILES[37] = ("visitor who leaves; the final enemy", art(GRASS, """
......0000......
....00888800....
...0888778880...
...0880000880...
...0800000080...
...086F66F680...
...0866666680...
...0880666880...
..0DDDD00DDDD0..
..054488884450..
..054448844450..
..05444444C450..
..054444444450..
..05444444C450..
...0544444450...
....000000000..."""))
# Castle and hall floor: pale flat flagstones, lighter than every wall round them.
TILES[38] = ("castle floor", hall_floor())
TILES[39] = ("crystal", art(hall_floor(), """
.......00.......
......0FB0......
.....0FBB30.....
....0FBBBB30....
...0FBBBBB330...
...0BFBBBB330...
..0BBFBBBB3330..
..0BBBFBBB3330..
..0BBBBFBB3330..
...0BBBBB3330...
...0BBBBB3330...
....0BBBB330....
.....0BB330.....
....00000000....
...0888888880...
...0000000000..."""))
TILES[40] = ("meeting spot", art(GRASS, """
................
......0000......
..00.07FF70.00..
.07F0.0870.07F0.
.0870..00..0870.
..00........00..
00............00
7F0...0FF0...0F7
870...0880...087
00............00
..00........00..
.07F0..00..07F0.
.0870.07F0.0870.
..00..0870..00..
.......00.......
................"""))
TILES[41] = ("friend", art(GRASS, """
.....000000.....
....0CCCCCC0....
...0CCCCCCCC0...
...0CEEEEEEC0...
...0E0EEEE0E0...
....0EEEEEE0....
.....0E44E0.....
....00EEEE00....
...0A0AAAA0A0...
...0A0AAAA0A0...
...0E0AAAA0E0...
....00AAAA00....
....011111110...
....01110111....
....06600660....
.....00..00....."""))
# Lena: the villagers' off-white head-cloth with its brown hem, as in her portrait, over a
# blue dress of her own.
TILES[42] = ("person waiting for the friend", art(GRASS, """
.....000000.....
....0FFFFFF0....
...0FFF7FFFF0...
...0F666666F0...
...0FE0EE0EF0...
...07EEEEEE70...
....0FE66EF0....
....00EEEE00....
...09099990900..
...0909999090...
...0E099990E0...
....00999900....
....09999990....
....09999990....
....06600660....
.....00..00....."""))
TILES[43] = ("ice", ice())
# A closed wooden chest on the grass where most boxes stand.
TILES[44] = ("item box", art(GRASS, """
................
................
...0000000000...
..066666666660..
.06EEEEEEEEEE60.
.06666666666660.
.0E6666666666E0.
.0000000EE00000.
.0E6660EE0666E0.
.066666600666660
.0E6666666666E0.
.06666666666660.
.0E6666666666E0.
.00000000000000.
................
................"""))
# A ring of standing stones around a glowing swirl, set in the grass.
TILES[45] = ("warp", art(GRASS, """
.....007700.....
...00555555000..
..0755DDDD5570..
..055D5555D550..
.05D55DDDD55D50.
.75D5D5555D5D57.
.05D5DD55DD5D50.
.05D5D5FF5D5D50.
.05D5D5FF5D5D50.
.05D5DD55DD5D50.
.75D5D5555D5D57.
.05D55DDDD55D50.
..055D5555D550..
..0755DDDD5570..
...00555555000..
.....007700....."""))
# Zude, who guards an item: a black helm with a red crest, a scar across one cheek, dark steel
# shoulders over a red tunic and a spear, unlike the friendly gatekeeper in grey and blue.
TILES[46] = ("guard of an item", art(GRASS, """
......0CC0....0.
.....0C44C0..0F0
....00000000.0F0
...0880000000.6.
...0800000000.6.
...0000000000.6.
...0E0EEEE0E0.6.
...0EECEEEEE0.6.
....0EE00EE0..6.
...0880000880.6.
..084444444480E6
..08444444480.6.
..08000E00080.6.
...044404440..6.
...0880.0880..6.
...0000.0000..0."""))
# The wall a bomb breaks is the dark cave and castle stone itself, the same stones, split top
# to bottom by a black jagged crack with chipped pale edges and a little rubble at its foot, so
# it sits in the wall yet the player sees this part is weak.
def cracked_wall():
    g = dark_wall_stones()
    # (row, first x, width) of the crack; it gapes widest in the middle
    crack = ((0, 6, 2), (1, 6, 2), (2, 7, 2), (3, 7, 2), (4, 8, 2), (5, 7, 2), (6, 6, 2),
             (7, 6, 3), (8, 7, 2), (9, 8, 2), (10, 9, 2), (11, 8, 2), (12, 8, 1), (13, 7, 2))
    branch = ((9, 6), (10, 5), (10, 4), (11, 3), (4, 10), (4, 11), (3, 12))
    dark = {(x, y) for y, x0, w in crack for x in range(x0, x0 + w)} | set(branch)
    for x, y in dark:
        g[y][x] = 0
    # the broken stone along the split's left lip catches the light, chipped here and there
    for x, y in dark:
        if (x - 1, y) not in dark:
            g[y][x - 1] = 15 if (x + y) % 4 == 0 else 7
    # rubble fallen at the foot: three chips, lit on top over their own shadow
    for x0, y0 in ((3, 13), (9, 14), (12, 13)):
        for dx, dy, c in ((0, 0, 15), (1, 0, 7), (-1, 1, 7), (0, 1, 8), (1, 1, 8), (2, 1, 0),
                          (-1, 2, 0), (0, 2, 0), (1, 2, 0)):
            if 0 <= y0 + dy < 16:
                g[y0 + dy][x0 + dx] = c
    return g


TILES[47] = ("cracked wall", cracked_wall())
# The boss tile shows the beast that has no picture of its own: Pikarnage, a ball of ice all
# spikes, with angry red eyes and a mouth full of teeth, standing on the castle floor.
def ice_ball():
    g = hall_floor()
    c = 7.5
    spikes = {}
    for k in range(8):                         # spikes of ice, cyan at the root, white at the tip
        a = k * math.pi / 4 + math.pi / 8
        for t in (5.0, 5.8, 6.6, 7.4):
            x, y = int(round(c + t * math.cos(a))), int(round(c + t * math.sin(a)))
            if 0 <= x < 16 and 0 <= y < 16:
                spikes[(x, y)] = 15 if t > 6.2 else 11
    for (x, y) in spikes:                      # a dark edge on the lower right of each spike
        for (dx, dy) in ((1, 0), (0, 1)):
            if x + dx < 16 and y + dy < 16:
                g[y + dy][x + dx] = 0 if dx else 8
    for (x, y), col in spikes.items():
        g[y][x] = col
    for y in range(16):
        for x in range(16):
            d = math.hypot(x - c, y - c)
            if d < 4.7:
                g[y][x] = 3 if y >= 11 else 11     # shadowed underside
            elif d < 5.6:
                g[y][x] = 0
    face = [
        "................",
        "................",
        "................",
        "................",
        "..... F..F .....",
        ".....00..00.....",
        "......C0.C......",
        "................",
        ".....000000.....",
        ".....F0FF0F.....",
        ".....000000.....",
        "................",
    ]
    return over(g, face)


TILES[48] = ("boss", ice_ball())
TILES[49] = ("ocarina spot", art(GRASS, """
................
....00000000....
...0FFFFFFF70...
..0F77777777780.
..0F77777800780.
..0F77777808780.
..0F77777807780.
..0F77777807780.
..0F77700807780.
..0F77088007780.
..0F77088077780.
..0777700777780.
..0877777777780.
...088888888800.
....000000000...
................"""))
# The desert's roaming beast is a solid brown scorpion seen side-on: pincers forward, its tail
# raised and curled over its back to a dark sting, so it never reads as the red clawed boss.
TILES[50] = ("roaming monster", art(SAND, """
......00000.....
.....0666660....
....066000660...
...0880....060..
...0880....0660.
....00.....0660.
..........06E60.
.000.....06660..
06660...066E60..
0600....06660...
06660000666660..
.0066E66E66E660.
0666666666666660
0600.0.0.0.0.00.
06660.0.0.0.0...
.000............"""))


def legend_names():
    """The tile names of data/legend.txt, so both files name each tile alike."""
    import os
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "legend.txt")
    names = {}
    for line in open(path, encoding="utf-8"):
        if line.startswith(";") or not line.strip():
            continue
        parts = line.split(None, 2)
        names[int(parts[1])] = parts[2].strip()
    return names


def emit(out):
    names = legend_names()
    out.write("; The 51 tile pictures: 'tile N name', then 16 rows of 16 colour digits 0-F.\n")
    out.write("; Generated by tools/art/tiles.py; this file is what the build uses.\n")
    for n in range(51):
        g = TILES[n][1]
        name = names.get(n, TILES[n][0])
        assert len(g) == 16 and all(len(r) == 16 for r in g), n
        out.write("tile %d %s\n" % (n, name))
        for row in g:
            out.write("".join(HEX[c] for c in row) + "\n")


if __name__ == "__main__":
    emit(sys.stdout)
