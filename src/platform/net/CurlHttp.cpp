#include "platform/net/CurlHttp.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/Device.h"

namespace net {

using engine::HttpError;
using engine::HttpRequest;
using engine::HttpResult;
namespace detail = engine::http_detail;

struct CurlHttp::Transfer {
    HttpRequest request;
    std::shared_ptr<HttpResult> result;
    CURL* easy = nullptr;
    CURLU* url = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (url) curl_url_cleanup(url);
        if (headers) curl_slist_free_all(headers);
    }

    // Abandoned with the client: not a failure of the request's own.
    void Abandon() {
        result->done = true;
        result->error = HttpError::Transport;
    }

    // Keeps the body up to the cap; one byte more ends the transfer.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        if (t->body.size() + n > t->request.maxReplyBytes) {
            t->tooLarge = true;
            return 0;
        }
        t->body.append(data, n);
        return n;
    }
};

namespace {
std::string Part(CURLU* u, CURLUPart part) {
    char* s = nullptr;
    if (curl_url_get(u, part, &s, 0) != CURLUE_OK || !s) return {};
    std::string out(s);
    curl_free(s);
    return out;
}

// The form as sent: name=value pairs joined by "&", each percent-encoded except for the unreserved bytes
// (letters, digits, "-", ".", "_", "~"); nothing when libcurl cannot encode one.
std::optional<std::string> FormBody(CURL* e, const std::vector<engine::HttpField>& form) {
    std::string out;
    auto put = [&](const std::string& s) {
        if (s.size() > static_cast<size_t>(INT_MAX)) return false;
        char* escaped = curl_easy_escape(e, s.c_str(), static_cast<int>(s.size()));
        if (!escaped) return false;
        out += escaped;
        curl_free(escaped);
        return true;
    };
    for (size_t i = 0; i < form.size(); ++i) {
        if (i) out += '&';
        if (!put(form[i].name)) return std::nullopt;
        out += '=';
        if (!put(form[i].value)) return std::nullopt;
    }
    return out;
}

// Loopback requests never go through a proxy; the environment's exceptions stay.
std::string NoProxy() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"})
        if (const char* v = std::getenv(name); v && *v) return list + "," + v;
    return list;
}

HttpError Classify(CURLcode code, bool tooLarge) {
    switch (code) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpError::Refused;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::TimedOut;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpError::TooLarge;
        case CURLE_WRITE_ERROR:
            return tooLarge ? HttpError::TooLarge : HttpError::Transport;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return HttpError::Certificate;
        // The address was checked before the transfer began: what libcurl calls an unsupported protocol
        // now is a reply it could not read as HTTP, such as a status line that does not parse.
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_WEIRD_SERVER_REPLY:
            return HttpError::BadReply;
        default:
            return HttpError::Transport;
    }
}
}  // namespace

CurlHttp::CurlHttp(CurlOptions options) : options_(std::move(options)) {}

CurlHttp::~CurlHttp() = default;

engine::HttpReply CurlHttp::Send(HttpRequest request) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->result = std::make_shared<HttpResult>();
    engine::HttpReply reply(t->result);

    // The address is checked as libcurl itself reads it, and the transfer uses exactly that reading.
    t->url = curl_url();
    bool parsed = t->url && curl_url_set(t->url, CURLUPART_URL, t->request.url.c_str(), 0) == CURLUE_OK;
    if (!parsed || !detail::AllowedAddress(Part(t->url, CURLUPART_SCHEME), Part(t->url, CURLUPART_HOST))) {
        detail::Finish(*t->result, t->request, HttpError::Address, 0, {});
        return reply;
    }
    t->easy = curl_easy_init();
    if (!t->easy) {
        detail::Finish(*t->result, t->request, HttpError::Transport, 0, {});
        return reply;
    }
    CURL* e = t->easy;
    SetCommonOptions(e, options_);
    curl_easy_setopt(e, CURLOPT_CURLU, t->url);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, NoProxy().c_str());
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                     std::max(1L, static_cast<long>(t->request.timeoutSeconds * 1000)));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->request.maxReplyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, (std::string("Velmorra/") + engine::kAppVersion).c_str());
    t->headers = curl_slist_append(nullptr, "Expect:");  // the form goes at once, without a 100 first
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (t->request.method == HttpRequest::Method::Post) {
        const std::optional<std::string> form = FormBody(e, t->request.form);
        if (!form) {
            detail::Finish(*t->result, t->request, HttpError::Transport, 0, {});
            return reply;
        }
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form->size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, form->c_str());
    }
    if (!transfers_.Start(t)) detail::Finish(*t->result, t->request, HttpError::Transport, 0, {});
    return reply;
}

void CurlHttp::Poll() { transfers_.Poll(&CurlHttp::End); }

void CurlHttp::End(Transfer& t, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    detail::Finish(*t.result, t.request, Classify(code, t.tooLarge), status, std::move(t.body));
}

}  // namespace net
