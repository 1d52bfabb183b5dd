/*
 * Starts libcurl once per process and gives each client's handles their shared base settings.
 */
#include "platform/net/Curl.h"

#include <mutex>

namespace net {

void InitCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void SetCommonOptions(CURL* easy, const CurlOptions& options) {
    // Signal-based timeouts would be unsafe with mail's sending threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
        // Otherwise a CA directory built into libcurl could stay trusted beside caFile.
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
}

}  // namespace net
