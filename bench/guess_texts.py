#!/usr/bin/env python3
"""Writes the texts of gettext catalogues, one a line, for bench/guess_bench:
the translations (or, with --english, the English originals). A line end
inside a text is written as the two characters "\\n"; markup, accelerator
marks and printf formats are dropped, as the model's maker drops them."""

import gettext
import re
import sys

FORMAT = re.compile(r"%(\d+\$)?[-+ #0']*(\d+|\*)?(\.(\d+|\*))?(hh|h|ll|l|L|q|j|z|t)?[diouxXeEfFgGaAcspn%]")


def clean(text):
    text = FORMAT.sub(" ", text).replace("_", "").replace("&", "")
    text = re.sub(r"[ \t]+", " ", text).strip()
    return text.replace("\r", "").replace("\n", "\\n")


english = sys.argv[1] == "--english"
seen = set()
for path in sys.argv[2 if english else 1:]:
    with open(path, "rb") as f:
        catalogue = gettext.GNUTranslations(f)._catalog
    for key in sorted(catalogue, key=repr):
        original = key[0] if isinstance(key, tuple) else key
        if not original:
            continue
        text = clean(original if english else catalogue[key])
        if len(text) >= 6 and text not in seen:
            seen.add(text)
            print(text)
