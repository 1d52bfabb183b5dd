#pragma once
// The SMTP client on libcurl. See platform/Mail.h for what is sent and what a send comes to.
//
// Each send runs on a thread of its own, so that no part of it holds up a frame: libcurl waits for the
// server's answer to the end of a message, and for the answer to QUIT, without giving control back. The
// frame thread starts the send, and Poll hands its end to the game (and logs a failure there). The client
// going (the program's end) abandons what is still on its way, as AbandonAll does.
#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Mail.h"
#include "platform/net/Curl.h"

namespace net {

class CurlMail : public engine::MailClient {
public:
    explicit CurlMail(CurlOptions options = {});
    ~CurlMail() override;
    CurlMail(const CurlMail&) = delete;
    CurlMail& operator=(const CurlMail&) = delete;

    engine::MailSend Send(const engine::MailServer& server, const engine::MailMessage& message) override;
    void Poll() override;
    size_t inFlight() const override;
    // Shuts every socket of the client's connections down, so that nothing libcurl still does on the way
    // out (the end of a message, a QUIT, the wait for their answers) reaches or waits on a server, and
    // lets no new connection open until the sends' threads have ended.
    void AbandonAll() override;

private:
    struct Sending;
    // The sockets of the client's connections, open now, shared by the frame thread and the sends'
    // threads.
    struct Sockets {
        std::mutex lock;
        std::vector<curl_socket_t> open;
        std::atomic<bool> abandoning = false;  // no socket opens, and every send gives up
    };
    static curl_socket_t OpenSocket(void* sockets, curlsocktype purpose, curl_sockaddr* address);
    static int CloseSocket(void* sockets, curl_socket_t socket);
    static int Progress(void* sockets, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static void Run(Sending& s);

    CurlOptions options_;
    Sockets sockets_;  // (declared first: outlives the sends' threads, which end with the sends)
    std::vector<std::unique_ptr<Sending>> sends_;
};

}  // namespace net
