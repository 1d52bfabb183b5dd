/*
 * Checks addresses, puts failures into words and answers requests from scripts instead of a
 * network. FakeHttp::Send records a request with a shared HttpResult and returns a handle to that
 * same result; a refused address ends there, while the others count down in Poll or wait for
 * Answer or FailRequest. These paths all end in http_detail::Finish, which settles the result once
 * and logs a failure. A routine awaiting the reply watches the result's done flag.
 */
#include "platform/Http.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/Log.h"

namespace engine {

std::string_view Describe(HttpError e) {
    switch (e) {
        case HttpError::None:
            return "ok";
        case HttpError::Refused:
            return "no connection";
        case HttpError::TimedOut:
            return "timed out";
        case HttpError::Transport:
            return "the transfer broke off";
        case HttpError::BadReply:
            return "the server's reply was not HTTP";
        case HttpError::Certificate:
            return "the server's certificate was not accepted";
        case HttpError::Status:
            return "the server did not answer 200";
        case HttpError::TooLarge:
            return "the reply was too long";
        case HttpError::Address:
            return "not an address the game uses (https, or http on this machine)";
    }
    return "failed";
}

const std::string& HttpReply::text() const {
    static const std::string empty;
    return result_ ? result_->body : empty;
}

void HttpReply::await_suspend(Routine::Handle h) const {
    // The predicate holds its own share of the result, so the routine can go on waiting after the
    // HttpReply it awaited is gone.
    std::shared_ptr<const HttpResult> r = result_;
    h.promise().wait = {Wait::Kind::Until, 0, [r] { return !r || r->done; }, {}};
}

HttpReply HttpClient::Get(std::string url) {
    HttpRequest q;
    q.url = std::move(url);
    return Send(std::move(q));
}

HttpReply HttpClient::PostForm(std::string url, std::vector<HttpField> form) {
    HttpRequest q;
    q.method = HttpRequest::Method::Post;
    q.url = std::move(url);
    q.form = std::move(form);
    return Send(std::move(q));
}

HttpClient& Http::BuiltIn() {
    static FakeHttp fallback;
    return fallback;
}

// ---------------------------------------------------------------- shared checks

namespace http_detail {
namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The authority of an absolute address: what lies between "://" and the path.
std::string_view AuthorityOf(std::string_view url) {
    size_t start = url.find("://");
    if (start == std::string_view::npos) return {};
    start += 3;
    size_t end = url.find_first_of("/?#", start);
    return url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

bool IsLoopbackIpv4(std::string_view host) {
    int parts = 0;
    int first = -1;
    size_t i = 0;
    // Running up to and including size() lets a trailing dot give one more, empty part, which is
    // refused: "127.0.0.1." fails, and so does "127.1" with its two parts. Names such as
    // "127.0.0.1.example" fail on the part that is no number.
    while (i <= host.size()) {
        size_t dot = host.find('.', i);
        std::string_view part =
            host.substr(i, dot == std::string_view::npos ? std::string_view::npos : dot - i);
        if (part.empty() || part.size() > 3) return false;
        int v = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        if (v > 255) return false;
        if (parts == 0) first = v;
        ++parts;
        if (dot == std::string_view::npos) break;
        i = dot + 1;
    }
    return parts == 4 && first == 127;
}
}  // namespace

std::string SchemeOf(std::string_view url) {
    size_t end = url.find("://");
    return end == std::string_view::npos ? std::string() : Lower(url.substr(0, end));
}

std::string HostOf(std::string_view url) {
    std::string_view a = AuthorityOf(url);
    // The user part goes first, up to the last '@', because it may hold a colon of its own:
    // "user:pw@Host:80" gives "host". Brackets come before the port for the same reason:
    // "[::1]:80" gives "::1". An unclosed bracket gives an empty host, which AllowedAddress
    // refuses.
    if (size_t at = a.rfind('@'); at != std::string_view::npos) a.remove_prefix(at + 1);
    if (!a.empty() && a.front() == '[') {
        size_t close = a.find(']');
        return close == std::string_view::npos ? std::string() : Lower(a.substr(1, close - 1));
    }
    return Lower(a.substr(0, a.find(':')));
}

bool IsLoopbackHost(std::string_view host) {
    std::string h = Lower(host);
    if (!h.empty() && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    return h == "localhost" || h == "::1" || IsLoopbackIpv4(h);
}

bool AllowedAddress(std::string_view scheme, std::string_view host) {
    std::string s = Lower(scheme);
    if (host.empty()) return false;
    return s == "https" || (s == "http" && IsLoopbackHost(host));
}

std::string LoggedAddress(std::string_view url) {
    std::string scheme = SchemeOf(url);
    std::string_view a = AuthorityOf(url);
    if (scheme.empty()) return "(not an address)";
    if (size_t at = a.rfind('@'); at != std::string_view::npos) a.remove_prefix(at + 1);
    size_t pathStart = url.find("://") + 3 + AuthorityOf(url).size();
    std::string_view rest = url.substr(pathStart);
    std::string_view path = rest.substr(0, rest.find_first_of("?#"));
    return scheme + "://" + std::string(a) + std::string(path);
}

void Finish(HttpResult& r, const HttpRequest& q, HttpError error, long status, std::string body) {
    // The first ending wins; a later one changes nothing and logs nothing.
    if (r.done) return;
    // An error given by the caller stands, and the status is judged before the length, so a 404
    // with an overlong body ends as Status. A body exactly at the cap still passes: with 4096,
    // only 4097 bytes and up are too many.
    if (error == HttpError::None && status != 200) error = HttpError::Status;
    if (error == HttpError::None && body.size() > q.maxReplyBytes) error = HttpError::TooLarge;
    r.done = true;
    r.error = error;
    r.status = status;
    if (error == HttpError::None) {
        r.body = std::move(body);
        return;
    }
    std::string line = q.method == HttpRequest::Method::Post ? "HTTP POST " : "HTTP GET ";
    line += LoggedAddress(q.url);
    line += " failed: ";
    line += Describe(error);
    char extra[64] = "";
    if (error == HttpError::Status) {
        std::snprintf(extra, sizeof extra, " (status %ld)", status);
    } else if (error == HttpError::TimedOut) {
        std::snprintf(extra, sizeof extra, " (after %g s)", q.timeoutSeconds);
    } else if (error == HttpError::TooLarge) {
        std::snprintf(extra, sizeof extra, " (more than %zu bytes)", q.maxReplyBytes);
    }
    line += extra;
    Debug::LogWarning(line);
}
}  // namespace http_detail

// ---------------------------------------------------------------- the fake

void FakeHttp::Reply(std::string url, std::string body, int afterPolls) {
    ScriptedReply s;
    s.body = std::move(body);
    s.afterPolls = afterPolls;
    Script(std::move(url), std::move(s));
}

void FakeHttp::Script(std::string url, ScriptedReply reply) { scripts_[std::move(url)] = std::move(reply); }

HttpReply FakeHttp::Send(HttpRequest request) {
    Sent s;
    s.result = std::make_shared<HttpResult>();
    if (auto it = scripts_.find(request.url); it != scripts_.end()) {
        s.outcome = it->second;
        // At least 1, because MoveOn takes 0 or less as held: a script with afterPolls 0 would
        // otherwise never end.
        s.pollsLeft = std::max(1, it->second.afterPolls);
    } else {
        s.outcome.error = HttpError::Refused;
        s.pollsLeft = holdUnscripted ? -1 : 1;
    }
    s.request = std::move(request);
    // Tested after the script lookup, so a script cannot make a refused address succeed. The
    // result is done before the caller gets it, and MoveOn passes over it.
    if (!http_detail::AllowedAddress(http_detail::SchemeOf(s.request.url),
                                     http_detail::HostOf(s.request.url)))
        http_detail::Finish(*s.result, s.request, HttpError::Address, 0, {});
    HttpReply reply(s.result);
    sent_.push_back(std::move(s));
    return reply;
}

void FakeHttp::Poll() {
    ++polls_;
    if (!sent_.empty()) MoveOn();
}

void FakeHttp::MoveOn() {
    for (Sent& s : sent_) {
        if (s.result->done || s.pollsLeft <= 0) continue;
        // A count of 2 drops to 1 at the first poll and ends the request at the second. The body
        // is copied, so requests() still shows the whole outcome afterwards.
        if (--s.pollsLeft == 0)
            http_detail::Finish(*s.result, s.request, s.outcome.error,
                                s.outcome.error == HttpError::None ? s.outcome.status : 0, s.outcome.body);
    }
}

size_t FakeHttp::inFlight() const {
    size_t n = 0;
    for (const Sent& s : sent_) n += s.result->done ? 0 : 1;
    return n;
}

// Ended requests stay in sent_, so an index keeps naming the same request until Clear.
void FakeHttp::Answer(size_t index, std::string body, long status) {
    if (index >= sent_.size()) engine::Fail("FakeHttp: no request " + std::to_string(index));
    http_detail::Finish(*sent_[index].result, sent_[index].request, HttpError::None, status, std::move(body));
}

void FakeHttp::FailRequest(size_t index, HttpError error) {
    if (index >= sent_.size()) engine::Fail("FakeHttp: no request " + std::to_string(index));
    // Even HttpError::None fails here: status 0 is not 200, so Finish turns it into Status.
    http_detail::Finish(*sent_[index].result, sent_[index].request, error, 0, {});
}

void FakeHttp::Clear() {
    scripts_.clear();
    // Handles already given out keep their results, but one not yet done stays so, as no entry
    // here leads to it any more.
    sent_.clear();
    polls_ = 0;
    holdUnscripted = false;
}

}  // namespace engine
