"""The ten faces shown in text boxes (32 x 32, top-left corner of the screen)."""
from draw import Layer, T

SKIN, SKIN_SHADE = 14, 6


def panel(bg=1, rim=9):
    p = Layer(32, 32, bg)
    p.frame(0, 0, 31, 31, 0)
    p.frame(1, 1, 30, 30, rim)
    p.rim = rim
    return p


def finish(p, figure):
    figure.outline(0)
    # keep the frame visible over the figure's bottom edge
    for x in range(32):
        figure.px[31][x] = T
        figure.px[30][x] = T
    p.paste(figure, 0, 0)
    p.frame(0, 0, 31, 31, 0)
    p.frame(1, 1, 30, 30, p.rim)
    return p



def bust(f, clothes, clothes_hi=None, skin=None, shade=None, head_rx=7.5, head_ry=8.5, cy=16):
    skin = SKIN if skin is None else skin
    shade = SKIN_SHADE if shade is None else shade
    f.ellipse(16, 35, 14, 9, clothes)
    if clothes_hi is not None:
        f.ellipse(16, 35, 14, 9, clothes_hi, clip=lambda x, y: y == 27 and 8 < x < 24)
    f.rect(13, cy + 6, 18, 27, shade)
    f.ellipse(16, cy, head_rx, head_ry, skin)
    # cheek shade on the right side
    f.ellipse(16, cy, head_rx, head_ry, shade,
              clip=lambda x, y: (x - 16) ** 2 / head_rx ** 2 + (y - cy) ** 2 / head_ry ** 2 > 0.62 and x > 19 and y > cy)


def eyes(f, y=16, colour=0, white=15, lx=12, rx=19, closed=False):
    for x in (lx, rx):
        if closed:
            f.rect(x - 1, y, x + 1, y, colour)
        else:
            f.plot(x - 1, y, white)
            f.plot(x, y, colour)
            f.plot(x - 1, y - 1, white)
            f.plot(x, y - 1, colour)


def mouth(f, y=22, w=2, colour=4):
    f.rect(16 - w, y, 15 + w, y, colour)


def sign():
    p = panel(2, 10)
    f = Layer(32, 32)
    f.rect(14, 20, 17, 31, 6)
    f.rect(4, 6, 27, 20, 6)
    f.rect(5, 7, 26, 19, 14)
    f.outline(0)
    for y, (a, b) in zip((10, 13, 16), ((7, 23), (7, 20), (7, 24))):
        f.rect(a, y, b, y, 8)
    f.plot(6, 8, 15)
    f.plot(25, 8, 6)
    return finish(p, f)


def elder():
    # a warm brown panel, so he is not taken for the Sage, also white-bearded, on blue
    p = panel(6, 14)
    f = Layer(32, 32)
    bust(f, 4, 12)
    # a receding crown: thin white locks from the temples down into a long beard
    f.poly([(8, 14), (10, 12), (10, 20), (8, 19)], 15)
    f.poly([(24, 14), (22, 12), (22, 20), (24, 19)], 15)
    f.poly([(9, 19), (23, 19), (21, 27), (16, 31), (11, 27)], 15)
    f.ellipse(16, 24, 6, 5, 7, clip=lambda x, y: y > 26)
    f.outline(0)
    # one age line across the brow
    f.rect(14, 10, 17, 10, SKIN_SHADE)
    f.plot(13, 7, 15)  # shine on the bald head
    f.plot(14, 7, 15)
    f.rect(10, 13, 13, 13, 15)  # bushy brows
    f.rect(18, 13, 21, 13, 15)
    eyes(f, 15, closed=False)
    f.rect(12, 20, 19, 20, 7)  # moustache
    f.plot(16, 22, 4)
    f.plot(15, 22, 4)
    f.plot(16, 17, SKIN_SHADE)
    return finish(p, f)


def hero():
    p = panel(1, 11)
    f = Layer(32, 32)
    bust(f, 3, 11)
    # spiky black hair with a brown band like on his map figure
    f.poly([(7, 15), (8, 7), (11, 4), (9, 2), (14, 4), (16, 1), (18, 4), (23, 2), (21, 5), (25, 8), (26, 15),
            (23, 11), (9, 11)], 0)
    f.rect(8, 11, 24, 12, 6)
    f.outline(0)
    f.plot(10, 6, 8)
    f.plot(17, 5, 8)
    f.plot(22, 7, 8)
    # a few grey strands running down to the band, so the hair reads as hair and not a helmet
    for (x0, y0, x1, y1) in ((11, 10, 13, 6), (15, 10, 16, 5), (19, 10, 20, 6), (23, 10, 24, 9)):
        f.line(x0, y0, x1, y1, 8)
    eyes(f, 16)
    f.plot(11, 14, 0)
    f.rect(11, 14, 13, 14, 0)
    f.rect(18, 14, 20, 14, 0)
    f.plot(16, 19, SKIN_SHADE)
    f.rect(14, 22, 17, 22, SKIN_SHADE)
    # collar
    f.rect(12, 27, 19, 27, 11)
    f.plot(16, 28, 0)
    return finish(p, f)


def villager_woman():
    # any villager: a linen head-cloth over the hair and a brown smock, as on the map's
    # villager figure, so it fits young and old, men and women
    p = panel(5, 13)
    f = Layer(32, 32)
    bust(f, 6, 14)
    f.poly([(7, 20), (7, 10), (11, 5), (21, 5), (25, 10), (25, 20), (22, 13), (16, 11), (10, 13)], 15)
    f.outline(0)
    # soft folds of the linen, no shine, so it reads as cloth and not as a helmet
    f.line(12, 6, 10, 9, 7)
    f.line(17, 6, 17, 9, 7)
    f.line(21, 6, 23, 9, 7)
    f.line(8, 13, 8, 19, 7)
    f.line(24, 13, 24, 19, 7)
    f.rect(9, 10, 23, 10, 6)  # the band that ties the cloth
    f.plot(8, 11, 6)
    f.plot(24, 11, 6)
    # brown hair showing at the temples under the band: a cloth on a young head
    f.rect(10, 11, 12, 11, 6)
    f.rect(20, 11, 22, 11, 6)
    f.plot(10, 12, 6)
    f.plot(22, 12, 6)
    eyes(f, 16)
    f.plot(10, 15, 0)
    f.plot(21, 15, 0)
    f.plot(16, 19, SKIN_SHADE)
    mouth(f, 22, 1, 4)
    f.rect(13, 27, 18, 27, 15)
    return finish(p, f)


def sage():
    p = panel(1, 14)
    f = Layer(32, 32)
    bust(f, 9, 1)
    f.poly([(9, 19), (23, 19), (20, 29), (16, 31), (12, 29)], 7)
    f.ellipse(16, 24, 5, 4, 15, clip=lambda x, y: y < 26)
    # tall pointed hat, its brim a little wider than his brow
    f.poly([(9, 10), (23, 10), (20, 6), (15, 1), (17, -1), (12, 4)], 1)
    f.rect(8, 10, 24, 11, 9)
    f.outline(0)
    f.plot(14, 4, 14)
    f.plot(18, 7, 14)
    f.plot(12, 8, 15)
    f.rect(10, 13, 13, 13, 15)
    f.rect(18, 13, 21, 13, 15)
    eyes(f, 15)
    f.rect(12, 20, 19, 20, 15)
    f.rect(14, 22, 17, 22, 8)   # the mouth, parting the beard under the moustache
    f.plot(16, 17, SKIN_SHADE)
    f.plot(16, 18, SKIN_SHADE)
    return finish(p, f)


def wanderer():
    p = panel(0, 5)
    f = Layer(32, 32)
    f.ellipse(16, 35, 14, 9, 5)
    f.ellipse(16, 16, 10, 12, 5)
    f.poly([(6, 22), (26, 22), (28, 31), (4, 31)], 5)
    f.ellipse(16, 18, 6.5, 7.5, 8)
    f.outline(0)
    f.ellipse(16, 18, 6.5, 7.5, 0, clip=lambda x, y: y < 15)
    f.line(9, 9, 13, 5, 13)
    f.line(7, 20, 8, 13, 13)
    eyes(f, 17, colour=15, white=11)
    f.rect(14, 23, 17, 23, 0)
    f.rect(13, 27, 19, 27, 13)
    return finish(p, f)


def guard():
    p = panel(8, 7)
    f = Layer(32, 32)
    bust(f, 4, 12)
    f.ellipse(16, 35, 14, 9, 7, clip=lambda x, y: y < 29)  # shoulder plates
    f.ellipse(16, 35, 14, 9, 4, clip=lambda x, y: 10 < x < 22)
    # helmet with a crest and a nose guard
    f.ellipse(16, 12, 9, 7, 7, clip=lambda x, y: y < 15)
    f.rect(7, 13, 25, 14, 8)
    f.rect(15, 13, 16, 19, 7)
    f.rect(15, 1, 16, 5, 12)
    f.outline(0)
    f.plot(11, 8, 15)
    f.plot(12, 7, 15)
    f.plot(13, 7, 15)
    eyes(f, 17, lx=12, rx=20)
    f.rect(13, 22, 18, 22, 0)
    f.rect(10, 29, 21, 29, 14)
    return finish(p, f)


def zude_face():
    # Dharkan's captain: the guard's build, but a black helm with a red crest and cheek
    # guards, a thin scar down the left cheek, and a tunic in his master's red and purple
    p = panel(4, 12)
    f = Layer(32, 32)
    bust(f, 5, 13)
    f.ellipse(16, 35, 14, 9, 8, clip=lambda x, y: y < 29)  # black shoulder plates
    f.ellipse(16, 35, 14, 9, 4, clip=lambda x, y: 10 < x < 22)
    f.ellipse(16, 12, 9, 7, 0, clip=lambda x, y: y < 15)
    f.rect(7, 13, 25, 14, 0)
    f.rect(7, 15, 9, 18, 0)  # short cheek guards, the jaw showing below them
    f.rect(23, 15, 25, 18, 0)
    f.rect(14, 0, 17, 6, 12)  # crest
    f.outline(0)
    f.line(9, 9, 13, 6, 8)  # the black steel catches a little light
    f.plot(11, 8, 7)
    # a grey steel rim straight across the brow, and a short nose guard below it
    f.rect(7, 14, 25, 14, 7)
    f.rect(8, 13, 24, 13, 8)
    f.rect(15, 15, 16, 17, 7)
    eyes(f, 18, lx=12, rx=20)
    # heavy brows slanting down to the nose guard: he glowers
    f.line(10, 15, 13, 16, 0)
    f.line(22, 15, 19, 16, 0)
    # an old thin scar down the left cheek, under the eye
    f.line(11, 19, 13, 22, 4)
    # a sneer: the mouth pulled up at one corner, a tooth showing
    f.line(13, 23, 17, 23, 0)
    f.line(17, 23, 19, 21, 0)
    f.plot(17, 22, 15)
    f.rect(10, 29, 21, 29, 12)
    return finish(p, f)


def gambler():
    p = panel(2, 12)
    f = Layer(32, 32)
    # the magenta coat of his cloak on the map, so the player knows him when he speaks
    bust(f, 5, 13)
    # high coat collars either side of the neck
    f.poly([(3, 31), (7, 24), (12, 23), (13, 31)], 5)
    f.poly([(28, 31), (24, 24), (19, 23), (18, 31)], 5)
    f.line(12, 24, 13, 30, 13)
    f.line(19, 24, 18, 30, 13)
    f.rect(13, 25, 18, 27, 15)  # shirt front
    # top hat with a magenta band to match the coat
    f.rect(10, 0, 22, 9, 0)
    f.rect(10, 7, 22, 8, 13)
    f.rect(6, 10, 26, 11, 0)
    f.outline(0)
    # the silk's sheen on the crown and the brim's lit edge
    f.plot(12, 2, 8)
    f.plot(12, 3, 8)
    f.line(7, 10, 25, 10, 8)
    eyes(f, 16)
    # a dark-rimmed monocle on its thin chain
    f.ring(20, 16, 2.5, 2.5, 0)
    f.plot(19, 15, 15)
    f.line(22, 18, 23, 23, 7)
    # a waxed moustache under the nose, its tips curled out, clear of the mouth below
    f.plot(16, 18, SKIN_SHADE)
    f.rect(13, 19, 18, 19, 6)
    f.rect(12, 20, 14, 20, 6)
    f.rect(17, 20, 19, 20, 6)
    f.plot(11, 19, 6)
    f.plot(20, 19, 6)
    f.plot(10, 18, 0)
    f.plot(21, 18, 0)
    f.rect(14, 22, 17, 22, 4)
    # bow tie
    f.poly([(12, 26), (16, 28), (12, 30)], 12)
    f.poly([(20, 26), (16, 28), (20, 30)], 12)
    f.plot(16, 28, 4)
    return finish(p, f)


def friend():
    p = panel(1, 10)
    f = Layer(32, 32)
    bust(f, 10, 2)
    f.poly([(8, 15), (8, 8), (12, 4), (20, 4), (24, 8), (24, 15), (21, 10), (16, 12), (11, 10)], 12)
    f.rect(7, 6, 25, 8, 4)  # cap
    f.rect(20, 8, 28, 9, 4)
    f.outline(0)
    f.plot(12, 5, 12)
    eyes(f, 16)
    for x, y in ((11, 19), (13, 19), (19, 19), (21, 19)):
        f.plot(x, y, 12)  # freckles
    f.plot(16, 19, SKIN_SHADE)
    f.rect(13, 22, 18, 22, 0)
    f.plot(13, 21, 0)
    f.plot(18, 21, 0)
    f.rect(14, 23, 17, 23, 12)
    return finish(p, f)


def dharkan():
    p = panel(0, 4)
    f = Layer(32, 32)
    f.ellipse(16, 36, 16, 10, 4)  # deep red cloak, as his figure wears on the dais
    f.poly([(2, 31), (8, 24), (24, 24), (30, 31)], 0)  # black robe under it
    # a sorcerer's high red collar standing up behind the jaw, lined in magenta
    for side in (1, -1):
        def m(x):
            return x if side == 1 else 32 - x
        f.poly([(m(2), 31), (m(3), 16), (m(9), 21), (m(12), 31)], 4)
        f.poly([(m(4), 30), (m(4.5), 19), (m(8.5), 22.5), (m(10.5), 30)], 5)
        f.line(m(3), 16, m(9), 21, 0)
        f.line(m(12), 31, m(9), 21, 0)
    # a dark-grey hood round the face, under the helm
    f.ellipse(16, 18, 10, 9, 8)
    f.ellipse(16, 16, 8, 9, 7)
    # horned helmet
    f.ellipse(16, 12, 9.5, 7, 8, clip=lambda x, y: y < 14)
    f.poly([(7, 11), (3, 3), (2, 8), (5, 13)], 15)
    f.poly([(25, 11), (29, 3), (30, 8), (27, 13)], 15)
    f.rect(6, 13, 26, 14, 8)
    f.poly([(8, 14), (11, 23), (8, 20)], 8)
    f.poly([(24, 14), (21, 23), (24, 20)], 8)
    f.outline(0)
    f.plot(12, 8, 7)
    f.plot(13, 7, 7)
    # the helm's brim casts a black shadow over the eyes; his gaunt cheekbones catch the light below it
    f.rect(9, 15, 23, 16, 0)
    f.rect(10, 18, 13, 18, 15)
    f.rect(19, 18, 22, 18, 15)
    f.rect(15, 17, 16, 20, 15)
    # glowing eyes in the helmet's shadow: a hot core in a red rim
    f.rect(10, 16, 13, 16, 4)
    f.rect(19, 16, 22, 16, 4)
    f.rect(11, 16, 12, 16, 12)
    f.rect(20, 16, 21, 16, 12)
    f.plot(11, 16, 14)
    f.plot(21, 16, 14)
    # a dark mouth with two white fangs
    f.rect(13, 22, 18, 23, 0)
    f.plot(14, 23, 15)
    f.plot(17, 23, 15)
    # the glowing amulet at his throat: a magenta stone in a gold setting, lit from within
    f.art((".EEEE.", "EDDDDE", "EDFDDE", "EDDDDE", ".EEEE."), 13, 24)
    for x, y in ((12, 25), (19, 25), (12, 28), (19, 28)):
        f.plot(x, y, 13)     # its glow on the robe
    return finish(p, f)


FACES = [
    (sign, "wooden sign"), (elder, "the elder"), (hero, "the hero"), (villager_woman, "villager woman"),
    (sage, "the Sage"), (wanderer, "hooded wanderer"), (guard, "guard"), (gambler, "gambler with hat"),
    (friend, "the hero's friend"), (dharkan, "Dharkan"),
]
