#!/usr/bin/env python3
"""Makes the letter-pair model of Slovak that the code search ranks by.

Reads Slovak texts (gettext .mo catalogues: their translations; or UTF-8 text
files; HTML tags are dropped), turns them into code page 1250, counts which
character class follows which, and writes the C++ tables
(src/core/language_model_table.inc). The same inputs give the same bytes.

    python3 tools/langmodel/make_model.py OUTPUT INPUT...

Costs are in eighths of a bit (-8 * log2 p), rounded, at most 255.
"""

import gettext
import hashlib
import math
import os
import re
import sys

# Character classes. Letters fold their case; the Slovak letters with
# diacritics keep classes of their own, the Czech-only ones (ě, ř, ů) fold into
# their base letters, so Czech scores well enough too.
SLOVAK = "áäčďéíĺľňóôŕšťúýž"
FOLDED = {"ě": "e", "ř": "r", "ů": "u"}
PUNCT = [
    ("period", "."),
    ("comma", ","),
    ("dash", "-\u2013\u2014"),
    ("colon", ":"),
    ("semicolon", ";"),
    ("exclaim", "!"),
    ("question", "?"),
    ("quote", "\"'\u201e\u201c\u201d\u201a\u2018\u2019\u00ab\u00bb"),
    ("bracket", "()[]{}<>"),
]

CLASSES = ["space", "newline"] + [chr(c) for c in range(ord("a"), ord("z") + 1)] + list(SLOVAK) + [
    "otherletter", "digit"] + [name for name, _ in PUNCT] + ["symbol", "control"]
INDEX = {name: i for i, name in enumerate(CLASSES)}

# Codes that code page 1250 leaves unused.
UNUSED = {0x81, 0x83, 0x88, 0x90, 0x98}


def byte_char(b):
    return bytes([b]).decode("cp1250")


def classify(b):
    """(class, case) of a CP1250 byte; case: 0 lower, 1 upper, None not a letter."""
    if b in UNUSED or b < 32 and b not in (9, 10, 13) or b == 127:
        return INDEX["control"], None
    if b in (10, 13):
        return INDEX["newline"], None
    ch = byte_char(b)
    if b in (9, 32, 0xA0):
        return INDEX["space"], None
    if ch.isdigit():
        return INDEX["digit"], None
    if ch.isalpha():
        low = ch.lower()
        case = 0 if ch == low else 1
        if ch == "ß" or low == ch and ch.upper() == ch:
            return INDEX["otherletter"], 0
        low = FOLDED.get(low, low)
        if "a" <= low <= "z" or low in SLOVAK:
            return INDEX[low], case
        return INDEX["otherletter"], case
    for name, members in PUNCT:
        if ch in members:
            return INDEX[name], None
    return INDEX["symbol"], None


TABLE = [classify(b) for b in range(256)]

# The case of a letter depends on what came before it: a lower-case
# letter, an upper-case letter, or no letter.
def state_of(b):
    cls, case = TABLE[b]
    if case is None:
        return 2
    return case


FORMAT = re.compile(r"%(\d+\$)?[-+ #0']*(\d+|\*)?(\.(\d+|\*))?(hh|h|ll|l|L|q|j|z|t)?[diouxXeEfFgGaAcspn%]")
TAG = re.compile(r"<[^>]*>")
ENTITY = re.compile(r"&[a-zA-Z]+;|&#\d+;")


def clean(text):
    text = FORMAT.sub(" ", text)
    text = text.replace("_", "").replace("&", "")
    return text


def read_mo(path):
    with open(path, "rb") as f:
        catalogue = gettext.GNUTranslations(f)._catalog
    texts = []
    for key in sorted(catalogue, key=repr):
        if key == "" or (isinstance(key, tuple) and key[0] == ""):
            continue
        value = catalogue[key]
        if value:
            texts.append(clean(value))
    return texts


def read_text(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if path.endswith(".html"):
        text = re.sub(r"(?s)<(style|script)[^>]*>.*?</\1>", " ", text)
        text = TAG.sub(" ", text)
        text = ENTITY.sub(" ", text)
    return [text]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    output, inputs = sys.argv[1], sys.argv[2:]
    n = len(CLASSES)
    pairs = [[0] * n for _ in range(n)]
    byte_counts = [0] * 256
    cases = [[0, 0] for _ in range(3)]
    sources = []
    chars = 0
    for path in inputs:
        texts = read_mo(path) if path.endswith(".mo") else read_text(path)
        with open(path, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        sources.append((os.path.basename(path), digest))
        for text in texts:
            data = text.encode("cp1250", errors="replace")
            # Each message starts a line of its own.
            prev = 10
            for b in data:
                pairs[TABLE[prev][0]][TABLE[b][0]] += 1
                byte_counts[b] += 1
                if TABLE[b][1] is not None:
                    cases[state_of(prev)][TABLE[b][1]] += 1
                prev = b
                chars += 1
            pairs[TABLE[prev][0]][INDEX["newline"]] += 1

    def cost(p):
        return max(0, min(255, round(-8 * math.log2(p))))

    # The pairs: the pair's share after its first class, mixed with the
    # second class's share of all (add-one), so an unseen pair costs what a
    # rare class costs, not infinitely much.
    totals = [sum(row) for row in pairs]
    column = [sum(pairs[a][b] for a in range(n)) for b in range(n)]
    grand = sum(column)
    unigram = [(column[b] + 1) / (grand + n) for b in range(n)]
    lam = 0.95
    pair_cost = []
    for a in range(n):
        row = []
        for b in range(n):
            p = lam * pairs[a][b] / totals[a] if totals[a] else 0.0
            p += (1 - lam if totals[a] else 1.0) * unigram[b]
            row.append(cost(p))
        pair_cost.append(row)
    # A control character does not occur in text at all.
    control = INDEX["control"]
    for a in range(n):
        pair_cost[a][control] = 255

    # Which byte of its class a character is: letters by their case (after
    # the previous character's case), the rest by their share in the class.
    class_total = [0] * n
    for b in range(256):
        class_total[TABLE[b][0]] += byte_counts[b]
    members = [0] * n
    for b in range(256):
        members[TABLE[b][0]] += 1
    emit = []
    for b in range(256):
        cls, case = TABLE[b]
        if case is not None and cls != INDEX["otherletter"]:
            emit.append(0)
        else:
            emit.append(cost((byte_counts[b] + 0.5) / (class_total[cls] + 0.5 * members[cls])))
    case_cost = []
    for s in range(3):
        total = sum(cases[s]) + 1
        case_cost.append([cost((cases[s][c] + 0.5) / total) for c in range(2)])

    with open(output, "w", encoding="utf-8", newline="\n") as out:
        out.write("// Generated by tools/langmodel/make_model.py; do not edit.\n")
        out.write("// Letter-pair model of Slovak in code page 1250, from %d characters of:\n" % chars)
        for name, digest in sources:
            out.write("//   %s sha256 %s\n" % (name, digest))
        out.write("// Costs are -8 * log2(probability), at most 255.\n\n")
        out.write("inline constexpr int kModelClasses = %d;\n" % n)
        for i, name in enumerate(CLASSES):
            out.write("// class %d: %s\n" % (i, name))
        out.write("inline constexpr int kClassSpace = %d, kClassNewline = %d, kClassControl = %d;\n\n"
                  % (INDEX["space"], INDEX["newline"], control))
        out.write("// Each byte's class.\ninline constexpr unsigned char kByteClass[256] = {\n")
        for row in range(0, 256, 16):
            out.write("    " + ", ".join("%d" % TABLE[b][0] for b in range(row, row + 16)) + ",\n")
        out.write("};\n\n")
        out.write("// Each byte's case: 0 lower-case letter, 1 upper-case letter, 2 anything else.\n")
        out.write("inline constexpr unsigned char kByteCase[256] = {\n")
        for row in range(0, 256, 16):
            out.write("    " + ", ".join("%d" % state_of(b) for b in range(row, row + 16)) + ",\n")
        out.write("};\n\n")
        out.write("// The cost of a class after a class.\n")
        out.write("inline constexpr unsigned char kPairCost[kModelClasses][kModelClasses] = {\n")
        for row in pair_cost:
            out.write("    {" + ", ".join("%d" % v for v in row) + "},\n")
        out.write("};\n\n")
        out.write("// The cost of a byte within its class (letters: 0, their case costs apart).\n")
        out.write("inline constexpr unsigned char kByteCost[256] = {\n")
        for row in range(0, 256, 16):
            out.write("    " + ", ".join("%d" % emit[b] for b in range(row, row + 16)) + ",\n")
        out.write("};\n\n")
        out.write("// The cost of a letter's case after a lower-case letter, an upper-case\n")
        out.write("// letter, anything else.\n")
        out.write("inline constexpr unsigned char kCaseCost[3][2] = {\n")
        for row in case_cost:
            out.write("    {%d, %d},\n" % tuple(row))
        out.write("};\n")


if __name__ == "__main__":
    main()
