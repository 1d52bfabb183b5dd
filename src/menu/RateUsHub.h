#pragma once
// The menu hub's part of the rate-us prompt: the stars the player picks, the rate and later buttons, and
// opening and closing the feedback form. MainMenu carries it as a base, so the prompt's objects, the
// picked stars and the handlers are the hub's own (MainMenu.starGiven, MainMenu.rate_yes_fn) and its
// buttons call them on "Canvas" by name.
//
// The prompt "rate_us_prompt_new" has the five stars "BG/1" to "BG/5", each with its lit face "fill". Four
// or five stars open the game's page in the app store (the setting store_url) through the device's URL
// opener; one to three open the feedback form (rateUs_feedBack) over the prompt. Rating with one to five
// stars stores "rate_check" = true.
#include <string_view>

#include "platform/Object.h"

class RateUsHub {
public:
    static constexpr std::string_view kRateCheckKey = "rate_check";

    // Set by the screen builder.
    engine::Ref<engine::Object> rate_us_prompt;           // "rate_us_prompt_new"
    engine::Ref<engine::Object> rate_us_submit_prompt;    // the feedback form, as the rate button opens it
    engine::Ref<engine::Object> rate_us_Feedback_prompt;  // the same form, as it is tested and closed

    // Stars picked in this visit of the menu; 0 until a star is tapped.
    int starGiven = 0;

    // The menu's rate-us button: opens the prompt as it was left.
    void RateUs_Btn();
    // A star's button, with the star ("1" to "5"); ignored while the feedback form is open.
    void rateUsStarsTap(engine::Object* star);
    // The rate button, with the object whose child "Label2" is the hint to pick stars first; ignored
    // while the feedback form is open.
    void rate_yes_fn(engine::Object* hintParent);
    void rate_later_fn();
    // The form's close button: back to the stars.
    void feedBack_close();

    // Whether the feedback form is open.
    bool FeedbackOpen() const;
};
