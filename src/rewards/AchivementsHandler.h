#pragma once
// One item of the achievements list: the achievement the list gave it, in one of three looks (a tier in
// progress, a tier to claim, complete) with its four stars, name, description, progress text and bar,
// the caps its tier pays and the claim button. Each refresh derives the look from the stored stage and
// counters; a claimable tier raises the achievement's pending flag, which the menu's badge counts. A claim
// pays its tier's caps, and the menu bar shows them and the badge's new count at once.
#include <string>

#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/UI.h"

class GameData;
namespace achievements {
struct Definition;
struct Tier;
}  // namespace achievements

class AchivementsHandler : public engine::Behaviour<AchivementsHandler> {
public:
    enum class Achivement {
        Null = 0,
        Achivement1,
        Achivement2,
        Achivement3,
        Achivement4,
        Achivement5,
        Achivement6,
        Achivement7,
        Achivement8,
        Achivement9,
        Achivement10,
        Achivement11,
        Achivement12,
        Achivement13,
        Achivement14,
        Achivement15,
        Achivement16,
        Achivement17,
        Achivement18,
        Achivement19,
        Achivement20,
        Achivement21,
        Achivement22
    };

    engine::Ref<engine::Object> Star_1, Star_2, Star_3, Star_4;
    engine::Ref<engine::Object> Target_Text;
    engine::Ref<engine::Object> AchivementComplete_Text;
    engine::Ref<engine::Object> Reward_Prompt;
    engine::Ref<engine::Object> Reward_Text;
    engine::Ref<engine::Object> AchivementName_Text;
    engine::Ref<engine::Object> Desc;
    std::string Star_Fill = "Achievements/StarFill";
    std::string Star_Unfill = "Achievements/StarUnfill";
    int Target = 0;
    int Achive = 0;
    int Reward = 0;
    engine::Ref<engine::Object> bar;  // its Image's fill is the progress; its parent is the bar's frame
    engine::Ref<engine::Object> Claim_btn;
    engine::Ref<GameData> gamedata;
    bool isClaimActive = false, isClaimed = false;
    Achivement achivement = Achivement::Null;
    bool isEnable = false;
    bool isAchivement_Complete = false;

    static void Bind(engine::Methods<AchivementsHandler>& m) {
        VELMORRA_BIND(m, AchivementsHandler, SetAchivementTarget);
        VELMORRA_BIND(m, AchivementsHandler, Achivement_Claim_Btn);
        VELMORRA_BIND(m, AchivementsHandler, BarFillAnim);
    }

    void OnEnable() override;
    // The refresh: the look of the stage and counters now.
    void SetAchivementTarget();
    void Achivement_Claim_Btn();
    // Fills the bar up to the value in steps of 0.05 a frame.
    engine::Routine BarFillAnim(float fillvalue);

    // The pending flag and the stage of an achievement number (nothing for numbers without one).
    static int* PendingOf(GameData& d, int number);
    static int* StageOf(GameData& d, int number);

private:
    // Tier n's target, reward and stars, with the claim button or the reward shown; the tier.
    const achievements::Tier& ShowTier(const achievements::Definition& row, int n, bool claimable);
    void InProgress(const achievements::Definition& row, int n, long long c);
    void Claimable(const achievements::Definition& row, int n, long long c);
    void Complete(const achievements::Definition& row);
    void Stars(int filled, int animated, bool oneStar);
    std::string Description(const achievements::Definition& row, int n) const;
    void Recount();
};
