#!/usr/bin/env python3
"""Draws the seven sample mod icons of data/DATA/Interface (Vornak.ico, Vornak1.ico ..
Vornak6.ico): a simple symbol on a rounded tile, 16 and 32 pixels, 32-bit with alpha.
Standard library only; run from the repository root to redraw them."""
import math
import struct
from pathlib import Path

SAMPLES = 4  # per pixel and axis, for smooth edges


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def star(cx, cy, outer, inner, points=5):
    corners = []
    for k in range(points * 2):
        angle = -math.pi / 2 + k * math.pi / points
        r = outer if k % 2 == 0 else inner
        corners.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return polygon(corners)


def tile(x, y):
    # A square with rounded corners filling the icon.
    r, lo, hi = 0.18, 0.02, 0.98
    cx = min(max(x, lo + r), hi - r)
    cy = min(max(y, lo + r), hi - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def sun():
    rays = [polygon([(0.5 + 0.42 * math.cos(a), 0.5 + 0.42 * math.sin(a)),
                     (0.5 + 0.2 * math.cos(a + 0.3), 0.5 + 0.2 * math.sin(a + 0.3)),
                     (0.5 + 0.2 * math.cos(a - 0.3), 0.5 + 0.2 * math.sin(a - 0.3))])
            for a in (k * math.pi / 4 for k in range(8))]
    return [((255, 200, 40), union(circle(0.5, 0.5, 0.2), *rays))]


def globe():
    ball = circle(0.5, 0.5, 0.36)
    lines = union(box(0.14, 0.48, 0.86, 0.52), box(0.48, 0.14, 0.52, 0.86),
                  minus(circle(0.5, 0.5, 0.22), circle(0.5, 0.5, 0.18)))
    return [((60, 140, 220), ball), ((230, 240, 255), lambda x, y: ball(x, y) and lines(x, y))]


ICONS = {
    # A shield with a cross: the generator's own emblem.
    "Vornak.ico": ((40, 50, 70), [
        ((200, 40, 40), polygon([(0.2, 0.15), (0.8, 0.15), (0.8, 0.5), (0.5, 0.88), (0.2, 0.5)])),
        ((250, 240, 220), union(box(0.45, 0.2, 0.55, 0.75), box(0.26, 0.36, 0.74, 0.46))),
    ]),
    # A gold star.
    "Vornak1.ico": ((30, 60, 110), [((250, 205, 50), star(0.5, 0.53, 0.42, 0.17))]),
    # A sword, point up.
    "Vornak2.ico": ((70, 40, 40), [
        ((215, 220, 230), polygon([(0.5, 0.08), (0.57, 0.2), (0.57, 0.64), (0.43, 0.64), (0.43, 0.2)])),
        ((200, 160, 60), box(0.26, 0.64, 0.74, 0.71)),
        ((120, 70, 30), box(0.45, 0.71, 0.55, 0.86)),
        ((200, 160, 60), circle(0.5, 0.9, 0.06)),
    ]),
    # A crown.
    "Vornak3.ico": ((90, 30, 90), [
        ((245, 200, 60), polygon([(0.15, 0.75), (0.15, 0.3), (0.33, 0.52), (0.5, 0.22),
                                  (0.67, 0.52), (0.85, 0.3), (0.85, 0.75)])),
        ((220, 40, 60), circle(0.5, 0.62, 0.07)),
    ]),
    # A castle tower with battlements.
    "Vornak4.ico": ((40, 90, 60), [
        ((190, 185, 175), minus(union(box(0.25, 0.35, 0.75, 0.88),
                                      box(0.2, 0.18, 0.32, 0.36), box(0.44, 0.18, 0.56, 0.36),
                                      box(0.68, 0.18, 0.8, 0.36), box(0.2, 0.3, 0.8, 0.38)),
                                union(box(0.42, 0.62, 0.58, 0.88), circle(0.5, 0.62, 0.08)))),
    ]),
    # The sun.
    "Vornak5.ico": ((30, 110, 160), sun()),
    # A globe.
    "Vornak6.ico": ((20, 40, 50), globe()),
}


def render(background, layers, size):
    """Rows of (r, g, b, a) from the top."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    if not tile(x, y):
                        continue
                    colour = background
                    for layer_colour, shape in layers:
                        if shape(x, y):
                            colour = layer_colour
                    r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
            n = SAMPLES * SAMPLES
            row.append((round(r / a) if a else 0, round(g / a) if a else 0,
                        round(b / a) if a else 0, round(255 * a / n)))
        rows.append(row)
    return rows


def bitmap(rows):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    return header + pixels + bytes(mask_row * size)


def icon(background, layers):
    images = [bitmap(render(background, layers, size)) for size in (16, 32)]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, image in zip((16, 32), images):
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)


def main():
    folder = Path("data/DATA/Interface")
    for name, (background, layers) in ICONS.items():
        (folder / name).write_bytes(icon(background, layers))
        print("wrote", folder / name)


if __name__ == "__main__":
    main()
