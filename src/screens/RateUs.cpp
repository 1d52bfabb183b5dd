/*
 * Builds the rating prompt with its five stars, the feedback form and the button that leads to
 * them. BuildRateUsPrompt makes the stars first, because the form's sender is given the prompt
 * that BuildStars stored in the hub. Star taps and the rate, later and close buttons go to
 * MainMenu on the canvas, while the submit button goes to rateUs_feedBack on the form itself.
 */
#include "screens/RateUs.h"

#include <string>
#include <utility>

#include "menu/MainMenu.h"
#include "menu/RateUsHub.h"
#include "menu/rateUs_feedBack.h"
#include "platform/Animation.h"
#include "platform/RectMask.h"
#include "platform/TextInput.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/UiParts.h"

namespace screens {
namespace {

using namespace ui;

constexpr Vec2 kStar{76, 76};
constexpr float kStarStep = 92;
constexpr Vec2 kButton{200, 64};
constexpr engine::Color kInk{0.16f, 0.18f, 0.24f, 1};
constexpr engine::Color kHint{1.0f, 0.82f, 0.30f, 1};
constexpr const char* kFirstDots = "Submitting.";

// A hint that plays a short pulse each time it is shown.
engine::Text& Hint(engine::World& w, Object& parent, std::string name, Vec3 place, Vec2 size,
                   std::string text, bool shown) {
    engine::Text& hint = Label(w, parent, std::move(name), place, size, std::move(text), 24);
    hint.color = kHint;
    auto& pulse = hint.object().Add<engine::Animation>();
    pulse.AddClip(ui::ScaleClip("Hint_Pulse", 0.4f, 1.25f, 1), true);
    pulse.playAutomatically = true;
    hint.object().SetActive(shown);
    return hint;
}

void BuildStars(engine::World& w, Object& canvas, RateUsHub& hub) {
    Object& prompt = ui::Prompt(w, canvas, "rate_us_prompt_new", {640, 420}, "BG", kScreen);
    hub.rate_us_prompt = &prompt;
    Object& bg = ui::PromptPanel(prompt);
    Label(w, bg, "Title", {0, 160, 0}, {560, 50}, "ENJOYING VELMORRA?", 36);
    Label(w, bg, "Message", {0, 110, 0}, {560, 40}, "How many stars would you give us?", 24);
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        // Star 3 sits in the middle: k = 1 gives -184, k = 3 gives 0 and k = 5 gives 184. With 76
        // wide stars, 16 units stay free between neighbours.
        Object& star =
            Picture(w, bg, n, "RateUs/Star", {(static_cast<float>(k) - 3) * kStarStep, 20, 0}, kStar)
                .object();
        // All five share one handler and pass themselves along, so it can tell which was tapped.
        star.Add<engine::Button>().AddListener(canvas, VELMORRA_METHOD(MainMenu, rateUsStarsTap), &star);
        // A child laid exactly over the empty star, under the same name "fill" in each of them.
        Icon(w, star, "fill", "RateUs/StarFill", {0, 0, 0}, kStar, false);
    }
    Hint(w, bg, "Label2", {0, -60, 0}, {560, 36}, "Tap a star to pick your rating", true);
    // Passes the panel that holds the stars along to the handler.
    ui::Button(w, bg, "Rate_Btn", {-120, -150, 0}, kButton, "RATE", canvas,
               VELMORRA_METHOD(MainMenu, rate_yes_fn), &bg);
    ui::Button(w, bg, "Later_Btn", {120, -150, 0}, kButton, "LATER", canvas,
               VELMORRA_METHOD(MainMenu, rate_later_fn));
}

void BuildForm(engine::World& w, Object& canvas, RateUsHub& hub) {
    Object& form = ui::Prompt(w, canvas, "rate_us_Feedback_prompt", {760, 520}, "BG", kScreen);
    // Two fields of the hub refer to this one form.
    hub.rate_us_submit_prompt = &form;
    hub.rate_us_Feedback_prompt = &form;
    auto& sender = form.Add<rateUs_feedBack>();
    sender.rate_us_prompt_new = hub.rate_us_prompt;

    Object& bg = ui::PromptPanel(form);
    Label(w, bg, "Title", {0, 210, 0}, {660, 50}, "TELL US WHAT TO MAKE BETTER", 34);
    Label(w, bg, "Message", {0, 165, 0}, {660, 36}, "Tap the box and type; we read every word.", 22);

    // The text wraps in the field and is cut inside its rim, clear of its rounded corners; a long one
    // shows its last lines.
    Object& field = Picture(w, bg, "InputField", "RateUs/Field", {0, 30, 0}, {660, 220}).object();
    // The padding takes 15 from each side and 20 from top and bottom, so 660 x 220 leaves 630 x
    // 180, the size of the text below. Change them together.
    field.Add<engine::RectMask>().padding = {15, 20};
    engine::Text& typed = Label(w, field, "Text", {0, 0, 0}, {630, 180}, "", 24);
    typed.color = kInk;
    auto& input = field.Add<engine::TextInput>();
    input.textComponent = &typed;
    input.characterLimit = kFeedbackCharacters;
    input.multiLine = true;

    Object& submit = Picture(w, bg, "rate_submit", "HUD/Button", {-130, -165, 0}, kButton).object();
    // The button passes itself, and the dots and the empty-text hint are its children, so the
    // sender can reach them from it.
    submit.Add<engine::Button>().AddListener(form, VELMORRA_METHOD(rateUs_feedBack, SendEmail), &submit);
    Label(w, submit, "Text", {0, 0, 0}, kButton, "SUBMIT", 26);
    // The sending dots below the buttons, and the hint for an empty text above them.
    engine::Text& dots = Label(w, submit, "submitText", {130, -63, 0}, {400, 30}, kFirstDots, 22);
    dots.object().SetActive(false);
    sender.submitting_text = &dots;
    Hint(w, submit, "feedBackText", {130, 60, 0}, {660, 36}, "Please write a few words first", false);
    // In the dots' place once a mail could not be sent.
    Label(w, bg, "notSentText", {0, -228, 0}, {660, 30}, "Your message could not be sent. Try again later.",
          22)
        .object()
        .SetActive(false);

    ui::Button(w, bg, "Close_Btn", {130, -165, 0}, kButton, "CLOSE", canvas,
               VELMORRA_METHOD(MainMenu, feedBack_close));
}

}  // namespace

void BuildRateUsPrompt(engine::World& w, Object& canvas, RateUsHub& hub) {
    BuildStars(w, canvas, hub);
    BuildForm(w, canvas, hub);
}

// The parent and the receiver differ: the button hangs in the menu bar, but its handler is on the
// canvas.
Object& BuildRateUsButton(engine::World& w, Object& parent, Object& canvas, Vec3 place) {
    Object& o = Picture(w, parent, "Rate_Us_Btn", "RateUs/Button", place, {60, 60}).object();
    o.Add<engine::Button>().AddListener(canvas, VELMORRA_METHOD(MainMenu, RateUs_Btn));
    return o;
}

}  // namespace screens
