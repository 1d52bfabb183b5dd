#!/usr/bin/env python3
"""scripts/check-layers.sh passes on the tree as it is, and on a copy of src/ it fails on every include that
runs up the layer order of src/layers.txt (from any layer to any higher one, in "..." and <...> form, from a
.cpp and from a header, interface headers included), names each such include by file and line, and lets
through what runs down."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The upward calls of the game's design, each once written as an include of the callee's folder: the kitchen
# reports to the HUD, the recipe catalogue fills the level state, the HUD asks the ads for banners, the menu
# opens the store, the shared statics are the menu's.
DESIGN_CASES = [
    ("kitchen/ChefHandler.cpp", '"level/UIManager.h"'),
    ("kitchen/UIManagerInterface.h", '"level/UIManager.h"'),
    ("data/FoodID.cpp", '"kitchen/AccessVariables.h"'),
    ("level/UIManager.cpp", '"ads/AdEngine.h"'),
    ("level/AdEngineInterface.h", '<ads/AdEngine.h>'),
    ("menu/MainMenuPrompts.cpp", '"store/StoreHandler.h"'),
    ("menu/StoreHandlerInterface.h", '"store/StoreHandler.h"'),
    ("shared/MainMenuInterface.h", '"menu/MainMenu.h"'),
    ("platform/Object.h", '"shared/SoundManagerInterface.h"'),
    ("screens/Screens.cpp", '"app/PlayOptions.h"'),
]

# Includes that break no rule other than the layer order: a platform library from outside it and app/,
# a folder that is no layer, a path that climbs out of src/.
OTHER_FAULTS = [
    ("kitchen/ChefHandler.cpp", '"platform/sdl/Png.h"'),
    ("screens/Screens.cpp", '<platform/net/CurlHttp.h>'),
    ("level/UIManager.cpp", '"nolayer/Thing.h"'),
    ("data/FoodID.cpp", '"../level/UIManager.h"'),
]

# Includes that run down or stay inside a layer, and headers that are no business of the layers.
ALLOWED = [
    ("level/UIManager.cpp", '"kitchen/UIManagerInterface.h"'),
    ("level/UIManager.cpp", '"level/UIManager.h"'),
    ("kitchen/ChefHandler.cpp", '"shared/SoundManagerInterface.h"'),
    ("menu/MainMenu.cpp", '<data/GameData.h>'),
    ("app/main.cpp", '"platform/sdl/Png.h"'),
    ("platform/sdl/Png.cpp", '"platform/sdl/Png.h"'),
    ("data/FoodID.cpp", '<sys/stat.h>'),
    ("data/FoodID.cpp", '"FoodID.h"'),
]


def layers(src):
    with open(os.path.join(src, "layers.txt")) as f:
        return [line.split()[0] for line in f if re.match(r"[a-z]", line)]


def run(tree):
    done = subprocess.run(["bash", os.path.join(tree, "scripts", "check-layers.sh")], capture_output=True,
                          text=True)
    return done.returncode, done.stderr


def copy_tree(folder):
    tree = os.path.join(folder, "tree")
    shutil.copytree(os.path.join(ROOT, "src"), os.path.join(tree, "src"))
    os.makedirs(os.path.join(tree, "scripts"))
    shutil.copy(os.path.join(ROOT, "scripts", "check-layers.sh"), os.path.join(tree, "scripts"))
    return tree


def add_includes(tree, cases):
    """Appends each include to its file; returns the (file, line, include) of each as the check names it."""
    added = []
    for rel, include in cases:
        path = os.path.join(tree, "src", rel)
        with open(path) as f:
            count = f.read().count("\n")
        with open(path, "a") as f:
            f.write("#include %s\n" % include)
        added.append(("src/%s" % rel, count + 1, include))
    return added


def first(folder, ext):
    names = sorted(n for n in os.listdir(folder) if n.endswith(ext) and os.path.isfile(os.path.join(folder, n)))
    return names[0] if names else None


def every_upward_pair(src):
    """One include of a header of every higher layer, from a .cpp and a header of every layer below it."""
    order = layers(src)
    cases = []
    for i, low in enumerate(order):
        for n, high in enumerate(order[i + 1:]):
            header = first(os.path.join(src, high), ".h")
            if header is None:
                continue
            form = '"%s/%s"' if n % 2 == 0 else "<%s/%s>"
            for ext in (".cpp", ".h"):
                own = first(os.path.join(src, low), ext)
                if own is not None:
                    cases.append(("%s/%s" % (low, own), form % (high, header)))
    return cases


def main():
    failed = []
    code, err = run(ROOT)
    if code != 0:
        failed.append("the tree as it is fails the check:\n" + err)
    with tempfile.TemporaryDirectory() as folder:
        tree = copy_tree(folder)
        added = add_includes(tree, ALLOWED)
        code, err = run(tree)
        if code != 0:
            failed.append("includes that run down fail the check:\n" + err)
        shutil.rmtree(tree)

        tree = copy_tree(folder)
        pairs = every_upward_pair(os.path.join(tree, "src"))
        if len(pairs) < 50:
            failed.append("only %d upward includes to try: is src/layers.txt read?" % len(pairs))
        added = add_includes(tree, DESIGN_CASES + OTHER_FAULTS + pairs)
        code, err = run(tree)
        if code == 0:
            failed.append("%d includes against the order pass the check" % len(added))
        for path, line, include in added:
            if "%s:%d: #include %s" % (path, line, include) not in err:
                failed.append("not reported: %s:%d: #include %s" % (path, line, include))
        shutil.rmtree(tree)

        tree = copy_tree(folder)
        os.makedirs(os.path.join(tree, "src", "extra"))
        with open(os.path.join(tree, "src", "extra", "Extra.h"), "w") as f:
            f.write("#pragma once\n")
        code, err = run(tree)
        if code == 0 or "src/extra/ is in no layer" not in err:
            failed.append("a folder of src/ that is no layer passes the check")

    for line in failed:
        print(line)
    print("check-layers: %d faults" % len(failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
