#include "platform/DueQueue.h"

#include <algorithm>

namespace engine {

void DueQueue::Rewind(double now) {
    for (Due& d : queue_) d.at -= now_ - now;
}

void DueQueue::RunQueued(double now) {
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
    for (Due& d : due) d.answer();
}

}  // namespace engine
