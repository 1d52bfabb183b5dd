#pragma once
// What the libcurl clients share: one global set-up, and how far a client trusts certificates.
#include <curl/curl.h>

#include <string>

namespace net {

struct CurlOptions {
    // Certificate authorities trusted in place of the system's (a test's own CA); empty: the system's.
    std::string caFile;
};

// Sets libcurl up once for the process; every client calls it before its first handle.
void InitCurl();

// The settings every transfer gets: no signals, certificates and host names checked against the trust
// of `options`.
void SetCommonOptions(CURL* easy, const CurlOptions& options);

}  // namespace net
