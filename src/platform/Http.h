#pragma once
// HTTP requests that never hold up a frame. A request is sent at once and answered by a reply handle
// that the frame loop fills in later: poll it (`done()`, `ok()`, `text()`) or wait for it in a routine:
//     engine::HttpReply reply = engine::Http::Client().PostForm(base + "/sdk/banner.aspx", fields);
//     co_await reply;                       // resumes on the first frame after the request has ended
//     if (reply.ok()) Parse(reply.text());
// The client is polled once a frame by the world (`World::Step`), before the components' updates.
//
// A request ends in one of two ways: a reply with status 200 whose body fits the cap (`ok()`), or a
// failure (`failed()`): no connection, a time-out, a broken or refused transfer, an untrusted certificate,
// a status other than 200, a body longer than the cap, or an address the client will not use. A failure
// is logged once, as a warning naming the method, the address without its query, and the reason; the
// body of a failed request is empty. Nothing of a form's fields is ever logged.
//
// Addresses: https with the server's certificate and host name checked; plain http only to a loopback
// host (127.0.0.0/8, ::1, localhost). Redirects are not followed.
//
// The program uses the libcurl client (src/platform/net); tests and headless runs use FakeHttp, which
// answers as scripted. Without a client installed, Http::Client() is a FakeHttp with no script: every
// request fails at the next poll, as without a network.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Routine.h"

namespace engine {

struct HttpField {
    std::string name;
    std::string value;
};

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    // A POST's form, sent as application/x-www-form-urlencoded in this order.
    std::vector<HttpField> form;
    double timeoutSeconds = 10;  // the whole request, connection included
    size_t maxReplyBytes = 4096;
};

enum class HttpError {
    None,
    Refused,      // nobody listens at the address, or it could not be reached
    TimedOut,     // no complete reply within the request's time-out
    Transport,    // the connection broke
    BadReply,     // the reply was not HTTP (its status line or headers did not parse)
    Certificate,  // the server's certificate or host name was not accepted
    Status,       // a reply other than 200
    TooLarge,     // a reply body longer than the request's cap
    Address,      // not an address the client uses (not https, or plain http off the loopback)
};
std::string_view Describe(HttpError e);

// What a request came to; written by the client, read through HttpReply.
struct HttpResult {
    bool done = false;
    HttpError error = HttpError::None;
    long status = 0;   // the status the server sent, 0 when none came
    std::string body;  // a successful reply's body, empty after a failure
};

class HttpReply {
public:
    HttpReply() = default;  // no request: reads as a failed one that has ended
    explicit HttpReply(std::shared_ptr<const HttpResult> r) : result_(std::move(r)) {}

    bool valid() const { return result_ != nullptr; }
    bool done() const { return !result_ || result_->done; }
    bool ok() const { return result_ && result_->done && result_->error == HttpError::None; }
    bool failed() const { return done() && !ok(); }
    HttpError error() const { return result_ ? result_->error : HttpError::Transport; }
    long status() const { return result_ ? result_->status : 0; }
    const std::string& text() const;

    // co_await in a routine: resumes on the first frame after the request has ended (at once if it has).
    // `HttpReply r = co_await client.Get(url);` keeps the reply of a request awaited as it is sent.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(Routine::Handle h) const;
    HttpReply await_resume() const { return *this; }

private:
    std::shared_ptr<const HttpResult> result_;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpReply Send(HttpRequest request) = 0;
    // Moves every request on as far as it goes without waiting; ends those that are over.
    virtual void Poll() = 0;
    // Requests sent and not ended yet.
    virtual size_t inFlight() const = 0;

    HttpReply Get(std::string url);
    HttpReply PostForm(std::string url, std::vector<HttpField> form);
};

class Http {
public:
    static void Use(HttpClient* client) { client_ = client; }  // not owned; null: the built-in FakeHttp
    // (Looked up every frame: inline, the built-in one apart.)
    static HttpClient& Client() { return client_ ? *client_ : BuiltIn(); }

private:
    static HttpClient& BuiltIn();
    static inline HttpClient* client_ = nullptr;
};

// Scripted replies for tests. Every request is recorded; a request whose address has a script is
// answered by it after the script's number of polls, one without a script fails as unreachable at the
// next poll, or, with `holdUnscripted`, waits until the test ends it with Answer or FailRequest. A scripted
// status other than 200 or a body longer than the request's cap ends as the real client's failures do,
// and an address the real client would refuse is refused alike.
class FakeHttp : public HttpClient {
public:
    struct ScriptedReply {
        long status = 200;
        std::string body;
        int afterPolls = 1;                 // 1: ends at the next poll
        HttpError error = HttpError::None;  // a failure instead of a reply
    };
    struct Sent {
        HttpRequest request;
        std::shared_ptr<HttpResult> result;
        ScriptedReply outcome;  // what it will come to
        int pollsLeft = 0;      // < 0: held until Answer or FailRequest
    };

    // The script for an address (the whole URL, as sent); a later one replaces it.
    void Reply(std::string url, std::string body, int afterPolls = 1);
    void Script(std::string url, ScriptedReply reply);
    bool holdUnscripted = false;

    // Ends a request that is still waiting (index into requests()).
    void Answer(size_t index, std::string body, long status = 200);
    void FailRequest(size_t index, HttpError error);

    HttpReply Send(HttpRequest request) override;
    void Poll() override;
    size_t inFlight() const override;

    const std::vector<Sent>& requests() const { return sent_; }
    int polls() const { return polls_; }
    void Clear();

private:
    [[gnu::noinline]] void MoveOn();  // the poll's part once something was sent
    std::map<std::string, ScriptedReply, std::less<>> scripts_;
    std::vector<Sent> sent_;
    int polls_ = 0;
};

// Shared by the clients: the checks and the one log line every client writes.
namespace http_detail {
// The host part of an absolute address ("" when it has none), lower case, without brackets or port.
std::string HostOf(std::string_view url);
std::string SchemeOf(std::string_view url);
bool IsLoopbackHost(std::string_view host);
// Whether a client may use this scheme and host: https anywhere, http on the loopback only.
bool AllowedAddress(std::string_view scheme, std::string_view host);
// The address as logged: scheme, host, port and path; no user, query or fragment.
std::string LoggedAddress(std::string_view url);
// Ends a request once: status 200 and a body within the cap succeed, anything else fails and is logged.
void Finish(HttpResult& r, const HttpRequest& q, HttpError error, long status, std::string body);
}  // namespace http_detail

}  // namespace engine
