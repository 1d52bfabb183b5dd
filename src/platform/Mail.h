#pragma once
// Sending one mail message without holding up a frame. The send starts at once and is answered by a
// handle that the frame loop fills in later: poll it or wait for it in a routine:
//     engine::MailServer server = engine::MailServerFromSettings(engine::Settings::Source());
//     std::string box = engine::Settings::Get(engine::setting::kMailbox);
//     engine::MailSend send = engine::Mail::Client().Send(server, {box, box, "Subject", text});
//     co_await send;                        // resumes on the first frame after the send has ended
// The client is polled once a frame by the world (`World::Step`), before the components' updates.
//
// The message goes out as UTF-8 plain text: the subject encoded for mail when it is not plain ASCII, the
// body quoted-printable (so long lines and any text arrive unchanged) with every line break sent as CRLF;
// the SMTP dot-stuffing is the transport's. A send ends as sent or as a failure (no connection, a
// time-out, the login refused, an untrusted certificate, the server refusing the message, settings
// missing or unusable); a failure is logged once with its reason only: never the host, port, account,
// password, mailbox or any of the message.
//
// TLS: STARTTLS that must succeed (the default), or TLS from the first byte (smtps), both with the
// certificate and host name checked; without TLS only to a loopback host, so that no password crosses a
// network in the clear.
//
// A send still on its way when the game quits is abandoned (MailClient::AbandonAll): the quit never waits
// on a server.
//
// The program uses the libcurl client (src/platform/net); tests use FakeMail. Without a client installed,
// Mail::Client() is a FakeMail whose sends fail at the next poll, as without a network.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Routine.h"

namespace engine {

class SettingsSource;

enum class MailTls { StartTls, Implicit, Off };

struct MailServer {
    std::string host;
    int port = 3535;
    std::string account;  // no login when empty
    std::string password;
    MailTls tls = MailTls::StartTls;
    double timeoutSeconds = 60;  // the whole send, connection included
};

// The mail settings (mail_host, mail_port, mail_account, mail_password, mail_tls; see Settings.h). A port
// or TLS value that cannot be read leaves the server unusable (port 0): its sends fail.
MailServer MailServerFromSettings(const SettingsSource& settings);

struct MailMessage {
    std::string from;  // plain addresses: "feedback@example.org"
    std::string to;
    std::string subject;
    std::string body;  // as typed: LF, CRLF or CR line breaks, any UTF-8
};

enum class MailError {
    None,
    NotConfigured,  // no host, no usable port or TLS value, no address, or TLS off away from the loopback
    Refused,        // nobody listens at the host and port, or it could not be reached
    TimedOut,
    Login,        // the server refused the account
    Certificate,  // the server's certificate or host name was not accepted, or STARTTLS was not offered
    Rejected,     // the server refused the sender, the recipient or the message
    Transport,    // the connection broke, or the server did not speak SMTP
    Abandoned,    // given up unsent by the game (it quit while the send was on its way)
};
std::string_view Describe(MailError e);

struct MailResult {
    bool done = false;
    MailError error = MailError::None;
};

class MailSend {
public:
    MailSend() = default;  // no send: reads as a failed one that has ended
    explicit MailSend(std::shared_ptr<const MailResult> r) : result_(std::move(r)) {}
    bool valid() const { return result_ != nullptr; }
    bool done() const { return !result_ || result_->done; }
    bool ok() const { return result_ && result_->done && result_->error == MailError::None; }
    bool failed() const { return done() && !ok(); }
    MailError error() const { return result_ ? result_->error : MailError::Transport; }

    bool await_ready() const noexcept { return done(); }
    void await_suspend(Routine::Handle h) const;
    MailSend await_resume() const { return *this; }

private:
    std::shared_ptr<const MailResult> result_;
};

class MailClient {
public:
    virtual ~MailClient() = default;
    virtual MailSend Send(const MailServer& server, const MailMessage& message) = 0;
    virtual void Poll() = 0;
    virtual size_t inFlight() const = 0;
    // Gives up every send still on its way, at once and without a word more to any server (no waiting on
    // an answer, no end of the message, no QUIT): each ends as MailError::Abandoned, and one log line
    // says so when there was any. The program calls it as it quits; the client can send again after.
    virtual void AbandonAll() = 0;
};

class Mail {
public:
    static void Use(MailClient* client) { client_ = client; }  // not owned; null: the built-in FakeMail
    // (Looked up every frame: inline, the built-in one apart.)
    static MailClient& Client() { return client_ ? *client_ : BuiltIn(); }

private:
    static MailClient& BuiltIn();
    static inline MailClient* client_ = nullptr;
};

// Records every send; each ends after `afterPolls` polls with `outcome`, or with `hold` waits until the
// test ends it with Finish. A send the real client would refuse for its settings fails alike.
class FakeMail : public MailClient {
public:
    struct Sent {
        MailServer server;
        MailMessage message;
        std::shared_ptr<MailResult> result;
        int pollsLeft = 0;  // < 0: held
        MailError outcome = MailError::None;
    };
    MailError outcome = MailError::Refused;  // what the next sends come to
    int afterPolls = 1;
    bool hold = false;

    void Finish(size_t index, MailError error);
    MailSend Send(const MailServer& server, const MailMessage& message) override;
    void Poll() override;
    size_t inFlight() const override;
    void AbandonAll() override;
    const std::vector<Sent>& sends() const { return sent_; }
    void Clear();

private:
    [[gnu::noinline]] void MoveOn();  // the poll's part once something was sent
    std::vector<Sent> sent_;
};

// Shared by the clients.
namespace mail_detail {
// What is wrong with a send before it starts (MailError::None when nothing is).
MailError Check(const MailServer& server, const MailMessage& message);
bool IsPlainAddress(std::string_view address);
// The whole message as sent in DATA: headers, a blank line, the quoted-printable body; CRLF line ends.
// `date` and `messageId` are passed in so that a test can fix them.
std::string Compose(const MailMessage& m, std::string_view date, std::string_view messageId);
std::string EncodeSubject(std::string_view subject);
std::string QuotedPrintable(std::string_view body);
// Ends a send once; a failure is logged, with its reason only.
void Finish(MailResult& r, MailError error);
// Ends a send once as abandoned, without a log line of its own.
void EndAbandoned(MailResult& r);
// The one log line of AbandonAll, given how many sends it ended (none: no line).
void LogAbandoned(size_t sends);
}  // namespace mail_detail

}  // namespace engine
