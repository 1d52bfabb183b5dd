// The video confirmation button's running total of the amounts it was handed: it adds them, stops at the
// largest int instead of wrapping, and starts afresh for the next amount.
#include <gtest/gtest.h>

#include "ads/VideoAdCalling.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "support/HeadlessGame.h"

namespace {

TEST(VideoTotal, TheConfirmationAddsItsAmountAndStopsAtTheTop) {
    testing_support::HeadlessGame game;
    auto& calling = game.world().Create("Canvas").Add<VideoAdCalling>();
    struct Case {
        int stored;
        int amount;
        int expected;
    };
    const Case cases[] = {
        {0, 50, 50},
        {120, 30, 150},
        {2147483600, 47, 2147483647},
        {2147483600, 48, 2147483647},
        {2147483647, 1, 2147483647},
    };
    for (const Case& c : cases) {
        game.prefs().SetInt("Total_money", c.stored);
        calling.amountForVideo = c.amount;
        calling.videoOkyBtn();
        EXPECT_EQ(game.prefs().GetInt("Total_money", -1), c.expected) << c.stored << " + " << c.amount;
        EXPECT_EQ(calling.amountForVideo, 0);
    }
}

}  // namespace
