#pragma once
// A small screen with the rate-us prompt and its feedback form on a "Canvas" whose hub carries the
// rate-us handlers, as the menu's hub does, and the steps a player takes to reach the form.
#include <string>
#include <string_view>

#include "menu/RateUsHub.h"
#include "menu/rateUs_feedBack.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/RateUs.h"
#include "support/HeadlessGame.h"

namespace testing_support {

class RateUsTestHub : public engine::Behaviour<RateUsTestHub>, public RateUsHub {
public:
    static void Bind(engine::Methods<RateUsTestHub>& m) {
        m.method("RateUs_Btn", &RateUsTestHub::RateUs_Btn)
            .method("rateUsStarsTap", &RateUsTestHub::rateUsStarsTap)
            .method("rate_yes_fn", &RateUsTestHub::rate_yes_fn)
            .method("rate_later_fn", &RateUsTestHub::rate_later_fn)
            .method("feedBack_close", &RateUsTestHub::feedBack_close);
    }
};

inline constexpr char kRateUsScreen[] = "RateUsFixture";
inline constexpr char kPrompt[] = "Canvas/rate_us_prompt_new";
inline constexpr char kForm[] = "Canvas/rate_us_Feedback_prompt";
inline constexpr char kField[] = "Canvas/rate_us_Feedback_prompt/BG/InputField";
inline constexpr char kSubmit[] = "Canvas/rate_us_Feedback_prompt/BG/rate_submit";

inline void LoadRateUsScreen(HeadlessGame& game) {
    engine::World::RegisterScreen(kRateUsScreen, [](engine::World& w) {
        engine::Object& canvas = w.Create("Canvas");
        canvas.Add<engine::Canvas>();
        canvas.Add<engine::RectTransform>().size = {1280, 720};
        auto& hub = canvas.Add<RateUsTestHub>();
        screens::BuildRateUsButton(w, canvas, canvas, {560, 300, 0});
        screens::BuildRateUsPrompt(w, canvas, hub);
    });
    game.Load(screens::kFirstScreen);
    game.Load(kRateUsScreen);
    game.Frame();
}

inline RateUsHub& Hub(HeadlessGame& game) { return game.Comp<RateUsTestHub>("Canvas"); }

// The prompt opened, `stars` tapped (0: none) and the rate button pressed, as a player's taps.
inline void Rate(HeadlessGame& game, int stars) {
    if (!game.Find(kPrompt)) game.Tap("Canvas/Rate_Us_Btn");
    if (stars > 0) game.Tap(std::string(kPrompt) + "/BG/" + std::to_string(stars));
    game.Tap(std::string(kPrompt) + "/BG/Rate_Btn");
}

// The form reached with two stars, the text typed into its field.
inline void TypeFeedback(HeadlessGame& game, std::string_view text) {
    if (!game.Find(kForm)) Rate(game, 2);
    game.Tap(kField);
    if (!text.empty()) game.Type(text);
}

}  // namespace testing_support
