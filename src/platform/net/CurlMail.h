#pragma once
// The SMTP client on libcurl's multi interface: a send runs on the frame thread, moved on by Poll without
// waiting. See platform/Mail.h for what is sent and what a send comes to.
#include <curl/curl.h>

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
    size_t inFlight() const override { return sends_.size(); }

private:
    struct Sending;
    static void End(Sending& s, CURLcode code);

    CurlOptions options_;
    Transfers<Sending> sends_;
};

}  // namespace net
