#pragma once
// The feedback form of the rate-us prompt, on the form's object. The player types into the text field
// "BG/InputField" (its label "BG/InputField/Text" shows the text) and presses "BG/rate_submit": an empty
// text replays the hint "feedBackText"; any other text is mailed, as typed, to the feedback mailbox
// (sender and recipient alike) with the subject "Velmorra/Android". While the mail goes out the submit
// button's "submitText" cycles "Submitting.", "Submitting..", "Submitting..." and the frames go on; when
// the send has ended, sent or not, the form and the rate-us prompt close. A failure is not shown to the
// player; the mail client logs its reason, never the settings or the text.
//
// One send at a time: while one runs (even one started on an earlier visit of the menu) the submit
// button does nothing, and the form, when open, shows the sending dots until it ends.
#include <string>

#include "platform/Mail.h"
#include "platform/Object.h"
#include "platform/UI.h"

class rateUs_feedBack : public engine::Behaviour<rateUs_feedBack> {
public:
    static constexpr const char* kSubject = "Velmorra/Android";
    static constexpr const char* kTextPath = "BG/InputField/Text";
    static constexpr const char* kSubmitPath = "BG/rate_submit";

    // The text being sent; emptied whenever the form opens.
    static std::string FeedBack;
    // Brings the statics back to their values at program start (no text, no send).
    static void ResetStatics();

    // Set by the screen builder.
    engine::Ref<engine::Object> rate_us_prompt_new;  // the rate-us prompt behind the form
    engine::Ref<engine::Text> submitting_text;       // the label of the sending dots
    // How long a send may take, the connection included.
    int timeoutMilliseconds = 1000000;

    static void Bind(engine::Methods<rateUs_feedBack>& m) {
        VELMORRA_BIND(m, rateUs_feedBack, SendEmail);
        VELMORRA_BIND(m, rateUs_feedBack, submitting_anim);
        VELMORRA_BIND(m, rateUs_feedBack, SendEmail_old);
    }

    void OnEnable() override;
    // Watches the running send and closes the form and the prompt once it has ended.
    void Update() override;

    // The submit button, with the button itself.
    void SendEmail(engine::Object* submitButton);
    // The sending dots, half a second each; it starts itself again until the form closes.
    engine::Routine submitting_anim();
    // Another way to send: the device's mail application, opened on a mailto: link with the subject and
    // the text. No button uses it.
    void SendEmail_old();
    // Escapes text for a mailto: link: every byte but letters, digits and "-._~" as %XX, line breaks
    // as %0D%0A.
    static std::string MyEscapeURL(const std::string& text);

    // Whether a feedback mail is on its way now.
    static bool Sending();

private:
    void ShowSending(bool shown);
    void CloseBoth();

    engine::Ref<engine::Object> submitText_;  // the sending label's object, while it shows
    bool watching_ = false;                   // this form closes when the running send ends
};
