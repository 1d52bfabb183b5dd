#pragma once
// What the libcurl clients share: one global set-up, and how far a client trusts certificates.
#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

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

// The transfers of one client, in flight together on one multi handle and moved on by Poll without
// waiting. T holds its `CURL* easy` and has `Abandon()`, called for each transfer still running when the
// client goes.
template <class T>
class Transfers {
public:
    Transfers() {
        InitCurl();
        multi_ = curl_multi_init();
    }
    ~Transfers() {
        for (auto& t : items_) {
            curl_multi_remove_handle(multi_, t->easy);
            t->Abandon();
        }
        items_.clear();
        curl_multi_cleanup(multi_);
    }
    Transfers(const Transfers&) = delete;
    Transfers& operator=(const Transfers&) = delete;

    // Starts `t` and takes it; false, with `t` left to the caller, when libcurl refuses it.
    bool Start(std::unique_ptr<T>& t) {
        curl_easy_setopt(t->easy, CURLOPT_PRIVATE, t.get());
        if (curl_multi_add_handle(multi_, t->easy) != CURLM_OK) return false;
        items_.push_back(std::move(t));
        return true;
    }

    // Moves every transfer on; calls `end(transfer, code)` for each that finished, then drops it.
    template <class End>
    void Poll(End&& end) {
        if (items_.empty()) return;
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            char* p = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &p);
            if (!p) continue;
            T* t = reinterpret_cast<T*>(p);
            end(*t, m->data.result);
            curl_multi_remove_handle(multi_, t->easy);
            std::erase_if(items_, [t](const std::unique_ptr<T>& q) { return q.get() == t; });
        }
    }

    size_t size() const { return items_.size(); }

private:
    CURLM* multi_ = nullptr;
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace net
