#pragma once
// Answers that come a while after they are asked for, on the clock the owner polls with: each runs once
// its time has come, in time order (those due at one time in the order they were queued).
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class DueQueue {
public:
    void After(double seconds, std::function<void()> answer) {
        queue_.push_back({now_ + std::max(0.0, seconds), std::move(answer)});
    }

    // Moves the clock to `now` and runs what is due. A clock that went back (a new world on the same
    // owner) keeps what is queued as far off as it was. (Called every frame: an empty queue costs a test
    // and a store.)
    void RunDue(double now) {
        if (queue_.empty()) [[likely]]
            now_ = now;
        else
            CatchUp(now);
    }

    double now() const { return now_; }
    size_t size() const { return queue_.size(); }

private:
    void CatchUp(double now);
    struct Due {
        double at;
        std::function<void()> answer;
    };
    std::vector<Due> queue_;
    double now_ = 0;
};

}  // namespace engine
