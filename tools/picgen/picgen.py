#!/usr/bin/env python3
"""Draws the program's small pictures into data/pics/ as BMP files.

    python3 tools/picgen/picgen.py [output folder]

Every file is named <resource name>.bmp. The pictures are simple symbols of our
own: dial cells and colour squares, the boot, sword, shield and star of the dial
rows in every ability colour, set symbols, the giant base, and the small controls
of the filter panel. The team emblems are drawings (data/svg), made at build time
at every screen density. Pictures drawn over other
content carry an alpha channel; dial cells are opaque.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import Canvas, darker, lighter, mix, rgb  # noqa: E402

CELL = 28
ICON = 14
CELL_FACE = rgb("#F4F4EE")
CELL_EDGE = rgb("#B8B8B0")
INK = rgb("#303030")
WHITE = (1.0, 1.0, 1.0)

# Ability colours as the ability table gives them (written here as RGB).
COLOURS = {
    "purple": ("Purple", rgb("#800080")),
    "brown": ("Brown", rgb("#8D751F")),
    "darkblue": ("DarkBlue", rgb("#000080")),
    "green": ("Green", rgb("#008000")),
    "red": ("Red", rgb("#FF0000")),
    "blue": ("blue", rgb("#0000FF")),
    "orange": ("Orange", rgb("#FF6600")),
    "yellow": ("Yellow", rgb("#999900")),
    "black": ("Black", rgb("#000000")),
    "grey": ("Grey", rgb("#808080")),
}


# -- row symbols, drawn in a box of side s at (x, y) ---------------------------

def boot(c, x, y, s, color):
    k = s / 28.0
    pts = [(9, 3), (17, 3), (17, 15), (24, 18), (25.5, 21), (25.5, 25), (5, 25), (5, 21),
           (8, 20), (9, 15)]
    c.polygon([(x + px * k, y + py * k) for px, py in pts], color)
    # A lighter cuff and sole line give the shape some depth.
    c.rect(x + 8.5 * k, y + 3 * k, 9 * k, 3 * k, lighter(color, 0.45))
    c.rect(x + 5 * k, y + 23 * k, 20.5 * k, 2 * k, darker(color, 0.55))


def sword(c, x, y, s, color):
    k = s / 28.0
    p = lambda px, py: (x + px * k, y + py * k)  # noqa: E731
    c.polygon([p(22.5, 2.5), p(25.5, 5.5), p(11.5, 19.5), p(8.5, 16.5)], color)  # blade
    c.polygon([p(22.5, 2.5), p(25.5, 2.5), p(25.5, 5.5)], lighter(color, 0.4))  # tip
    c.line(*p(6, 14), *p(14, 22), 3.2 * k, darker(color, 0.55))  # guard
    c.line(*p(9.5, 18.5), *p(4.5, 23.5), 2.6 * k, darker(color, 0.4))  # grip
    c.circle(*p(3.8, 24.2), 2.1 * k, darker(color, 0.55))  # pommel


def shield(c, x, y, s, color):
    k = s / 28.0
    outline = [(4, 4), (24, 4), (24, 13)]
    for i in range(1, 12):  # curved lower half to the point
        t = i / 12.0
        outline.append((24 - 10 * t, 13 + 12 * math.sin(t * math.pi / 2)))
    outline.append((14, 25.5))
    outline += [(28 - px, py) for px, py in reversed(outline[3:-1])]
    outline.append((4, 13))
    c.polygon([(x + px * k, y + py * k) for px, py in outline], darker(color, 0.6))
    inner = [(14 + (px - 14) * 0.78, 13.5 + (py - 13.5) * 0.78) for px, py in outline]
    c.polygon([(x + px * k, y + py * k) for px, py in inner], color)
    c.rect(x + 13 * k, y + 6.5 * k, 2 * k, 16 * k, lighter(color, 0.35))


def star(c, x, y, s, color):
    k = s / 28.0
    cx, cy, ro, ri = 14, 15, 12.5, 5.2
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = ro if i % 2 == 0 else ri
        pts.append((x + (cx + r * math.cos(a)) * k, y + (cy + r * math.sin(a)) * k))
    c.polygon(pts, darker(color, 0.6))
    inner = [(x + (cx * k) + (px - x - cx * k) * 0.72, y + (cy * k) + (py - y - cy * k) * 0.72)
             for px, py in pts]
    c.polygon(inner, color)


def wing(c, x, y, s, color):
    k = s / 28.0
    p = lambda px, py: (x + px * k, y + py * k)  # noqa: E731
    feathers = [
        [p(4, 20), p(9, 8), p(25, 5), p(20, 10)],
        [p(5, 21), p(11, 12), p(24, 11), p(18, 15)],
        [p(6, 22), p(12, 16), p(22, 17), p(16, 20)],
    ]
    for i, f in enumerate(feathers):
        c.polygon(f, mix(color, WHITE, 0.15 * i))
    c.circle(*p(5.5, 21.5), 2.5 * k, darker(color, 0.6))


def drop(c, x, y, s, color):
    k = s / 28.0
    pts = [(14, 2.5)]
    for i in range(0, 33):  # round bottom, y grows downwards
        a = math.radians(-35 + 250 * i / 32.0)
        pts.append((14 + 8 * math.cos(a), 16 + 8 * math.sin(a)))
    c.polygon([(x + px * k, y + py * k) for px, py in pts], color)
    c.ellipse(x + 11 * k, y + 16 * k, 1.8 * k, 3.2 * k, lighter(color, 0.6))


ROW_SHAPES = {"move": boot, "attack": sword, "defense": shield, "damage": star}
ICON_NAMES = {"move": "boot", "attack": "sword", "defense": "shield", "damage": "star"}


def cell(face=CELL_FACE, edge=CELL_EDGE):
    c = Canvas(CELL, CELL, face)
    c.frame(0, 0, CELL, CELL, edge)
    return c


# -- the pictures --------------------------------------------------------------

def dial_pictures(out):
    out["blank_bmp"] = cell()
    for name, draw in (("move_bmp", boot), ("attack_bmp", sword), ("defense_bmp", shield),
                       ("damage_bmp", star)):
        c = cell(rgb("#E6E6DC"))
        draw(c, 2, 2, 24, INK)
        out[name] = c
    c = cell(rgb("#E6E6DC"))
    drop(c, 2, 1, 25, rgb("#1E78C8"))
    out["aqua_bmp"] = c
    c = cell(rgb("#E6E6DC"))
    wing(c, 2, 2, 24, rgb("#3C6EA0"))
    out["flight_bmp"] = c

    c = cell(rgb("#E8E0E0"), rgb("#A08080"))
    bone = rgb("#2A2A2A")
    c.circle(14, 12, 8, bone)
    c.rect(9, 16, 10, 7, bone)
    for ex in (10.5, 17.5):
        c.circle(ex, 12, 2.4, rgb("#E8E0E0"))
    c.polygon([(14, 14.5), (15.5, 17.5), (12.5, 17.5)], rgb("#E8E0E0"))
    for tx in (11, 14, 17):
        c.rect(tx - 0.6, 20, 1.2, 3, rgb("#E8E0E0"))
    out["skull_bmp"] = c

    c = Canvas(5, 5, rgb("#D8D8D8"))
    c.frame(0, 0, 5, 5, rgb("#909090"))
    out["INA_BMP"] = c

    for key, (name, colour) in COLOURS.items():
        c = Canvas(CELL, CELL, colour)
        c.frame(0, 0, CELL, CELL, darker(colour, 0.6) if key != "black" else rgb("#606060"))
        c.frame(1, 1, CELL - 2, CELL - 2, lighter(colour, 0.25), 1)
        out[name + "_bmp"] = c


def ability_pictures(out):
    for key, (_, colour) in COLOURS.items():
        for row, draw in ROW_SHAPES.items():
            c = Canvas(CELL, CELL)
            draw(c, 1, 1, 26, colour)
            out["%s%s_bmp" % (key, row)] = c
            i = Canvas(ICON, ICON)
            draw(i, 0, 0, ICON, colour)
            out["%s%s" % (key, ICON_NAMES[row])] = i
    i = Canvas(ICON, ICON)
    drop(i, 0, 0, ICON, rgb("#1E78C8"))
    out["aqua"] = i
    i = Canvas(ICON, ICON)
    wing(i, 0, 0, ICON, rgb("#3C6EA0"))
    out["flight"] = i


def set_symbol(c, key, cx, cy, r, colour, accent):
    if key == "ic":  # two linked loops
        c.ring(cx - r * 0.42, cy, r * 0.48, r * 0.26, accent)
        c.ring(cx + r * 0.42, cy, r * 0.48, r * 0.26, accent)
    elif key == "ht":  # hourglass
        c.polygon([(cx - r * 0.5, cy - r * 0.65), (cx + r * 0.5, cy - r * 0.65), (cx, cy)], accent)
        c.polygon([(cx, cy), (cx + r * 0.5, cy + r * 0.65), (cx - r * 0.5, cy + r * 0.65)], accent)
        c.rect(cx - r * 0.6, cy - r * 0.75, r * 1.2, r * 0.12, accent)
        c.rect(cx - r * 0.6, cy + r * 0.63, r * 1.2, r * 0.12, accent)
    elif key == "ct":  # jagged impact burst
        pts = []
        for i in range(16):
            a = i * math.pi / 8 + 0.2
            rr = r * (0.75 if i % 2 == 0 else 0.38)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        c.polygon(pts, accent)
    elif key == "xp":  # crossed bars with a spark in the middle
        c.line(cx - r * 0.55, cy - r * 0.55, cx + r * 0.55, cy + r * 0.55, r * 0.3, accent)
        c.line(cx + r * 0.55, cy - r * 0.55, cx - r * 0.55, cy + r * 0.55, r * 0.3, accent)
        c.circle(cx, cy, r * 0.22, colour)
    else:  # cj: a star inside an orbit
        c.ring(cx, cy, r * 0.72, r * 0.6, accent)
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = r * (0.48 if i % 2 == 0 else 0.2)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        c.polygon(pts, accent)


EXPANSIONS = [
    # key, large name, small name, colour, accent
    ("ic", "Infinitychallenge_bmp", "Infinitychallenge_sm_bmp", "#5B2C83", "#F2C14E"),
    ("ht", "hypertime_bmp", "hypertime_sm_bmp", "#12706B", "#E8F4F2"),
    ("ct", "clobberintime_bmp", "clobberintime_sm_bmp", "#B3361B", "#FFD23F"),
    ("xp", "xplosion_bmp", "xplosion_sm_bmp", "#1E1E1E", "#F5A623"),
    ("cj", "cosmic_justice_bmp", "cosmic_justice_sm_bmp", "#16306B", "#FFFFFF"),
]


def expansion_pictures(out):
    for key, large, small, colour, accent in EXPANSIONS:
        colour, accent = rgb(colour), rgb(accent)
        c = Canvas(25, 25)
        c.circle(12.5, 12.5, 12.3, darker(colour, 0.5))
        c.circle(12.5, 12.5, 11, colour)
        set_symbol(c, key, 12.5, 12.5, 10, colour, accent)
        out[large] = c
        s = Canvas(14, 14)
        s.circle(7, 7, 7, darker(colour, 0.5))
        s.circle(7, 7, 6.1, colour)
        set_symbol(s, key, 7, 7, 5.8, colour, accent)
        out[small] = s


def giant_picture(out):
    c = Canvas(CELL, CELL)
    stone = rgb("#6B5B4B")
    c.ellipse(14, 24, 13, 3.6, darker(stone, 0.6))  # the big base
    c.ellipse(14, 23.3, 11.5, 2.6, rgb("#8C7A66"))
    c.polygon([(8, 22), (20, 22), (22, 10), (6, 10)], stone)  # body
    c.polygon([(6, 10), (2.5, 19), (5, 19.5), (8, 12)], stone)  # arms
    c.polygon([(22, 10), (25.5, 19), (23, 19.5), (20, 12)], stone)
    c.circle(14, 6, 4, stone)  # head
    c.rect(11.8, 5, 1.4, 1.2, rgb("#FFC040"))  # eyes
    c.rect(14.8, 5, 1.4, 1.2, rgb("#FFC040"))
    out["TITAN_bmp"] = c


def control_pictures(out):
    box_face, box_edge = WHITE, rgb("#707070")
    for name in ("check_empty", "check_include", "check_exclude"):
        c = Canvas(12, 12, box_face)
        c.frame(0, 0, 12, 12, box_edge)
        if name == "check_include":
            c.polygon([(2.5, 6), (4.5, 8), (9.5, 2.5), (10.5, 4), (4.5, 10), (1.5, 7)],
                      rgb("#1E8C3A"))
        elif name == "check_exclude":
            c.line(3, 3, 9, 9, 1.8, rgb("#C0282D"))
            c.line(9, 3, 3, 9, 1.8, rgb("#C0282D"))
        out[name] = c
    for name, plus in (("minimize_bmp", False), ("maximize_bmp", True)):
        c = Canvas(13, 13, rgb("#ECECEC"))
        c.frame(0, 0, 13, 13, rgb("#808080"))
        c.rect(3, 6, 7, 1.2, INK)
        if plus:
            c.rect(5.9, 3, 1.2, 7, INK)
        out[name] = c


def arrow(c, x, y, length, colour, head, shaft):
    """An arrow pointing right; y is the centre line, kept on the pixel grid so
    the shaft stays sharp."""
    c.rect(x, y - shaft / 2, length - head, shaft, colour)
    c.polygon([(x + length - head * 1.5, y - head), (x + length, y),
               (x + length - head * 1.5, y + head)], colour)
    c.polygon([(x, y - head * 0.8), (x + head * 0.9, y - shaft / 2), (x + head * 0.9, y + shaft / 2),
               (x, y + head * 0.8)], colour)


def target_pictures(out):
    colour = rgb("#8B1A1A")
    for n in (1, 2, 3):
        c = Canvas(25, 25)
        for i in range(n):
            arrow(c, 2, 12 - 3 * (n - 1) + 6 * i, 21, colour, 3.5, 2)
        out["Arrow%d_bmp" % n] = c
        s = Canvas(14, 14)
        for centre in {1: [7.5], 2: [4.5, 9.5], 3: [2.5, 7.5, 12.5]}[n]:
            arrow(s, 0, centre, 14, colour, 2.4, 1)
        out["%darrow_bmp" % n] = s


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "pics")
    os.makedirs(folder, exist_ok=True)
    pictures = {}
    for make in (dial_pictures, ability_pictures, expansion_pictures,
                 giant_picture, control_pictures, target_pictures):
        make(pictures)
    lower = {}
    for name in pictures:
        if name.lower() in lower:  # the program finds pictures without regard to case
            raise SystemExit("two pictures named %s and %s" % (lower[name.lower()], name))
        lower[name.lower()] = name
    for name, canvas in sorted(pictures.items()):
        with open(os.path.join(folder, name + ".bmp"), "wb") as f:
            f.write(canvas.to_bmp())
    print("%d pictures written to %s" % (len(pictures), os.path.normpath(folder)))


if __name__ == "__main__":
    main()
