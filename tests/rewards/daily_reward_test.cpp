// The daily reward over a table of launches on one save, each at a local time on its own clock: the
// day of the streak, the day stored, whether the prompt opens, and the nine daily video counters reset
// when it does. Then the offer, the grants, the day's digits and the calendar.
#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/UnlockItems.h"
#include "platform/Log.h"
#include "rewards/DailyRewards.h"
#include "rewards/RewardsFixture.h"
#include "rewards/SetDailyRewardValues.h"

namespace rewards_test {
namespace {

using localdate::Date;

// The table test sets each of these to 3 just before the launch it checks, then expects 0 if that
// launch opened the prompt and 3 if it did not.
const char* const kCounters[] = {
    "LevelComplete_WatchVideo", "LevelFailed_WatchVideo", "Machine_WV_Counter", "Booster_WV_Counter",
    "Card_WV_Counter",          "PI_WV_Counter",          "Food_WV_Counter",    "InGameBooster_IS_WV_Counter",
    "InGameBooster_WV_Counter"};

// Offsets are seconds east of UTC, so places to the west are negative; kIndia carries a half hour
// (30 * 60) on top of its five hours.
const Clock kUtc{0};
const Clock kIndia{5 * kHour + 30 * 60};
const Clock kNewYork{-5 * kHour};
const Clock kTokyo{9 * kHour};
const Clock kMoscow{3 * kHour};
// Berlin over the spring and the autumn change of 2027.
const Clock kBerlinSpring{kHour, At(kUtc, {2027, 3, 28}, 1), 2 * kHour};
// The fields are the offset before the change, the instant of the change and the offset after it.
// Here 03:00 local becomes 02:00 at 01:00 UTC, which makes 31 October 25 hours long; the spring
// clock makes 28 March 23 hours long.
const Clock kBerlinAutumn{2 * kHour, At(kUtc, {2027, 10, 31}, 1), kHour};

// One launch of the game. The date and time are local to the visit's own clock, so a later visit
// in real time can carry an earlier date.
struct Visit {
    Clock clock;
    Date date;
    int hour, minute;
    bool claim;  // a card is chosen when the prompt is open
};

// A story told in launches, with the state expected after the last one. `day` is compared with
// Current_Day and `stored` with the date of the last claim.
struct Case {
    const char* what;
    std::vector<Visit> visits;  // the last one is checked
    bool prompt;
    int day;
    Date stored;
};

class DailyRewardTest : public RewardsTest {};

// The rows pin down one rule: the launch date is compared with the stored date as calendar days,
// not as elapsed hours. One day later opens the prompt and extends the streak, a longer gap opens
// it on day 1, and the same or an earlier date opens nothing and leaves day and date alone. After
// the first start the stored date moves only on a claim, so two launches on the 20th after a claim
// on the 19th both give day 2, not 2 and then 3.
TEST_F(DailyRewardTest, EachLaunchCountsLocalCalendarDays) {
    const Date d18{2026, 12, 18}, d19{2026, 12, 19}, d20{2026, 12, 20}, d21{2026, 12, 21};
    // The travel rows separate dates from hours. A claim at 20:00 UTC on the 19th and a launch at
    // 01:00 in Moscow on the 20th are two hours apart, yet it is a new day. A claim at 01:00 in
    // Moscow on the 19th is followed three hours later by 20:00 in New York on the 18th, an
    // earlier date, so no prompt opens. In autumn, 00:05 on 31 October to 00:01 on 1 November
    // lasts 24 hours 56 minutes and still counts as one day.
    const Case cases[] = {
        {"the first start: day 0, today stored, no prompt", {{kUtc, d18, 10, 0, false}}, false, 0, d18},
        {"the next day one minute after midnight",
         {{kUtc, d18, 10, 0, false}, {kUtc, d19, 0, 1, false}},
         true,
         1,
         d18},
        {"the same day again after the claim",
         {{kUtc, d18, 10, 0, false}, {kUtc, d19, 0, 1, true}, {kUtc, d19, 23, 59, false}},
         false,
         1,
         d19},
        {"the day after a claim",
         {{kUtc, d18, 10, 0, false}, {kUtc, d19, 8, 0, true}, {kUtc, d20, 9, 0, false}},
         true,
         2,
         d19},
        {"a gap of two days: day 1 again, the last claim kept until the next",
         {{kUtc, d18, 10, 0, false}, {kUtc, d19, 8, 0, true}, {kUtc, d21, 9, 0, false}},
         true,
         1,
         d19},
        {"a gap, claimed, then the same day",
         {{kUtc, d18, 10, 0, false},
          {kUtc, d19, 8, 0, true},
          {kUtc, d21, 9, 0, true},
          {kUtc, d21, 18, 0, false}},
         false,
         1,
         d21},
        {"a relaunch before the claim offers the same day",
         {{kUtc, d18, 10, 0, false},
          {kUtc, d19, 8, 0, true},
          {kUtc, d20, 9, 0, false},
          {kUtc, d20, 9, 5, false}},
         true,
         2,
         d19},
        {"a relaunch before the claim, then the claim and the next day",
         {{kUtc, d18, 10, 0, false},
          {kUtc, d19, 8, 0, true},
          {kUtc, d20, 9, 0, false},
          {kUtc, d20, 9, 5, true},
          {kUtc, {2026, 12, 21}, 7, 0, false}},
         true,
         3,
         d20},
        {"a relaunch before the claim after a gap",
         {{kUtc, d18, 10, 0, false},
          {kUtc, d19, 8, 0, true},
          {kUtc, d21, 9, 0, false},
          {kUtc, d21, 10, 0, false}},
         true,
         1,
         d19},
        {"the end of a month",
         {{kUtc, {2027, 1, 30}, 10, 0, false},
          {kUtc, {2027, 1, 31}, 10, 0, true},
          {kUtc, {2027, 2, 1}, 10, 0, false}},
         true,
         2,
         {2027, 1, 31}},
        {"the end of a year",
         {{kUtc, {2026, 12, 30}, 10, 0, false},
          {kUtc, {2026, 12, 31}, 23, 0, true},
          {kUtc, {2027, 1, 1}, 0, 30, false}},
         true,
         2,
         {2026, 12, 31}},
        {"a leap day",
         {{kUtc, {2028, 2, 27}, 10, 0, false},
          {kUtc, {2028, 2, 28}, 10, 0, true},
          {kUtc, {2028, 2, 29}, 10, 0, true},
          {kUtc, {2028, 3, 1}, 10, 0, false}},
         true,
         3,
         {2028, 2, 29}},
        {"no leap day in 2027",
         {{kUtc, {2027, 2, 27}, 10, 0, false},
          {kUtc, {2027, 2, 28}, 10, 0, true},
          {kUtc, {2027, 3, 1}, 10, 0, false}},
         true,
         2,
         {2027, 2, 28}},
        {"the clock set back a day",
         {{kUtc, d18, 10, 0, false}, {kUtc, d19, 8, 0, true}, {kUtc, d18, 12, 0, false}},
         false,
         1,
         d19},
        {"the clock set back a day, then forward again to the next day",
         {{kUtc, d18, 10, 0, false},
          {kUtc, d19, 8, 0, true},
          {kUtc, d18, 12, 0, false},
          {kUtc, d20, 12, 0, false}},
         true,
         2,
         d19},
        {"the clock set back a year",
         {{kUtc, d18, 10, 0, false}, {kUtc, d19, 8, 0, true}, {kUtc, {2025, 12, 19}, 12, 0, false}},
         false,
         1,
         d19},
        {"east across midnight: a new local day",
         {{kUtc, d18, 10, 0, false}, {kUtc, d19, 20, 0, true}, {kMoscow, d20, 1, 0, false}},
         true,
         2,
         d19},
        {"east across midnight, then that local day again",
         {{kUtc, d18, 10, 0, false},
          {kUtc, d19, 20, 0, true},
          {kMoscow, d20, 1, 0, true},
          {kMoscow, d20, 20, 0, false}},
         false,
         2,
         d20},
        {"west across midnight: back on the day claimed",
         {{kMoscow, d18, 10, 0, false}, {kMoscow, d19, 1, 0, true}, {kNewYork, d18, 20, 0, false}},
         false,
         1,
         d19},
        {"west across midnight, then the next local day",
         {{kMoscow, d18, 10, 0, false},
          {kMoscow, d19, 1, 0, true},
          {kNewYork, d18, 20, 0, false},
          {kNewYork, d20, 8, 0, false}},
         true,
         2,
         d19},
        {"claimed in India, the next day in New York: the streak goes on",
         {{kIndia, d18, 10, 0, false}, {kIndia, d19, 10, 0, true}, {kNewYork, d20, 10, 0, false}},
         true,
         2,
         d19},
        {"claimed in New York, the next day in Tokyo: the streak goes on",
         {{kNewYork, d18, 10, 0, false}, {kNewYork, d19, 10, 0, true}, {kTokyo, d20, 10, 0, false}},
         true,
         2,
         d19},
        {"summer time begins: the short day is one day",
         {{kBerlinSpring, {2027, 3, 26}, 10, 0, false},
          {kBerlinSpring, {2027, 3, 27}, 23, 50, true},
          {kBerlinSpring, {2027, 3, 28}, 23, 50, false}},
         true,
         2,
         {2027, 3, 27}},
        {"summer time ends: the long day is one day",
         {{kBerlinAutumn, {2027, 10, 29}, 10, 0, false},
          {kBerlinAutumn, {2027, 10, 30}, 0, 10, true},
          {kBerlinAutumn, {2027, 10, 31}, 0, 5, true},
          {kBerlinAutumn, {2027, 11, 1}, 0, 1, false}},
         true,
         3,
         {2027, 10, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one store, so without this wipe a case would inherit the streak and date
        // of the case before it.
        store().DeleteAll();
        for (size_t v = 0; v < c.visits.size(); ++v) {
            const Visit& visit = c.visits[v];
            const bool last = v + 1 == c.visits.size();
            // The counters are filled only before the last launch. Earlier launches may open the
            // prompt too and reset them, so filling them sooner would not show which launch did
            // it.
            if (last)
                for (const char* counter : kCounters) store().SetInt(counter, 3);
            Launch(visit.clock, visit.date, visit.hour, visit.minute);
            // The last visit is never claimed, whatever its flag says, because the checks below
            // need the state as the launch left it.
            if (!last && visit.claim) {
                // A claim needs an open prompt. A failure here returns from the whole test body,
                // so the remaining cases are not run either.
                ASSERT_TRUE(PromptShown()) << "visit " << v;
                Claim();
            }
        }
        EXPECT_EQ(PromptShown(), c.prompt);
        // The fallback of -1 keeps a missing key apart from a stored 0, which is the value
        // expected after a first start.
        EXPECT_EQ(Stored("Current_Day", -1), c.day);
        EXPECT_EQ(LastClaim(), c.stored);
        for (const char* counter : kCounters) EXPECT_EQ(Stored(counter), c.prompt ? 0 : 3) << counter;
    }
}

// An unusable stored date is treated like a first start: day 0, today stored, no prompt. Among the
// inputs, the twenty nines are too large for a signed 64-bit integer, while 4611686018427387903
// (2^62 - 1) fits in one, so a successful parse alone is not enough to accept a value.
TEST_F(DailyRewardTest, ADamagedStoredDayReadsAsNoClaimAndTheGameGoesOn) {
    const Date today{2026, 12, 18};
    for (const char* damaged : {"", "tomorrow", "-1", "99999999999999999999", "4611686018427387903"}) {
        SCOPED_TRACE(damaged);
        store().DeleteAll();
        store().SetString("LastClaimDate", damaged);
        // A streak well above zero makes the reset visible: if the damaged date were ignored but
        // the streak kept, Current_Day would not come back as 0.
        store().SetInt("Current_Day", 6);
        // The log is emptied for each value, so the message found below must come from this launch
        // and not from the previous round.
        engine::Debug::Clear();
        Launch(kUtc, today, 10);
        EXPECT_TRUE(engine::Debug::Contains("LastClaimDate")) << "logged";
        EXPECT_FALSE(PromptShown());
        EXPECT_EQ(Stored("Current_Day", -1), 0);
        EXPECT_EQ(LastClaim(), today);
        // Reaching the level screen shows that the bad value did not stop the start-up.
        EXPECT_TRUE(Shown("Canvas/LevelScreen"));
        // The next day is an ordinary day 1.
        Launch(kUtc, {2026, 12, 19}, 10);
        EXPECT_TRUE(PromptShown());
        EXPECT_EQ(Stored("Current_Day"), 1);
    }
}

}  // namespace
}  // namespace rewards_test

namespace rewards_test {
namespace {

using RewardType = SetDailyRewardValues::RewardType;

// Shared by the tests of the offer, the payment and the calendar. Instead of playing through a
// whole streak, it writes the save of the day before and launches once.
class DailyOfferTest : public RewardsTest {
protected:
    // A first start, then the next day with the prompt open on day `day`.
    void OpenOnDay(int day) {
        // The wipe also removes balances and stocks granted in an earlier run, so each prompt
        // opens on a save without them.
        store().DeleteAll();
        const Date yesterday{2026, 12, 18};
        engine::FakeDevice utc;
        store().SetString("LastClaimDate", localdate::EncodeDay(yesterday, utc));
        // The launch on the following day adds one: OpenOnDay(7) stores 6 with the 18th, and the
        // launch on the 19th opens day 7.
        store().SetInt("Current_Day", day - 1);
        Launch(kUtc, {2026, 12, 19}, 10);
        // A failure here leaves only this helper; the calling test carries on with its own checks.
        ASSERT_TRUE(PromptShown());
    }
    // Cards are numbered from 1 to 3, as in the scene path. The component is looked up in the
    // current game on each call, so fetch it again after a new launch.
    SetDailyRewardValues& Card(int k) {
        return game().Comp<SetDailyRewardValues>("Canvas/DailyReward_Prompt/Panel/Rewards/Reward_" +
                                                 std::to_string(k));
    }
    DailyRewards& Prompt() { return game().Comp<DailyRewards>("Canvas/DailyReward_Prompt"); }
};

// The key a card's grant goes to, and the value that key reads when absent.
std::pair<std::string, int> GrantKey(const SetDailyRewardValues& card) {
    // The key depends on both the kind and the item. For item 1002 a booster goes to "NeverBurn"
    // and its cards go to "NeverBurnCards". An id outside the stock table makes at() throw, which
    // fails the test.
    const std::string id = card.ItemId();
    const std::map<std::string, std::string> stocks = {
        {"1002", "NeverBurn"}, {"1004", "DoubleProfit"}, {"1003", "FastCooking"}, {"1001", "InstantServe"}};
    switch (card.reward_type) {
        case RewardType::Coins:
            // The second value matters while the key is unwritten: with TotalCoin absent, a
            // payment of 60 must leave 560, not 60.
            return {"TotalCoin", 500};
        case RewardType::Gems:
            return {"TotalGems", 5};
        case RewardType::Primium_cards:
            return {id, 0};
        case RewardType::Primium:
            return {"Primium_" + id, 0};
        case RewardType::Booster:
            return {stocks.at(id), 0};
        case RewardType::Booster_Cards:
            // DoubleProfit cards alone start from 100, so a first grant of 3 is expected to store
            // 103; the other card stocks start from 0.
            return {stocks.at(id) + "Cards", stocks.at(id) == "DoubleProfit" ? 100 : 0};
        default:
            return {"", 0};
    }
}

// The icon a card shows.
std::string Icon(const SetDailyRewardValues& card) {
    // Coins and caps have fixed sprites, while the other kinds build the path from the item id.
    // Both booster kinds fall to the default branch, so 1002 gives "Boosters/Boosters_1002" for
    // the booster and for its cards.
    switch (card.reward_type) {
        case RewardType::Coins:
            return "Coins/3";
        case RewardType::Gems:
            return "Coins/pair_of_cap";
        case RewardType::Primium_cards:
        case RewardType::Primium:
            return "Food objects/" + card.ItemId();
        default:
            return "Boosters/Boosters_" + card.ItemId();
    }
}

TEST_F(DailyOfferTest, TheOfferIsCoinsFirstAndTwoOtherKindsWithinTheirRanges) {
    // Both bounds are inclusive. The label begins with a space because it is appended straight to
    // the number, so 75 coins read "75 COIN".
    struct Kind {
        int least, most;
        const char* label;
    };
    const std::map<RewardType, Kind> kinds = {
        {RewardType::Coins, {50, 149, " COIN"}},
        {RewardType::Gems, {1, 4, " CAP"}},
        {RewardType::Primium_cards, {1, 9, " PREMIUM CARDS"}},
        {RewardType::Primium, {1, 2, " PREMIUM"}},
        {RewardType::Booster, {1, 2, " BOOSTER"}},
        {RewardType::Booster_Cards, {1, 9, " BOOSTER CARDS"}},
    };
    const std::set<std::string> boosters = {"1002", "1001", "1004", "1003"};
    // These two values straddle the point where boosters join the offer: at 8 they must not
    // appear, at 9 both booster kinds must.
    for (int level : {8, 9}) {
        SCOPED_TRACE("levels unlocked: " + std::to_string(level));
        unlocked = level;
        std::set<RewardType> seen;
        // One offer shows only three kinds, so the runs are pooled in `seen` until the full set
        // for the level can be compared: four kinds at 8, six at 9.
        for (int run = 0; run < 24; ++run) {
            OpenOnDay(1);
            std::set<RewardType> offered;
            for (int k = 1; k <= 3; ++k) {
                const SetDailyRewardValues& card = Card(k);
                offered.insert(card.reward_type);
                seen.insert(card.reward_type);
                // A kind missing from the table makes at() throw, so an unexpected reward type
                // fails here instead of passing unchecked.
                const Kind& kind = kinds.at(card.reward_type);
                EXPECT_GE(card.Quantity, kind.least);
                EXPECT_LE(card.Quantity, kind.most);
                EXPECT_EQ(card.Name->text, std::to_string(card.Quantity) + kind.label);
                EXPECT_EQ(card.Quantity_Text->text, "+" + std::to_string(card.Quantity));
                EXPECT_EQ(card.ID->sprite, Icon(card));
                // Only the two card kinds are checked for a base sprite, numbered 1 to 4.
                const bool withBase = card.reward_type == RewardType::Primium_cards ||
                                      card.reward_type == RewardType::Booster_Cards;
                if (withBase) {
                    EXPECT_THAT(card.Card_Base->sprite, testing::MatchesRegex("Cards/[1-4]"));
                }
                if (card.reward_type == RewardType::Booster ||
                    card.reward_type == RewardType::Booster_Cards) {
                    EXPECT_TRUE(boosters.count(card.ItemId())) << card.ItemId();
                }
                if (card.reward_type == RewardType::Primium ||
                    card.reward_type == RewardType::Primium_cards) {
                    // The ids are read from the running game after each launch, and the card's
                    // text id is turned into a number to match them. Food may be offered only if
                    // it is already unlocked.
                    const auto& unlockedIds = game().Comp<UnlockItems>("Canvas").Unlock_FoodID;
                    EXPECT_THAT(unlockedIds, testing::Contains(std::stoi(card.ItemId())));
                }
            }
            EXPECT_EQ(Card(1).reward_type, RewardType::Coins);
            // The set drops duplicates, so a size of 3 proves that the three cards are of
            // different kinds.
            EXPECT_EQ(offered.size(), 3u);
        }
        std::set<RewardType> expected = {RewardType::Coins, RewardType::Gems, RewardType::Primium_cards,
                                         RewardType::Primium};
        if (level == 9) expected.insert({RewardType::Booster, RewardType::Booster_Cards});
        // Equality checks both directions: each expected kind turned up, and no other kind did.
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(DailyOfferTest, ACardPaysItsRewardAndItsAmountFliesToItsCounterBeforeTheCloseShows) {
    unlocked = 9;
    std::set<RewardType> paid;
    for (int run = 0; run < 16; ++run) {
        OpenOnDay(1);
        // The choice cycles 1, 2, 3, 1 and so on. Card 1 is the coin card, so six of the sixteen
        // runs pay coins and the other ten pay whatever the second and third cards offer.
        const int choice = 1 + run % 3;
        SetDailyRewardValues& card = Card(choice);
        const auto [key, absent] = GrantKey(card);
        // Read before the click, using the key's own starting value if it is absent, so that the
        // check below measures just this payment.
        const int before = Stored(key, absent);
        const int dailyCoins = Stored("TotalDailyReward_Coins"), dailyCaps = Stored("TotalDailyReward_Gems");
        EXPECT_FALSE(Shown("Canvas/DailyReward_Prompt/Panel/Close_Btn"));
        game().Click("Canvas/DailyReward_Prompt/Panel/Rewards/Reward_" + std::to_string(choice) +
                     "/ChooseBtn");
        paid.insert(card.reward_type);
        EXPECT_EQ(Stored(key, absent), before + card.Quantity) << key;
        // The daily totals are kept apart from the balances. A coin card raises only the coin
        // total, a cap card only the cap total, and the other kinds leave both unchanged.
        EXPECT_EQ(Stored("TotalDailyReward_Coins"),
                  dailyCoins + (card.reward_type == RewardType::Coins ? card.Quantity : 0));
        EXPECT_EQ(Stored("TotalDailyReward_Gems"),
                  dailyCaps + (card.reward_type == RewardType::Gems ? card.Quantity : 0));
        // The claim is stored by the click itself, before the animation ends or the prompt closes.
        EXPECT_EQ(LastClaim(), (Date{2026, 12, 19}));
        // The other cards and this card's button are gone: no second choice.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(Shown("Canvas/DailyReward_Prompt/Panel/Rewards/Reward_" + std::to_string(k)),
                      k == choice);
        EXPECT_FALSE(game().TryClick("Canvas/DailyReward_Prompt/Panel/Rewards/Reward_" +
                                     std::to_string(choice) + "/ChooseBtn"));
        // The claim clip, then the flight of the amount: the close button shows when it has landed.
        game().Advance(1.2);
        // At 1.2 seconds after the click the amount is still visible and closing is not yet
        // possible; by 1.7 seconds both have changed.
        EXPECT_FALSE(Shown("Canvas/DailyReward_Prompt/Panel/Close_Btn"));
        EXPECT_TRUE(Shown("Canvas/DailyReward_Prompt/Panel/Rewards/Reward_" + std::to_string(choice) +
                          "/Quantity_Text"));
        game().Advance(0.5);
        EXPECT_TRUE(Shown("Canvas/DailyReward_Prompt/Panel/Close_Btn"));
        EXPECT_FALSE(Shown("Canvas/DailyReward_Prompt/Panel/Rewards/Reward_" + std::to_string(choice) +
                           "/Quantity_Text"));
        game().Advance(1.1);
        // By 2.8 seconds after the click the hub counters must show the stored balances. The
        // fallbacks of 500 and 5 cover runs where that currency was never written.
        EXPECT_EQ(Hub().Coin_Text->text, std::to_string(Stored("TotalCoin", 500)));
        EXPECT_EQ(Hub().Gems_Text->text, std::to_string(Stored("TotalGems", 5)));
        game().Tap("Canvas/DailyReward_Prompt/Panel/Close_Btn");
        game().Advance(0.5);
        EXPECT_FALSE(PromptShown());
    }
    // A lower bound, because the kinds on the second and third cards vary from run to run: coins
    // and at least three others must have been paid.
    EXPECT_GE(paid.size(), 4u);
}

TEST_F(DailyOfferTest, TheDayShowsEveryDigitAndALongStreakGoesRoundTheCalendar) {
    // Inside this test the name hides the Shown() helper that the other tests call, so visibility
    // is read through activeSelf() instead.
    struct Shown {
        int day;
        std::vector<std::string> digits;
        int ticked;  // calendar days ticked before the claim; the claim ticks the next
    };
    // The ticks before the claim are (day - 1) % 7. Day 7 has 6, day 8 starts an empty calendar
    // with 0, and day 125 has 124 % 7 = 5.
    const Shown cases[] = {{1, {"Days/1"}, 0},
                           {7, {"Days/7"}, 6},
                           {8, {"Days/8"}, 0},
                           {13, {"Days/1", "Days/3"}, 5},
                           {19, {"Days/1", "Days/9"}, 4},
                           {20, {"Days/2", "Days/0"}, 5},
                           {125, {"Days/1", "Days/2", "Days/5"}, 5}};
    for (const Shown& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        OpenOnDay(c.day);
        DailyRewards& prompt = Prompt();
        EXPECT_EQ(prompt.Current_Day, c.day);
        std::vector<std::string> digits;
        // The first two digits have slots of their own and further ones come from Day_More, so day
        // 125 needs all three sources. The order of this list is the reading order of the number.
        std::vector<engine::Image*> slots = {prompt.Day_1.get(), prompt.Day_2.get()};
        for (auto& more : prompt.Day_More) slots.push_back(more.get());
        // Inactive slots are skipped, so a second digit left showing on a one-digit day would
        // appear as an extra entry and fail the comparison.
        for (engine::Image* slot : slots)
            if (slot->object().activeSelf()) digits.push_back(slot->sprite);
        EXPECT_EQ(digits, c.digits);
        // This must stop the test on failure, since the code below indexes entries 0 to 6
        // directly.
        ASSERT_EQ(prompt.dayset.size(), 7u);
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(prompt.dayset[static_cast<size_t>(k)].Tick_Image->object().activeSelf(), k < c.ticked)
                << k;
        Claim();
        // `ticked` counts the days already ticked, so as a zero-based index it points at today: on
        // day 13 entries 0 to 4 are ticked and the claim fills entry 5.
        engine::Image& tick = *prompt.dayset[static_cast<size_t>(c.ticked)].Tick_Image;
        EXPECT_TRUE(tick.object().activeSelf());
        EXPECT_FLOAT_EQ(tick.fillAmount(), 1);
    }
}

}  // namespace
}  // namespace rewards_test
