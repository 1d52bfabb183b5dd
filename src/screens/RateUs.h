#pragma once
// The rate-us prompt and its feedback form, built on the menu's "Canvas" for the hub that carries
// RateUsHub there (the buttons call the hub's handlers by name):
//   rate_us_prompt_new                 the prompt, hidden
//     BG/1 .. BG/5                     the stars, each with its lit face "fill"
//     BG/Label2                        the hint to pick stars first
//     BG/Rate_Btn, BG/Later_Btn
//   rate_us_Feedback_prompt            the form (rateUs_feedBack), hidden
//     BG/InputField                    the text field (engine::TextInput), its label "Text"
//     BG/rate_submit                   the submit button: "submitText" (the sending dots) and
//                                      "feedBackText" (the hint for an empty text)
//     BG/notSentText                   the line that says a mail could not be sent, hidden
//     BG/Close_Btn
// and the menu's rate-us button that opens the prompt.
#include "platform/Math.h"
#include "platform/WorldFwd.h"

class RateUsHub;

namespace screens {

// The most code points the feedback field takes.
inline constexpr int kFeedbackCharacters = 4000;

// The prompt and the form, over everything built on the canvas before.
void BuildRateUsPrompt(engine::World& w, engine::Object& canvas, RateUsHub& hub);
// The button that opens the prompt, "Rate_Us_Btn", at a place in its parent.
engine::Object& BuildRateUsButton(engine::World& w, engine::Object& parent, engine::Object& canvas,
                                  engine::Vec3 place);

}  // namespace screens
