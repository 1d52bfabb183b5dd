/*
 * Shows one achievement and pays its claims. The stored stage counts the tiers already claimed;
 * SetAchivementTarget compares it with what Evaluate reports and picks InProgress, Claimable or
 * Complete, each of which fills the labels and, but for the tutorial's progress, starts
 * BarFillAnim. Claimable raises the pending flag and a claim lowers it, so Recount must follow a
 * refresh to give the menu the right number. Target and Reward hold the tier last shown, and the
 * claim pays that Reward.
 */
#include "rewards/AchivementsHandler.h"

#include <cstdio>
#include <string>

#include "data/GameData.h"
#include "data/Wallet.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "rewards/AchivementDefinitions.h"

namespace {

using achievements::Definition;
using achievements::Source;

// An object that is unset or has no Text is passed over, so an item may lack a label.
void Write(const engine::Ref<engine::Object>& o, const std::string& text) {
    if (!o) return;
    if (auto* label = o->Get<engine::Text>()) label->text = text;
}

void PlayStar(const engine::Ref<engine::Object>& star) {
    if (!star) return;
    if (auto* clip = star->Get<engine::Animation>()) clip->Play();
}

// The tips' progress is written as a real number: plain digits up to seven of them.
std::string RealText(long long c) {
    // Seven significant digits keep 9999999 plain, while 10000000 would print as 1e+07.
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(static_cast<float>(c)));
    return text;
}

// Numbers outside 1 to 3 give the fourth star, so callers must not pass 0 for "none".
const engine::Ref<engine::Object>& StarAt(AchivementsHandler& h, int n) {
    switch (n) {
        case 1:
            return h.Star_1;
        case 2:
            return h.Star_2;
        case 3:
            return h.Star_3;
        default:
            return h.Star_4;
    }
}

}  // namespace

// The macro list expands to one case per flag, so a number is covered once its field is in that
// list. The pointer leads into d itself: writes change the game data directly, and it must not
// outlive d.
int* AchivementsHandler::PendingOf(GameData& d, int number) {
    switch (number) {
#define ACHIEVEMENT_PENDING_CASE(n) \
    case n:                         \
        return &d.Pending_##n;
        GAMEDATA_PENDING(ACHIEVEMENT_PENDING_CASE)
#undef ACHIEVEMENT_PENDING_CASE
        default:
            return nullptr;
    }
}

int* AchivementsHandler::StageOf(GameData& d, int number) {
    switch (number) {
#define ACHIEVEMENT_STAGE_CASE(n) \
    case n:                       \
        return &d.Achivement_##n;
        GAMEDATA_ACHIEVEMENTS(ACHIEVEMENT_STAGE_CASE)
#undef ACHIEVEMENT_STAGE_CASE
        default:
            return nullptr;
    }
}

void AchivementsHandler::Recount() {
    if (engine::Present(gamedata, "AchivementsHandler", "GameData"))
        MainMenu::SetPendingAchievements(gamedata->PendingCount());
}

// The first enable finds the game data and sets the starting look; later ones only refresh.
void AchivementsHandler::OnEnable() {
    if (isEnable) {
        SetAchivementTarget();
        Recount();
        return;
    }
    if (engine::Object* o = engine::Find("GameData")) gamedata = o->Get<GameData>();
    SetActive(AchivementComplete_Text, false);
    SetActive(Claim_btn, false);
    SetActive(Reward_Prompt, true);
    // Cleared before the refresh, so that the bar's filling on opening plays no sound.
    if (engine::Present(gamedata, "AchivementsHandler", "GameData")) gamedata->isAchivementClick = false;
    SetAchivementTarget();
    Recount();
    isEnable = true;
}

// For rows with counted tiers, s is the tiers claimed and k the tiers reached. With 130 stars k is
// 2: stage 0 offers tier 1, stage 1 offers tier 2, and stage 2 shows tier 3 in progress as
// 130/230.
void AchivementsHandler::SetAchivementTarget() {
    if (!engine::Present(gamedata, "AchivementsHandler", "GameData")) return;
    const int number = static_cast<int>(achivement);
    const Definition* row = achievements::Find(number);
    const int* stage = StageOf(*gamedata, number);
    if (!row || !stage) return;
    const int s = *stage;

    // Here the stage itself names the look: 0 in progress, 1 claimable, 2 complete. A claim moves
    // it from 1 to 2.
    if (row->source == Source::Stage) {
        if (s == 0) InProgress(*row, 1, achievements::TutorialCount(*gamedata));
        if (s == 1) Claimable(*row, 1, 0);
        if (s == 2) Complete(*row);
        return;
    }
    // Each stage looks at a different zone, so a count of reached tiers has no use here; the
    // zone's stars must equal its target exactly.
    if (row->source == Source::Zones) {
        if (s < 0 || s > 4) return;
        const long long c = achievements::Evaluate(*row, *gamedata, s).value;
        if (s == 4) {
            if (c == row->tiers[3].target) Complete(*row);
            return;
        }
        const int n = s + 1;
        if (c == row->tiers[static_cast<size_t>(n - 1)].target)
            Claimable(*row, n, c);
        else
            InProgress(*row, n, c);
        return;
    }

    const achievements::Progress p = achievements::Evaluate(*row, *gamedata);
    const int k = p.reached;
    if (k == 0) {
        // A stored tier may be 0 although tiers were claimed before; the item then keeps its
        // present look instead of falling back to tier 1.
        if (row->source != Source::StoredTier || s == 0) InProgress(*row, 1, p.value);
        return;
    }
    // A stage or tier outside 0 to 4 (a damaged save) has no look: the item stays as it is.
    if (s < 0 || k < 0 || k > 4) return;
    // Claims catch up one tier at a time, however many were reached. A stage above k matches no
    // branch and changes nothing.
    if (s < k)
        Claimable(*row, s + 1, p.value);
    else if (s == k && k < 4)
        InProgress(*row, k + 1, p.value);
    else if (s == k)
        Complete(*row);
}

// The tutorial's single star is centred and the other three hidden. An animated of 0 plays none, a
// case StarAt could not tell from star 4.
void AchivementsHandler::Stars(int filled, int animated, bool oneStar) {
    if (oneStar) {
        if (Star_1) {
            Star_1->SetActive(true);
            engine::Vec3 place = Star_1->localPosition();
            place.x = 0;
            Star_1->SetLocalPosition(place);
        }
        SetActive(Star_2, false);
        SetActive(Star_3, false);
        SetActive(Star_4, false);
    }
    for (int n = 1; n <= 4; ++n) SetSprite(StarAt(*this, n), n <= filled ? Star_Fill : Star_Unfill);
    if (animated >= 1) PlayStar(StarAt(*this, animated));
}

// Tiers count from 1 and the arrays from 0. Tier 2 of row 5 reads "SPEND 10000 COINS".
std::string AchivementsHandler::Description(const Definition& row, int n) const {
    const char* suffix = row.suffix[static_cast<size_t>(n - 1)];
    if (row.wholeText) return suffix;
    return row.prefix + std::to_string(row.tiers[static_cast<size_t>(n - 1)].target) + suffix;
}

// Must run before the texts are written, as they read Target and Reward. Only tiers below n have
// filled stars, so a claimable tier's star fills after the claim, when n moves on; the newest
// filled one is animated.
const achievements::Tier& AchivementsHandler::ShowTier(const Definition& row, int n, bool claimable) {
    const achievements::Tier& tier = row.tiers[static_cast<size_t>(n - 1)];
    Target = tier.target;
    Reward = tier.reward;
    const bool oneStar = row.source == Source::Stage;
    Stars(n - 1, oneStar ? 0 : n - 1, oneStar);
    SetActive(AchivementComplete_Text, false);
    SetActive(Reward_Prompt, !claimable);
    SetActive(Claim_btn, claimable);
    SetActive(Target_Text, true);
    return tier;
}

void AchivementsHandler::InProgress(const Definition& row, int n, long long c) {
    const achievements::Tier& tier = ShowTier(row, n, false);
    const bool oneStar = row.source == Source::Stage;
    const std::string shown = row.number == 10 ? RealText(c) : std::to_string(c);
    Write(Target_Text, shown + "/" + std::to_string(Target));
    Write(Reward_Text, std::to_string(Reward));
    Write(Desc, row.number == 3 && n == 1 ? "Complete Zone 1" : Description(row, n));
    Write(AchivementName_Text, tier.name);
    if (oneStar) {
        // The tutorial's bar is set at once, not filled.
        if (auto* image = bar ? bar->Get<engine::Image>() : nullptr) {
            image->SetFillAmount(0);
            image->SetFillAmount(static_cast<float>(c) / 4);
        }
        return;
    }
    // Multiplying before dividing keeps the whole percent: 130 of 230 gives 56, so 0.56. Dividing
    // first would give 0 for every unfinished tier. Row 10 keeps the full fraction.
    const float fill = row.number == 10 ? static_cast<float>(c) / static_cast<float>(Target)
                                        : static_cast<float>(c * 100 / Target) / 100;
    StartCoroutine(BarFillAnim(fill));
}

// The text shows the target as met, such as 120/120, even if the counter is further on; row 15
// shows the real counter from tier 3. The flag raised here stays up until the claim lowers it.
void AchivementsHandler::Claimable(const Definition& row, int n, long long c) {
    const achievements::Tier& tier = ShowTier(row, n, true);
    const bool counterShown = row.number == 15 && n >= 3;
    Write(Target_Text,
          (counterShown ? std::to_string(c) : std::to_string(Target)) + "/" + std::to_string(Target));
    Write(Desc, Description(row, n));
    std::string name = tier.name;
    if (row.number == 10 && n == 3) name = c < 5000 ? "TIPP MASTER" : "TIP MASTER";
    if (row.number == 13 && n == 1) name = "INVESTER";
    Write(AchivementName_Text, name);
    if (int* pending = engine::Present(gamedata, "AchivementsHandler", "GameData")
                           ? PendingOf(*gamedata, row.number)
                           : nullptr)
        *pending = 1;
    StartCoroutine(BarFillAnim(1));
}

void AchivementsHandler::Complete(const Definition& row) {
    // Uses tierCount, so the tutorial's row takes its one tier and the others their fourth.
    const achievements::Tier& tier = row.tiers[static_cast<size_t>(row.tierCount - 1)];
    Target = tier.target;
    Reward = tier.reward;
    const bool oneStar = row.source == Source::Stage;
    Stars(4, oneStar ? 1 : 4, oneStar);
    SetActive(Claim_btn, false);
    SetActive(Reward_Prompt, false);
    SetActive(Target_Text, false);
    Write(AchivementName_Text, tier.name);
    // Set before the coroutine starts, which reads it once the bar is full and only then swaps in
    // the completion text.
    isAchivement_Complete = true;
    StartCoroutine(BarFillAnim(1));
}

engine::Routine AchivementsHandler::BarFillAnim(float fillvalue) {
    // The flag is shared through the game data, so the first bar to see it clears it and one claim
    // gives one sound.
    if (engine::Present(gamedata, "AchivementsHandler", "GameData") && gamedata->isAchivementClick) {
        gamedata->isAchivementClick = false;
        PlaySound("FillBar");
    }
    engine::Image* image = bar ? bar->Get<engine::Image>() : nullptr;
    // v steps 0.05 a frame: the twentieth step is exactly 1.
    for (int step = 0; static_cast<float>(step) / 20 < fillvalue;) {
        ++step;
        if (image && bar) image->SetFillAmount(static_cast<float>(step) / 20);
        co_await engine::NextFrame();
    }
    // The loop does not run for 0, so an earlier fill would otherwise remain.
    if (fillvalue == 0 && image && bar) image->SetFillAmount(0);
    if (isAchivement_Complete) {
        isAchivement_Complete = false;
        SetActive(Reward_Prompt, false);
        SetActive(Target_Text, false);
        SetActive(AchivementComplete_Text, true);
        SetActive(Desc, false);
        if (bar && bar->parent()) bar->parent()->SetActive(false);
    }
}

// Relies on the claim button being shown for a claimable tier, and pays whatever Reward holds. The
// stage is saved at once under its number, such as "Achivement_5".
void AchivementsHandler::Achivement_Claim_Btn() {
    PlaySound("ConfirmButton");
    if (!engine::Present(gamedata, "AchivementsHandler", "GameData")) return;
    const int number = static_cast<int>(achivement);
    if (int* stage = StageOf(*gamedata, number)) {
        *stage += 1;
        engine::PlayerPrefs::SetInt("Achivement_" + std::to_string(number), *stage);
    }
    // Lowered before the refresh, which raises it again if a further tier is waiting.
    if (int* pending = PendingOf(*gamedata, number)) *pending = 0;
    // Achievement 19 starts its progress value anew after each claim; its stored tier is a
    // separate value.
    if (number == 19) gamedata->SaveNeverBurnLevelValue(0);
    // Paid before the refresh, because ShowTier overwrites Reward: claiming tier 1 of row 5 with
    // 10000 spent pays 5, and the refresh then sets 8 for tier 2.
    Wallet(*gamedata).AddGems(Reward);
    SetAchivementTarget();
    gamedata->isAchivementClick = true;
    Recount();
    // The menu bar shows the caps paid and the badge's new count while the list stays open.
    MainMenu* menu = nullptr;
    if (engine::Object* canvas = engine::Find("Canvas")) menu = canvas->Get<MainMenu>();
    if (engine::Present(menu, "AchivementsHandler", "MainMenu")) menu->ShowClaims();
}
