// The rate-us prompt and the feedback form, played by taps and typing; the mail goes to the scriptable
// fake here (tests/net sends it to a real SMTP server).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/TextInput.h"
#include "support/RateUsFixture.h"

namespace {

using namespace testing_support;
namespace setting = engine::setting;

constexpr char kStorePage[] = "https://store.velmorra.test/app/velmorra";
constexpr char kMailbox[] = "support@velmorra.test";

class RateUsTest : public ::testing::Test {
protected:
    RateUsTest() {
        game.settings().Set(setting::kStoreUrl, kStorePage);
        game.settings().Set(setting::kMailbox, kMailbox);
        game.settings().Set(setting::kMailHost, "mail.velmorra.test");
        game.settings().Set(setting::kMailPort, "587");
        game.settings().Set(setting::kMailAccount, "feedback-account");
        game.settings().Set(setting::kMailPassword, "feedback-password");
        EnterMenuForRating(game);
    }

    bool Open(const std::string& path) { return game.Find(path) != nullptr; }
    std::vector<int> LitStars() {
        std::vector<int> lit;
        for (int k = 1; k <= 5; ++k)
            if (game.Find(std::string(kPrompt) + "/BG/" + std::to_string(k) + "/fill")) lit.push_back(k);
        return lit;
    }
    engine::Animation& HintClip(const std::string& path) { return game.Comp<engine::Animation>(path); }
    const std::string& Dots() {
        return game.world().Find(std::string(kSubmit) + "/submitText")->Require<engine::Text>().text;
    }

    HeadlessGame game;
};

TEST_F(RateUsTest, TheStarsDecideWhatTheRateButtonDoes) {
    struct Case {
        int stars;
        bool stored, formOpen, promptOpen, storePage;
    };
    const Case cases[] = {
        {0, false, false, true, false}, {1, true, true, true, false},  {2, true, true, true, false},
        {3, true, true, true, false},   {4, true, false, false, true}, {5, true, false, false, true},
    };
    for (const Case& c : cases) {
        game.prefs().DeleteAll();
        game.device().openedUrls.clear();
        EnterMenuForRating(game);
        game.Tap(kRateUsButton);
        const std::string hint = std::string(kPrompt) + "/BG/Label2";
        game.Advance(1);  // the hint's pulse has played through
        engine::Animation& pulse = HintClip(hint);
        ASSERT_FALSE(pulse.isPlaying());

        Rate(game, c.stars);
        EXPECT_EQ(Hub(game).starGiven, c.stars);
        EXPECT_EQ(game.prefs().HasKey("rate_check"), c.stored) << c.stars;
        EXPECT_EQ(game.prefs().GetInt("rate_check", 0), c.stored ? 1 : 0);
        EXPECT_EQ(Open(kForm), c.formOpen) << c.stars;
        EXPECT_EQ(Open(kPrompt), c.promptOpen) << c.stars;
        EXPECT_EQ(game.device().openedUrls,
                  c.storePage ? std::vector<std::string>{kStorePage} : std::vector<std::string>{})
            << c.stars;
        // Without stars the hint shows again from the start.
        EXPECT_EQ(pulse.IsPlaying("Hint_Pulse"), c.stars == 0);
        EXPECT_TRUE(game.mail().sends().empty());
    }
}

TEST_F(RateUsTest, LaterAndCloseGoBackOneStepAndTheLastPickIsKept) {
    game.Tap(kRateUsButton);
    game.Tap(std::string(kPrompt) + "/BG/5");
    EXPECT_EQ(LitStars(), (std::vector<int>{1, 2, 3, 4, 5}));
    game.Tap(std::string(kPrompt) + "/BG/2");
    EXPECT_EQ(LitStars(), (std::vector<int>{1, 2}));

    game.Tap(std::string(kPrompt) + "/BG/Later_Btn");
    EXPECT_FALSE(Open(kPrompt));
    EXPECT_FALSE(game.prefs().HasKey("rate_check"));
    // Reopened, the prompt shows the stars as left, and rating at once uses the last pick.
    game.Tap(kRateUsButton);
    EXPECT_EQ(LitStars(), (std::vector<int>{1, 2}));
    game.Tap(std::string(kPrompt) + "/BG/Rate_Btn");
    ASSERT_TRUE(Open(kForm));

    // While the form is open the stars and the rate button do nothing, even pressed directly.
    game.Click(std::string(kPrompt) + "/BG/5");
    game.Click(std::string(kPrompt) + "/BG/Rate_Btn");
    EXPECT_EQ(Hub(game).starGiven, 2);
    EXPECT_EQ(LitStars(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(game.device().openedUrls.empty());

    // The form's close button hides its hint and goes back to the stars.
    game.Tap(kSubmit);  // an empty text: the hint shows
    ASSERT_TRUE(Open(std::string(kSubmit) + "/feedBackText"));
    game.Tap(kFormClose);
    EXPECT_FALSE(Open(kForm));
    EXPECT_TRUE(Open(kPrompt));
    game.Tap(std::string(kPrompt) + "/BG/Rate_Btn");
    EXPECT_FALSE(Open(std::string(kSubmit) + "/feedBackText"));
}

TEST_F(RateUsTest, WithoutAStorePageTheRatingIsKeptAndThePromptCloses) {
    game.settings().values.erase(std::string(setting::kStoreUrl));
    Rate(game, 4);
    EXPECT_FALSE(Open(kPrompt));
    EXPECT_EQ(game.prefs().GetInt("rate_check"), 1);
    EXPECT_TRUE(game.device().openedUrls.empty());
    EXPECT_TRUE(engine::Debug::Contains("no store page is set"));
}

TEST_F(RateUsTest, AnEmptyTextReplaysTheHintAndSendsNothing) {
    TypeFeedback(game, "");
    const std::string hint = std::string(kSubmit) + "/feedBackText";
    game.Tap(kSubmit);
    ASSERT_TRUE(Open(hint));
    game.Advance(1);
    ASSERT_FALSE(HintClip(hint).isPlaying());
    game.Tap(kSubmit);
    EXPECT_TRUE(HintClip(hint).IsPlaying("Hint_Pulse"));
    // Typed and then erased is empty too.
    game.Tap(kField);
    game.Type("é");
    game.Backspace();
    game.Tap(kSubmit);
    EXPECT_TRUE(game.mail().sends().empty());
    EXPECT_TRUE(Open(kForm));
    EXPECT_FALSE(Open(std::string(kSubmit) + "/submitText"));
}

TEST_F(RateUsTest, TheTextGoesOutAsTypedOnceWhileTheDotsKeepCycling) {
    game.mail().hold = true;
    const std::string typed = "   ";  // only spaces: not empty
    TypeFeedback(game, typed);
    game.Type("Grüße 👋\r\n.\nlast line");
    game.Tap(kSubmit);
    ASSERT_EQ(game.mail().sends().size(), 1u);
    const auto& sent = game.mail().sends()[0];
    EXPECT_EQ(sent.message.from, kMailbox);
    EXPECT_EQ(sent.message.to, kMailbox);
    EXPECT_EQ(sent.message.subject, "Velmorra/Android");
    EXPECT_EQ(sent.message.body, "   Grüße 👋\r\n.\nlast line");
    EXPECT_EQ(sent.server.host, "mail.velmorra.test");
    EXPECT_EQ(sent.server.port, 587);
    EXPECT_EQ(sent.server.account, "feedback-account");
    EXPECT_EQ(sent.server.password, "feedback-password");
    EXPECT_EQ(sent.server.tls, engine::MailTls::StartTls);
    EXPECT_DOUBLE_EQ(sent.server.timeoutSeconds, 1000);
    EXPECT_EQ(rateUs_feedBack::FeedBack, sent.message.body);

    // Half a second (30 frames) a step; the frames go on while the mail is out.
    const std::vector<std::string> cycle = {"Submitting.", "Submitting..", "Submitting...", "Submitting."};
    for (size_t step = 0; step < cycle.size(); ++step) {
        EXPECT_EQ(Dots(), cycle[step]) << step;
        game.Frames(30);
    }
    // One send at a time: the button does nothing until it ends.
    game.Tap(kSubmit);
    EXPECT_EQ(game.mail().sends().size(), 1u);
    EXPECT_TRUE(Open(kForm));
    EXPECT_TRUE(Open(kPrompt));

    game.mail().Finish(0, engine::MailError::None);
    game.Frame();
    EXPECT_FALSE(Open(kForm));
    EXPECT_FALSE(Open(kPrompt));
    // Opened again, the form is fresh and sends again.
    Rate(game, 1);
    EXPECT_TRUE(rateUs_feedBack::FeedBack.empty());
    EXPECT_FALSE(Open(std::string(kSubmit) + "/submitText"));
    TypeFeedback(game, "again");
    game.Tap(kSubmit);
    EXPECT_EQ(game.mail().sends().size(), 2u);
}

TEST_F(RateUsTest, AMailThatWasNotSentKeepsTheFormAndItsTextAndSaysSo) {
    const std::string notSent = std::string(kForm) + "/BG/notSentText";
    struct Case {
        std::string what;
        engine::MailError outcome;
        bool withHost;  // without a mail host the send cannot start
    };
    const Case cases[] = {
        {"refused login", engine::MailError::Login, true},
        {"no connection", engine::MailError::Refused, true},
        {"timed out", engine::MailError::TimedOut, true},
        {"untrusted certificate", engine::MailError::Certificate, true},
        {"message refused", engine::MailError::Rejected, true},
        {"connection broke", engine::MailError::Transport, true},
        {"no mail settings", engine::MailError::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.prefs().DeleteAll();
        game.mail().Clear();
        game.mail().outcome = c.outcome;
        game.mail().afterPolls = 5;
        if (c.withHost)
            game.settings().Set(setting::kMailHost, "mail.velmorra.test");
        else
            game.settings().values.erase(std::string(setting::kMailHost));
        EnterMenuForRating(game);
        const std::string typed = "it crashed on level 7\nafter the oven";
        TypeFeedback(game, typed);
        game.Tap(kSubmit);
        game.Frames(10);

        ASSERT_EQ(game.mail().sends().size(), 1u);
        EXPECT_TRUE(game.mail().sends()[0].result->done);
        EXPECT_TRUE(Open(kForm));
        EXPECT_TRUE(Open(kPrompt));
        EXPECT_EQ(game.Comp<engine::Text>(std::string(kField) + "/Text").text, typed);
        ASSERT_TRUE(Open(notSent));
        EXPECT_EQ(game.Comp<engine::Text>(notSent).text, "Your message could not be sent. Try again later.");
        EXPECT_FALSE(Open(std::string(kSubmit) + "/submitText"));
        EXPECT_TRUE(engine::Debug::Contains(c.withHost ? std::string(engine::Describe(c.outcome))
                                                       : "the mail settings are missing or unusable"));

        // Pressed again, the same text goes out again; the line goes until this send has ended.
        game.settings().Set(setting::kMailHost, "mail.velmorra.test");
        game.mail().outcome = engine::MailError::None;
        game.Tap(kSubmit);
        ASSERT_EQ(game.mail().sends().size(), 2u);
        EXPECT_EQ(game.mail().sends()[1].message.body, typed);
        EXPECT_FALSE(Open(notSent));
        EXPECT_TRUE(Open(std::string(kSubmit) + "/submitText"));
        game.Frames(10);
        EXPECT_FALSE(Open(kForm));
        EXPECT_FALSE(Open(kPrompt));
    }
}

TEST_F(RateUsTest, AMailSentAfterTheFormWasClosedClosesThePromptAsWell) {
    const std::string notSent = std::string(kForm) + "/BG/notSentText";
    game.mail().hold = true;
    TypeFeedback(game, "closed while sending");
    game.Tap(kSubmit);
    game.Tap(kFormClose);
    EXPECT_FALSE(Open(kForm));
    EXPECT_TRUE(Open(kPrompt));
    // Reopened while it is still out, the form shows the dots and will not send a second mail.
    game.Tap(std::string(kPrompt) + "/BG/Rate_Btn");
    EXPECT_TRUE(Open(std::string(kSubmit) + "/submitText"));
    game.Tap(kSubmit);
    EXPECT_EQ(game.mail().sends().size(), 1u);
    game.Tap(kFormClose);
    game.Frames(2);
    game.mail().Finish(0, engine::MailError::None);
    game.Frames(2);
    EXPECT_FALSE(Open(kPrompt));
    EXPECT_FALSE(Open(kForm));

    // Closed meanwhile and not sent: the player is back at the stars as left, and the form, opened
    // again, still holds the text and says that it was not sent.
    game.Tap(kRateUsButton);
    Rate(game, 3);
    game.Tap(kField);
    game.Comp<engine::TextInput>(kField).SetText("");
    game.Type("not sent this time");
    game.Tap(kSubmit);
    game.Tap(kFormClose);
    game.mail().Finish(1, engine::MailError::TimedOut);
    game.Frames(2);
    EXPECT_TRUE(Open(kPrompt));
    EXPECT_FALSE(Open(kForm));
    game.Tap(std::string(kPrompt) + "/BG/Rate_Btn");
    ASSERT_TRUE(Open(kForm));
    EXPECT_EQ(game.Comp<engine::Text>(std::string(kField) + "/Text").text, "not sent this time");
    EXPECT_TRUE(Open(notSent));
    EXPECT_FALSE(Open(std::string(kSubmit) + "/submitText"));
    EXPECT_EQ(game.mail().sends().size(), 2u);
}

TEST_F(RateUsTest, AMailStartedOnAnEarlierVisitIsStillWaitedFor) {
    game.mail().hold = true;
    TypeFeedback(game, "sent from the first visit");
    game.Tap(kSubmit);
    // The player leaves the menu and comes back while the mail is out.
    EnterMenuForRating(game);
    game.Tap(kRateUsButton);
    game.Tap(std::string(kPrompt) + "/BG/2");
    game.Tap(std::string(kPrompt) + "/BG/Rate_Btn");
    EXPECT_TRUE(Open(std::string(kSubmit) + "/submitText"));
    game.Tap(kSubmit);
    EXPECT_EQ(game.mail().sends().size(), 1u);
    // Not sent: this visit's empty field gets the text back, and the line shows.
    game.mail().Finish(0, engine::MailError::Refused);
    game.Frames(2);
    EXPECT_TRUE(Open(kForm));
    EXPECT_EQ(game.Comp<engine::Text>(std::string(kField) + "/Text").text, "sent from the first visit");
    EXPECT_TRUE(Open(std::string(kForm) + "/BG/notSentText"));
    EXPECT_FALSE(Open(std::string(kSubmit) + "/submitText"));
}

TEST_F(RateUsTest, TheMailAppLinkEscapesEverythingButPlainCharacters) {
    struct Case {
        std::string text, escaped;
    };
    const Case cases[] = {
        {"Velmorra/Android", "Velmorra%2FAndroid"},
        {"a b+c", "a%20b%2Bc"},
        {"?&=#%", "%3F%26%3D%23%25"},
        {"line\nnext\r\nlast\r", "line%0D%0Anext%0D%0Alast%0D%0A"},
        {"crème 🍮", "cr%C3%A8me%20%F0%9F%8D%AE"},
        {"A-z_0.9~", "A-z_0.9~"},
    };
    for (const Case& c : cases) EXPECT_EQ(rateUs_feedBack::MyEscapeURL(c.text), c.escaped) << c.text;

    // The old way out: the text read by a press of submit, in a mailto: link; then both close.
    game.mail().hold = true;
    TypeFeedback(game, "too hard & slow?");
    game.Tap(kSubmit);
    game.Comp<rateUs_feedBack>(kForm).SendEmail_old();
    EXPECT_EQ(
        game.device().openedUrls,
        (std::vector<std::string>{
            "mailto:support@velmorra.test?subject=Velmorra%2FAndroid&body=too%20hard%20%26%20slow%3F"}));
    EXPECT_FALSE(Open(kForm));
    EXPECT_FALSE(Open(kPrompt));
}

}  // namespace
