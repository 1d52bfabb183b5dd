#!/usr/bin/env python3
"""Writes a saved game in the preference file's format (version 1), for the screenshots: a player past the
story and the lessons, with levels 1 to N+1 unlocked, stars won in the first N and the machines of those
levels owned.

    scripts/write-save.py FILE N
"""
import base64
import struct
import sys


def escape(text):
    out = []
    for b in text.encode():
        out.append(chr(b) if 0x21 <= b <= 0x7E and b != 0x25 else "%%%02X" % b)
    return "".join(out)


def fnv1a64(data):
    h = 0xCBF29CE484222325
    for b in data:
        h ^= b
        h = (h * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def chapter(won):
    """The map chapter a win stores, from the levels won."""
    for bound, mode in ((27, 0), (50, 1), (77, 2), (115, 3)):
        if won < bound:
            return mode
    return 4


def main():
    path, won = sys.argv[1], int(sys.argv[2])
    levels = [1 if i <= won else 0 for i in range(120)]
    ints = {"ispolicy_accept": 1, "StoryFinish": 1, "Tutorial_Card": 22, "TotalCoin": 2400,
            "TotalLevel_Complete": won, "MachineUnlocked": won + 1, "Mode": chapter(won)}
    for level in (1, 2, 3, 4, 9):
        ints["Tutorial_Level_%d" % level] = 1
    for level in range(1, won + 1):
        ints["CollectStars_Level%d" % level] = (level % 3) + 1
    # The machines the unlocked levels bring, owned.
    for level, machine in ((2, 104), (4, 103), (8, 102), (12, 105), (16, 107), (18, 106), (26, 108),
                           (28, 109), (32, 110), (82, 111)):
        if level <= won + 1:
            ints["LevelUtensil_%d" % machine] = machine
    ints["LevelUtensil_101"] = 101
    # Some premium ingredients in stock: eggs and onions.
    ints["Primium_3"] = 3
    ints["Primium_6"] = 1
    strings = {"LevelArray": base64.b64encode(bytes([1]) + b"".join(struct.pack("<i", v) for v in levels))
               .decode()}
    lines = [("int", k, str(v)) for k, v in ints.items()] + [("string", k, escape(v)) for k, v in strings.items()]
    lines.sort(key=lambda line: escape(line[1]).encode())
    body = "velmorra-prefs 1\n" + "".join("%s %s %s\n" % (t, escape(k), v) for t, k, v in lines)
    body += "end %d %016X\n" % (len(lines), fnv1a64(body.encode()))
    with open(path, "w") as f:
        f.write(body)


main()
