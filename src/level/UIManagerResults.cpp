// Stars and the won level: the star thresholds and the HUD star bar, the progress written at a win, the
// never-burn streak, the level-complete panel with its count-ups, stars and reward cards, and the
// level-complete video.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/GameData.h"
#include "data/Wallet.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/TweenStep.h"
#include "level/AdEngineInterface.h"
#include "level/HudParts.h"
#include "level/LevelsInterface.h"
#include "level/UIManager.h"
#include "level/VideoAdCallingInterface.h"
#include "level/quorvel_engineInterface.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "shared/MainMenuInterface.h"
#include "shared/TutorialSteps.h"

using hud::PlaySound;
using hud::SetActive;
using hud::SetText;

namespace {

// Turns a level's earnings into stars, saved progress and the results panel. SetStarPercntageValue
// has to store the star percentages first, because both the HUD bar in Star_Score and the final
// count in Star read them. LevelWin saves the progress in one go, then starts a chain of
// coroutines in which each starts the next: StarWait, TextAnimation, Star, AchivedCards. The save
// helpers use gamedata without a check of their own and rely on LevelWin having made it. The video
// bonus runs apart from the chain, from a button that AchivedCards shows.
constexpr float kStarBarSeconds = 1;
constexpr float kVideoCountSeconds = 1;
constexpr float kCardIconDivisor = 100;
// The purpose number that quorvel_engineInterface lists for the level-complete video.
constexpr int kVideoPurpose = 2;
constexpr int kVideoDailyLimit = 3;

// A divider of the reward cards: its number (1 to 4) and place.
struct DividerPlace {
    // One-based, so AchivedCards subtracts 1 to index the divider array.
    int number;
    engine::Vec3 place;
};
// The cards' x positions and the dividers shown, for 1 to 5 cards. The dividers are listed from left to
// right: the k-th sits between cards k + 1 and k + 2 and shows with card k + 2.
struct CardLayout {
    // One local x per card, so a layout for n cards holds n slots and n - 1 dividers.
    std::vector<float> slots;
    std::vector<DividerPlace> dividers;
};
// Indexed by card count minus 1. Neighbouring cards stand 70 apart in each row, so a new row has
// to keep its dividers inside those gaps.
const std::array<CardLayout, 5>& CardLayouts() {
    static const std::array<CardLayout, 5> layouts = {{
        {{0}, {}},
        {{-23, 47}, {{2, {11.4f, 0.5f}}}},
        {{-70, 0, 70}, {{3, {-36, -1.86f}}, {2, {35.5f, -1.1f}}}},
        {{-111, -41, 29, 99}, {{3, {-77.4f, -3.3f}}, {2, {-8.8f, -1.1f}}, {1, {64.1f, -2.6f}}}},
        {{-140, -70, 0, 70, 140},
         {{4, {-114.9f, -0.3f}}, {3, {-47.3f, -0.3f}}, {2, {25.8f, -0.3f}}, {1, {101.8f, -0.3f}}}},
    }};
    return layouts;
}

// The goal's share a star threshold stands for, in coins.
double Threshold(int percent, int goal) { return static_cast<double>(percent * goal) / 100.0; }

}  // namespace

// ---------------------------------------------------------------- stars

std::array<int, 3> UIManager::StarPercentages(int goal) {
    // The first star is the goal itself in each band; larger goals ask for less on top. A goal of
    // 1000 puts the stars at 1000, 1400 and 1700 coins, 1500 at 1500, 1800 and 1950, and 2000 at
    // 2000, 2200 and 2400.
    if (goal <= 1000) return {100, 140, 170};
    if (goal <= 1500) return {100, 120, 130};
    return {100, 110, 120};
}

// Run this again whenever the goal changes: Star_Score and Star combine the stored percentages
// with the goal as it stands when they run.
void UIManager::SetStarPercntageValue() {
    const std::array<int, 3> t = StarPercentages(AccessVariables::Goal);
    Star1_Percentage = t[0];
    Star2_Percentage = t[1];
    Star3_Percentage = t[2];
}

void UIManager::Star_Score() {
    const int goal = AccessVariables::Goal;
    const double s1 = Threshold(Star1_Percentage, goal);
    const double s2 = Threshold(Star2_Percentage, goal);
    const double s3 = Threshold(Star3_Percentage, goal);
    const double e = LevelEarnings();
    // Each band of the bar fills a third; a threshold of 0 (no goal) shows the bar full.
    auto share = [e](double threshold, double part) { return threshold > 0 ? e / (threshold / part) : 1.0; };
    // The share is measured from zero coins, not from the start of the band. With thresholds 1000,
    // 1400 and 1700, earnings of 500 give 0.165, 1000 give 0.33, 1400 give 0.66 and 1700 give
    // 0.99.
    const double target = e < s2 ? share(s1, 0.33) : e < s3 ? share(s2, 0.66) : share(s3, 0.99);
    // The tween starts from the bar's present fill, so a new score moves it on from where it
    // stands instead of from empty.
    if (fill_bar)
        engine::Tween::Value(object(), fill_bar->fillAmount(), static_cast<float>(target), kStarBarSeconds)
            .SetEase(engine::Ease::InOutCubic)
            .OnUpdate(TweenStep(*this, &UIManager::StarBarFillUpdate))
            .OnComplete(object(), VELMORRA_OWN(StarBarFillComplete));

    // Testing the goal is the same as testing the first threshold, because the first percentage is
    // 100 in each band.
    if (e < goal) {
        SetActive(star1, false);
        SetActive(star2, false);
        SetActive(star3, false);
        return;
    }
    PlaySound("LevelStar");
    SetActive(star1, true);
    SetActive(star2, e >= s2);
    SetActive(star3, e >= s3);
}

void UIManager::StarBarFillUpdate(float value) {
    if (fill_bar) fill_bar->SetFillAmount(value);
}

// The end callback Star_Score gives the tween; no state has to change when the fill ends.
void UIManager::StarBarFillComplete() {}

// ---------------------------------------------------------------- the win

void UIManager::LevelWin() {
    // Everything the panel reveals step by step is hidden first, so that a panel used before does
    // not open with its old stars, cards and rows showing.
    UnHideAds();
    for (const engine::Ref<engine::Object>& o :
         {LevelComplete_WV, LevelComplete_Next_Btn, LevelComplete_Replay_Btn, LevelComplete_Star_1,
          LevelComplete_Star_2, LevelComplete_Star_3, LevelComplete_Text1, LevelComplete_Text2,
          LevelComplete_Earning, LevelComplete_Tips, LevelComplete_Combo, LevelComplete_TotalEarning,
          LevelComplete_Particle_Onetime})
        SetActive(o, false);
    for (const AchivCard& card : achivcard) SetActive(card.Card, false);
    for (const Divider& d : divider) SetActive(d.div, false);
    // The label's parent is switched, so whatever else hangs under it goes too; StarWait brings it
    // back.
    if (levelComplete_played && levelComplete_played->object().parent())
        levelComplete_played->object().parent()->SetActive(false);
    // Without game data nothing is saved and the panel does not open.
    if (!engine::Present(gamedata, "UIManager", "GameData")) return;
    GameData& data = *gamedata;
    const int level = AccessVariables::LevelValue;

    // The next level unlocks.
    if (level >= 0 && level < gamedata::kLevelCount) {
        // The guard keeps the unlocked number at kLevelCount or below, so winning the last level
        // unlocks nothing beyond it.
        GameData::UnlockLevel(level + 1);
        data.SaveLevelArray(GameData::LevelArray);
    }
    // The level the map blinks.
    const int current = LevelsInterface::levelclick_value;
    // With no level clicked the map goes to level 1. A clicked level from 1 to 114 moves it to the
    // level after the one just won, provided its entry in LevelArray is 1; otherwise the map's
    // level stays. The range test comes before the array access and keeps the index in bounds.
    if (current == 0) {
        LevelsInterface::SetCurrentLevel(1);
    } else if (current >= 1 && current <= 114 &&
               GameData::LevelArray[static_cast<std::size_t>(current)] == 1) {
        LevelsInterface::SetCurrentLevel(level + 1);
    }
    SaveExtraCoinEarn();
    ServedCustomerRecord();

    SetActive(LevelComplete, true);
    hud::PlayFirstChildClip(LevelComplete, "LevelComplete_Prompt_In");
    SetActive(Recipe_Prompt, false);
    SetActive(Booster_Btn_Image, false);
    SetActive(Pause_btn, false);
    PlaySound("PromptIncoming");

    // Only a higher level replaces the stored total: replaying level 12 with 30 stored keeps 30.
    if (data.LoadTotalLevel_Complete() < level) data.SaveTotalLevel_Complete(level);
    const int completed = data.LoadTotalLevel_Complete();
    // Worked out from the stored total, not the level just played, so a replay of an early level
    // does not set the mode back. Totals of 26, 27, 50, 77 and 115 give modes 0, 1, 2, 3 and 4.
    data.SaveMode(completed < 27 ? 0 : completed < 50 ? 1 : completed < 77 ? 2 : completed < 115 ? 3 : 4);
    if (AdEngineInterface::_instance) AdEngineInterface::_instance->fullAd();
    SetText(levelComplete_played, std::to_string(level));
    CheckAchivement_19();
    StartCoroutine(VELMORRA_OWN(StarWait));
}

void UIManager::SaveExtraCoinEarn() {
    // What was earned beyond the goal; exactly meeting the goal gives 0.
    const int surplus = LevelEarnings() - AccessVariables::Goal;
    gamedata->SaveEarnCoinValue(surplus);
    const int tier = gamedata->LoadEarn_Value();
    // The tiers need a surplus of 1000, 5000, 25000 and 500000 in a single win. One win raises the
    // tier by one at most: a surplus of 6000 at tier 0 gives tier 1, and it takes another such win
    // to reach tier 2. Tier 4 is the last.
    const bool rises = (tier == 0 && surplus >= 1000) || (tier == 1 && surplus > 4999) ||
                       (tier == 2 && surplus > 24999) || (tier == 3 && surplus >= 500000);
    if (rises) gamedata->SaveEarn_Value(tier + 1);
}

void UIManager::ServedCustomerRecord() {
    // The customers served in this level, against the level's customer count.
    const int level = AccessVariables::LevelValue;
    // The wallet's counter runs across levels, so the value held in servedAtStart_ is taken off to
    // leave this level's customers.
    const int served = Wallet(*gamedata).Get(wallet::Counter::TotalServe_Customer) - servedAtStart_;
    // A total of 0 stands for unknown and switches off the all-customers check below.
    const int total =
        engine::Present(access_var, "UIManager", "AccessVariables") ? access_var->Total_Customer : 0;
    // The record is the best attempt: 7 served against a record of 9 changes nothing.
    int record = gamedata->LoadServeCustomer_Level(level);
    if (record < served) {
        record = served;
        gamedata->SaveServeCustomer_Level(level, record);
    }
    if (total > 0 && record == total) {
        // A value no level reaches, so that the level counts once.
        gamedata->SaveServeCustomer_Level(level, 100);
        // For a level of 12, serving all 12 stores 100 and counts the level here. On a later full
        // run the record of 100 is neither below 12 nor equal to it, so this is not reached again.
        Wallet(*gamedata).Add(wallet::Counter::CompleteLevel_with_AllCustomer);
    }
}

// Counts a run of consecutive level numbers in the order they were added, and empties the caller's
// list at the first gap. {4, 5, 6} has two links and returns 3. {4, 5, 8} returns the one link
// before the gap and leaves the list empty. Fewer than two levels return 0.
int UIManager::NeverBurnCount(std::vector<int>& levels) {
    if (levels.size() < 2) return 0;
    int count = 0;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        if (levels[i] + 1 != levels[i + 1]) {
            levels.clear();
            return count;
        }
        ++count;
    }
    return count + 1;
}

void UIManager::CheckAchivement_19() {
    // A reference, so the clearing here and in NeverBurnCount changes the list kept in GameData.
    std::vector<int>& streak = gamedata->NeverBurn_LevelList;
    const int level = AccessVariables::LevelValue;
    // A level already in the list is not added again, so replaying it does not break the run.
    if (std::find(streak.begin(), streak.end(), level) == streak.end()) streak.push_back(level);
    // Comes after the level is added, so a burnt dish drops this level along with the earlier ones
    // and the count saved below is 0.
    if (engine::Present(access_var, "UIManager", "AccessVariables") && access_var->isDishBurn) streak.clear();
    const int count = NeverBurnCount(streak);
    gamedata->SaveNeverBurnLevelValue(count);
    const int tier = gamedata->LoadNeverBurnLevel();
    // The tiers need runs of 3, 11, 21 and 41 levels, and a win raises the tier by one at most.
    const bool rises = (tier == 0 && count >= 3) || (tier == 1 && count >= 11) ||
                       (tier == 2 && count >= 21) || (tier == 3 && count >= 41);
    if (rises) gamedata->SaveNeverBurnLevel(tier + 1);
}

// ---------------------------------------------------------------- the level-complete panel

engine::Routine UIManager::StarWait() {
    // Only the number labels are hidden here. Their rows appear further down, and TextAnimation
    // shows each number as its count begins.
    SetActive(LevelComplete_score_Text, false);
    SetActive(Tip, false);
    SetActive(ComboText, false);
    SetActive(TotalEarning, false);
    // The panel's opening clip runs to half its length first.
    engine::Ref<engine::Animation> opening = hud::FirstChildClips(LevelComplete);
    while (opening && opening->isPlaying() && opening->normalizedTime() < 0.5f) co_await engine::NextFrame();

    // Reached without delay when the panel has no clip or the clip is not playing, so a missing
    // animation cannot hold up the results.
    PlaySound("LevelComplete");
    SetActive(LevelComplete_Text1, true);
    SetActive(LevelComplete_Text2, true);
    co_await engine::Seconds(0.5);
    if (levelComplete_played && levelComplete_played->object().parent())
        levelComplete_played->object().parent()->SetActive(true);
    for (const engine::Ref<engine::Object>& row :
         {LevelComplete_Earning, LevelComplete_Tips, LevelComplete_Combo, LevelComplete_TotalEarning})
        SetActive(row, true);
    SetActive(LevelComplete_Particle_Onetime, true);
    co_await engine::Seconds(0.5);
    SetActive(LevelComplete_Particle_Continue, true);
    co_await engine::Seconds(0.4);
    StartCoroutine(VELMORRA_OWN(TextAnimation));
}

engine::Routine UIManager::TextAnimation() {
    struct Row {
        engine::Ref<engine::Text> label;
        int amount;
        // The part of the amount added each frame, in percent.
        int percent;
        // Seconds to rest on the finished number before the next row starts.
        double wait;
    };
    const bool level = engine::Present(access_var, "UIManager", "AccessVariables");
    const int recent = level ? access_var->Recent_Goal : 0;
    const int tip = level ? access_var->Tip : 0;
    // The tip is part of Recent_Goal, so it is taken off the first row and counted in its own.
    // Without AccessVariables the first two rows show 0.
    const std::array<Row, 4> rows = {{
        {LevelComplete_score_Text, recent - tip, 8, 0.18},
        {Tip, tip, 5, 0.18},
        {ComboText, ComboAmount, 5, 0.18},
        {TotalEarning, LevelEarnings(), 10, 0.4},
    }};
    for (const Row& row : rows) {
        SetActive(row.label, true);
        PlaySound("ScoreCounter");
        // 500 coins at 8 percent move by 40 a frame and take 13 frames; 20 coins give 1.6, cut to
        // 1.
        int step = static_cast<int>(static_cast<double>(row.amount) * row.percent / 100.0);
        // Small amounts would otherwise give a step of 0, and the loop below would never end.
        if (step < 2) step = 1;
        int running = 0;
        while (running < row.amount) {
            running += step;
            SetText(row.label, std::to_string(running));
            co_await engine::NextFrame();
        }
        // The last step can overshoot, as 13 steps of 40 reach 520 for an amount of 500, so the
        // exact amount is written at the end. It also fills the label when the amount is 0 and the
        // loop does not run.
        SetText(row.label, std::to_string(row.amount));
        co_await engine::Seconds(row.wait);
    }
    StartCoroutine(VELMORRA_OWN(Star));
}

engine::Routine UIManager::Star() {
    const int level = AccessVariables::LevelValue;
    const int goal = AccessVariables::Goal;
    // Widened before the multiplication so that large earnings times 100 do not overflow an int.
    // The division cuts down: 1399 of a goal of 1000 is 139 percent, one short of a second star at
    // 140. A goal of 0 gives 0 percent instead of dividing by zero.
    const long long pct = goal == 0 ? 0 : static_cast<long long>(LevelEarnings()) * 100 / goal;
    const int stars = pct >= Star3_Percentage   ? 3
                      : pct >= Star2_Percentage ? 2
                      : pct >= Star1_Percentage ? 1
                                                : 0;
    if (stars == 0 || !engine::Present(gamedata, "UIManager", "GameData")) co_return;
    // Saves only an improvement: 2 stars replace a stored 0 or 1 but leave 2 or 3 alone.
    if (gamedata->LoadCollectStars_Level(level) <= stars - 1) gamedata->SaveCollectStars_Level(level, stars);

    const std::array<engine::Ref<engine::Object>, 3> shown = {LevelComplete_Star_1, LevelComplete_Star_2,
                                                              LevelComplete_Star_3};
    const std::array<engine::Ref<engine::Object>, 3> particles = {
        LevelComplete_Particle_Star_1, LevelComplete_Particle_Star_2, LevelComplete_Particle_Star_3};
    for (int k = 0; k < stars; ++k) {
        SetActive(shown[static_cast<std::size_t>(k)], true);
        PlaySound("LevelCompleteStar" + std::to_string(k + 1));
        co_await engine::Seconds(0.5);
        SetActive(particles[static_cast<std::size_t>(k)], true);
    }
    if (stars == 1) {
        StartCoroutine(VELMORRA_OWN(AchivedCards), 1);
        co_return;
    }
    // The upper bound is left out, as the index draw in AchivedCards also relies on: two stars
    // give 2 or 3 draws, three stars give 4 or 5. Five is also the largest card layout, so raising
    // this range needs another layout and slot.
    const int draws = stars == 2 ? engine::Random::Range(2, 4) : engine::Random::Range(4, 6);
    co_await engine::Seconds(1);
    StartCoroutine(VELMORRA_OWN(AchivedCards), draws);
}

// Fills one card of the panel, skipping parts it lacks. The slot is not range-checked, so callers
// have to keep it below the size of achivcard.
void UIManager::ShowSlot(int slot, float x, const std::string& icon, int amount) {
    const AchivCard& card = achivcard[static_cast<std::size_t>(slot)];
    if (card.Card) {
        card.Card->SetActive(true);
        card.Card->SetLocalPosition({x, 0, 0});
    }
    if (card.CardIcon) {
        card.CardIcon->sprite = icon;
        hud::SizeIcon(*card.CardIcon, kCardIconDivisor);
    }
    SetText(card.cardAmount, std::to_string(amount));
}

engine::Routine UIManager::AchivedCards(int draws) {
    SetActive(LevelComplete_Next_Btn, true);
    SetActive(LevelComplete_Replay_Btn, true);
    if (!engine::Present(gamedata, "UIManager", "GameData")) co_return;
    GameData& data = *gamedata;
    const int level = AccessVariables::LevelValue;
    const int& step = MainMenuInterface::tuto_Count;  // read afresh: the hand-over below moves it on

    // The tutorial goes on from the level-complete panel.
    int handOff = 0;
    if (level == 1 && !data.LoadTutorial_Level(2))
        handOff = tutorial::kLevel1NextStep;
    else if (level == 2 && data.LoadTutorial_Level(2) && data.LoadTutorial_Card() == 0)
        handOff = tutorial::kLevel2ResultsStep;
    else if (level == 8 && data.LoadTutorial_Level(3) && data.LoadTutorial_Card() == 11)
        handOff = tutorial::kLevel8ResultsStep;
    // BeginTutorial has to come first: TutorailHandler returns early unless a tutorial is running,
    // and finds its row by the current step.
    if (handOff != 0) {
        MainMenuInterface::BeginTutorial(handOff);
        TutorailHandler();
    }
    // Set after the hand-over so that a tutorial just begun already hides the video button. The
    // counter is 0 until this attempt's bonus has been paid.
    SetActive(LevelComplete_WV, VideoAdCallingInterface::configure &&
                                    data.LoadLevelComplete_WatchVideo() <= kVideoDailyLimit &&
                                    !MainMenuInterface::isTutorial && Levelcomplete_counterWV == 0);
    if (level == 1) co_return;

    // The tutorial's own cards.
    const int stage = data.LoadTutorial_Card();
    // Two steps are accepted for level 2 because TutorailHandler may already have moved the step
    // on from the results step.
    if (((step == tutorial::kLevel2ResultsStep || step == tutorial::kLevel2NextStep) && stage == 0) ||
        (step == tutorial::kLevel8NextStep && stage == 11)) {
        if (stage == 0) {
            const int potatoes = Wallet(data).AddCards("5", 45);
            ShowSlot(0, 0, "Food objects/5", potatoes);
            // Moving the stage off 0 keeps this gift from being given again; the other branch does
            // the same by leaving 11.
            data.SaveTutorial_Card(1);
        } else {
            const int cards = Wallet(data).Add(wallet::Counter::InstantServeCards, 50);
            ShowSlot(0, 0, "Boosters/Boosters_1001", cards);
            data.SaveTutorial_Card(2);
        }
        for (std::size_t k = 1; k < achivcard.size(); ++k) SetActive(achivcard[k].Card, false);
        PlaySound("LevelCompleteCard");
        co_await engine::Seconds(0.5);
        SetActive(achivcard[0].CardParticle, true);
        co_return;
    }

    // Random cards from the level's ingredients.
    for (const AchivCard& card : achivcard) {
        // LevelWin hides the cards but not their particles, so both are reset here before the new
        // draw.
        SetActive(card.Card, false);
        SetActive(card.CardParticle, false);
    }
    for (const Divider& d : divider) SetActive(d.div, false);
    const std::vector<std::string> pool = engine::Present(access_var, "UIManager", "AccessVariables")
                                              ? access_var->Card_List
                                              : std::vector<std::string>{};
    // An empty pool has no index to draw, and would leave no card and a layout index of -1 below.
    if (pool.empty()) co_return;
    std::vector<std::pair<std::string, int>> drawn;  // in the order of their first draw, with their tally
    for (int i = 0; i < draws; ++i) {
        const std::string& id =
            pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
        // Each draw is paid at once, before the first wait, so the reward does not depend on the
        // reveal running to its end.
        Wallet(data).AddCards(id, 1);
        auto it = std::find_if(drawn.begin(), drawn.end(), [&id](const auto& d) { return d.first == id; });
        if (it == drawn.end())
            drawn.emplace_back(id, 1);
        else
            ++it->second;
    }
    // Repeated ids share a card: draws A, B, A, C, A make three cards with 3, 1 and 1. With at
    // least one draw from a filled pool, n is at least 1.
    const int n = std::min<int>(static_cast<int>(drawn.size()), static_cast<int>(achivcard.size()));
    const CardLayout& layout = CardLayouts()[static_cast<std::size_t>(n - 1)];
    for (int k = 0; k < n; ++k) {
        PlaySound("LevelCompleteCard");
        const auto& [id, tally] = drawn[static_cast<std::size_t>(k)];
        ShowSlot(k, layout.slots[static_cast<std::size_t>(k)], "Food objects/" + id, tally);
        if (k >= 1) {
            // With three cards, the second brings divider 3 at x -36, between -70 and 0, and the
            // third brings divider 2 at 35.5, between 0 and 70.
            const DividerPlace& place = layout.dividers[static_cast<std::size_t>(k - 1)];
            if (const engine::Ref<engine::Image>& div =
                    divider[static_cast<std::size_t>(place.number - 1)].div) {
                div->object().SetActive(true);
                div->object().SetLocalPosition(place.place);
            }
        }
        co_await engine::Seconds(n == 1 ? 0.5 : 0.3);
        SetActive(achivcard[static_cast<std::size_t>(k)].CardParticle, true);
    }
}

// ---------------------------------------------------------------- the level-complete video

void UIManager::LevelComplete_WatchVideo_Btn() {
    // Stored before the ask, because the delivery pays by the stored purpose.
    quorvel_engineInterface::SetVideoPurpose(kVideoPurpose);
    // Counted when the video is asked for, whether or not it is watched to the end.
    if (engine::Present(gamedata, "UIManager", "GameData"))
        Wallet(*gamedata).Add(wallet::Counter::LevelComplete_WatchVideo);
    // The payout runs later, so it holds a reference and tests it in case the HUD has gone by
    // then.
    hud::AskForVideo([hud = engine::Ref<UIManager>(this)] {
        if (hud) hud->LevelComplete_WatchVideo_Reward();
    });
}

void UIManager::LevelComplete_WatchVideo_Reward() {
    // Once per attempt.
    if (Levelcomplete_counterWV == 1) return;
    // Set before anything is paid, so a second delivery in the same attempt returns early.
    Levelcomplete_counterWV = 1;
    SetActive(LevelComplete_WV, false);
    const int earnings = LevelEarnings();
    // A tenth of the earnings, cut to whole coins: 1234 pays 123 and the label counts up to 1357;
    // earnings below 10 pay 0.
    const int bonus = static_cast<int>(earnings * 0.1);
    // The whole bonus is paid here; the tween below only moves the displayed total.
    if (engine::Present(gamedata, "UIManager", "GameData")) Wallet(*gamedata).AddCoins(bonus);
    engine::Tween::Value(object(), static_cast<float>(earnings), static_cast<float>(earnings + bonus),
                         kVideoCountSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate(TweenStep(*this, &UIManager::CoinUpdate1))
        .OnComplete(object(), VELMORRA_OWN(TotalCoinUpdated1));
}

// Writes to the label TextAnimation filled last, cutting the tween's fractions to whole coins.
void UIManager::CoinUpdate1(float value) { SetText(TotalEarning, std::to_string(static_cast<int>(value))); }

void UIManager::TotalCoinUpdated1() { SetActive(LevelComplete_WV, false); }
