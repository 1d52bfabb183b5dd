#include "platform/net/CurlMail.h"

#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <system_error>
#include <thread>

namespace net {

using engine::MailError;
using engine::MailResult;
using engine::MailTls;
namespace detail = engine::mail_detail;

struct CurlMail::Sending {
    std::shared_ptr<MailResult> result;  // the frame thread's
    // Made ready on the frame thread, then the send's thread's alone.
    CURL* easy = nullptr;
    curl_slist* recipients = nullptr;
    std::string data;  // the message as DATA sends it
    size_t sent = 0;
    // Written by the send's thread before `ended` is set.
    CURLcode code = CURLE_OK;
    long reply = 0;
    std::atomic<bool> ended = false;   // the transfer is over: its code and reply are known
    std::atomic<bool> exited = false;  // the thread has closed the connection too
    bool reported = false;             // the frame thread has ended the result
    std::thread thread;

    ~Sending() {
        if (thread.joinable()) thread.join();
        if (easy) curl_easy_cleanup(easy);
        if (recipients) curl_slist_free_all(recipients);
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

CurlMail::CurlMail(CurlOptions options) : options_(std::move(options)) { InitCurl(); }

CurlMail::~CurlMail() { AbandonAll(); }

size_t CurlMail::inFlight() const {
    return static_cast<size_t>(
        std::count_if(sends_.begin(), sends_.end(), [](const auto& s) { return !s->reported; }));
}

void CurlMail::AbandonAll() {
    if (sends_.empty()) return;
    Poll();  // what has ended by now ends as it did
    size_t abandoned = 0;
    {
        std::lock_guard<std::mutex> hold(sockets_.lock);
        sockets_.abandoning = true;
        // Shut down, not closed: libcurl still closes each socket itself, and every read or write on it
        // from now on ends at once; a message cut off before its end is dropped by the server.
        for (curl_socket_t socket : sockets_.open) ::shutdown(socket, SHUT_RDWR);
    }
    for (auto& s : sends_) {
        if (s->thread.joinable()) s->thread.join();
        if (s->reported) continue;
        detail::EndAbandoned(*s->result);
        s->reported = true;
        ++abandoned;
    }
    sends_.clear();
    sockets_.abandoning = false;
    detail::LogAbandoned(abandoned);
}

void CurlMail::Poll() {
    if (sends_.empty()) return;
    for (auto& s : sends_) {
        if (s->reported || !s->ended.load(std::memory_order_acquire)) continue;
        detail::Finish(*s->result, Classify(s->code, s->reply));
        s->reported = true;
    }
    // A thread that has closed its connection is gone at once.
    std::erase_if(sends_,
                  [](const auto& s) { return s->reported && s->exited.load(std::memory_order_acquire); });
}

void CurlMail::Run(Sending& s) {
    // A write on a connection the server dropped or AbandonAll shut down fails with EPIPE here, never
    // with the signal (a TLS write need not ask to be spared it). Only this thread's signal is held.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    const CURLcode code = curl_easy_perform(s.easy);
    curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &s.reply);
    s.code = code;
    s.ended.store(true, std::memory_order_release);
    // The connection closes here (a QUIT and the wait for its answer), still off the frame thread.
    curl_easy_cleanup(s.easy);
    s.easy = nullptr;
    s.exited.store(true, std::memory_order_release);
}

curl_socket_t CurlMail::OpenSocket(void* sockets, curlsocktype, curl_sockaddr* address) {
    auto& k = *static_cast<Sockets*>(sockets);
    std::lock_guard<std::mutex> hold(k.lock);
    if (k.abandoning) return CURL_SOCKET_BAD;
    const int socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket < 0) return CURL_SOCKET_BAD;
    k.open.push_back(socket);
    return socket;
}

int CurlMail::CloseSocket(void* sockets, curl_socket_t socket) {
    auto& k = *static_cast<Sockets*>(sockets);
    std::lock_guard<std::mutex> hold(k.lock);
    std::erase(k.open, socket);
    return ::close(socket);
}

int CurlMail::Progress(void* sockets, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // (Asked about once a second while a send waits: a wait with no socket to shut down ends so.)
    return static_cast<Sockets*>(sockets)->abandoning ? 1 : 0;
}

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
    curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &CurlMail::OpenSocket);
    curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, &sockets_);
    curl_easy_setopt(e, CURLOPT_CLOSESOCKETFUNCTION, &CurlMail::CloseSocket);
    curl_easy_setopt(e, CURLOPT_CLOSESOCKETDATA, &sockets_);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &CurlMail::Progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &sockets_);
    Sending& started = *s;
    try {
        started.thread = std::thread([&started] { Run(started); });
    } catch (const std::system_error&) {
        detail::Finish(*s->result, MailError::Transport);
        return send;
    }
    sends_.push_back(std::move(s));
    return send;
}

}  // namespace net
