#!/usr/bin/env python3
"""Draws the program's icons as RGBA PNGs: the small 16x16 status marks
(electrode table, enable and disable menus) and the 48x48 pictures of the
menus, tabs and buttons.

Uses only the standard library. Run from the repository root:
    python3 scripts/make_icons.py
and the files appear in resources/icons/.
"""
import math
import os
import struct
import zlib

SIZE = 16  # the status marks
BIG = 48   # menu, tab and button pictures; Qt scales them down where needed
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "icons")


def png(pixels):
    """pixels: a square of rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    size = len(pixels)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dist_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    cx, cy = ax + t * dx, ay + t * dy
    return ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5


def draw(segments, colour, width):
    """Anti-aliased thick polyline segments on a transparent square."""
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            d = min(dist_to_segment(px, py, *s) for s in segments)
            cover = max(0.0, min(1.0, width / 2.0 + 0.5 - d))
            row.append(colour + (int(round(255 * cover)),))
        rows.append(row)
    return rows


class Canvas:
    """A BIG x BIG picture painted with anti-aliased shapes: each pixel is
    covered by 4x4 samples tested against the shape, and the colour is laid
    over what is already there by that coverage."""

    AA = 4

    def __init__(self):
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * BIG for _ in range(BIG)]

    def fill(self, inside, box, colour, alpha=1.0):
        """inside(x, y) tells whether a point is in the shape; box bounds it."""
        x0, y0, x1, y1 = box
        n = self.AA
        for y in range(max(0, int(y0) - 1), min(BIG, int(math.ceil(y1)) + 1)):
            for x in range(max(0, int(x0) - 1), min(BIG, int(math.ceil(x1)) + 1)):
                hits = 0
                for j in range(n):
                    for i in range(n):
                        if inside(x + (i + 0.5) / n, y + (j + 0.5) / n):
                            hits += 1
                if hits:
                    self.blend(x, y, colour, alpha * hits / (n * n))

    def blend(self, x, y, colour, a):
        r, g, b, da = self.px[y][x]
        out = a + da * (1 - a)
        if out <= 0:
            return
        mix = [(c * a + d * da * (1 - a)) / out for c, d in zip(colour, (r, g, b))]
        self.px[y][x] = (mix[0], mix[1], mix[2], out)

    def polygon(self, points, colour, alpha=1.0):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.fill(lambda x, y: inside_polygon(points, x, y),
                  (min(xs), min(ys), max(xs), max(ys)), colour, alpha)

    def line(self, points, colour, width, alpha=1.0):
        """A polyline with round joins and ends."""
        segs = list(zip(points, points[1:]))
        h = width / 2.0
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def inside(x, y):
            return any(dist_to_segment(x, y, a[0], a[1], b[0], b[1]) <= h for a, b in segs)
        self.fill(inside, (min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h), colour, alpha)

    def ellipse(self, cx, cy, rx, ry, colour, alpha=1.0):
        self.fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                  (cx - rx, cy - ry, cx + rx, cy + ry), colour, alpha)

    def rect(self, x0, y0, x1, y1, colour, radius=0.0, alpha=1.0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            dx = max(x0 + radius - x, 0, x - (x1 - radius))
            dy = max(y0 + radius - y, 0, y - (y1 - radius))
            return dx * dx + dy * dy <= radius * radius
        self.fill(inside, (x0, y0, x1, y1), colour, alpha)

    def field(self, inside, box, colour_at):
        """Paints a shape whose colour depends on the place (one sample per pixel
        for the colour, the coverage anti-aliased)."""
        x0, y0, x1, y1 = box
        for y in range(max(0, int(y0)), min(BIG, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(BIG, int(math.ceil(x1)))):
                colour = colour_at(x + 0.5, y + 0.5)
                self.fill(inside, (x + 1, y + 1, x, y), colour)

    def pixels(self):
        return [[tuple(int(round(v)) for v in (r, g, b)) + (int(round(255 * a)),)
                 for (r, g, b, a) in row] for row in self.px]


def inside_polygon(points, x, y):
    """Odd-even rule."""
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def arc(cx, cy, rx, ry, start, end, steps=40):
    """Points of an elliptic arc; angles in degrees, 0 to the right, 90 down."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * k / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * k / steps)))
            for k in range(steps + 1)]


def arrow_head(tip, towards, length, half_width):
    """A triangle pointing at tip, coming from the direction of towards."""
    dx, dy = tip[0] - towards[0], tip[1] - towards[1]
    d = math.hypot(dx, dy)
    ux, uy = dx / d, dy / d
    bx, by = tip[0] - ux * length, tip[1] - uy * length
    return [tip, (bx - uy * half_width, by + ux * half_width), (bx + uy * half_width, by - ux * half_width)]


def shade(colour, k):
    return tuple(max(0, min(255, c * k)) for c in colour)


INK = (50, 50, 60)


def cubes():
    """Three isometric cubes, two below and one on top: the program's sign."""
    c = Canvas()
    s = 10.5
    w = s * math.sqrt(3) / 2

    def cube(cx, cy, colour):
        top = [(cx, cy - s), (cx + w, cy - s / 2), (cx, cy), (cx - w, cy - s / 2)]
        left = [(cx - w, cy - s / 2), (cx, cy), (cx, cy + s), (cx - w, cy + s / 2)]
        right = [(cx, cy), (cx + w, cy - s / 2), (cx + w, cy + s / 2), (cx, cy + s)]
        c.polygon(top, shade(colour, 1.25))
        c.polygon(left, colour)
        c.polygon(right, shade(colour, 0.7))
        outline = [(cx, cy - s), (cx + w, cy - s / 2), (cx + w, cy + s / 2), (cx, cy + s),
                   (cx - w, cy + s / 2), (cx - w, cy - s / 2), (cx, cy - s)]
        c.line(outline, INK, 1.2)
        c.line([(cx - w, cy - s / 2), (cx, cy), (cx + w, cy - s / 2)], INK, 1.0)
        c.line([(cx, cy), (cx, cy + s)], INK, 1.0)

    cube(24 - w, 33, (200, 110, 50))
    cube(24 + w, 33, (60, 120, 190))
    cube(24, 33 - 1.5 * s, (80, 160, 80))
    return c.pixels()


def zan():
    """Four electrodes on the ground with the current lines between the outer two."""
    c = Canvas()
    for ry, colour in ((25, (70, 110, 200)), (17, (90, 140, 220)), (9, (120, 170, 235))):
        c.line(arc(24, 14, 17, ry, 0, 180), colour, 2.2)
    c.line([(2, 14), (46, 14)], (120, 90, 50), 2.5)
    for x, colour in ((7, (200, 50, 40)), (41, (200, 50, 40)), (18, INK), (30, INK)):
        c.line([(x, 5), (x, 20)], colour, 2.6)
        c.ellipse(x, 5, 3, 3, colour)
    return c.pixels()


def top():
    """A terrain line over the ground with survey points on it."""
    c = Canvas()
    ground = [(3, 32), (11, 24), (18, 27), (28, 13), (36, 20), (45, 16)]
    c.polygon(ground + [(45, 44), (3, 44)], (205, 180, 130))
    c.line(ground, (60, 130, 50), 3.0)
    for x, y in ground:
        c.ellipse(x, y, 2.6, 2.6, (150, 60, 30))
    c.line([(3, 44), (45, 44)], (120, 90, 50), 1.5)
    return c.pixels()


def page(c):
    sheet = [(9, 3), (31, 3), (40, 12), (40, 45), (9, 45)]
    c.polygon(sheet, (255, 255, 255))
    c.line(sheet + [sheet[0]], (110, 110, 120), 1.6)
    c.polygon([(31, 3), (31, 12), (40, 12)], (215, 215, 225))
    c.line([(31, 3), (31, 12), (40, 12)], (110, 110, 120), 1.4)


def new():
    """A blank page with a folded corner."""
    c = Canvas()
    page(c)
    return c.pixels()


def save():
    """A floppy disk."""
    c = Canvas()
    c.rect(5, 5, 43, 43, (40, 80, 160), radius=3)
    c.rect(13, 5, 35, 18, (210, 215, 225))
    c.rect(28, 7, 32, 16, (40, 80, 160))
    c.rect(10, 25, 38, 43, (250, 250, 250), radius=1.5)
    for y in (30, 34, 38):
        c.line([(14, y), (34, y)], (150, 160, 180), 1.2)
    return c.pixels()


def folder_back(c):
    back = [(4, 12), (17, 12), (21, 16), (40, 16), (40, 40), (4, 40)]
    c.polygon(back, (205, 160, 50))
    c.line(back + [back[0]], (140, 100, 30), 1.4)


def load():
    """An open folder."""
    c = Canvas()
    folder_back(c)
    c.rect(10, 10, 36, 30, (255, 255, 255))
    front = [(4, 40), (11, 22), (46, 22), (40, 40)]
    c.polygon(front, (245, 200, 80))
    c.line(front + [front[0]], (140, 100, 30), 1.4)
    return c.pixels()


def export():
    """An arrow going up and out of an open box."""
    c = Canvas()
    c.line([(22, 18), (5, 18), (5, 43), (36, 43), (36, 30)], (90, 90, 100), 3.0)
    c.line([(14, 34), (36, 12)], (40, 150, 60), 4.0)
    c.polygon(arrow_head((44, 4), (14, 34), 14, 8), (40, 150, 60))
    return c.pixels()


def kml():
    """A map pin on a shadow."""
    c = Canvas()
    c.ellipse(24, 43, 9, 2.5, (0, 0, 0), alpha=0.25)
    c.polygon([(13, 22), (35, 22), (24, 43)], (210, 50, 45))
    c.ellipse(24, 17, 13, 13, (210, 50, 45))
    c.ellipse(24, 17, 5, 5, (255, 255, 255))
    return c.pixels()


def curved_arrow(mirror):
    """An arrow bending back over the top, pointing left (undo) or right (redo)."""
    c = Canvas()
    colour = (50, 100, 190)
    pts = arc(24, 26, 15, 13, -10, -200) if not mirror else arc(24, 26, 15, 13, 190, 380)
    pts = [(x, y) for x, y in pts]
    c.line(pts[:-4], colour, 4.0)
    c.polygon(arrow_head(pts[-1], pts[-8], 12, 8), colour)
    return c.pixels()


def qt_sign():
    """A rounded green square with a white Q (for the toolkit's About box)."""
    c = Canvas()
    c.rect(4, 4, 44, 44, (70, 160, 80), radius=8)
    white = (255, 255, 255)
    c.fill(lambda x, y: 64 <= ((x - 23) / 1.0) ** 2 + ((y - 22) / 1.15) ** 2 <= 144,
           (10, 8, 36, 36), white)
    c.line([(25, 28), (33, 38)], white, 4.2)
    return c.pixels()


def table():
    """A grid with a header row."""
    c = Canvas()
    c.rect(4, 7, 44, 41, (255, 255, 255))
    c.rect(4, 7, 44, 15, (110, 150, 210))
    grid = (90, 100, 120)
    for y in (15, 23, 32):
        c.line([(4, y), (44, y)], grid, 1.2)
    for x in (17, 31):
        c.line([(x, 7), (x, 41)], grid, 1.2)
    c.line([(4, 7), (44, 7), (44, 41), (4, 41), (4, 7)], (60, 70, 90), 2.0)
    return c.pixels()


def curves():
    """Two sounding curves with their points on log-log axes."""
    c = Canvas()
    for k in (16, 28):
        c.line([(k, 4), (k, 42)], (215, 215, 225), 1.0)
        c.line([(6, 48 - k - 6), (44, 48 - k - 6)], (215, 215, 225), 1.0)
    c.line([(6, 3), (6, 42), (45, 42)], INK, 2.0)
    first = [(9, 14), (15, 17), (21, 24), (27, 28), (33, 25), (40, 16)]
    second = [(9, 33), (15, 31), (21, 26), (27, 18), (33, 12), (40, 10)]
    for pts, colour in ((first, (200, 50, 40)), (second, (40, 100, 200))):
        c.line(pts, colour, 2.2)
        for x, y in pts:
            c.ellipse(x, y, 2.2, 2.2, colour)
    return c.pixels()


def profiles():
    """Profile lines of several levels stacked over each other."""
    c = Canvas()
    colours = [(200, 50, 40), (220, 140, 30), (40, 150, 60), (40, 100, 200)]
    for k, colour in enumerate(colours):
        base = 10 + 9.5 * k
        pts = [(x, base + 3.5 * math.sin(x / 5.0 + k)) for x in range(4, 46, 2)]
        c.line(pts, colour, 2.6)
    c.line([(3, 3), (3, 45)], INK, 1.5)
    return c.pixels()


def section():
    """A coloured pseudo-section under a ground line."""
    c = Canvas()
    ground = [(3, 11), (13, 8), (24, 10), (35, 7), (45, 9)]

    def ground_y(x):
        for (ax, ay), (bx, by) in zip(ground, ground[1:]):
            if ax <= x <= bx:
                return ay + (by - ay) * (x - ax) / (bx - ax)
        return ground[-1][1]

    def inside(x, y):
        # a trapezoid under the ground line: the deeper, the narrower
        return ground_y(x) <= y <= 42 and abs(x - 24) <= 21 - (y - 10) * 0.35

    ramp = [(40, 60, 200), (40, 170, 220), (60, 190, 80), (240, 220, 50), (230, 90, 40), (180, 30, 40)]

    def colour_at(x, y):
        v = (y - 8) / 34.0 + 0.18 * math.sin(x / 6.0) + 0.12 * math.cos((x + y) / 5.0)
        v = max(0.0, min(0.999, v)) * (len(ramp) - 1)
        i = int(v)
        t = v - i
        return tuple(a + (b - a) * t for a, b in zip(ramp[i], ramp[i + 1]))

    c.field(inside, (3, 7, 45, 43), colour_at)
    c.line(ground, (90, 60, 30), 2.6)
    return c.pixels()


def fullscreen():
    """Four corners pointing outwards."""
    c = Canvas()
    colour = (50, 70, 110)
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        cx, cy = 24 + sx * 19, 24 + sy * 19
        c.line([(cx - sx * 12, cy), (cx, cy), (cx, cy - sy * 12)], colour, 3.6)
        c.line([(24 + sx * 6, 24 + sy * 6), (cx - sx * 5, cy - sy * 5)], colour, 2.6)
    return c.pixels()


ICONS = {
    # a green tick: the electrode is switched on
    "ok.png": draw([(3, 8.5, 6.5, 12), (6.5, 12, 13, 4)], (40, 160, 40), 2.6),
    # a red cross: the electrode is switched off
    "clear.png": draw([(4, 4, 12, 12), (12, 4, 4, 12)], (200, 40, 40), 2.6),
    # a green plus: a remote electrode that is switched on
    "plus.png": draw([(8, 3, 8, 13), (3, 8, 13, 8)], (40, 160, 40), 2.8),
    # a red minus: disable the chosen samples (beside plus: enable)
    "minus.png": draw([(3, 8, 13, 8)], (200, 40, 40), 2.8),
    "cubes.png": cubes(),
    "zan.png": zan(),
    "top.png": top(),
    "new.png": new(),
    "save.png": save(),
    "load.png": load(),
    "export.png": export(),
    "kml.png": kml(),
    "undo.png": curved_arrow(False),
    "redo.png": curved_arrow(True),
    "qt.png": qt_sign(),
    "table.png": table(),
    "curves.png": curves(),
    "profiles.png": profiles(),
    "section.png": section(),
    "fullscreen.png": fullscreen(),
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, pixels in ICONS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png(pixels))
