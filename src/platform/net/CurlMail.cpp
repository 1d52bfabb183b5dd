#include "platform/net/CurlMail.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <random>
#include <string>

namespace net {

using engine::MailError;
using engine::MailResult;
using engine::MailTls;
namespace detail = engine::mail_detail;

struct CurlMail::Sending {
    std::shared_ptr<MailResult> result;
    CURL* easy = nullptr;
    curl_slist* recipients = nullptr;
    std::string data;  // the message as DATA sends it
    size_t sent = 0;

    ~Sending() {
        if (easy) curl_easy_cleanup(easy);
        if (recipients) curl_slist_free_all(recipients);
    }

    // Abandoned with the client; not logged.
    void Abandon() {
        result->done = true;
        result->error = MailError::Transport;
    }

    static size_t Read(char* buffer, size_t size, size_t count, void* user) {
        auto* s = static_cast<Sending*>(user);
        size_t n = std::min(size * count, s->data.size() - s->sent);
        std::memcpy(buffer, s->data.data() + s->sent, n);
        s->sent += n;
        return n;
    }
};

namespace {
// "Thu, 18 Dec 2026 00:00:00 +0000", whatever the locale.
std::string MailDate(std::time_t t) {
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm{};
    gmtime_r(&t, &tm);
    char s[64];
    std::snprintf(s, sizeof s, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[tm.tm_wday], tm.tm_mday,
                  months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return s;
}

std::string MessageId(const std::string& from) {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id = "<";
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    return id + from.substr(from.find('@')) + ">";
}

MailError Classify(CURLcode code, long reply) {
    switch (code) {
        case CURLE_OK:
            return MailError::None;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return MailError::Refused;
        case CURLE_OPERATION_TIMEDOUT:
            return MailError::TimedOut;
        case CURLE_LOGIN_DENIED:
            return MailError::Login;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_USE_SSL_FAILED:
            return MailError::Certificate;
        default:
            return reply >= 400 && reply < 600 ? MailError::Rejected : MailError::Transport;
    }
}
}  // namespace

CurlMail::CurlMail(CurlOptions options) : options_(std::move(options)) {}

CurlMail::~CurlMail() = default;

engine::MailSend CurlMail::Send(const engine::MailServer& server, const engine::MailMessage& message) {
    auto s = std::make_unique<Sending>();
    s->result = std::make_shared<MailResult>();
    engine::MailSend send(s->result);
    if (MailError e = detail::Check(server, message); e != MailError::None) {
        detail::Finish(*s->result, e);
        return send;
    }
    s->easy = curl_easy_init();
    if (!s->easy) {
        detail::Finish(*s->result, MailError::Transport);
        return send;
    }
    s->data = detail::Compose(message, MailDate(std::time(nullptr)), MessageId(message.from));
    bool ipv6 = server.host.find(':') != std::string::npos;
    std::string url = server.tls == MailTls::Implicit ? "smtps://" : "smtp://";
    url += ipv6 ? "[" + server.host + "]" : server.host;
    url += ":" + std::to_string(server.port);

    CURL* e = s->easy;
    SetCommonOptions(e, options_);
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(e, CURLOPT_USE_SSL,
                     static_cast<long>(server.tls == MailTls::Off ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(server.timeoutSeconds * 1000)));
    if (!server.account.empty()) {
        curl_easy_setopt(e, CURLOPT_USERNAME, server.account.c_str());
        curl_easy_setopt(e, CURLOPT_PASSWORD, server.password.c_str());
    }
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, ("<" + message.from + ">").c_str());
    s->recipients = curl_slist_append(nullptr, ("<" + message.to + ">").c_str());
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, s->recipients);
    curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(e, CURLOPT_READFUNCTION, &Sending::Read);
    curl_easy_setopt(e, CURLOPT_READDATA, s.get());
    curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(s->data.size()));
    if (!sends_.Start(s)) detail::Finish(*s->result, MailError::Transport);
    return send;
}

void CurlMail::Poll() { sends_.Poll(&CurlMail::End); }

void CurlMail::End(Sending& s, CURLcode code) {
    long reply = 0;
    curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &reply);
    detail::Finish(*s.result, Classify(code, reply));
}

}  // namespace net
