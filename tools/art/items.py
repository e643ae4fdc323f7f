"""The items found in item boxes (32 x 32, shown above the box)."""
from draw import Layer, T


def key():
    f = Layer(32, 32)
    f.ring(9, 15, 6, 6, 14, 3)
    f.rect(13, 14, 29, 17, 14)
    f.rect(22, 18, 24, 22, 14)
    f.rect(27, 18, 29, 24, 14)
    f.rect(13, 17, 29, 17, 6)
    f.outline(0)
    f.plot(6, 11, 15)
    f.plot(7, 10, 15)
    f.rect(15, 14, 26, 14, 15)
    return f


def boot(f, dx, leather, cuff, sole):
    f.rect(dx + 1, 3, dx + 8, 22, leather)
    f.poly([(dx + 1, 16), (dx + 9, 16), (dx + 14, 19), (dx + 15, 22), (dx + 15, 25), (dx + 1, 25)], leather)
    f.rect(dx + 1, 3, dx + 8, 5, cuff)
    f.rect(dx + 1, 25, dx + 15, 27, sole)


def iron_boots():
    f = Layer(32, 32)
    for dx in (0, 15):
        boot(f, dx, 7, 8, 8)
    f.outline(0)
    for dx in (0, 15):
        f.rect(dx + 2, 6, dx + 2, 23, 15)
        for y in (9, 13, 17):
            f.plot(dx + 6, y, 8)
            f.plot(dx + 7, y, 15)
        f.plot(dx + 11, 20, 15)
        f.rect(dx + 1, 26, dx + 15, 26, 0)
    return f


def bomb_briefcase():
    f = Layer(32, 32)
    f.rect(11, 4, 20, 6, 8)
    f.rect(2, 8, 29, 28, 6)
    f.rect(2, 8, 29, 10, 14)
    f.outline(0)
    f.rect(13, 6, 18, 6, 0)
    f.rect(12, 5, 19, 5, 8)
    f.rect(3, 11, 28, 11, 0)
    f.rect(5, 9, 7, 11, 7)
    f.rect(24, 9, 26, 11, 7)
    # the bomb emblem on the lid
    f.ellipse(15.5, 20, 5, 5, 0)
    f.plot(13, 18, 8)
    f.plot(14, 17, 7)
    f.line(19, 15, 22, 12, 14)
    f.plot(23, 12, 12)
    f.plot(23, 11, 14)
    f.rect(3, 27, 28, 27, 8)
    return f


def heavy_axe():
    """A woodsman's felling axe: a broad bearded steel head on a stout two-pixel haft."""
    f = Layer(32, 32)
    f.line(4, 30, 19, 5, 6, 2)
    # the steel head: a wide blade flaring from the socket to a long curved edge, a square poll
    f.poly([(13, 6), (19, 2), (27, 0), (31, 4), (31, 17), (28, 23), (23, 21), (18, 14), (13, 12)], 7)
    # the dark cheek round the eye, its poll squared off behind: one piece with the blade
    f.poly([(10, 7), (17, 3), (20, 13), (17, 15), (10, 11)], 8)
    f.outline(0)
    # the haft's end shows in the eye it passes through
    f.line(15, 11, 17, 8, 6, 2)
    f.plot(16, 8, 14)
    # the honed edge catches the light
    f.line(30, 4, 30, 16, 15)
    f.line(29, 17, 27, 21, 15)
    f.line(20, 3, 26, 1, 15)
    f.line(5, 29, 16, 11, 14)
    f.rect(3, 29, 5, 31, 8)
    return f


def dragon_ring():
    f = Layer(32, 32)
    f.ring(16, 19, 10, 9, 14, 4)
    # a dragon's head in profile on the band, its jaws closed round a red stone
    f.ellipse(9, 7, 4.5, 3.5, 2)
    f.poly([(6, 5), (1, 0), (9, 4)], 2)  # horn swept back
    f.poly([(8, 4), (18, 5), (21, 7), (20, 8), (9, 9)], 2)  # upper jaw and snout
    f.poly([(8, 10), (12, 11), (19, 14), (17, 15), (9, 13)], 2)  # lower jaw on the band
    f.outline(0)
    f.ellipse(16, 11, 2.5, 2.5, 12)
    f.plot(15, 10, 15)
    f.plot(9, 6, 14)  # eye
    f.plot(10, 6, 0)
    f.plot(19, 6, 0)  # nostril
    f.plot(18, 8, 15)  # fangs over and under the stone
    f.plot(18, 13, 15)
    f.rect(6, 8, 8, 8, 10)  # scales catching the light
    f.ring(16, 19, 8, 7, 6, 1)
    f.plot(8, 17, 15)
    f.plot(9, 15, 15)
    return f


def diving_suit():
    """A brass diving helmet: a dome with a round glass front port and two small side
    ports, bolted down onto a sloping shoulder collar."""
    f = Layer(32, 32)
    # the shoulder collar first, the dome sits on it
    f.poly([(2, 31), (7, 23), (25, 23), (30, 31)], 6)
    f.ellipse(16, 13, 12, 11.5, 6)
    f.outline(0)
    f.ellipse(16, 13, 12, 11.5, 14, clip=lambda x, y: (x - 11) ** 2 + (y - 6) ** 2 < 30)
    # the front port: dark rim, blue glass catching the light at its top left
    f.ellipse(16, 14, 7.5, 7, 0)
    f.ellipse(16, 14, 6.5, 6, 1)
    f.ellipse(16, 14, 6.5, 6, 9, clip=lambda x, y: x + y < 28)
    f.plot(13, 11, 15)
    f.plot(14, 10, 15)
    f.plot(12, 12, 11)
    # small side ports, low on the dome
    for cx in (5, 27):
        f.ellipse(cx, 15, 2.5, 2.5, 0)
        f.rect(cx - 1, 14, cx, 15, 9)
        f.plot(cx - 1, 14, 11)
    # the collar's rim and the bolts that hold the dome to it
    f.line(7, 23, 25, 23, 0)
    f.line(4, 29, 28, 29, 14)
    for x in (6, 11, 16, 21, 26):
        f.rect(x, 26, x + 1, 27, 7)
    f.rect(16, 2, 17, 3, 7)
    return f


def lawnmower():
    """A push mower from the side: a domed red deck on two big wheels, the motor on top, a
    grass bag hung at the back against the deck, and one handle rising from the deck's rear
    past the bag to a crossbar grip."""
    f = Layer(32, 32)
    # the grass bag first, so the handle runs in front of it; it hangs down onto the deck
    f.poly([(20, 15), (25, 12), (29, 16), (29, 22), (20, 22)], 2)
    # the domed deck and the motor on it
    f.ellipse(13, 23, 11, 5, 4, clip=lambda x, y: y <= 23)
    f.rect(11, 14, 15, 18, 8)
    f.rect(12, 12, 13, 13, 0)
    # two big wheels with grey hubs
    for cx in (6, 20):
        f.ellipse(cx, 25, 4, 4, 0)
    f.outline(0)
    f.ellipse(13, 23, 11, 5, 12, clip=lambda x, y: y < 22 and (x - 13) ** 2 / 121 + (y - 23) ** 2 / 25 > 0.75)
    f.rect(12, 15, 14, 15, 7)
    f.line(21, 15, 25, 13, 10)
    for cx in (6, 20):
        f.ellipse(cx, 25, 2, 2, 8)
        f.plot(cx, 25, 7)
    # the handle: one black-edged grey bar from the back of the deck up to a crossbar grip
    f.line(21, 20, 28, 3, 0, 3)
    f.line(21, 20, 28, 3, 8, 2)
    f.line(21, 20, 28, 3, 7)
    f.rect(24, 1, 31, 4, 0)
    f.rect(25, 2, 30, 3, 8)
    f.rect(25, 2, 30, 2, 7)
    # a strip of mown lawn under it
    for x in range(0, 32, 2):
        f.plot(x, 30, 2)
        f.plot(x + 1, 31, 10)
    return f


def used_ocarina():
    """A clay ocarina: a round glazed body with its mouthpiece up to the left, finger holes
    along a curve, and a chip knocked out of the rim by an earlier owner."""
    f = Layer(32, 32)
    f.ellipse(18, 20, 11, 8.5, 3)
    f.poly([(9, 18), (14, 13), (9, 8), (4, 13)], 3)
    # the chip: a bite out of the lower right rim, the bare clay showing at its edge
    f.poly([(24, 30), (27, 24), (31, 27)], T)
    bite = [(x, y) for y in range(20, 30) for x in range(22, 31)
            if f.get(x, y) == 3 and any(f.get(x + a, y + b) == T for a, b in ((1, 0), (0, 1), (1, 1)))]
    for x, y in bite:
        f.plot(x, y, 6)
    f.outline(0)
    # shadow under the belly, light glaze along the top
    f.ellipse(18, 20, 11, 8.5, 1, clip=lambda x, y: y > 25 and f.get(x, y) == 3)
    f.ellipse(18, 20, 11, 8.5, 11, clip=lambda x, y: y < 14 and 14 < x < 24 and f.get(x, y) == 3)
    f.rect(17, 13, 20, 13, 15)
    f.plot(16, 14, 15)
    # the windway across the tip of the mouthpiece
    f.line(5, 12, 8, 9, 0)
    f.line(7, 13, 10, 10, 11)
    # finger holes along the curve of the body
    for (x, y) in ((11, 20), (14, 17), (18, 16), (22, 16), (25, 18)):
        f.rect(x, y, x + 1, y + 1, 0)
        f.plot(x + 1, y + 2, 11)
    # a note rising out of it
    f.rect(26, 1, 27, 7, 14)
    f.rect(24, 6, 26, 8, 14)
    f.rect(27, 1, 30, 2, 14)
    return f


def spiked_boots():
    teeth = [dx + x for dx in (0, 15) for x in (2, 6, 10, 14)]   # under both soles
    f = Layer(32, 32)
    for dx in (0, 15):
        boot(f, dx, 6, 14, 8)
    # steel teeth under each sole, pointing down
    for x in teeth:
        f.rect(x - 1, 28, x + 1, 29, 7)
        f.rect(x, 30, x, 30, 7)
    f.outline(0)
    for dx in (0, 15):
        f.rect(dx + 2, 6, dx + 2, 23, 14)
        f.line(dx + 4, 8, dx + 7, 10, 0)
        f.line(dx + 4, 12, dx + 7, 14, 0)
    for x in teeth:
        f.rect(x - 1, 28, x - 1, 29, 15)
        f.plot(x, 30, 15)
    return f


ITEMS = {
    10: (key, "key"), 11: (iron_boots, "Iron Boots"), 12: (bomb_briefcase, "Bomb Briefcase"),
    13: (heavy_axe, "Heavy Axe"), 14: (dragon_ring, "Dragon Ring"), 15: (diving_suit, "Diving Suit"),
    16: (lawnmower, "Lawnmower"), 17: (used_ocarina, "Used Ocarina"), 24: (spiked_boots, "Spiked Boots"),
}
