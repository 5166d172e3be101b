#!/usr/bin/env python3
"""Generates the tables that source/pb/charset/code_page.hpp declares.

usage: generate_code_pages.py OUTPUT

Python's codecs are made from the mapping files that the Unicode Consortium publishes.
"""

import sys

from generator import constants, initialiser, write_source


def code_page(charset):
    codec = charset.removeprefix("MSFT_").replace("KOI_8R", "KOI8_R")
    characters = bytes(range(256)).decode(codec, errors="replace")
    return f"// PB_CHARSET_{charset}\nCodePage({initialiser(map(ord, characters))}),\n"


def definitions():
    charsets = constants("pb_charset.h", "PB_CHARSET_")
    single_byte = [name for name in sorted(charsets, key=charsets.get) if not name.startswith("UTF_")]
    yield "constinit const CodePage codePages[] = {\n" + "".join(map(code_page, single_byte)) + "};"


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    write_source(sys.argv[1], __file__, "Python's codecs", "charset/code_page.hpp", "pb::charset", definitions())
