// The menu bar's counters on a player whose totals stand at the largest int: a reward counted up on them
// never shows a negative number on the way and ends on the largest int.
#include <string>
#include <vector>

#include "menu/MenuFixture.h"

namespace menu_test {
namespace {

constexpr int kMax = 2147483647;  // the largest int, written out
constexpr char kBar[] = "Canvas/Setting_Prompt";
constexpr char kClaim[] = "Canvas/WatchVideoReward_Prompt/Panel/Claim_Btn";

class FullPurseMenuTest : public MenuTest {};

TEST_F(FullPurseMenuTest, AVideoRewardOnTheLargestTotalCountsUpToItAndNoFurther) {
    struct Case {
        int reward;  // 50 coins or 1 cap
        const char* counter;
        const char* key;
        int before;
    };
    for (const Case& c :
         {Case{50, "Coin_Text", "TotalCoin", kMax - 20}, Case{50, "Coin_Text", "TotalCoin", kMax},
          Case{1, "Gems_Text", "TotalGems", kMax}}) {
        SCOPED_TRACE(std::to_string(c.reward) + " on " + std::to_string(c.before));
        NewRun();
        StorySeen();
        game().prefs().SetInt(c.key, c.before);
        EnterMenu(true);
        game().Frames(2);
        const std::string counter = std::string(kBar) + "/" + c.counter;
        EXPECT_EQ(Text(counter), std::to_string(c.before));
        Hub().WatchVideo_Reward(c.reward);
        game().Click(kClaim);
        EXPECT_EQ(Stored(c.key), kMax);
        std::vector<std::string> shown;
        for (int frame = 0; frame < 150; ++frame) {
            game().Frame();
            shown.push_back(Text(counter));
        }
        for (const std::string& text : shown) {
            ASSERT_FALSE(text.empty());
            EXPECT_NE(text[0], '-') << "shown on the way: " << text;
        }
        EXPECT_EQ(shown.back(), "2147483647");
        EXPECT_EQ(Stored(c.key), kMax);
    }
}

}  // namespace
}  // namespace menu_test
