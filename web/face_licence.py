#!/usr/bin/python3
"""Usage: /usr/bin/python3 web/face_licence.py FONT OUTPUT.txt

Writes the licence a font carries in its own name table (its licence description), for the
page to hold beside its cut of the face: DejaVu's names the Arev fonts' licence besides the
Bitstream Vera one, which Debian's copyright file for the package leaves out. Needs Debian's
fonttools (python3-fonttools).
"""

import sys

from fontTools.ttLib import TTFont

LICENCE_ID = 13


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: face_licence.py FONT OUTPUT.txt")
    licence = TTFont(sys.argv[1])["name"].getDebugName(LICENCE_ID)
    if not licence:
        sys.exit(f"face_licence.py: {sys.argv[1]} names no licence")
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write(licence.strip() + "\n")


if __name__ == "__main__":
    main()
