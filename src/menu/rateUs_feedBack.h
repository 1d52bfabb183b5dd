#pragma once
// The feedback form of the rate-us prompt, on the form's object. The player types into the text field
// "BG/InputField" (its label "BG/InputField/Text" shows the text) and presses "BG/rate_submit": an empty
// text replays the hint "feedBackText"; any other text is mailed, as typed, to the feedback mailbox
// (sender and recipient alike) with the subject "Velmorra/Android". While the mail goes out the submit
// button's "submitText" cycles "Submitting.", "Submitting..", "Submitting..." and the frames go on.
// When the mail has been sent the form and the rate-us prompt close, also when the player closed the
// form meanwhile. A mail that was not sent (no mail settings, no connection, a refused login, a time-out
// and so on) is not passed off as sent: the form stays as it is, keeps the text, and its line
// "BG/notSentText" says that the message could not be sent, until submit is pressed again. The mail
// client logs the reason, never the settings or the text.
//
// One send at a time: while one runs (even one started on an earlier visit of the menu) the submit
// button does nothing, and the form, when open, shows the sending dots until it ends. The wait for the
// send's end lives on the menu's hub (the form's parent "Canvas"), which stays while the form closes.
#include <string>

#include "platform/Mail.h"
#include "platform/Object.h"
#include "platform/UI.h"

class rateUs_feedBack : public engine::Behaviour<rateUs_feedBack> {
public:
    static constexpr const char* kSubject = "Velmorra/Android";
    static constexpr const char* kTextPath = "BG/InputField/Text";
    static constexpr const char* kSubmitPath = "BG/rate_submit";
    static constexpr const char* kFieldPath = "BG/InputField";
    static constexpr const char* kNotSentPath = "BG/notSentText";

    // The text being sent; emptied whenever the form opens.
    static std::string FeedBack;
    // The text to send: emptied as the form opens, taken from the field, escaped for the mail.
    static void SetFeedBack(std::string text);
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
    // Waits for the running send's end, on the hub when the form has one.
    void Watch();
    static engine::Routine WatchSend(engine::Ref<rateUs_feedBack> form, engine::MailSend send);
    void SendEnded(bool sent);
    void ShowSending(bool shown);
    void ShowNotSent(bool shown);
    void CloseBoth();

    engine::RoutineHandle watch_;  // the wait for the running send's end, while this form's screen lives
};
