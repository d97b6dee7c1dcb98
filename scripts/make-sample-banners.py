#!/usr/bin/env python3
"""Draws the sample banners of the support window (data/Language/<language>/small.gif, big.gif):
the program's name in a small pixel font on a blue gradient with a gold frame. Standard library
only; run from the repository root to redraw them."""
from pathlib import Path

FONT = {  # 5x7 glyphs, one string a row
    "V": ["X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."],
    "O": [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "R": ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    "N": ["X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X", "X...X"],
    "A": [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    "K": ["X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"],
    ".": [".....", ".....", ".....", ".....", ".....", ".XX..", ".XX.."],
    "T": ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."],
    "Q": [".XXX.", "X...X", "X...X", "X...X", "X.X.X", "X..X.", ".XX.X"],
    "C": [".XXX.", "X...X", "X....", "X....", "X....", "X...X", ".XXX."],
    "I": [".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."],
    "4": ["...X.", "..XX.", ".X.X.", "X..X.", "XXXXX", "...X.", "...X."],
    " ": ["....."] * 7,
}


def palette():
    colours = []
    for i in range(64):  # the gradient
        t = i / 63
        colours.append((int(0x2B + t * (0x6A - 0x2B)), int(0x4A + t * (0x8F - 0x4A)),
                        int(0x7A + t * (0xC4 - 0x7A))))
    colours.append((0xFF, 0xFF, 0xFF))  # 64: text
    colours.append((0xE0, 0xB0, 0x30))  # 65: frame
    colours += [(0, 0, 0)] * (256 - len(colours))
    return colours


def draw(width, height, text, scale):
    pixels = [[int(63 * x / max(1, width - 1)) for x in range(width)] for _ in range(height)]
    for x in range(width):
        pixels[0][x] = pixels[height - 1][x] = 65
    for y in range(height):
        pixels[y][0] = pixels[y][width - 1] = 65
    text_width = len(text) * 6 * scale - scale
    left = (width - text_width) // 2
    top = (height - 7 * scale) // 2
    for n, char in enumerate(text):
        for row, line in enumerate(FONT[char]):
            for col, mark in enumerate(line):
                if mark != "X":
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        pixels[top + row * scale + dy][left + (n * 6 + col) * scale + dx] = 64
    return pixels


def lzw_codes(indexes):
    # Literal codes only, with a clear code before the table would widen the codes past 9 bits.
    clear, end = 256, 257
    codes = [clear]
    since_clear = 0
    for value in indexes:
        if since_clear == 254:
            codes.append(clear)
            since_clear = 0
        codes.append(value)
        since_clear += 1
    codes.append(end)
    out, bits, count = bytearray(), 0, 0
    for code in codes:
        bits |= code << count
        count += 9
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(pixels):
    height, width = len(pixels), len(pixels[0])
    data = bytearray(b"GIF89a")
    data += width.to_bytes(2, "little") + height.to_bytes(2, "little") + bytes([0xF7, 0, 0])
    for colour in palette():
        data += bytes(colour)
    data += b"\x2C" + bytes(4) + width.to_bytes(2, "little") + height.to_bytes(2, "little")
    data += b"\x00\x08"
    stream = lzw_codes([value for row in pixels for value in row])
    for start in range(0, len(stream), 255):
        block = stream[start:start + 255]
        data += bytes([len(block)]) + block
    data += b"\x00\x3B"
    return bytes(data)


def main():
    for language in ("Russian", "English"):
        folder = Path("data/Language") / language
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "small.gif").write_bytes(gif(draw(88, 31, "VORNAK.TQ", 1)))
        (folder / "big.gif").write_bytes(gif(draw(468, 60, "VORNAK.TQ CIV 4", 3)))


if __name__ == "__main__":
    main()
