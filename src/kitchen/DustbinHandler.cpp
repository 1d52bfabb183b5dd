/*
 * Splits the work between a tap and the chef's arrival. The tap only queues the dustbin's serve
 * position together with its ID; DustbinStateStart later picks the hand, charges the fee and
 * empties the hand. The fee leaves Recent_Goal at once, while a tween merely counts the shown
 * total down and refreshes the text and the stars when it ends. Every entry point first looks up
 * the references that are still empty and gives up if one stays missing.
 */
#include "kitchen/DustbinHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GameData.h"
#include "data/Wallet.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/ChefHandler.h"
#include "kitchen/PositionController.h"
#include "kitchen/UIManagerInterface.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "shared/MainMenuInterface.h"
#include "shared/SoundManagerInterface.h"
#include "shared/TutorialSteps.h"

namespace {

// What goes first when both hands are busy: the burnt item, then a raw ingredient, then a product.
int Rank(int value) {
    // The lower rank goes first: with 12 in the right hand and 110 in the left, the ranks are 1
    // and 0 and the left hand is emptied. An empty hand would rank as a raw ingredient (0 <= 29),
    // so the caller has to rule it out before comparing.
    if (value == DustbinHandler::kBurntItem) return 0;
    if (value <= 29) return 1;
    return 2;
}

}  // namespace

int DustbinHandler::Fee(int cost) {
    // A cost of 10 gives 2.5 and so a fee of 3; a cost of 0 still gives 1.
    return std::max(1, static_cast<int>(std::ceil(static_cast<float>(cost) * 0.25f)));
}

void DustbinHandler::Awake() {
    LookUpLevelObjects();
    PosID = kServePosition;
}

void DustbinHandler::LookUpLevelObjects() {
    if (!gamedata)
        if (engine::Object* data = engine::Find("GameData")) gamedata = data->Get<GameData>();
    if (engine::Object* level = engine::Find("PositionController")) {
        if (!access_var) access_var = level->Get<AccessVariables>();
        if (!pc) pc = level->Get<PositionController>();
    }
    if (!ch)
        if (engine::Object* chef = engine::Find("chef")) ch = chef->Get<ChefHandler>();
}

bool DustbinHandler::FindLevelObjects() {
    LookUpLevelObjects();
    // Stored first so that all three checks run; chained with && the first failure would skip the
    // others.
    const bool queue = engine::Present(pc, "DustbinHandler", "PositionController");
    const bool chef = engine::Present(ch, "DustbinHandler", "ChefHandler");
    return engine::Present(access_var, "DustbinHandler", "AccessVariables") && queue && chef;
}

void DustbinHandler::OnTap() {
    if (!FindLevelObjects()) return;
    if (pc->DelayInput || (UIManagerInterface::Instance && UIManagerInterface::Instance->isPrompt)) return;
    if (MainMenuInterface::isTutorial) {
        TutorialHandler();
        return;
    }
    QueueWalk();
}

void DustbinHandler::QueueWalk() {
    const std::optional<int> tapId = kitchen::TapIdOf(object());
    engine::Object* walkTarget = pc->ServePosition(PosID);
    if (tapId && walkTarget != nullptr) pc->QueueTapTarget(*walkTarget, *tapId);
}

void DustbinHandler::TutorialHandler() {
    if (!FindLevelObjects()) return;
    // Level 3 lets the tap through from its step onwards, level 2 at a single step. Moving that
    // step on right away makes a second tap on level 2 do nothing.
    if (AccessVariables::LevelValue == 3 && MainMenuInterface::tuto_Count >= tutorial::kPlayLevel3Step) {
        QueueWalk();
    } else if (AccessVariables::LevelValue == 2 && MainMenuInterface::tuto_Count == tutorial::kTrashStep) {
        QueueWalk();
        MainMenuInterface::SetTutorialStep(tutorial::kServeLevel2Step);
    }
}

void DustbinHandler::DustbinStateStart() {
    if (isReached || !FindLevelObjects()) return;
    ChefHandler& chef = *ch;
    const int right = chef.RightHandValue, left = chef.LeftHandValue;
    // With empty hands the visit ends here, without fee, sound or count.
    if (right == 0 && left == 0) return;
    const bool useRight = left == 0 || (right != 0 && Rank(right) <= Rank(left));
    // These refer to the chef's own fields, so zeroing them below empties the chosen hand. The
    // cost has to reach MoneyDeduction before it is zeroed, or the fee would be the minimum of 1
    // each time.
    engine::Ref<engine::Object>& holder = useRight ? chef.RightHand : chef.LeftHand;
    int& value = useRight ? chef.RightHandValue : chef.LeftHandValue;
    int& cost = useRight ? chef.RightHand_ItemCost : chef.LeftHand_ItemCost;

    if (value != kBurntItem && engine::Present(gamedata, "DustbinHandler", "GameData"))
        Wallet(*gamedata).Add(wallet::Counter::TotalFeed_Dishes);
    MoneyDeduction(cost);
    PlaySound("ItemDestroy");
    if (holder)
        if (auto* picture = holder->Get<engine::SpriteRenderer>()) {
            picture->sprite.clear();
            picture->SetEnabled(false);
        }
    value = 0;
    cost = 0;
}

void DustbinHandler::MoneyDeduction(int cost) {
    const int fee = Fee(cost);
    deducted = fee;
    ch->itemcost = 0;
    const int combo = engine::Present(UIManagerInterface::Instance, "DustbinHandler", "UIManager")
                          ? UIManagerInterface::Instance->ComboAmount
                          : 0;
    const int earnings = access_var->Recent_Goal + combo;
    totalLevelCoin = earnings;
    // A fee equal to the earnings is waived too: 3 coins earned and a fee of 3 charge nothing. A
    // fee that is charged therefore leaves a total of at least 1 coin.
    if (fee >= earnings) return;  // waived: the earnings cannot cover it
    access_var->Recent_Goal -= fee;

    // The callbacks run after this method has returned, when the component may be gone, so they
    // hold a reference they can test.
    const engine::Ref<DustbinHandler> self = this;
    engine::Tween::Value(object(), static_cast<float>(earnings), static_cast<float>(earnings - fee),
                         kCoinCountSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate([self](float v) {
            if (self) self->CoinUpdate(static_cast<int>(v));
        })
        .OnComplete([self] {
            if (self) self->TotalCoinUpdated();
        });
}

void DustbinHandler::CoinUpdate(int newValue) {
    if (engine::Present(UIManagerInterface::Instance, "DustbinHandler", "UIManager") &&
        UIManagerInterface::Instance->Total_Coin_Text)
        UIManagerInterface::Instance->Total_Coin_Text->text = std::to_string(newValue);
}

void DustbinHandler::TotalCoinUpdated() {
    if (!engine::Present(UIManagerInterface::Instance, "DustbinHandler", "UIManager")) return;
    UIManagerInterface& hud = *UIManagerInterface::Instance;
    // Taken from the current totals and not from the end of the count, so coins earned during that
    // half second are in the final text.
    if (hud.Total_Coin_Text)
        hud.Total_Coin_Text->text = std::to_string(access_var->Recent_Goal + hud.ComboAmount);
    hud.Star_Score();
}
