/*
 * Runs the rating prompt: a tap on a star sets starGiven, and the yes button acts on it. A low
 * rating leads to the submit prompt, a high one to the store page, and none replays a hint. While
 * the feedback prompt is open, star taps and the yes button do nothing.
 */
#include "menu/RateUsHub.h"

#include <charconv>
#include <string>

#include "data/PlayerPrefsX.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace {

constexpr int kStars = 5;

// A star's number from its object's name: digits only, no leading zero.
int StarOf(const std::string& name) {
    // Returns 0 for a name that is no number, which the caller takes as no star; "3" gives 3,
    // while "03" and "3a" give 0.
    int value = 0;
    const char* first = name.data();
    const char* last = first + name.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (name.empty() || *first < '1' || *first > '9' || error != std::errc() || end != last) return 0;
    return value;
}

// Shows a hint again from the start: its clip restarts when it is activated.
void Replay(engine::Object* hint) {
    if (!hint) return;
    hint->SetActive(false);
    hint->SetActive(true);
}

}  // namespace

bool RateUsHub::FeedbackOpen() const {
    return rate_us_Feedback_prompt && rate_us_Feedback_prompt->activeSelf();
}

void RateUsHub::RateUs_Btn() { SetActive(rate_us_prompt, true); }

void RateUsHub::rateUsStarsTap(engine::Object* star) {
    if (FeedbackOpen() || !star) return;
    const int picked = StarOf(star->name());
    if (picked == 0) return;
    starGiven = picked;
    if (!rate_us_prompt) return;
    // Sets every fill, not just the tapped one, so going from 5 to 2 darkens stars 3 to 5.
    for (int k = 1; k <= kStars; ++k)
        if (engine::Object* fill = rate_us_prompt->Find("BG/" + std::to_string(k) + "/fill"))
            fill->SetActive(k <= starGiven);
}

void RateUsHub::rate_yes_fn(engine::Object* hintParent) {
    if (FeedbackOpen()) return;
    if (starGiven <= 0) {
        if (hintParent) Replay(hintParent->Child("Label2"));
        return;
    }
    // Stored before the branches, so a low rating counts as rated too, even if the submit prompt
    // is then left.
    PlayerPrefsX::SetBool(kRateCheckKey, true);
    // 3 stars still open the submit prompt, over a rating prompt that stays active; 4 go on to the
    // store page.
    if (starGiven <= 3) {
        SetActive(rate_us_submit_prompt, true);
        return;
    }
    const std::string page = engine::Settings::Get(engine::setting::kStoreUrl);
    if (page.empty())
        engine::Debug::LogWarning("no store page is set; the rating is kept but no page opens");
    else
        engine::Device::Get().OpenURL(page);
    SetActive(rate_us_prompt, false);
}

void RateUsHub::rate_later_fn() { SetActive(rate_us_prompt, false); }

void RateUsHub::feedBack_close() {
    if (rate_us_Feedback_prompt)
        if (engine::Object* hint = rate_us_Feedback_prompt->Find("BG/rate_submit/feedBackText"))
            hint->SetActive(false);
    SetActive(rate_us_Feedback_prompt, false);
}
