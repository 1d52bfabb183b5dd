#pragma once
// Move, scale and value tweens. Each belongs to an object and ends with it; several may run on one
// target. Times are game time unless a tween is told to ignore the time scale.
//     engine::Tween::MoveTo(coin, target, 0.54f).Delay(0.06f).OnComplete(panel, "Close");
//     engine::Tween::Value(label, 0, 250, 1.0f).OnUpdate([&](float v) { ... });
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace engine {

enum class Ease { Linear, InOutCubic };

struct TweenState {
    enum class Kind { Move, MoveLocal, Scale, Value };
    Kind kind = Kind::Value;
    // The world ends a tween before it destroys its object (TweenSystem::DropDestroying).
    Object* target = nullptr;
    Vec3 from, to;  // value tweens use x
    bool fromSet = false;
    float duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::InOutCubic;
    bool ignoreTimeScale = false;
    bool started = false;
    bool done = false;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}
    TweenHandle& Delay(float seconds);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& IgnoreTimeScale(bool ignore = true);
    TweenHandle& OnUpdate(std::function<void(float)> f);
    // Calls the named method with the current value on the object's components.
    TweenHandle& OnUpdate(Object& receiver, std::string method);
    TweenHandle& OnComplete(std::function<void()> f);
    TweenHandle& OnComplete(Object& receiver, std::string method, Arg arg = {});
    void Cancel();
    bool running() const { return s_ && !s_->done; }

private:
    std::shared_ptr<TweenState> s_;
};

class TweenSystem {
public:
    explicit TweenSystem(World&) {}
    TweenHandle Add(std::shared_ptr<TweenState> s);
    void Step(float dt, float unscaledDt);
    void CancelAll(const Object& target);
    // Ends the tweens of objects being destroyed, which the world does before they go.
    void DropDestroying();
    // The tweens still running (one cancelled since the last step is not).
    int count() const {
        return static_cast<int>(
            std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->done; }));
    }
    void Clear() { tweens_.clear(); }

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

struct Tween {
    // World position.
    static TweenHandle MoveTo(Object& target, Vec3 to, float seconds);
    static TweenHandle MoveLocal(Object& target, Vec3 to, float seconds);
    static TweenHandle ScaleTo(Object& target, Vec3 to, float seconds);
    static TweenHandle Value(Object& owner, float from, float to, float seconds);
    static void Cancel(Object& target);
};

}  // namespace engine
