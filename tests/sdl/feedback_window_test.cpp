// The rate-us prompt, the feedback form with what the keyboard typed into it, and the seasonal gift
// screen, drawn in the window: every picture known, no text overlapping another or a picture, titles
// on one line, the typed text in its field, the ornaments narrowed by their turn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/Mail.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/SeasonalGift.h"
#include "sdl/PanelLayout.h"
#include "sdl/SdlTest.h"
#include "support/RateUsFixture.h"

namespace {

using namespace testing_support;
using sdltest::Drawn;
using sdltest::ExpectTidyPanel;

class FeedbackWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = sdltest::OpenDummyWindow();
        ASSERT_TRUE(window);
        window->Attach(game.world());
    }
    void TearDown() override {
        if (window)
            for (const std::string& p : window->catalogue().unknownPaths())
                ADD_FAILURE() << "no picture for the sprite \"" << p << "\"";
    }

    // Text as the keyboard brings it: text events of at most 31 bytes, cut between characters, the
    // return key for each line break and the backspace key for each '\b'.
    void Keyboard(const std::string& text) {
        size_t i = 0;
        while (i < text.size()) {
            SDL_Event e{};
            if (text[i] == '\n' || text[i] == '\b') {
                e.type = SDL_KEYDOWN;
                e.key.keysym.sym = text[i] == '\n' ? SDLK_RETURN : SDLK_BACKSPACE;
                ++i;
            } else {
                size_t n = 0;
                while (i + n < text.size() && text[i + n] != '\n' && text[i + n] != '\b' && n < 31) ++n;
                while (i + n < text.size() && n > 0 &&
                       (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
                    --n;
                e.type = SDL_TEXTINPUT;
                std::memcpy(e.text.text, text.data() + i, n);
                i += n;
            }
            window->HandleEvent(e, game.world());
        }
        game.Frame();
    }
    const Drawn* DrawnOf(const std::vector<Drawn>& drawn, const engine::Object& o) {
        for (const Drawn& d : drawn)
            if (d.object == &o) return &d;
        return nullptr;
    }

    HeadlessGame game;
    std::unique_ptr<sdl::Window> window;
};

TEST_F(FeedbackWindow, ThePromptAndTheFormWithItsTypingAreDrawnTidily) {
    game.mail().hold = true;
    game.settings().Set(engine::setting::kMailHost, "mail.velmorra.test");
    game.settings().Set(engine::setting::kMailbox, "support@velmorra.test");
    EnterMenuForRating(game);
    game.Tap(kRateUsButton);
    game.Tap(std::string(kPrompt) + "/BG/3");
    game.Advance(1);
    {
        SCOPED_TRACE("the rate-us prompt");
        const auto drawn = ExpectTidyPanel(*window, game.world(), game.Get(kPrompt), {{"BG/Title"}});
        for (int k = 1; k <= 5; ++k) {
            const Drawn* fill =
                DrawnOf(drawn, *game.world().Find(kPrompt)->Find("BG/" + std::to_string(k) + "/fill"));
            EXPECT_EQ(fill != nullptr, k <= 3) << "star " << k;
        }
    }

    game.Tap(std::string(kPrompt) + "/BG/Rate_Btn");
    game.Tap(kSubmit);  // empty: the hint shows
    game.Tap(kField);
    const std::string typed = "Lovely game, slow waffles.\nGrüße aus Köln";
    Keyboard(typed);
    game.Advance(1);
    {
        SCOPED_TRACE("the feedback form with its text and its hint");
        const auto drawn = ExpectTidyPanel(*window, game.world(), game.Get(kForm), {{"BG/Title"}});
        engine::Object& field = game.Get(kField);
        const Drawn* text = DrawnOf(drawn, *field.Child("Text"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->what, typed);
        EXPECT_EQ(text->lines, 2);
        EXPECT_TRUE(sdltest::Holds(DrawnOf(drawn, field)->box, text->box));
    }

    // A text longer than the field is cut at its edges; the dots show while it is sent.
    game.Tap(kField);
    Keyboard(std::string(40, '\n') + "the end");
    game.Tap(kSubmit);
    game.Advance(0.6);
    {
        SCOPED_TRACE("the form while the mail is out");
        const auto drawn = ExpectTidyPanel(*window, game.world(), game.Get(kForm), {{"BG/Title"}});
        const Drawn* dots = DrawnOf(drawn, game.Get(std::string(kSubmit) + "/submitText"));
        ASSERT_NE(dots, nullptr);
        EXPECT_EQ(dots->what, "Submitting..");
    }

    // Not sent: the text stays in its field and one line under the buttons says so.
    game.mail().Finish(0, engine::MailError::Refused);
    game.Advance(0.6);
    {
        SCOPED_TRACE("the form after a mail that was not sent");
        const auto drawn = ExpectTidyPanel(*window, game.world(), game.Get(kForm), {{"BG/Title"}});
        const Drawn* line = DrawnOf(drawn, game.Get(std::string(kForm) + "/BG/notSentText"));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->what, "Your message could not be sent. Try again later.");
        EXPECT_EQ(line->lines, 1);
        EXPECT_EQ(DrawnOf(drawn, *game.Get(kSubmit).Child("submitText")), nullptr);
        const Drawn* text = DrawnOf(drawn, *game.Get(kField).Child("Text"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->what, typed + std::string(40, '\n') + "the end");
    }
}

// A feedback text of many lines scrolls in its field: the newest line shows whole, the older ones go out
// at the top, and no letter is drawn over the field's rim or past it. Each line of the text is found by
// what changes on the screen: the text against the empty field, and its newest line against another.
TEST_F(FeedbackWindow, ALongTextScrollsInsideTheFieldsRimToItsNewestLine) {
    EnterMenuForRating(game);
    Rate(game, 2);
    game.Advance(1);
    const std::vector<Drawn> form = sdltest::DrawPanel(*window, game.world(), game.Get(kForm));
    const Drawn* panel = DrawnOf(form, game.Get(std::string(kForm) + "/BG"));
    ASSERT_NE(panel, nullptr);
    int w = 0, h = 0;
    auto capture = [&] { return window->Capture(game.world(), &w, &h); };
    auto pixel = [&](const std::vector<uint8_t>& rgba, int x, int y) {
        const uint8_t* q = rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 4;
        return sdltest::Pixel{q[0], q[1], q[2]};
    };
    struct Changed {
        int count = 0, top = 1 << 20, bottom = -1;
    };
    // The pixels of the form's panel that differ between two pictures (rows from the top).
    auto changes = [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, auto&& each) {
        Changed c;
        for (int y = h - static_cast<int>(panel->box.max.y); y < h - static_cast<int>(panel->box.min.y); ++y)
            for (int x = static_cast<int>(panel->box.min.x); x < static_cast<int>(panel->box.max.x); ++x) {
                const sdltest::Pixel p = pixel(a, x, y), q = pixel(b, x, y);
                if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
                ++c.count;
                c.top = std::min(c.top, y);
                c.bottom = std::max(c.bottom, y);
                each(x, y);
            }
        return c;
    };
    const engine::Color face{0.97f, 0.96f, 0.92f, 1};  // the field inside its rim
    const std::vector<uint8_t> empty = capture();
    ASSERT_EQ(w, 1280);

    game.Tap(kField);
    std::string older;
    for (int k = 1; k <= 30; ++k) older += "An older line, number " + std::to_string(k) + "\n";
    const struct {
        const char* what;
        std::string more;  // typed before the newest line
        bool olderShow;    // lines with letters just before it
    } cases[] = {{"thirty lines", older, true},
                 {"a text of line breaks up to the cap", std::string(3000, '\n'), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string newest = "the newest line: jolly good", other = "the newest line: quirky fig";
        Keyboard(c.more + newest);
        game.Advance(0.2);
        const std::vector<uint8_t> typed = capture();
        int outside = 0;
        const Changed text = changes(empty, typed, [&](int x, int y) {
            if (!pixel(empty, x, y).Near(face) && ++outside <= 5)
                ADD_FAILURE() << "a letter at (" << x << ", " << y << ") on the field's rim or past it";
        });
        EXPECT_EQ(outside, 0);
        EXPECT_GT(text.count, 2000) << "the text shows";
        // Only the newest line differs from the same text with another newest line.
        Keyboard(std::string(newest.size(), '\b') + other);
        game.Advance(0.2);
        const Changed line = changes(typed, capture(), [](int, int) {});
        EXPECT_GT(line.count, 200) << "the newest line shows";
        EXPECT_GE(line.bottom - line.top, 20)
            << "whole, from its tall letters to the tails of its j, y and g";
        EXPECT_GE(line.top, text.top) << "among the text's lines";
        EXPECT_LE(line.bottom, text.bottom);
        if (c.olderShow) {
            EXPECT_GT(line.top - text.top, 100) << "older lines show above it";
        }
        Keyboard(std::string(other.size(), '\b') + newest + "\n");
    }
}

TEST_F(FeedbackWindow, TheGiftScreenIsDrawnTidilyWithItsOrnamentsNarrowedByTheirTurn) {
    game.Load(screens::kRunStart);
    game.Load(screens::kSeasonalGift);
    game.Advance(0.5);
    {
        SCOPED_TRACE("the gift-bringer walking in");
        ExpectTidyPanel(*window, game.world(), game.Get("Canvas"), {{"Title"}});
    }
    game.AdvanceUntil([&] { return game.Find("Canvas/Santa2/Santa_Box") != nullptr; }, 5);
    game.Tap("Canvas/Santa2/Santa_Box");
    game.Advance(0.6);
    SCOPED_TRACE("the opened gift");
    const auto drawn =
        ExpectTidyPanel(*window, game.world(), game.Get("Canvas"), {{"Title"}, {"Santa2/Santa_Gift/Amount"}});
    engine::Object& ornament = game.Get("Canvas/Ornament_Left");
    const Drawn* star = DrawnOf(drawn, ornament);
    const Drawn* bell = DrawnOf(drawn, *ornament.Child("Bell"));
    ASSERT_TRUE(star && bell);
    const float turn = std::abs(ornament.squash().x);
    EXPECT_LT(turn, 0.95f);
    EXPECT_NEAR(star->frame.max.x - star->frame.min.x, 110 * turn, 1.5f);
    EXPECT_NEAR(bell->frame.max.x - bell->frame.min.x, 64, 1.5f);
}

}  // namespace
