// Rules of the rewards checked against the figures they are made of: the coins a daily reward's coin
// card pays.
#include <algorithm>
#include <string>

#include "data/LocalDate.h"
#include "rewards/RewardsFixture.h"
#include "rewards/SetDailyRewardValues.h"

namespace rewards_test {
namespace {

class CoinCardTest : public RewardsTest {
protected:
    // The first start yesterday, this launch today: the daily reward prompt is open on day 1.
    void OpenToday() {
        store().DeleteAll();
        store().SetString("LastClaimDate", localdate::EncodeDay({2026, 12, 18}, engine::FakeDevice()));
        Launch(Clock{0}, {2026, 12, 19}, 10);
        ASSERT_TRUE(PromptShown());
    }
    SetDailyRewardValues& CoinCard() {
        return game().Comp<SetDailyRewardValues>("Canvas/DailyReward_Prompt/Panel/Rewards/Reward_1");
    }
};

// A coin card pays from 50 to 149 coins, each end included; the card shows what it pays and the claim
// pays exactly that.
TEST_F(CoinCardTest, ACoinCardPaysFrom50To149Coins) {
    OpenToday();
    SetDailyRewardValues& card = CoinCard();
    ASSERT_EQ(card.reward_type, SetDailyRewardValues::RewardType::Coins);
    // The card's draw made again and again (3000 draws of 100 amounts: each is met).
    int least = 1 << 30, most = -1;
    for (int draw = 0; draw < 3000; ++draw) {
        card.Start();
        least = std::min(least, card.Quantity);
        most = std::max(most, card.Quantity);
        ASSERT_EQ(card.Name->text, std::to_string(card.Quantity) + " COIN");
    }
    EXPECT_EQ(least, 50);
    EXPECT_EQ(most, 149);

    // The amount shown is the amount paid.
    const int shown = card.Quantity;
    ASSERT_EQ(card.Quantity_Text->text, "+" + std::to_string(shown));
    const int before = Stored("TotalCoin", 500);
    Claim(1);
    EXPECT_EQ(Stored("TotalCoin", 500), before + shown);
    EXPECT_EQ(Stored("TotalDailyReward_Coins"), shown);
}

}  // namespace
}  // namespace rewards_test
