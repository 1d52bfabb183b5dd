#pragma once
// A multicast event: a list of callbacks that are all called, in the order they subscribed, when the event
// is raised. Subscribing gives a token that unsubscribes exactly that callback; raising an event without
// subscribers does nothing. A callback may subscribe or unsubscribe others (or itself) while the event is
// being raised: the raise calls the callbacks that were subscribed when it began and are still subscribed
// when their turn comes.
//
//     engine::Event<> OnAdLoaded;
//     engine::Subscription s = OnAdLoaded.Subscribe([&] { prompt->SetActive(false); });
//     OnAdLoaded.Raise();
//     OnAdLoaded.Unsubscribe(s);
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// 0 is no subscription.
using Subscription = unsigned long long;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Subscription Subscribe(Handler handler) {
        if (!handler) return 0;
        const Subscription token = ++last_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }
    // False when the token is not (or no longer) subscribed.
    bool Unsubscribe(Subscription token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->token == token) {
                handlers_.erase(it);
                return true;
            }
        return false;
    }
    void Raise(Args... args) const {
        // A copy, so that a callback may change the list.
        const std::vector<Entry> now = handlers_;
        for (const Entry& e : now)
            if (Subscribed(e.token)) e.handler(args...);
    }
    bool Subscribed(Subscription token) const {
        for (const Entry& e : handlers_)
            if (e.token == token) return true;
        return false;
    }
    size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }
    void Clear() { handlers_.clear(); }

private:
    struct Entry {
        Subscription token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Subscription last_ = 0;
};

}  // namespace engine
