"""Shared helpers for the art scripts: the 16-colour palette, PNG output,
the data-file readers and the hero's outline figures for previews."""
import struct
import zlib

from draw import HEX, Layer

PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]


class Canvas(Layer):
    """A picture of attributes 0..15 (background colour fill); negative colours draw nothing."""

    def __init__(self, w, h, fill=0):
        super().__init__(w, h, fill)

    def plot(self, x, y, c):
        if c >= 0:
            super().plot(x, y, c)

    fill_rect = Layer.rect
    # Draws hex-art rows; X (or anything not a hex digit) is transparent.
    blit = Layer.art

    def save_png(self, path, scale=1):
        raw = bytearray()
        for y in range(self.h):
            line = bytearray([0])
            for x in range(self.w):
                line += bytes(PALETTE[self.px[y][x]]) * scale
            for _ in range(scale):
                raw += line
        w, h = self.w * scale, self.h * scale

        def chunk(kind, data):
            out = struct.pack(">I", len(data)) + kind + data
            return out + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def read_tiles(path):
    """Returns {number: (name, 16 rows of hex text)} from tiles.txt."""
    tiles, cur = {}, None
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith(";") or not line.strip():
            continue
        if line.startswith("tile "):
            parts = line.split(None, 2)
            cur = int(parts[1])
            tiles[cur] = (parts[2] if len(parts) > 2 else "", [])
        else:
            tiles[cur][1].append(line.strip())
    return tiles


def read_portraits(path):
    """Returns {number: (X, Y, name, rows)} from portraits.txt."""
    pics, cur = {}, None
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith(";"):
            continue
        if line.startswith("portrait "):
            parts = line.split(None, 4)
            cur = int(parts[1])
            pics[cur] = (int(parts[2]), int(parts[3]), parts[4] if len(parts) > 4 else "", [])
        elif cur is not None:
            pics[cur][3].append(line)
    for n, (x, y, name, rows) in pics.items():
        while rows and rows[-1] == "":
            rows.pop()
    return pics


def draw_portrait(canvas, pic):
    """Places a portrait the way the game does: first pixel at (X - 1, Y - 2)."""
    x, y, _, rows = pic
    canvas.blit(rows, x - 1, y - 2)


# The hero's outline figures (drawing-macro strings), for checking tiles under him.
SPRITES = {
    1: [((10, 11), "C3LC11LLELULHLGRGC14REC3FLC0FLC14L3C0UUEERRC6UC14UHLDRDLC0L"),
        (None, "U4EER5FEFEDL9GR10GL9RFRRGD3LER4LGLDRDRUFDUURUREUHLULC14LLGDC6RC14URC0RC14GR3DLGL"),
        ((5, 12), "C0LLDFDR8HL6R5EHDC3LC11L5C3RC11ERC3RR")],
    2: [((7, 5), "C14D3LHURHUC6RC14DC0EU4LD3LU3GD3HUDDLDDRC14URC0D3HFRFFUHURGGHHGGDGRC14RRC0RC3ULC11LURUFFDRUF"),
        ((8, 5), "C14D3REULEUC6LC14DC0HU4RD3RU3FD3EUDDRDDLC14ULC0D3EGLGGUEULFFEEFFDFLC14LLC0LC3URC11RULUGGDLUG"),
        ((0, 12), "C0RC14R3C0RC3RRC0RRC3RRC0RC14R3C0GLLDFL4ERL7FRL4EHLR3C3RC11RRC3R4LC11L")],
    3: [((5, 11), "C3RC11RRHRURERFLFC14LHC3GRC0GRC14R3C0UUHHLLC6UC14UERDLDRC0R"),
        (None, "U4HHL5GHGHDR9FL10FR9LGLLFD3RHL4RFRDLDLUGDUULULHUERURC14RRFDC6LC14ULC0LC14FL3DRFR"),
        ((10, 12), "C0RRDGDL8ER6L5HEDC3RC11R5C3LC11HLC3LL")],
    4: [((3, 11), "C0EC3DR7C3UFC0RC14RHC11LELULDGDL5UR5UL6ULDLFLDC14LLC0EUEEHUFC14UHC0RUUED6FU8RD8RU8RD8RU8RD8EU6FDDRDDHC14DDC0FFDF"),
        ((4, 12), "C0LC14L3C0FRRDGR4HLR7LGR4HURRELC14L3C0DC3HL5GRC11R5")],
}


def run_macro(canvas, s, pen):
    """A small drawing-macro interpreter (U D L R E F G H M B C)."""
    i, blank = 0, False
    s = s.upper().replace(" ", "")
    dirs = {"U": (0, -1), "D": (0, 1), "L": (-1, 0), "R": (1, 0),
            "E": (1, -1), "F": (1, 1), "G": (-1, 1), "H": (-1, -1)}

    def num():
        nonlocal i
        j = i
        while i < len(s) and s[i].isdigit():
            i += 1
        return int(s[j:i]) if i > j else 1

    while i < len(s):
        ch = s[i]
        i += 1
        if ch == "B":
            blank = True
            continue
        if ch == "C":
            pen["c"] = num()
            continue
        if ch == "M":
            x = num()
            i += 1  # comma
            y = num()
            tx, ty = x, y
        else:
            dx, dy = dirs[ch]
            n = num()
            tx, ty = pen["x"] + dx * n, pen["y"] + dy * n
        if not blank:
            canvas.line(pen["x"], pen["y"], tx, ty, pen["c"])
        pen["x"], pen["y"] = tx, ty
        blank = False


def draw_hero(canvas, k, x, y, wading=False):
    pen = {"x": 0, "y": 0, "c": 15}
    parts = SPRITES[k]
    for idx, (start, body) in enumerate(parts):
        is_lower = idx == len(parts) - 1
        if is_lower and wading:
            continue
        if start is not None:
            run_macro(canvas, "BM%d,%d" % (x + start[0], y + start[1]) + body, pen)
        else:
            run_macro(canvas, body, pen)
    if wading:
        run_macro(canvas, "BM%d,%dC11R13" % (x + 1, y + 12), pen)
