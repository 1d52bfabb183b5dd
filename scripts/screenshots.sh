#!/usr/bin/env bash
# Draws the pictures in docs/ with the game's own screenshot option (SDL's dummy video driver: no
# display needed), each on a fresh saved game: the kitchen at levels 1, 30 and 90 a few seconds after
# the task prompt's Play button, with customers seated, the results panel of a won level 1, the title
# and the story's first page of a first run, the menu on the way back from a won level 3 with the
# machine-buy prompt of level 4, the store on its machine tab, the recipe book opened from that menu with a page dragged halfway over,
# and the recipe board that a tap on a customer of level 110 opens.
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

# shot NAME OPTIONS...: docs/NAME.png, the game started with the options on a saved game of its own.
shot() {
    local name=$1
    shift
    XDG_DATA_HOME="$saves/$name" "$build/velmorra" --screenshot="docs/$name.png" "$@"
}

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
# Level 3 won (its goal is below 1000 coins), then Home: the menu, back from a level.
won="--level=3 --frames=60 $play --frames=300 --end-play=1000 --frames=900"
# shellcheck disable=SC2086
shot menu $won --tap=Canvas/LevelComplete/Panel/LevelComplete_Home_Btn --frames=240
# shellcheck disable=SC2086
shot menu-machine-buy $won --tap=Canvas/LevelComplete/Panel/LevelComplete_Home_Btn --frames=240 \
    --tap=Canvas/LevelScreen/Panel/Screen/Levels/Level_4 --frames=30
# From the same menu: the store, on its machine tab.
# shellcheck disable=SC2086
shot store-machines $won --tap=Canvas/LevelComplete/Panel/LevelComplete_Home_Btn --frames=240 \
    --tap=Canvas/Setting_Prompt/Store_Btn --frames=60
# From the same menu: two stars picked on the rate-us prompt, then the feedback form with typed text.
rate=Canvas/rate_us_prompt_new/BG
# shellcheck disable=SC2086
shot feedback-form $won --tap=Canvas/LevelComplete/Panel/LevelComplete_Home_Btn --frames=240 \
    --tap=Canvas/Setting_Prompt/Rate_Us_Btn --tap=$rate/2 --tap=$rate/Rate_Btn \
    --tap=Canvas/rate_us_Feedback_prompt/BG/InputField \
    --type=$'Lovely game! The waffle levels are my favourite.\nMore pancakes, please. Grüße aus Köln' \
    --frames=30
# The book's first opening shows its lesson; the right page's corner is dragged to the middle and held.
# shellcheck disable=SC2086
shot recipe-book-mid-turn $won --tap=Canvas/LevelComplete/Panel/LevelComplete_Home_Btn --frames=240 \
    --tap=Canvas/Setting_Prompt/Book_Btn --frames=40 \
    --drag=Canvas/RecipeBook/Book/Pages/BookPanel/RightCorner:-330,110 --frames=60
# The second customer of level 110 orders the minestrone soup: two steps.
shot recipe-board-level-110 --level=110 --frames=60 "$play" --frames=720 --tap=Customer_2 --frames=10
