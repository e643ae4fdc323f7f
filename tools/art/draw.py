"""Drawing primitives for the portrait generator: a layer of attributes
where -1 is transparent, shapes, automatic outlines and hex-art output."""
import math

HEX = "0123456789ABCDEF"
T = -1


class Layer:
    def __init__(self, w, h, fill=T):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def plot(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return T

    def rect(self, x0, y0, x1, y1, c):
        for y in range(int(y0), int(y1) + 1):
            for x in range(int(x0), int(x1) + 1):
                self.plot(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.plot(x, y0, c)
            self.plot(x, y1, c)
        for y in range(y0, y1 + 1):
            self.plot(x0, y, c)
            self.plot(x1, y, c)

    def ellipse(self, cx, cy, rx, ry, c, clip=None):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx = (x + 0.5 - cx) / rx if rx else 0
                dy = (y + 0.5 - cy) / ry if ry else 0
                if dx * dx + dy * dy <= 1.0 and (clip is None or clip(x, y)):
                    self.plot(x, y, c)

    def ring(self, cx, cy, rx, ry, c, width=1.0):
        for y in range(int(cy - ry) - 2, int(cy + ry) + 3):
            for x in range(int(cx - rx) - 2, int(cx + rx) + 3):
                dx = (x + 0.5 - cx)
                dy = (y + 0.5 - cy)
                d = math.hypot(dx / rx, dy / ry)
                if abs(d - 1.0) * min(rx, ry) <= width / 2:
                    self.plot(x, y, c)

    def poly(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            n = len(pts)
            for i in range(n):
                x1, y1 = pts[i]
                x2, y2 = pts[(i + 1) % n]
                if (y1 <= yc < y2) or (y2 <= yc < y1):
                    xs.append(x1 + (yc - y1) * (x2 - x1) / (y2 - y1))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                    self.plot(x, y, c)

    def line(self, x1, y1, x2, y2, c, width=1):
        x1, y1, x2, y2 = int(round(x1)), int(round(y1)), int(round(x2)), int(round(y2))
        dx, dy = abs(x2 - x1), -abs(y2 - y1)
        sx = 1 if x1 < x2 else -1
        sy = 1 if y1 < y2 else -1
        err = dx + dy
        while True:
            if width == 1:
                self.plot(x1, y1, c)
            else:
                self.rect(x1 - width // 2, y1 - width // 2, x1 + (width - 1) // 2, y1 + (width - 1) // 2, c)
            if x1 == x2 and y1 == y2:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x1 += sx
            if e2 <= dx:
                err += dx
                y1 += sy

    def art(self, rows, x0, y0):
        for r, row in enumerate(rows):
            for k, ch in enumerate(row):
                if ch in HEX:
                    self.plot(x0 + k, y0 + r, HEX.index(ch))

    def outline(self, c=0, diagonal=False):
        """Every transparent pixel touching an opaque one becomes c."""
        add = []
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] != T:
                    continue
                nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
                if diagonal:
                    nb += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
                if any(self.get(x + a, y + b) not in (T, c) for a, b in nb):
                    add.append((x, y))
        for x, y in add:
            self.px[y][x] = c

    def paste(self, other, x0, y0):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c != T:
                    self.plot(x0 + x, y0 + y, c)

    def replace(self, a, b):
        for row in self.px:
            for i, c in enumerate(row):
                if c == a:
                    row[i] = b

    def flipped(self):
        out = Layer(self.w, self.h)
        for y in range(self.h):
            out.px[y] = self.px[y][::-1]
        return out

    def rows(self, trim=True):
        out = []
        for row in self.px:
            s = "".join("X" if c == T else HEX[c] for c in row)
            if trim:
                s = s.rstrip("X")
            out.append(s)
        return out


def dither(x, y, level):
    """Ordered 4x4 dither: True when the pixel takes the second colour (level 0..16)."""
    m = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    return m[y % 4][x % 4] < level
