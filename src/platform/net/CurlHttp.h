#pragma once
// The HTTP client on libcurl's multi interface: every request in flight at once on the frame thread,
// moved on by Poll without waiting. See platform/Http.h for what a request comes to.
#include <curl/curl.h>

#include "platform/Http.h"
#include "platform/net/Curl.h"

namespace net {

class CurlHttp : public engine::HttpClient {
public:
    explicit CurlHttp(CurlOptions options = {});
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    engine::HttpReply Send(engine::HttpRequest request) override;
    void Poll() override;
    size_t inFlight() const override { return transfers_.size(); }

private:
    struct Transfer;
    static void End(Transfer& t, CURLcode code);

    CurlOptions options_;
    Transfers<Transfer> transfers_;
};

}  // namespace net
