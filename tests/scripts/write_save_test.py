#!/usr/bin/env python3
"""The saves that scripts/write-save.py writes for the screenshots hold what a player who won N levels has:
the map chapter stored at the last win, N levels won and N + 1 unlocked."""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Levels won -> the map chapter a win stores: below 27 levels 0, below 50 1, below 77 2, below 115 3, else 4.
CASES = [(1, 0), (12, 0), (26, 0), (27, 1), (49, 1), (50, 2), (76, 2), (77, 3), (114, 3), (115, 4)]


def ints(path):
    values = {}
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[0] == "int":
                values[parts[1]] = int(parts[2])
    return values


def main():
    failed = 0
    with tempfile.TemporaryDirectory() as folder:
        for won, chapter in CASES:
            path = os.path.join(folder, "prefs-%d.txt" % won)
            subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "write-save.py"), path, str(won)],
                           check=True)
            got = ints(path)
            expected = {"Mode": chapter, "TotalLevel_Complete": won, "MachineUnlocked": won + 1}
            wrong = {key: got.get(key) for key, value in expected.items() if got.get(key) != value}
            if wrong:
                print("a save of %d levels won holds %r, expected %r" % (won, wrong, expected))
                failed += 1
    print("write-save: %d of %d saves as a player would have them" % (len(CASES) - failed, len(CASES)))
    return 1 if failed else 0


sys.exit(main())
