#include "menu/rateUs_feedBack.h"

#include <array>
#include <utility>

#include "menu/MainMenu.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/TextInput.h"
#include "platform/World.h"

std::string rateUs_feedBack::FeedBack;

namespace {

// The feedback mail on its way, if any: one at a time for the whole run; and its text, which goes back
// into an emptied field when the mail could not be sent.
engine::MailSend g_sending;
std::string g_sendingText;

constexpr std::array<const char*, 3> kDots = {"Submitting.", "Submitting..", "Submitting..."};
constexpr double kDotSeconds = 0.5;

}  // namespace

void rateUs_feedBack::ResetStatics() {
    FeedBack.clear();
    g_sending = {};
    g_sendingText.clear();
}

bool rateUs_feedBack::Sending() { return g_sending.valid() && !g_sending.done(); }

void rateUs_feedBack::SetFeedBack(std::string text) { FeedBack = std::move(text); }

void rateUs_feedBack::OnEnable() {
    SetFeedBack({});
    // A send that is still on its way shows its dots again; one started on an earlier visit of the menu
    // is waited for here from now on.
    const bool sending = Sending();
    ShowSending(sending);
    if (sending && !watch_.running()) Watch();
}

void rateUs_feedBack::SendEmail(engine::Object* submitButton) {
    if (Sending()) return;
    engine::Object* label = object().Find(kTextPath);
    engine::Text* text = label ? label->Get<engine::Text>() : nullptr;
    SetFeedBack(text ? text->text : std::string());
    ShowNotSent(false);
    if (FeedBack.empty()) {
        if (engine::Object* hint = submitButton ? submitButton->Child("feedBackText") : nullptr) {
            hint->SetActive(false);
            hint->SetActive(true);
        }
        return;
    }
    if (engine::Object* dots = submitButton ? submitButton->Child("submitText") : nullptr) {
        dots->SetActive(true);
        StopCoroutine(VELMORRA_OWN(submitting_anim));
        StartCoroutine(VELMORRA_OWN(submitting_anim));
    }
    engine::MailServer server = engine::MailServerFromSettings(engine::Settings::Source());
    server.timeoutSeconds = timeoutMilliseconds / 1000.0;
    const std::string box = engine::Settings::Get(engine::setting::kMailbox);
    g_sendingText = FeedBack;
    g_sending = engine::Mail::Client().Send(server, {box, box, kSubject, FeedBack});
    Watch();
}

void rateUs_feedBack::Watch() {
    // The hub on the canvas above the form stays while the form closes; a form built without one waits
    // itself.
    engine::Component* keeper = this;
    for (engine::Object* above = object().parent(); above; above = above->parent())
        if (auto* hub = above->Get<MainMenu>(); hub && hub->isActiveAndEnabled()) {
            keeper = hub;
            break;
        }
    watch_ = keeper->StartCoroutine(WatchSend(this, g_sending));
}

engine::Routine rateUs_feedBack::WatchSend(engine::Ref<rateUs_feedBack> form, engine::MailSend send) {
    co_await send;
    if (form) form->SendEnded(send.ok());
}

void rateUs_feedBack::SendEnded(bool sent) {
    ShowSending(false);
    if (sent) {
        CloseBoth();
        return;
    }
    // Not sent: the form stays as the player left it, open or closed, with the text and the line that
    // says so.
    if (engine::Object* field = object().Find(kFieldPath))
        if (auto* input = field->Get<engine::TextInput>(); input && input->text().empty())
            input->SetText(g_sendingText);
    ShowNotSent(true);
}

engine::Routine rateUs_feedBack::submitting_anim() {
    for (const char* dots : kDots) {
        if (submitting_text) submitting_text->text = dots;
        co_await engine::Seconds(kDotSeconds);
    }
    StartCoroutine(VELMORRA_OWN(submitting_anim));
}

void rateUs_feedBack::SendEmail_old() {
    SetFeedBack(MyEscapeURL(FeedBack));
    const std::string box = engine::Settings::Get(engine::setting::kMailbox);
    const size_t at = box.find('@');
    if (engine::mail_detail::IsPlainAddress(box)) {
        engine::Device::Get().OpenURL("mailto:" + MyEscapeURL(box.substr(0, at)) + "@" +
                                      MyEscapeURL(box.substr(at + 1)) + "?subject=" + MyEscapeURL(kSubject) +
                                      "&body=" + FeedBack);
    } else {
        engine::Debug::LogWarning("no feedback mailbox is set; no mail application opens");
    }
    CloseBoth();
}

std::string rateUs_feedBack::MyEscapeURL(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "%0D%0A";
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                   c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void rateUs_feedBack::ShowSending(bool shown) {
    engine::Object* submit = object().Find(kSubmitPath);
    engine::Object* dots = submit ? submit->Child("submitText") : nullptr;
    StopCoroutine(VELMORRA_OWN(submitting_anim));
    if (!dots) return;
    dots->SetActive(shown);
    if (shown) StartCoroutine(VELMORRA_OWN(submitting_anim));
}

void rateUs_feedBack::ShowNotSent(bool shown) {
    if (engine::Object* line = object().Find(kNotSentPath)) line->SetActive(shown);
}

void rateUs_feedBack::CloseBoth() {
    object().SetActive(false);
    if (rate_us_prompt_new) rate_us_prompt_new->SetActive(false);
}
