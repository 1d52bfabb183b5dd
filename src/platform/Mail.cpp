/*
 * Prepares mail, tracks how each send ends, and supplies the fake client used when no other is
 * installed. Settings become a MailServer, Check turns down unusable servers and addresses before
 * a send starts, and Compose builds the message text with the subject and body encoders. Client
 * and caller share one MailResult per send: the client ends it once, through Finish or
 * EndAbandoned, and the caller's MailSend or a waiting routine reads it. In the fake, a send that
 * passes Check stays open until Poll, Finish or AbandonAll ends it.
 */
#include "platform/Mail.h"

#include <algorithm>
#include <cctype>

#include "platform/Base64.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace engine {

std::string_view Describe(MailError e) {
    switch (e) {
        case MailError::None:
            return "sent";
        case MailError::NotConfigured:
            return "the mail settings are missing or unusable";
        case MailError::Refused:
            return "no connection to the mail server";
        case MailError::TimedOut:
            return "timed out";
        case MailError::Login:
            return "the mail server refused the login";
        case MailError::Certificate:
            return "no trusted TLS connection to the mail server";
        case MailError::Rejected:
            return "the mail server refused the message";
        case MailError::Transport:
            return "the connection to the mail server broke off";
        case MailError::Abandoned:
            return "abandoned as the game quit";
    }
    return "failed";
}

void MailSend::await_suspend(Routine::Handle h) const {
    // The condition holds its own share of the result, so it stays valid after this MailSend is
    // gone.
    std::shared_ptr<const MailResult> r = result_;
    h.promise().wait = {Wait::Kind::Until, 0, [r] { return !r || r->done; }, {}};
}

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    // A colon marks an IPv6 literal such as ::1 and narrows the set to hex digits, colons and
    // dots, so a name with a port added, like mail.example.org:25, fails.
    bool colon = host.find(':') != std::string_view::npos;
    for (char c : host) {
        auto u = static_cast<unsigned char>(c);
        if (colon ? !(std::isxdigit(u) || c == ':' || c == '.') : !(std::isalnum(u) || c == '-' || c == '.'))
            return false;
    }
    return true;
}
}  // namespace

MailClient& Mail::BuiltIn() {
    static FakeMail fallback;
    return fallback;
}

MailServer MailServerFromSettings(const SettingsSource& s) {
    MailServer m;
    m.host = s.Get(setting::kMailHost);
    if (s.Has(setting::kMailPort)) {
        long port = s.GetInt(setting::kMailPort, -1);
        // An absent setting keeps the default port; a present one out of range, say 70000, becomes
        // 0, which Check turns down.
        m.port = port >= 1 && port <= 65535 ? static_cast<int>(port) : 0;
    }
    m.account = s.Get(setting::kMailAccount);
    m.password = s.Get(setting::kMailPassword);
    std::string tls = Lower(s.Get(setting::kMailTls, "on"));
    if (tls == "smtps" || tls == "implicit")
        m.tls = MailTls::Implicit;
    else if (tls == "off" || tls == "false" || tls == "no" || tls == "0")
        m.tls = MailTls::Off;
    else
        m.tls = MailTls::StartTls;  // on, and anything else: the safe choice
    return m;
}

namespace mail_detail {

bool IsPlainAddress(std::string_view a) {
    if (a.empty() || a.size() > 254) return false;
    size_t at = a.find('@');
    if (at == 0 || at == std::string_view::npos || at + 1 == a.size() || a.find('@', at + 1) != a.npos)
        return false;
    // Spaces and control characters are refused, so a CR or LF in an address cannot add header
    // lines: Compose writes addresses unencoded.
    for (char c : a) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return false;
        if (std::string_view("<>()[],;:\\\"").find(c) != std::string_view::npos) return false;
    }
    return true;
}

MailError Check(const MailServer& server, const MailMessage& message) {
    if (!IsHostName(server.host) || server.port < 1 || server.port > 65535) return MailError::NotConfigured;
    if (!IsPlainAddress(message.from) || !IsPlainAddress(message.to)) return MailError::NotConfigured;
    if (server.tls == MailTls::Off && !http_detail::IsLoopbackHost(server.host))
        return MailError::NotConfigured;
    return MailError::None;
}

std::string EncodeSubject(std::string_view subject) {
    // Text holding =? is encoded even when it is ASCII, since a mail reader could take it for an
    // encoded word.
    bool plain = subject.size() <= 900 && subject.find("=?") == std::string_view::npos;
    for (char c : subject)
        plain = plain && static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
    if (plain) return std::string(subject);
    // Encoded words of at most 75 characters (45 bytes each), cut between UTF-8 characters, one per
    // folded line.
    std::string out;
    size_t i = 0;
    while (i < subject.size()) {
        size_t n = std::min<size_t>(45, subject.size() - i);
        // Backs up to the first byte of a character: if a three-byte one starts at offset 44, n
        // drops from 45 to 44 and the character opens the next word. Stopping at 1 keeps the outer
        // loop advancing on malformed UTF-8.
        while (n > 1 && i + n < subject.size() && (static_cast<unsigned char>(subject[i + n]) & 0xc0) == 0x80)
            --n;
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + Base64Encode(subject.substr(i, n)) + "?=";
        i += n;
    }
    return out;
}

std::string QuotedPrintable(std::string_view body) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    size_t column = 0;
    // A token moves whole to the next line: at column 73, =3D would reach 76, so the break comes
    // first and no escape is split.
    auto put = [&](std::string_view token) {
        if (column + token.size() > 75) {  // a soft break keeps every line within 76 characters
            out += "=\r\n";
            column = 0;
        }
        out += token;
        column += token.size();
    };
    for (size_t i = 0; i < body.size(); ++i) {
        auto c = static_cast<unsigned char>(body[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
            out += "\r\n";
            column = 0;
            continue;
        }
        // A space or tab before a break or at the very end is escaped (=20, =09), because trailing
        // blanks may be stripped on the way.
        bool lineEnd = i + 1 == body.size() || body[i + 1] == '\r' || body[i + 1] == '\n';
        if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !lineEnd)) {
            char one[2] = {static_cast<char>(c), 0};
            put(one);
        } else {
            char three[4] = {'=', hex[c >> 4], hex[c & 15], 0};
            put(three);
        }
    }
    return out;
}

std::string Compose(const MailMessage& m, std::string_view date, std::string_view messageId) {
    std::string s;
    s += "Date: " + std::string(date) + "\r\n";
    s += "From: " + m.from + "\r\n";
    s += "To: " + m.to + "\r\n";
    s += "Subject: " + EncodeSubject(m.subject) + "\r\n";
    s += "Message-ID: " + std::string(messageId) + "\r\n";
    s += "MIME-Version: 1.0\r\n";
    s += "Content-Type: text/plain; charset=UTF-8\r\n";
    s += "Content-Transfer-Encoding: quoted-printable\r\n";
    s += "\r\n";
    s += QuotedPrintable(m.body);
    s += "\r\n";  // ends the body's last line
    return s;
}

void Finish(MailResult& r, MailError error) {
    // The first ending stands: a later call neither changes the error nor logs again.
    if (r.done) return;
    r.done = true;
    r.error = error;
    if (error != MailError::None) Debug::LogWarning("mail not sent: " + std::string(Describe(error)));
}

void EndAbandoned(MailResult& r) {
    if (r.done) return;
    r.done = true;
    r.error = MailError::Abandoned;
}

void LogAbandoned(size_t sends) {
    if (sends == 0) return;
    Debug::LogWarning("mail not sent: " + std::string(Describe(MailError::Abandoned)));
}

}  // namespace mail_detail

// ---------------------------------------------------------------- the fake

MailSend FakeMail::Send(const MailServer& server, const MailMessage& message) {
    // The outcome is copied now, so changing it later affects only later sends. At least one poll
    // is needed even when afterPolls is 0; -1 marks a held send, which MoveOn skips.
    Sent s{server, message, std::make_shared<MailResult>(), hold ? -1 : std::max(1, afterPolls), outcome};
    if (MailError e = mail_detail::Check(server, message); e != MailError::None)
        mail_detail::Finish(*s.result, e);
    // Made before the move below, which empties s.result.
    MailSend send(s.result);
    sent_.push_back(std::move(s));
    return send;
}

void FakeMail::Poll() {
    if (!sent_.empty()) MoveOn();
}

void FakeMail::MoveOn() {
    for (Sent& s : sent_) {
        if (s.result->done || s.pollsLeft <= 0) continue;
        // With afterPolls at 2, the first poll leaves 1 and the second reaches 0 and ends the
        // send.
        if (--s.pollsLeft == 0) mail_detail::Finish(*s.result, s.outcome);
    }
}

size_t FakeMail::inFlight() const {
    return static_cast<size_t>(
        std::count_if(sent_.begin(), sent_.end(), [](const Sent& s) { return !s.result->done; }));
}

void FakeMail::AbandonAll() {
    // Counts only the sends ended here, held ones included, so a second call logs nothing.
    size_t ended = 0;
    for (Sent& s : sent_) {
        if (s.result->done) continue;
        mail_detail::EndAbandoned(*s.result);
        ++ended;
    }
    mail_detail::LogAbandoned(ended);
}

void FakeMail::Finish(size_t index, MailError error) {
    if (index >= sent_.size()) engine::Fail("FakeMail: no send " + std::to_string(index));
    mail_detail::Finish(*sent_[index].result, error);
}

void FakeMail::Clear() {
    // Handles already given out keep their results, but this client no longer ends a send that was
    // still in flight.
    sent_.clear();
    outcome = MailError::Refused;
    afterPolls = 1;
    hold = false;
}

}  // namespace engine
