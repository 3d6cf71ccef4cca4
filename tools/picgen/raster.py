"""A tiny anti-aliased rasteriser and BMP writer (standard library only).

Shapes are filled span by span: every pixel row is cut into SUB sub-rows, each
shape yields the x intervals it covers on a sub-row, and a pixel takes the exact
horizontal overlap of those intervals. That gives smooth edges at a cost that is
linear in the number of edges, fast enough for a few hundred small pictures.
"""

import math
import struct

SUB = 4


def rgb(hex_text):
    """'#RRGGBB' -> (r, g, b) floats in 0..1."""
    v = int(hex_text.lstrip("#"), 16)
    return ((v >> 16) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def darker(c, f=0.6):
    return tuple(x * f for x in c)


def lighter(c, f=0.5):
    return mix(c, (1.0, 1.0, 1.0), f)


class Canvas:
    def __init__(self, width, height, background=None):
        """background None gives a transparent picture."""
        self.w, self.h = width, height
        self.px = [[(1.0, 1.0, 1.0, 0.0)] * width for _ in range(height)]
        if background is not None:
            self.rect(0, 0, width, height, background)

    # -- coverage ---------------------------------------------------------
    def _fill(self, spans_at, y0, y1, color, alpha=1.0):
        y0 = max(0, int(math.floor(y0)))
        y1 = min(self.h, int(math.ceil(y1)))
        for py in range(y0, y1):
            cov = [0.0] * self.w
            for s in range(SUB):
                y = py + (s + 0.5) / SUB
                for x0, x1 in spans_at(y):
                    x0 = max(0.0, x0)
                    x1 = min(float(self.w), x1)
                    if x1 <= x0:
                        continue
                    for px in range(int(math.floor(x0)), int(math.ceil(x1))):
                        cov[px] += (min(x1, px + 1) - max(x0, px)) / SUB
            row = self.px[py]
            for px in range(self.w):
                a = min(1.0, cov[px]) * alpha
                if a <= 0:
                    continue
                r, g, b, da = row[px]
                oa = a + da * (1 - a)
                if oa <= 0:
                    continue
                mixc = [(c * a + d * da * (1 - a)) / oa for c, d in zip(color, (r, g, b))]
                row[px] = (mixc[0], mixc[1], mixc[2], oa)

    # -- shapes -----------------------------------------------------------
    def polygon(self, points, color, alpha=1.0):
        self.polygons([points], color, alpha)

    def polygons(self, polys, color, alpha=1.0):
        """Even-odd fill of several closed outlines (holes allowed)."""
        edges = []
        for pts in polys:
            for i in range(len(pts)):
                a, b = pts[i], pts[(i + 1) % len(pts)]
                if a[1] != b[1]:
                    edges.append((a, b))
        if not edges:
            return

        def spans(y):
            xs = []
            for (ax, ay), (bx, by) in edges:
                if (ay <= y < by) or (by <= y < ay):
                    xs.append(ax + (y - ay) * (bx - ax) / (by - ay))
            xs.sort()
            return [(xs[i], xs[i + 1]) for i in range(0, len(xs) - 1, 2)]

        ys = [p[1] for pts in polys for p in pts]
        self._fill(spans, min(ys), max(ys), color, alpha)

    def rect(self, x, y, w, h, color, alpha=1.0):
        self.polygon([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], color, alpha)

    def frame(self, x, y, w, h, color, t=1.0):
        self.polygons([[(x, y), (x + w, y), (x + w, y + h), (x, y + h)],
                       [(x + t, y + t), (x + w - t, y + t), (x + w - t, y + h - t),
                        (x + t, y + h - t)]], color)

    def ellipse(self, cx, cy, rx, ry, color, alpha=1.0):
        def spans(y):
            d = (y - cy) / ry
            if abs(d) >= 1:
                return []
            dx = rx * math.sqrt(1 - d * d)
            return [(cx - dx, cx + dx)]

        self._fill(spans, cy - ry, cy + ry, color, alpha)

    def circle(self, cx, cy, r, color, alpha=1.0):
        self.ellipse(cx, cy, r, r, color, alpha)

    def ring(self, cx, cy, r_out, r_in, color, alpha=1.0):
        def spans(y):
            d = y - cy
            if abs(d) >= r_out:
                return []
            o = math.sqrt(r_out * r_out - d * d)
            if abs(d) >= r_in:
                return [(cx - o, cx + o)]
            i = math.sqrt(r_in * r_in - d * d)
            return [(cx - o, cx - i), (cx + i, cx + o)]

        self._fill(spans, cy - r_out, cy + r_out, color, alpha)

    def line(self, x0, y0, x1, y1, width, color, alpha=1.0):
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1.0
        ox, oy = -dy / n * width / 2, dx / n * width / 2
        self.polygon([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy),
                      (x0 - ox, y0 - oy)], color, alpha)

    def text(self, s, x, y, scale, color, spacing=1, font=None):
        """Bitmap-font text with its top left corner at (x, y)."""
        font = font or FONT
        for ch in s:
            glyph = font.get(ch.upper())
            if glyph is None:
                x += 3 * scale
                continue
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == "#":
                        self.rect(x + gx * scale, y + gy * scale, scale, scale, color)
            x += (len(glyph[0]) + spacing) * scale

    # -- output -----------------------------------------------------------
    def to_bmp(self):
        """32-bit BMP with an alpha channel when any pixel is see-through,
        else a plain 24-bit BMP. Rows are stored bottom-up."""
        transparent = any(p[3] < 0.999 for row in self.px for p in row)

        def byte(v):
            return max(0, min(255, int(round(v * 255))))

        if transparent:
            body = bytearray()
            for row in reversed(self.px):
                for r, g, b, a in row:
                    if a <= 0.004:
                        # Readers that ignore alpha see white here.
                        body += bytes((255, 255, 255, 0))
                    else:
                        body += bytes((byte(b), byte(g), byte(r), byte(a)))
            header = struct.pack(
                "<IiiHHIIiiII4I I36s3I4I",
                124, self.w, self.h, 1, 32, 3, len(body), 2835, 2835, 0, 0,
                0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000,
                0x73524742, b"\0" * 36, 0, 0, 0, 4, 0, 0, 0)
        else:
            stride = (self.w * 3 + 3) & ~3
            body = bytearray()
            for row in reversed(self.px):
                line = bytearray()
                for r, g, b, a in row:
                    line += bytes((byte(b), byte(g), byte(r)))
                line += b"\0" * (stride - len(line))
                body += line
            header = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(body),
                                 2835, 2835, 0, 0)
        offset = 14 + len(header)
        return struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset) + header + body


FONT = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "J": ["..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    "-": ["....", "....", "....", "####", "....", "....", "...."],
}


# A narrower face for initials inside emblems.
NARROW = {
    "A": [".##.", "#..#", "#..#", "####", "#..#", "#..#"],
    "B": ["###.", "#..#", "###.", "#..#", "#..#", "###."],
    "C": [".###", "#...", "#...", "#...", "#...", ".###"],
    "D": ["###.", "#..#", "#..#", "#..#", "#..#", "###."],
    "E": ["####", "#...", "###.", "#...", "#...", "####"],
    "F": ["####", "#...", "###.", "#...", "#...", "#..."],
    "G": [".###", "#...", "#.##", "#..#", "#..#", ".###"],
    "H": ["#..#", "#..#", "####", "#..#", "#..#", "#..#"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", "###"],
    "J": ["..##", "...#", "...#", "...#", "#..#", ".##."],
    "K": ["#..#", "#.#.", "##..", "#.#.", "#..#", "#..#"],
    "L": ["#...", "#...", "#...", "#...", "#...", "####"],
    "M": ["#...#", "##.##", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#..#", "##.#", "#.##", "#..#", "#..#", "#..#"],
    "O": [".##.", "#..#", "#..#", "#..#", "#..#", ".##."],
    "P": ["###.", "#..#", "#..#", "###.", "#...", "#..."],
    "Q": [".##.", "#..#", "#..#", "#..#", "#.#.", ".#.#"],
    "R": ["###.", "#..#", "#..#", "###.", "#.#.", "#..#"],
    "S": [".###", "#...", ".##.", "...#", "...#", "###."],
    "T": ["###", ".#.", ".#.", ".#.", ".#.", ".#."],
    "U": ["#..#", "#..#", "#..#", "#..#", "#..#", ".##."],
    "V": ["#..#", "#..#", "#..#", "#..#", ".##.", ".##."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "##.##", "#...#"],
    "X": ["#..#", "#..#", ".##.", ".##.", "#..#", "#..#"],
    "Y": ["#.#", "#.#", "#.#", ".#.", ".#.", ".#."],
    "Z": ["####", "...#", "..#.", ".#..", "#...", "####"],
}


def text_width(s, scale, spacing=1, font=None):
    font = font or FONT
    w = 0
    for ch in s:
        glyph = font.get(ch.upper())
        w += ((len(glyph[0]) if glyph else 2) + spacing) * scale
    return w - spacing * scale
