#pragma once
// The tutorial steps (MainMenuInterface.tuto_Count) that the game's code tests or writes, by what each
// shows. The kitchen, the HUD and the menu's lessons share one numbering: a lesson that starts in the menu
// goes on in the kitchen at the step the menu left, and the other way round. The overlays' tables keep
// the rest of the steps by number.

namespace tutorial {

// The step a run starts at, which is also level 1's first (the welcome).
inline constexpr int kStartStep = 0;

// Level 1: the first dish cooked and served.
inline constexpr int kFirstOrderStep = 3;    // the scripted customer orders a fried egg
inline constexpr int kTapEggStep = 5;        // the egg stand
inline constexpr int kTapPanStep = 6;        // the Pan
inline constexpr int kEggToPanStep = 7;      // the chef takes the egg to the Pan
inline constexpr int kFryingStep = 8;        // the egg fries
inline constexpr int kFriedStep = 9;         // the fried egg, ready on the Pan
inline constexpr int kServeFirstStep = 10;   // the customer
inline constexpr int kFirstServedStep = 11;  // the coins of the first dish
inline constexpr int kLevel1NextStep = 13;   // the results panel's Next
// The first new machine, before level 2:
inline constexpr int kMapLevel2Step = 14;   // the map's level 2
inline constexpr int kGetItStep = 15;       // the machine-buy prompt's store button
inline constexpr int kBuyMachineStep = 16;  // the new machine's buy button in the store
inline constexpr int kPlayLevel2Step = 17;  // the level prompt's play button; level 2's lesson goes on
// Level 2: the recipe board, both hands, a burnt dish.
inline constexpr int kViewRecipeStep = 20;     // the scripted customer, to open the recipe board
inline constexpr int kRecipeBoardStep = 21;    // the recipe board
inline constexpr int kBothHandsStep = 22;      // both hands hold food; the board goes
inline constexpr int kLevel2EndStep = 23;      // the lesson ends
inline constexpr int kLevel2ResultsStep = 24;  // the awarded cards first, 3 seconds later
inline constexpr int kLevel2NextStep = 25;     // the results panel's Next
// The potato cards turned into a premium potato, after level 2:
inline constexpr int kPotatoStoreStep = 26;    // the menu bar's store button
inline constexpr int kPotatoConvertStep = 27;  // the potato's convert button
inline constexpr int kPotatoConfirmStep = 28;  // the conversion's confirmation
inline constexpr int kPotatoEndStep = 29;
// Level 3's prompt, and the first step of level 3's lesson in the kitchen:
inline constexpr int kPremiumSlotStep = 30;  // the premium slot
inline constexpr int kPlayLevel3Step = 31;   // the play button; every later step of level 3 is its lesson
inline constexpr int kLevel3KitchenStep = 32;
// Level 8's results:
inline constexpr int kLevel8ResultsStep = 35;
inline constexpr int kLevel8NextStep = 36;
// The Instant Serve cards turned into a booster, after level 8:
inline constexpr int kBoosterStoreStep = 37;
inline constexpr int kBoosterConvertStep = 38;
inline constexpr int kBoosterConfirmStep = 39;
inline constexpr int kBoosterEndStep = 40;
// Level 9's booster: its button, the Instant Serve row, the row's use button, the armed booster.
inline constexpr int kTapBoosterStep = 41;
inline constexpr int kOpenRowStep = 42;
inline constexpr int kUseStep = 43;
inline constexpr int kBoosterUsedStep = 44;
inline constexpr int kLevel9EndStep = 46;  // the scripted customer seated; the lesson ends
// Level 2's cooking, from its first line to the ready dish (the Pan burns at once in these steps):
inline constexpr int kFollowMeStep = 51;
inline constexpr int kTapEggLevel2Step = 52;  // the egg stand
inline constexpr int kPotatoShownStep = 53;   // the potato stand shown
inline constexpr int kTapPotatoStep = 54;     // the potato stand
inline constexpr int kBothHeldStep = 55;      // both hands full
inline constexpr int kTapPanLevel2Step = 56;  // the Pan
inline constexpr int kTapOvenStep = 57;       // the Oven
inline constexpr int kBakingStep = 58;        // the Oven bakes
inline constexpr int kBakedStep = 59;         // the dish, ready in the Oven
inline constexpr int kBurntStep = 60;         // the burnt dish on the Pan
inline constexpr int kTrashStep = 61;         // the dustbin
inline constexpr int kServeLevel2Step = 62;   // the customer
inline constexpr int kLevel2ServedStep = 63;  // the congratulations
// Level 3: the scripted customer, the player cooking alone, the combo bar.
inline constexpr int kLevel3CustomerStep = 70;
inline constexpr int kCookAloneStep = 71;
inline constexpr int kComboBarStep = 72;
// Level 4: an item taken back from a machine.
inline constexpr int kLevel4LessonStep = 81;  // the first step, which a tap on level 4 in the map starts
inline constexpr int kPickTomatoStep = 83;
inline constexpr int kTomatoToBoardStep = 84;  // the chopping board
inline constexpr int kPickEggStep = 85;
inline constexpr int kTakeBackStep = 86;  // the chopping board, to take the item back

}  // namespace tutorial
