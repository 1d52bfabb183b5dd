#pragma once
// One kitchen machine (the objects under "Utensils", named by machine ID): the pan, water boiler,
// chopping board, oven, mixing machine, mixing bowl, mixing board, waffle machine, toaster and sauce pan.
// It takes the inputs the chef brings in either hand, narrows the recipe strings it accepts in this
// level, completes one into a product with its item cost, cooks it (the countdown, the timer ring and the
// cooking animation), shows it ready in its recipe bubble, lets it burn on the machines that burn, hands
// it to the chef or exchanges it for a fitting input, and gives deposited inputs back when the chef
// brings nothing that fits.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

class PositionController;
class AccessVariables;
class Items_Price;
class ChefHandler;
class FoodPreparationTimings;
class GameData;
class ItemsTimerHandler;
namespace engine {
class Animator;
class AudioSource;
class SpriteRenderer;
}  // namespace engine

namespace machine {

// The recipe bubble's icon children.
inline constexpr int kIconCount = 5;
// The burnt item that a ready product turns into on a machine that burns.
inline constexpr int kBurntItem = 110;

// The picture of an input or product ID, and of the burnt item.
std::string FoodPicture(std::string_view id);
std::string FoodPicture(int id);
inline constexpr char kBurntPicture[] = "Burn Items/110";

// Whether a ready product left on the machine burns (pan, water boiler, oven, waffle machine, toaster,
// sauce pan).
bool Burns(int machineId);
// The burn delay in seconds at a machine level (8, 10, 12; the highest from level 2 on); none for a
// negative level.
bool BurnDelay(int upgradeLevel, float& seconds);
// The animator state of the cooking animation at a machine level; empty for a negative level.
std::string_view CookingState(int upgradeLevel);

// A whole number written in decimal with no sign and no leading zero (an object's name read as an ID).
bool ParseId(std::string_view text, int& value);
// The ID a picture is named by: the last part of its resource path read as a number. False for a
// picture whose name is not a number.
bool PictureId(std::string_view picture, int& id);

// The IDs of a recipe string ("3_9_13" -> "3", "9", "13").
std::vector<std::string_view> RecipeIds(std::string_view recipe);

}  // namespace machine

class UtensilHandler : public engine::Behaviour<UtensilHandler> {
public:
    engine::Ref<PositionController> pc;
    engine::Ref<AccessVariables> access_var;
    engine::Ref<Items_Price> itemPrice;
    engine::Ref<ChefHandler> ch;
    // The recipe strings this machine accepts in this level, filled by the level table at set-up; a
    // string may stand twice.
    std::vector<std::string> ItemIsThisForNot;
    // The product waiting on the machine, at index 0; empty when none.
    std::vector<int> UtensilContainList;
    // The machine's idle picture by upgrade level 0 to 2 (resource paths).
    std::array<std::string, 3> ItemSprites;
    bool isPrepare = false;  // cooking: an arrival does nothing
    bool isBurn = false;     // the waiting product has burnt
    engine::Ref<engine::Animator> m_Animator;
    std::vector<std::string> tempString;                 // input IDs still needed by the candidates
    std::vector<std::string> BackupTempString;           // inputs deposited, in text order
    std::vector<std::string> BackupTempStringNoSorting;  // inputs deposited, in deposit order
    engine::Ref<engine::Object> Rect;                    // the recipe bubble, with five icon children
    engine::Ref<FoodPreparationTimings> foodtimings;
    engine::Ref<GameData> gamedata;
    // The serve position the chef walks to when the machine is tapped, set by the kitchen layout.
    int PosID = 0;
    engine::Ref<engine::Object> Machine_Sprite;  // the machine's picture while it cooks
    int UpgradeLevel = 0;
    std::string TimeRed, TimerGreen;  // the timer ring's burn and cooking pictures
    // The outcome of the current arrival: 0 nothing yet, 1 or 2 the right or left hand narrowed, 3 or 4
    // an input deposited from the right or left hand, 5 or 6 the product collected into the right or left
    // hand, 7 a take-back in right-hand-first order. 2 or less at the end is a wrong move.
    int ForVibrate = 0;
    bool ToggleSwitch = true;            // hand order: true right hand first
    std::string LastSwitching = "Null";  // "Right", "Left" or "Null": how the last take-back gave back
    int ServiceCharge = 0;
    std::vector<std::string> temp_filter;
    std::vector<std::string> Filter;  // candidate recipe strings
    float ProcessingTime_temp = 0;    // the cooking countdown in seconds
    float burntime = 0;               // the burn delay in seconds
    float ProcessingTime = 0;         // seconds gathered for the cook being completed

    static void Bind(engine::Methods<UtensilHandler>& m) {
        VELMORRA_BIND(m, UtensilHandler, UtensilStateStart);
        VELMORRA_BIND(m, UtensilHandler, RecipeClicked);
        VELMORRA_BIND(m, UtensilHandler, WaitForItemPrepare);
        VELMORRA_BIND(m, UtensilHandler, WaitForItemBurn);
        VELMORRA_BIND(m, UtensilHandler, MachineTimeStop);
        VELMORRA_BIND(m, UtensilHandler, TutorialHandler);
        VELMORRA_BIND(m, UtensilHandler, TutorialHandler2);
        VELMORRA_BIND(m, UtensilHandler, TutorialHandler3);
    }

    // Creation step, after the level set-up has filled ItemIsThisForNot.
    void Start() override;
    // The cooking sound follows pause and play.
    void Update() override;
    void OnTap() override;

    // Does what a tap on the machine does (the recipe bubble's tap calls it).
    void RecipeClicked();
    // The chef's arrival (0), or the machine's own repeated step (1).
    void UtensilStateStart(int avoid);
    // Narrows the candidates with a hand value or input ID.
    void TempStringValue_Assign(const std::string& handvalue);
    void FreeRightHand1();
    void FreeLeftHand1();
    void FillRightHand1();
    void FillLeftHand1();
    // The seconds and cost of one input of the cook being completed.
    void Assign_Item_Cost(int item_ID);
    void RW_MaterialTime(int item_ID);
    // Places and sizes the bubble's first `length` icons for that many icons (1 to 4).
    void SetPositionOfItems(int length);
    void MachineService_Charge();
    void CardHandler_List();
    // Writes the entries of the list, as numbers in ascending order, over the first deposits.
    void StringSorting(const std::vector<std::string>& list);

    // Cooking and burning.
    engine::Routine WaitForItemPrepare();
    engine::Routine WaitForItemBurn();
    void ReduceProcessingTime();
    void MachineTimeStart(float time);
    void MachineTimeStop();

    // Take-back and tutorial hooks.
    void CheckWhichIDUtensilItemMatch();
    void TutorialHandler();
    void TutorialHandler2();
    void TutorialHandler3();

    // The machine ID (the object's name read as a number); 0 for a name that is no number.
    int machineId() const { return machineId_; }
    // The item costs of the deposited inputs, in deposit order: each input keeps the cost it came with.
    const std::vector<int>& depositCosts() const { return depositCosts_; }

private:
    enum class Hand { Right, Left };
    int& HandValue(Hand h) const;
    int& HandCost(Hand h) const;
    engine::SpriteRenderer* Holder(Hand h) const;
    void ShowHeld(Hand h, const std::string& picture) const;
    void ClearHeld(Hand h) const;
    bool Fits(Hand h) const;
    bool AlreadyHeld(Hand h) const;
    void Deposit(Hand h);
    void Collect(Hand h);
    void HandOver(Hand h);
    void RecordDeposit(const std::string& input, int cost);
    void RemoveFirstDeposit();
    void CompleteRecipe();
    void ReturnInput(Hand h, const std::string& input, int cost, const char* label);
    void TakeBack();
    void HandOrderAfterTakeBack();
    void WrongMoveFeedback() const;
    void QueueWalk() const;
    void ShowTutorial() const;
    void BurnStart();

    // Pictures.
    engine::SpriteRenderer* Own() const;
    engine::SpriteRenderer* BubblePicture() const;
    engine::SpriteRenderer* Icon(int i) const;
    void ShowIdlePicture() const;
    void HideBubble() const;
    void ShowCookingParts(bool shown) const;
    void SetSoundVolume(float volume) const;

    int machineId_ = 0;
    std::vector<int> depositCosts_;  // beside BackupTempStringNoSorting
    int burntItemCost_ = 0;          // the cost of the product that burnt
    // This arrival met an input listed as still needed that the machine already holds. The narrowing
    // never lists a deposited input; should one be listed, it is refused rather than swallowed.
    bool heldInputRefused_ = false;
    engine::Ref<ItemsTimerHandler> ring_;
    engine::Ref<engine::AudioSource> sound_;
    engine::Ref<engine::Object> tick_;
};
