#!/usr/bin/python3
"""Usage: /usr/bin/python3 form/tools/font_widths.py [--check]

Writes form/font_widths.inc: the advance widths of Liberation Sans, regular and bold, for the
characters the report measures (printable ASCII, Latin-1, Latin Extended-A and a few
punctuation marks), read from Debian's fonts-liberation2. The report cuts its texts to the
widths of its cells with them, so both faces draw the same texts on one line each.

--check fails (exit 1) when the committed table differs from a fresh one, and skips (exit 77)
when fontTools (fonttools) or the fonts are missing.
"""

import sys
from pathlib import Path

CHECK = sys.argv[1:] == ["--check"]
if sys.argv[1:] not in ([], ["--check"]):
    sys.exit("usage: font_widths.py [--check]")

FONTS = Path("/usr/share/fonts/truetype/liberation2")
TABLE = Path(__file__).resolve().parent.parent / "font_widths.inc"
CHARACTERS = (
    list(range(0x20, 0x7F))
    + list(range(0xA0, 0x180))
    + [0x2007, 0x2009, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026,
       0x20AC, 0x221E]
)

try:
    from fontTools.ttLib import TTFont
except ImportError:
    print("font_widths.py: fontTools is missing (Debian package fonttools)", file=sys.stderr)
    sys.exit(77 if CHECK else 1)


def widths(style):
    path = FONTS / f"LiberationSans-{style}.ttf"
    if not path.exists():
        print(f"font_widths.py: {path} is missing (fonts-liberation2)", file=sys.stderr)
        sys.exit(77 if CHECK else 1)
    font = TTFont(path)
    assert font["head"].unitsPerEm == 2048
    cmap = font.getBestCmap()
    metrics = font["hmtx"]
    return {c: metrics[cmap[c]][0] for c in CHARACTERS if c in cmap}


regular = widths("Regular")
bold = widths("Bold")
rows = [f"{{0x{c:04X}, {regular[c]}, {bold[c]}}}," for c in CHARACTERS if c in regular and c in bold]
lines = [
    "// Written by form/tools/font_widths.py from Debian's fonts-liberation2: do not edit.",
    "// {character, advance in Liberation Sans, in Liberation Sans Bold}, in 1/2048 em, by character.",
]
for i in range(0, len(rows), 6):
    lines.append(" ".join(rows[i:i + 6]))
text = "\n".join(lines) + "\n"

if CHECK:
    if TABLE.read_text(encoding="utf-8") != text:
        sys.exit(f"{TABLE} is not what form/tools/font_widths.py writes now")
else:
    TABLE.write_text(text, encoding="utf-8")
