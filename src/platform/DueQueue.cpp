/*
 * The slower path of RunDue: moves the clock, takes what is due out of the queue and runs it in
 * time order.
 */
#include "platform/DueQueue.h"

#include <algorithm>

namespace engine {

void DueQueue::CatchUp(double now) {
    if (now < now_)
        for (Due& d : queue_) d.at -= now_ - now;
    now_ = now;
    if (queue_.empty()) return;
    std::vector<Due> due;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->at <= now) {
            due.push_back(std::move(*it));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    // These have already left queue_, so an answer may call After; what it adds waits for a later
    // call.
    for (Due& d : due) d.answer();
}

}  // namespace engine
