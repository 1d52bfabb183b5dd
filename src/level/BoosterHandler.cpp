/*
 * Takes the four in-level boosters from a tap on their row to the end of their effect on the HUD.
 * A tap passes a row object whose name KindOf turns into a Kind, and the Kind selects the panel
 * row, the stock kept in GameData and the running flag in AccessVariables. OnEnable looks up those
 * two objects for the handlers that run later. Three kinds finish through an icon flight whose
 * callbacks act on the HUD, while Fast Cooking hands over to a HUD coroutine. WV_BoosterName
 * carries the name of the opened row to a later video reward, which clears it once it has paid.
 */
#include "level/BoosterHandler.h"

#include <array>

#include "data/GameData.h"
#include "data/Wallet.h"
#include "kitchen/AccessVariables.h"
#include "level/HudParts.h"
#include "level/UIManager.h"
#include "level/VideoAdCallingInterface.h"
#include "level/quorvel_engineInterface.h"
#include "platform/Animation.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "shared/MainMenuInterface.h"
#include "shared/TutorialSteps.h"

namespace booster {

void FlyIn(engine::Object& icon, const engine::Object& hudIcon, engine::Component& owner,
           engine::MethodName update, engine::MethodName complete) {
    // The grow tween ends at kGrown and the value tween starts there, so the scale does not jump
    // when one takes over from the other.
    constexpr float kGrown = 1.5f;
    constexpr float kArrived = 0.29f;
    engine::Tween::ScaleTo(icon, {kGrown, kGrown, kGrown}, kFlyInGrow).SetEase(engine::Ease::InOutCubic);
    engine::Tween::MoveTo(icon, hudIcon.position(), kFlyInTravel)
        .Delay(kFlyInGrow)
        .SetEase(engine::Ease::InOutCubic);
    // The callbacks reach the owner even when its object has been hidden meanwhile, so a flight always
    // ends.
    engine::Ref<engine::Component> self(&owner);
    // Shares its delay and length with the move, so shrinking and travelling end together, 0.06 +
    // 0.54 = 0.60 seconds after the start. It only reports numbers: the owner's update method has
    // to apply them to the icon.
    engine::Tween::Value(owner.object(), kGrown, kArrived, kFlyInTravel)
        .Delay(kFlyInGrow)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate([self, update](float value) {
            // An empty self is passed over silently, while a call by name that returns false is
            // reported with the method's name.
            if (self && !self->Call(update, value)) engine::Fail("no fly-in step " + update.str());
        })
        .OnComplete([self, complete] {
            if (self && !self->Call(complete)) engine::Fail("no fly-in end " + complete.str());
        });
}

}  // namespace booster

using hud::PlaySound;
using hud::SetActive;
using hud::SetText;

namespace {

// Indexed by row, so the order must match the row constants. The first three are charged in coins,
// the last in gems.
constexpr std::array<int, BoosterHandler::kRows> kPrices = {
    AccessVariables::Booster_NeverBurn_Cost, AccessVariables::Booster_DoubleProfit_Cost,
    AccessVariables::Booster_FastCooking_Cost, AccessVariables::Booster_InstantServe_Cost};
using tutorial::kBoosterUsedStep;
using tutorial::kOpenRowStep;
using tutorial::kUseStep;
// Share of a clip's length, compared with normalizedTime, at which BoosterAnimation_Deactivate
// stops waiting.
constexpr float kClipNearlyDone = 0.95f;

using engine::FindComponent;

// May return null, so callers test the result with engine::Present before using it.
UIManager* Hud() { return UIManager::Instance.get(); }

}  // namespace

// ---------------------------------------------------------------- rows

std::optional<BoosterHandler::Kind> BoosterHandler::KindOf(const std::string& name) {
    // The match is exact, including case. Any other name gives an empty result, on which the
    // handlers neither buy, use nor pay anything.
    if (name == "NeverBurn") return Kind::NeverBurn;
    if (name == "DoubleProfit") return Kind::DoubleProfit;
    if (name == "FastCooking") return Kind::FastCooking;
    if (name == "InstantServe") return Kind::InstantServe;
    return std::nullopt;
}

// Gives the same number as the enumerator's own position. OnEnable relies on that when it casts a
// row index straight to a Kind, so a new booster must keep both orders alike.
int BoosterHandler::RowOf(Kind kind) {
    switch (kind) {
        case Kind::NeverBurn:
            return kNeverBurnRow;
        case Kind::DoubleProfit:
            return kDoubleProfitRow;
        case Kind::FastCooking:
            return kFastCookingRow;
        case Kind::InstantServe:
            return kInstantServeRow;
    }
    return kNeverBurnRow;
}

// Without GameData the answer is 0, which the callers read as out of stock.
int BoosterHandler::Stock(Kind kind) const {
    if (!engine::Present(gamedata, "BoosterHandler", "GameData")) return 0;
    switch (kind) {
        case Kind::NeverBurn:
            return gamedata->LoadNeverBurn();
        case Kind::DoubleProfit:
            return gamedata->LoadDoubleProfit();
        case Kind::FastCooking:
            return gamedata->LoadFastCooking();
        case Kind::InstantServe:
            return gamedata->LoadInstantServe();
    }
    return 0;
}

// Replaces the stored number and does not add to it, so callers work out the new total first.
void BoosterHandler::SaveStock(Kind kind, int value) {
    if (!engine::Present(gamedata, "BoosterHandler", "GameData")) return;
    switch (kind) {
        case Kind::NeverBurn:
            gamedata->SaveNeverBurn(value);
            break;
        case Kind::DoubleProfit:
            gamedata->SaveDoubleProfit(value);
            break;
        case Kind::FastCooking:
            gamedata->SaveFastCooking(value);
            break;
        case Kind::InstantServe:
            gamedata->SaveInstantServe(value);
            break;
    }
}

// Returns a reference into the level's state, so assigning to the result arms the booster. It
// dereferences access_var unchecked: callers must have tested it first, as the button rule, buying
// and using do.
bool& BoosterHandler::Flag(Kind kind) {
    AccessVariables& level = *access_var;
    switch (kind) {
        case Kind::NeverBurn:
            return level.isNeverBurn;
        case Kind::DoubleProfit:
            return level.isDoubleProfit;
        case Kind::FastCooking:
            return level.isFastCooking;
        case Kind::InstantServe:
            return level.isInstantServe;
    }
    return level.isNeverBurn;
}

// The list's length is not fixed by the code, so an index outside it gives null and callers skip
// the row. The pointer holds only while the vector is not resized.
BoosterHandler::BoosterPuechasePrompt* BoosterHandler::Row(int row) {
    if (row < 0 || row >= static_cast<int>(BoosterPurchase_Prompt.size())) return nullptr;
    return &BoosterPurchase_Prompt[static_cast<std::size_t>(row)];
}

// Reads the stock again from GameData, so it has to follow SaveStock to show the new number.
void BoosterHandler::ShowStock(Kind kind) {
    if (BoosterPuechasePrompt* row = Row(RowOf(kind)))
        SetText(row->Avialable_Booster_Text, std::to_string(Stock(kind)));
}

void BoosterHandler::CloseSubPrompts() {
    for (BoosterPuechasePrompt& row : BoosterPurchase_Prompt) SetActive(row.SubPrompt, false);
}

// Leaves other rows as they are; callers that want a single open row call CloseSubPrompts first.
void BoosterHandler::OpenRow(Kind kind) {
    if (BoosterPuechasePrompt* row = Row(RowOf(kind))) SetActive(row->SubPrompt, true);
}

// Shows at most one of the two buttons. A running booster shows neither; otherwise a stock of 0
// shows Buy and a stock of 2 shows Use.
void BoosterHandler::ApplyButtonRule(Kind kind) {
    BoosterPuechasePrompt* row = Row(RowOf(kind));
    if (row == nullptr || !engine::Present(access_var, "BoosterHandler", "AccessVariables")) return;
    const bool running = Flag(kind);
    const bool inStock = Stock(kind) >= 1;
    SetActive(row->Buy_btn, !running && !inStock);
    SetActive(row->Use_btn, !running && inStock);
}

// ---------------------------------------------------------------- showing the panel

void BoosterHandler::OnEnable() {
    access_var = FindComponent<AccessVariables>("PositionController");
    gamedata = FindComponent<GameData>("GameData");
    SetActive(Info_Prompt, false);
    // Stops at the shorter of the two lists, so a panel with fewer rows, or with more rows than
    // prices, stays in range.
    for (std::size_t i = 0; i < BoosterPurchase_Prompt.size() && i < kPrices.size(); ++i) {
        BoosterPuechasePrompt& row = BoosterPurchase_Prompt[i];
        Booster_Quantity = 1;
        // Feeds the label only; BoosterBuy_btn charges from the constants behind this table, so
        // label and charge agree.
        row.price = kPrices[i];
        SetText(row.Booster_Price, std::to_string(row.price));
        ShowStock(static_cast<Kind>(i));
    }
    CloseSubPrompts();
    SetText(TotalCoins,
            std::to_string(engine::Present(gamedata, "BoosterHandler", "GameData") ? gamedata->LoadTotalCoin()
                                                                                   : 0));
    SetText(TotalGems,
            std::to_string(engine::Present(gamedata, "BoosterHandler", "GameData") ? gamedata->LoadTotalGems()
                                                                                   : 0));
}

// ---------------------------------------------------------------- opening a row

void BoosterHandler::BoosterOpen_btn(engine::Object* g) {
    // Everything closes before one row opens, so outside the tutorial no two rows are open
    // together.
    CloseSubPrompts();
    // During the tutorial the Instant Serve row stays the only open one.
    if (MainMenuInterface::isTutorial) OpenRow(Kind::InstantServe);
    if (g == nullptr) return;
    // Stored before the name is checked and before the tutorial can refuse the tap. The reward
    // method therefore runs it through KindOf again before paying.
    WV_BoosterName = g->name();
    const std::optional<Kind> kind = KindOf(g->name());
    if (!kind || !engine::Present(access_var, "BoosterHandler", "AccessVariables")) return;

    if (*kind == Kind::InstantServe) {
        if (MainMenuInterface::isTutorial) {
            // At any other tutorial step the tap ends here, without a sound or a change of
            // buttons.
            if (MainMenuInterface::tuto_Count != kOpenRowStep) return;
            PlaySound("Button");
            OpenRow(Kind::InstantServe);
            BoosterPuechasePrompt* row = Row(kInstantServeRow);
            // With a booster in stock and none running, the lesson moves on to its use step and
            // the HUD is told to show it. Otherwise the step stays and the ordinary button rule
            // decides.
            if (row != nullptr && Stock(Kind::InstantServe) >= 1 && !access_var->isInstantServe) {
                SetActive(row->Buy_btn, false);
                SetActive(row->Use_btn, true);
                MainMenuInterface::SetTutorialStep(kUseStep);
                if (UIManager* hud = Hud(); engine::Present(hud, "BoosterHandler", "UIManager"))
                    hud->TutorailHandler();
            } else {
                ApplyButtonRule(Kind::InstantServe);
            }
            return;
        }
    } else if (MainMenuInterface::isTutorial) {
        // The other three boosters do not respond during the tutorial.
        return;
    }
    PlaySound("Button");
    OpenRow(*kind);
    ApplyButtonRule(*kind);
}

// ---------------------------------------------------------------- info prompt

void BoosterHandler::FastCooking_Info_Btn() {
    InfoPrompt_Active("Info", "Speedup the machine processing\nfor 2 minutes.");
}

void BoosterHandler::DoubleProfit_Info_Btn() {
    InfoPrompt_Active("Info", "Makes you earn Double Profit\nthrough out the level.");
}

void BoosterHandler::NeverBurn_Info_Btn() {
    InfoPrompt_Active("Info", "Food will not burn\nthrough out the level.");
}

void BoosterHandler::InstantServe_Info_Btn() {
    InfoPrompt_Active("Info", "Serve single customer\ninstantly.");
}

// One prompt serves all four boosters, so each call overwrites both texts of the one before.
void BoosterHandler::InfoPrompt_Active(const std::string& title, const std::string& msg) {
    SetActive(Info_Prompt, true);
    SetText(Info_Title, title);
    SetText(Info_Msg, msg);
}

void BoosterHandler::InfoPrompt_Close() { SetActive(Info_Prompt, false); }

// ---------------------------------------------------------------- buying

void BoosterHandler::BoosterBuy_btn(engine::Object* g) {
    // A null object or an unknown name buys nothing but still reaches the closing of the rows at
    // the end.
    const std::optional<Kind> kind = g ? KindOf(g->name()) : std::nullopt;
    // The panel offers a purchase only for a booster that is neither running nor in stock.
    if (kind && engine::Present(gamedata, "BoosterHandler", "GameData") &&
        engine::Present(access_var, "BoosterHandler", "AccessVariables") && !Flag(*kind) &&
        Stock(*kind) <= 0) {
        Wallet purse(*gamedata);
        if (*kind == Kind::InstantServe) {
            const int price = AccessVariables::Booster_InstantServe_Cost;
            // The stock is raised only after the spending has succeeded, so a refused payment adds
            // no booster. The label comes last because it reads the saved stock.
            if (purse.SpendGems(price)) {
                SaveStock(*kind, wallet::Sum(Stock(*kind), Booster_Quantity));
                ShowStock(*kind);
            } else {
                Shortage(*kind);
            }
        } else {
            const int price = kPrices[static_cast<std::size_t>(RowOf(*kind))];
            if (purse.SpendCoins(price)) {
                SaveStock(*kind, wallet::Sum(Stock(*kind), Booster_Quantity));
                ShowStock(*kind);
            } else {
                Shortage(*kind);
            }
        }
    }
    // Runs after success and failure alike. The player opens the row again to get the Use button,
    // since the buttons are chosen on opening.
    CloseSubPrompts();
}

// Reads gamedata without a test of its own, so it may be called only where that was checked, as
// BoosterBuy_btn does.
void BoosterHandler::Shortage(Kind kind) {
    UIManager* hud = Hud();
    if (!engine::Present(hud, "BoosterHandler", "UIManager")) return;
    SetActive(hud->PurchaseFail_prompt, true);
    // The opening clip is optional: without a child, a clip player or that clip, the prompt is
    // still shown.
    if (hud->PurchaseFail_prompt && hud->PurchaseFail_prompt->childCount() > 0)
        if (auto* clips = hud->PurchaseFail_prompt->GetChild(0)->Get<engine::Animation>();
            clips != nullptr && clips->HasClip("Purchase_fail_in"))
            clips->Play("Purchase_fail_in");
    // Instant Serve has its own video counter and the three coin boosters share the other, so
    // using up one allowance leaves the other open.
    const int watched = kind == Kind::InstantServe ? gamedata->LoadInGameBooster_IS_WV_Counter()
                                                   : gamedata->LoadInGameBooster_WV_Counter();
    // The counter must be below the limit: after 3 videos the button still shows, after 4 it is
    // hidden. It is also hidden while configure is false.
    SetActive(WatchVideo_Btn_Image, VideoAdCallingInterface::configure && watched < kVideosADay);
}

// ---------------------------------------------------------------- using

void BoosterHandler::PlaceFlyIn(engine::Object& flyIn, const engine::Object* row) const {
    // Here the row is the object the button passed. Without an "Icon" child the flying icon keeps
    // its position, but its scale is still reset.
    const engine::Object* icon = row ? row->Child("Icon") : nullptr;
    if (icon != nullptr) flyIn.SetPosition(icon->position());
    // An earlier flight leaves the icon at 0.29 of its size, so it is set back to 1 before it is
    // used again.
    flyIn.SetLocalScale(engine::Vec3::one());
}

void BoosterHandler::BoosterUse_btn(engine::Object* g) {
    const std::optional<Kind> kind = g ? KindOf(g->name()) : std::nullopt;
    UIManager* hud = Hud();
    // A booster is used only from stock, and only while it is not running already.
    if (!kind || !engine::Present(gamedata, "BoosterHandler", "GameData") ||
        !engine::Present(access_var, "BoosterHandler", "AccessVariables") ||
        !engine::Present(hud, "BoosterHandler", "UIManager") || Flag(*kind) || Stock(*kind) < 1) {
        CloseSubPrompts();
        return;
    }
    // Worked out once, before anything is saved, so the stored stock and the label get the same
    // number: a stock of 3 gives 2 in both.
    const int left = Stock(*kind) - 1;
    UIManager::BoosterAnimation& fly = hud->Booster_Animation;
    BoosterPuechasePrompt* row = Row(RowOf(*kind));

    // Takes a path of its own: the icon is only placed here, with no tween or completion callback
    // from this class, and the timer coroutine is started on the HUD instead of on this panel.
    if (*kind == Kind::FastCooking) {
        PlaySound("FastCooking");
        access_var->isFastCooking = true;
        SaveStock(*kind, left);
        if (row != nullptr) {
            SetActive(row->SubPrompt, false);
            SetText(row->Avialable_Booster_Text, std::to_string(left));
        }
        if (fly.FaseCooking_Move) PlaceFlyIn(*fly.FaseCooking_Move, g);
        hud->StartCoroutine(VELMORRA_METHOD(UIManager, FastCookingTimer));
        CloseSubPrompts();
        return;
    }

    // Holds what differs between the three flying boosters, so that one sequence below serves them
    // all.
    struct Use {
        const char* sound;
        engine::Ref<engine::Object> hudIcon;
        engine::Ref<engine::Object> flyIn;
        engine::MethodName update;
        engine::MethodName complete;
    };
    // Starts out as Instant Serve; the two branches below replace the whole set for the other
    // kinds. The methods are called by name, so they must stay listed in Bind.
    Use use{"InstantServe", hud->InstaneServe_Active, fly.InstantServe_Move, VELMORRA_OWN(BoosterUpdateScale),
            VELMORRA_OWN(BoosterInstantServeFalse)};
    if (*kind == Kind::NeverBurn)
        use = {"NeverBurn", hud->NeverBurn_Active, fly.NeverBurn_Move,
               VELMORRA_OWN(BoosterNeverBurnUpdateScale), VELMORRA_OWN(BoosterNeverBurnFalse)};
    else if (*kind == Kind::DoubleProfit)
        use = {"DoubleProfit", hud->DoubleProfit_Active, fly.DoubleProfit_Move,
               VELMORRA_OWN(BoosterDoubleProfitUpdateScale), VELMORRA_OWN(BoosterDoubleProfitFalse)};
    PlaySound(use.sound);
    // Set before the flight starts, so a second tap during the flight meets the running check
    // above and takes no more stock.
    Flag(*kind) = true;
    SetActive(use.hudIcon, true);
    SetActive(hud->BoosterActive_Prompt, true);
    SetActive(fly.BoosterAnimation_Prompt, true);
    if (use.flyIn) {
        // Position and scale are reset before the tweens are created, so the flight begins at the
        // row's icon and at normal size.
        PlaceFlyIn(*use.flyIn, g);
        if (use.hudIcon) booster::FlyIn(*use.flyIn, *use.hudIcon, *this, use.update, use.complete);
        use.flyIn->SetActive(true);
    }
    SaveStock(*kind, left);
    if (row != nullptr) {
        SetText(row->Avialable_Booster_Text, std::to_string(left));
        SetActive(row->SubPrompt, false);
    }
    CloseSubPrompts();
}

// ---------------------------------------------------------------- fly-in callbacks

void BoosterHandler::SetUniformScale(const engine::Ref<engine::Object>& flyIn, float scale) {
    if (flyIn) flyIn->SetLocalScale({scale, scale, scale});
}

// Each flying booster has its own update method because the tween passes only the scale, not which
// icon it belongs to.
void BoosterHandler::BoosterNeverBurnUpdateScale(float newValue) {
    if (UIManager* hud = Hud(); engine::Present(hud, "BoosterHandler", "UIManager"))
        SetUniformScale(hud->Booster_Animation.NeverBurn_Move, newValue);
}

void BoosterHandler::BoosterDoubleProfitUpdateScale(float newValue) {
    if (UIManager* hud = Hud(); engine::Present(hud, "BoosterHandler", "UIManager"))
        SetUniformScale(hud->Booster_Animation.DoubleProfit_Move, newValue);
}

void BoosterHandler::BoosterUpdateScale(float newValue) {
    if (UIManager* hud = Hud(); engine::Present(hud, "BoosterHandler", "UIManager"))
        SetUniformScale(hud->Booster_Animation.InstantServe_Move, newValue);
}

// Hides the icon at the end of its flight and lets the HUD close the panel.
void BoosterHandler::BoosterNeverBurnFalse() {
    UIManager* hud = Hud();
    if (!engine::Present(hud, "BoosterHandler", "UIManager")) return;
    SetActive(hud->Booster_Animation.NeverBurn_Move, false);
    hud->Booster_Prompt_Close();
}

void BoosterHandler::BoosterDoubleProfitFalse() {
    UIManager* hud = Hud();
    if (!engine::Present(hud, "BoosterHandler", "UIManager")) return;
    SetActive(hud->Booster_Animation.DoubleProfit_Move, false);
    hud->Booster_Prompt_Close();
}

void BoosterHandler::BoosterInstantServeFalse() {
    UIManager* hud = Hud();
    if (!engine::Present(hud, "BoosterHandler", "UIManager")) return;
    SetActive(hud->Booster_Animation.InstantServe_Move, false);
    // In the tutorial this method does not close the panel. At the use step it advances the lesson
    // and has the HUD show the next one; at any other step only the icon is hidden.
    if (MainMenuInterface::isTutorial) {
        if (MainMenuInterface::tuto_Count == kUseStep) {
            MainMenuInterface::SetTutorialStep(kBoosterUsedStep);
            hud->TutorailHandler();
        }
        return;
    }
    hud->Booster_Prompt_Close();
}

// ---------------------------------------------------------------- video

void BoosterHandler::WatchVideo_Btn() {
    // The purpose is set before the video is requested.
    quorvel_engineInterface::SetVideoPurpose(6);
    if (auto* caller = FindComponent<VideoAdCallingInterface>("Canvas");
        engine::Present(caller, "BoosterHandler", "VideoAdCalling"))
        caller->AskVideo([panel = engine::Ref<BoosterHandler>(this)] {
            if (panel) panel->Booster_WatchVideo_Reward();
        });
}

void BoosterHandler::Booster_WatchVideo_Reward() {
    // The purchase-failed prompt closes even when there turns out to be nothing to pay.
    if (UIManager* hud = Hud(); engine::Present(hud, "BoosterHandler", "UIManager"))
        SetActive(hud->PurchaseFail_prompt, false);
    if (!WV_BoosterName || !engine::Present(gamedata, "BoosterHandler", "GameData")) return;
    const std::optional<Kind> kind = KindOf(*WV_BoosterName);
    if (!kind) return;
    // Raises the same counter that Shortage reads for this kind, so each paid video counts towards
    // the limit on the button.
    if (*kind == Kind::InstantServe)
        Wallet(*gamedata).Add(wallet::Counter::InGameBooster_IS_WV_Counter);
    else
        Wallet(*gamedata).Add(wallet::Counter::InGameBooster_WV_Counter);
    // A video pays exactly one booster, whatever Booster_Quantity holds.
    SaveStock(*kind, wallet::Sum(Stock(*kind), 1));
    ShowStock(*kind);
    // Cleared after paying, so a second call pays nothing until a row has been opened again.
    WV_BoosterName.reset();
}

engine::Routine BoosterHandler::BoosterAnimation_Deactivate(engine::Object* boosterMovement) {
    // Held as a Ref because the object can disappear between two frames of the wait.
    engine::Ref<engine::Object> moving(boosterMovement);
    // Checks once a frame and ends when the object is gone, has no clip player or has reached the
    // threshold: at 0.90 it waits another frame, at 0.96 it stops.
    while (moving) {
        const auto* clips = moving->Get<engine::Animation>();
        if (clips == nullptr || clips->normalizedTime() >= kClipNearlyDone) break;
        co_await engine::NextFrame();
    }
    // Fetched after the wait, so it is the HUD of this moment and not the one from when the
    // routine began.
    UIManager* hud = Hud();
    if (engine::Present(hud, "BoosterHandler", "UIManager") &&
        engine::Present(access_var, "BoosterHandler", "AccessVariables") && access_var->isInstantServe) {
        // The panel is hidden together with both prompt flags, so the HUD does not go on counting
        // it as open.
        SetActive(hud->Booster_Prompt, false);
        hud->ParticleActivate();
        hud->isPrompt = false;
        hud->IsBooterPrompt = false;
    }
    // Runs whether or not Instant Serve is armed, provided the object still exists.
    if (moving) moving->SetActive(false);
}
