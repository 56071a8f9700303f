#!/usr/bin/python3
"""Usage: /usr/bin/python3 web/name_face.py IN.woff2 OUT.woff2 FAMILY RESERVED...

Gives a face cut from a font (pyftsubset's output) a family name of its own. A font licensed
under the SIL Open Font License with Reserved Font Names may not be modified (cut down to a
subset is modified) and keep those names: the family, full, unique and PostScript names
become FAMILY's, and none of the names a user is shown may hold a RESERVED word any more. The
copyright and licence names stay as they are. Needs Debian's fonttools (python3-fonttools)
and, for WOFF2, python3-brotli.
"""

import io
import sys
from pathlib import Path

from fontTools.ttLib import TTFont

# The name table's entries that name the font: family, unique id, full name, PostScript name,
# typographic family, WWS family, variations PostScript prefix. The first four are given anew,
# the others dropped (a cut keeps none of them).
NAMING_IDS = (1, 3, 4, 6, 16, 21, 25)
SUBFAMILY_ID = 2


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: name_face.py IN.woff2 OUT.woff2 FAMILY RESERVED...")
    source, output, family, reserved = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    # OUT may be IN. The cut keeps its source's dates, so the page is the same at every build.
    font = TTFont(io.BytesIO(Path(source).read_bytes()), recalcTimestamp=False)
    names = font["name"]
    style = names.getDebugName(SUBFAMILY_ID) or "Regular"
    regular = style == "Regular"
    postscript = family.replace(" ", "") + ("" if regular else "-" + style.replace(" ", ""))
    full = family if regular else f"{family} {style}"
    given = {1: family, 3: f"{postscript}; cut for the page", 4: full, 6: postscript}
    platforms = {(r.platformID, r.platEncID, r.langID) for r in names.names}
    for name_id in NAMING_IDS:
        names.removeNames(nameID=name_id)
    for name_id, text in given.items():
        for platform in sorted(platforms):
            names.setName(text, name_id, *platform)
    for record in names.names:
        if record.nameID in NAMING_IDS + (SUBFAMILY_ID,):
            for word in reserved:
                if word.lower() in record.toUnicode().lower():
                    sys.exit(f"name_face.py: name {record.nameID} still holds {word}")
    font.flavor = "woff2"
    font.save(output)


if __name__ == "__main__":
    main()
