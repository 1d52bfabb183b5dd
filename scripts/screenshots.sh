#!/usr/bin/env bash
# Draws the pictures in docs/ with the game's own screenshot option (SDL's dummy video driver: no
# display needed), each on a fresh saved game: the kitchen at levels 1, 30 and 90 a few seconds after
# the task prompt's Play button, with customers seated, the results panel of a won level 1, the title
# and the story's first page of a first run, the menu on the way back from a won level 3 with the
# machine-buy prompt of level 4, the store on its machine tab, the recipe book opened from that menu
# with a page dragged halfway over, the recipe board that a tap on a customer of level 110 opens, the level map and a level detail
# prompt of a player who has won the first twelve levels, and for a player past the lessons the daily
# reward on the fifth day of a streak and the achievements list.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
velmorra_install_deps
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$(nproc)" --target velmorra

saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
play=--tap=Canvas/LevelTask_Prompt2/Panel/Play_Btn

# shot NAME OPTIONS...: docs/NAME.png, the game started with the options on a saved game of its own, and
# one seed for every picture, so that a picture changes only when the game does.
shot() {
    local name=$1
    shift
    XDG_DATA_HOME="$saves/$name" "$build/velmorra" --screenshot="docs/$name.png" --seed=20261218 "$@"
}

# save NAME [TYPE KEY VALUE]...: writes the saved game of the shot NAME in the game's own file format
# (keys in byte order, then the entry count and the FNV-1a 64 checksum of every byte before it).
save() {
    local name=$1
    shift
    mkdir -p "$saves/$name/velmorra"
    python3 - "$saves/$name/velmorra/prefs.txt" "$@" <<'PY'
import sys
path, args = sys.argv[1], sys.argv[2:]
entries = sorted((args[i + 1], args[i], args[i + 2]) for i in range(0, len(args), 3))
body = "velmorra-prefs 1\n" + "".join(f"{kind} {key} {value}\n" for key, kind, value in entries)
h = 0xCBF29CE484222325
for b in body.encode():
    h = ((h ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
open(path, "w").write(body + f"end {len(entries)} {h:016X}\n")
PY
}
# The stored form of a day N days before today on a UTC clock: its midnight in 100 ns ticks since
# 0001-01-01, marked as a local time (bit 63).
day_before() {
    python3 -c "import datetime as d, sys
day = d.datetime.now(d.timezone.utc).date() - d.timedelta(days=int(sys.argv[1]))
print((day.toordinal() - 1) * 864000000000 - 2**63)" "$1"
}
# A player past the story and the lessons.
past_lessons="int ispolicy_accept 1 int StoryFinish 1 int Tutorial_Level_1 1 int Tutorial_Level_2 1
    int Tutorial_Level_3 1 int Tutorial_Level_4 1 int Tutorial_Level_9 1 int Tutorial_Card 22"

mkdir -p docs
shot kitchen-level-1 --level=1 --frames=60 "$play" --frames=720
shot kitchen-level-30 --level=30 --frames=60 "$play" --frames=720
shot kitchen-level-90 --level=90 --frames=60 "$play" --frames=720
# Play ends with 60 coins (the goal is 30): three stars.
shot results-level-1 --level=1 --frames=60 "$play" --frames=300 --end-play=60 --frames=900

# A first run: the privacy prompt's accept, the title, then the story's first page written out by a tap.
accept=--tap=Canvas/PrivacyPolicy_Prompt/Panel/Accept_Btn
shot title --frames=130 "$accept" --frames=60
shot story-page-1 --frames=130 "$accept" --frames=240 --tap=Canvas/Story/Page1/Tap --frames=30
# The story skipped into level 1's lesson: the customer's line over the dimmed kitchen, then, two taps
# on, the arrow and the highlight on the egg stand.
lesson="--frames=130 $accept --frames=240 --tap=Canvas/Story/Page1/Tap --frames=30
    --tap=Canvas/Story/Page1/Skip_Btn --frames=400 $play --frames=400
    --tap=Canvas/Tutorial_Prompt/Tutorial_Tap_Btn --tap=Canvas/Tutorial_Prompt/Tutorial_Tap_Btn --frames=100"
# shellcheck disable=SC2086
shot lesson-level-1 $lesson
# shellcheck disable=SC2086
shot lesson-level-1-arrow $lesson --tap=Canvas/Tutorial_Prompt/Tutorial_Tap_Btn \
    --tap=Canvas/Tutorial_Prompt/Tutorial_Tap_Btn --frames=30
# Level 3 won (its goal is below 1000 coins), then Home: the menu, back from a level. Level 4 brings the
# chopping board: its splash shows, then the map chooses its current level and opens its prompt, which
# is closed.
won="--level=3 --frames=60 $play --frames=300 --end-play=1000 --frames=900"
home="--tap=Canvas/LevelComplete/Panel/LevelComplete_Home_Btn --frames=600
    --tap=Canvas/LevelPlay_Prompt/Panel/Close_Btn --frames=60"
# shellcheck disable=SC2086
shot menu $won $home
# The van drives to level 4; when it stops, the machine-buy prompt.
# shellcheck disable=SC2086
shot menu-machine-buy $won $home --tap=Canvas/LevelScreen/Panel/Screen/Levels/Level_4 --frames=150
# From the same menu: the store, on its machine tab.
# shellcheck disable=SC2086
shot store-machines $won $home --tap=Canvas/Setting_Prompt/Store_Btn --frames=60
# From the same menu: two stars picked on the rate-us prompt, then the feedback form with typed text.
rate=Canvas/rate_us_prompt_new/BG
# shellcheck disable=SC2086
shot feedback-form $won $home \
    --tap=Canvas/Setting_Prompt/Rate_Us_Btn --tap=$rate/2 --tap=$rate/Rate_Btn \
    --tap=Canvas/rate_us_Feedback_prompt/BG/InputField \
    --type=$'Lovely game! The waffle levels are my favourite.\nMore pancakes, please. Grüße aus Köln' \
    --frames=30
# The book's first opening shows its lesson; the right page's corner is dragged to the middle and held.
# shellcheck disable=SC2086
shot recipe-book-mid-turn $won $home \
    --tap=Canvas/Setting_Prompt/Book_Btn --frames=40 \
    --drag=Canvas/RecipeBook/Book/Pages/BookPanel/RightCorner:-330,110 --frames=60
# The second customer of level 110 orders the minestrone soup: two steps.
shot recipe-board-level-110 --level=110 --frames=60 "$play" --frames=720 --tap=Customer_2 --frames=10

# The map of a player who has won levels 1 to 12 (scripts/write-save.py): the start-up, the title, then
# the van's intro drive to level 13, which blinks; and that player's prompt of level 12, chosen on the map
# (the van drives there first), with its first premium ingredient ticked.
map_save() {
    mkdir -p "$saves/$1/velmorra"
    scripts/write-save.py "$saves/$1/velmorra/prefs.txt" 12
}
map_save map
shot map --frames=600
map_save level-prompt
shot level-prompt --frames=600 --tap=Canvas/LevelScreen/Panel/Screen/Levels/Level_12 --frames=120 \
    --tap=Canvas/LevelPlay_Prompt/Panel/Premium/Slot_1 --frames=30

# The daily reward: the fourth day was claimed yesterday, so today is the fifth.
# shellcheck disable=SC2086
save daily-reward $past_lessons int Current_Day 4 string LastClaimDate "$(day_before 1)"
TZ=UTC shot daily-reward --frames=420
# The achievements: some tiers to claim, some in progress, the tutorial's claimed; the list opens on the
# first one to claim. Today's reward is claimed already.
# shellcheck disable=SC2086
save achievements $past_lessons int Current_Day 4 string LastClaimDate "$(day_before 0)" \
    int Achivement_1 2 int Mode 1 int TotalSpendCoins 3200 int TotalDailyReward_Gems 12 \
    int TotalDailyReward_Coins 450 int Score 12000 int Achivement_9 1 int TotalServe_Customer 180
TZ=UTC shot achievements --frames=400 --tap=Canvas/Setting_Prompt/Achivement_Btn --frames=60
