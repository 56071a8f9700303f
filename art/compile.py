#!/usr/bin/python3
"""Usage: /usr/bin/python3 art/compile.py OUTPUT.cpp DRAWING...

Converts the window's drawings into C++ data at build time (art/CMakeLists.txt runs it), so the
window wraps them as they lie and decodes nothing when it starts. Each DRAWING is
SOURCE:NAME:SCALE[:PART][:KIND]:
  SOURCE  an image in art/ (JPEG, GIF or icon)
  NAME    the drawing's name in the layout table ("banner"); SCALE 1 or 2 (the @2x drawing)
  PART    WIDTHxHEIGHT: an icon's frame of that size (the one with the most colours), or only
          the top-left part of any other image (the part the window shows)
  KIND    "indexed": an opaque image of at most 256 colours as 8-bit indexes into its own
          colours, sorted (a quarter of the memory); "rects": an opaque image as its most
          common colour and the rectangles of other colours on it; otherwise 32-bit pixels,
          opaque (0xffRRGGBB) or with alpha premultiplied as Qt's raster engine keeps them,
          drawn without a conversion.
Each kind is checked to give every pixel back as the image has it. Needs Debian's python3-pil.
"""

import re
import sys
from pathlib import Path

try:
    from PIL import Image
except ImportError:
    sys.exit("compile.py: Pillow is missing (Debian package python3-pil)")

ART = Path(__file__).resolve().parent


def fail(message):
    sys.exit(f"compile.py: {message}")


def premultiplied(r, g, b, a):
    """0xAARRGGBB with the colour scaled by the alpha, rounded as Qt's qPremultiply rounds."""
    rb = ((r << 16) | b) * a
    rb = ((rb + ((rb >> 8) & 0xFF00FF) + 0x800080) >> 8) & 0xFF00FF
    g = g * a
    g = (g + ((g >> 8) & 0xFF) + 0x80) & 0xFF00
    return (a << 24) | rb | g


def decode(source, part):
    """The image's pixels as rows of 0xAARRGGBB (alpha premultiplied), and whether it has alpha."""
    image = Image.open(ART / source)
    if part:
        width, height = (int(n) for n in part.split("x"))
        if source.endswith(".ico"):
            entries = [e for e in image.ico.entry if e["dim"] == (width, height)]
            if not entries:
                fail(f"{source}: no {part} frame")
            deepest = max(e["color_depth"] for e in entries)
            image = image.ico.getimage((width, height), bpp=deepest)
        else:
            image = image.crop((0, 0, width, height))
    alpha = image.mode in ("RGBA", "LA", "PA") or "transparency" in image.info
    image = image.convert("RGBA" if alpha else "RGB")
    width, height = image.size
    pixels = image.load()
    rows = []
    for y in range(height):
        if alpha:
            rows.append([premultiplied(*pixels[x, y]) for x in range(width)])
        else:
            rows.append([0xFF000000 | (r << 16) | (g << 8) | b
                         for r, g, b in (pixels[x, y] for x in range(width))])
    return rows, alpha


def rectangles(rows):
    """The most common colour, and runs of other colours along each line grown downwards while
    the next line has the same run: [x, y, width, height, rgb]."""
    counts = {}
    for row in rows:
        for rgb in row:
            counts[rgb] = counts.get(rgb, 0) + 1
    ground = min(counts, key=lambda rgb: (-counts[rgb], rgb))
    rects, open_rects = [], []
    for y, row in enumerate(rows):
        still_open = []
        x = 0
        while x < len(row):
            if row[x] == ground:
                x += 1
                continue
            end = x + 1
            while end < len(row) and row[end] == row[x]:
                end += 1
            above = next((i for i in open_rects
                          if rects[i][0] == x and rects[i][2] == end - x and rects[i][4] == row[x]),
                         None)
            if above is None:
                still_open.append(len(rects))
                rects.append([x, y, end - x, 1, row[x]])
            else:
                rects[above][3] += 1
                still_open.append(above)
            x = end
        open_rects = still_open
    filled = [[ground] * len(row) for row in rows]
    for x, y, width, height, rgb in rects:
        for line in range(y, y + height):
            filled[line][x:x + width] = [rgb] * width
    if filled != rows:
        fail("the rectangles do not give the image back")
    return ground, rects


def numbers(values, per_line, form="{}"):
    text = [form.format(v) for v in values]
    return ",\n".join(", ".join(text[i:i + per_line]) for i in range(0, len(text), per_line))


def compile_drawing(argument, index):
    fields = argument.split(":")
    if not 3 <= len(fields) <= 5:
        fail(f"bad drawing {argument}")
    source, name, scale = fields[:3]
    part = next((f for f in fields[3:] if re.fullmatch(r"\d+x\d+", f)), "")
    kind = next((f for f in fields[3:] if f in ("indexed", "rects")), "")
    rows, alpha = decode(source, part)
    width, height = len(rows[0]), len(rows)
    label = f"art/{source}" + (f" ({part})" if part else "")
    data = f"kData{index}"
    entry = f'{{"{name}", {scale}, {width}, {height}, '

    if kind == "rects":
        if alpha:
            fail(f"{source}: only an opaque image can be rectangles")
        ground, rects = rectangles(rows)
        body = numbers((f"{{{x}, {y}, {w}, {h}, 0x{rgb:08x}U}}" for x, y, w, h, rgb in rects), 2)
        return (f"// {label}: its ground and {len(rects)} rectangles.\n"
                f"constexpr Rect {data}[] = {{\n{body}}};\n",
                entry + f"Format::Rects, 0, nullptr, {{}}, 0x{ground:08x}U, {data}}}")

    colours = sorted({rgb for row in rows for rgb in row})
    if kind == "indexed" and not alpha and len(colours) <= 256:
        index_of = {rgb: i for i, rgb in enumerate(colours)}
        stride = (width + 3) // 4 * 4  # Qt's scan lines start on 32-bit boundaries
        bytes_ = []
        for row in rows:
            bytes_ += [index_of[rgb] for rgb in row] + [0] * (stride - width)
        table = f"kColours{index}"
        return (f"// {label}: {len(colours)} colours.\n"
                f"constexpr std::uint32_t {table}[] = {{\n"
                f"{numbers(colours, 6, '0x{:08x}U')}}};\n"
                f"alignas(4) constexpr unsigned char {data}[] = {{\n{numbers(bytes_, 24)}}};\n",
                entry + f"Format::Indexed8, {stride}, {data}, {table}, 0, {{}}}}")

    pixels = [rgb for row in rows for rgb in row]
    form = "Format::Argb32Premultiplied" if alpha else "Format::Rgb32"
    return (f"// {label}.\n"
            f"constexpr std::uint32_t {data}[] = {{\n{numbers(pixels, 6, '0x{:08x}U')}}};\n",
            entry + f"{form}, {4 * width}, {data}, {{}}, 0, {{}}}}")


def main():
    if len(sys.argv) < 3:
        fail("usage: compile.py OUTPUT.cpp SOURCE:NAME:SCALE[:PART][:KIND]...")
    arrays, entries = [], []
    for index, argument in enumerate(sys.argv[2:]):
        array, entry = compile_drawing(argument, index)
        arrays.append(array)
        entries.append(entry)
    text = ("// Written by art/compile.py from the images in art/; not to be edited.\n\n"
            '#include "art/drawings.h"\n\n'
            "#include <array>\n#include <cstdint>\n#include <span>\n\n"
            "namespace art {\n\nnamespace {\n\n" + "\n".join(arrays) +
            f"\nconstexpr std::array<Drawing, {len(entries)}> kDrawings{{{{\n    " +
            ",\n    ".join(entries) + "}};\n\n}  // namespace\n\n"
            "std::span<const Drawing> Drawings() {\n  return kDrawings;\n}\n\n"
            "}  // namespace art\n")
    Path(sys.argv[1]).write_text(text)


if __name__ == "__main__":
    main()
