#pragma once
// Move, scale and value tweens. Each belongs to an object and ends with it; several may run on one
// target. Times are game time unless a tween is told to ignore the time scale.
//     engine::Tween::MoveTo(coin, target, 0.54f).Delay(0.06f)
//         .OnComplete(panel, VELMORRA_METHOD(Panel, Close));
//     engine::Tween::Value(label, 0, 250, 1.0f).OnUpdate([&](float v) { ... });
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Ref.h"

namespace engine {

enum class Ease : std::uint8_t { Linear, InOutCubic };

// A tween's callbacks, kept apart from what every step reads (and in place while the list of tweens
// grows under a callback).
struct TweenCalls {
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
};

// One tween, held in its system's list: what a step reads fills one cache line.
struct alignas(64) TweenState {
    enum class Kind : std::uint8_t { Move, MoveLocal, Scale, Value };
    enum class Phase : std::uint8_t {
        Fresh,    // not started: waits out its delay, then takes its start value
        Delayed,  // started, then delayed again
        Running,
        Done,
    };
    // The world ends a tween before it destroys its object (TweenSystem::DropDestroying).
    Object* target = nullptr;
    Vec3 from, to;  // value tweens use x; a value tween's start is given, the others' taken when they start
    float duration = 0, delay = 0, elapsed = 0;
    Kind kind = Kind::Value;
    Ease ease = Ease::InOutCubic;
    Phase phase = Phase::Fresh;
    bool ignoreTimeScale : 1 = false;
    // It has an update callback (set with it): a step without one reads the callbacks only at the end.
    bool updates : 1 = false;
    std::uint64_t id = 0;               // its system's number for it, rising in the list's order
    std::unique_ptr<TweenCalls> calls;  // null while it has none
    TweenCalls& Calls() {
        if (!calls) calls = std::make_unique<TweenCalls>();
        return *calls;
    }
};

class TweenSystem;

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenSystem& system, std::uint64_t id);
    TweenHandle& Delay(float seconds);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& IgnoreTimeScale(bool ignore = true);
    TweenHandle& OnUpdate(std::function<void(float)> f);
    // Calls the named method with the current value on the object's components.
    TweenHandle& OnUpdate(Object& receiver, MethodName method);
    TweenHandle& OnComplete(std::function<void()> f);
    TweenHandle& OnComplete(Object& receiver, MethodName method, Arg arg = {});
    void Cancel();
    bool running() const;

private:
    // The tween while its system holds it (done or not), else null.
    TweenState* state() const;
    Ref<TweenSystem> system_;
    std::uint64_t id_ = 0;
};

class TweenSystem : public Tracked {
public:
    explicit TweenSystem(World&) {}
    TweenHandle Add(TweenState s);
    void Step(float dt, float unscaledDt);
    void CancelAll(const Object& target);
    // Ends the tweens of objects being destroyed, which the world does before they go.
    void DropDestroying();
    // The tweens still running (one cancelled since the last step is not).
    int count() const {
        return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenState& t) {
            return t.phase != TweenState::Phase::Done;
        }));
    }
    void Clear() { tweens_.clear(); }
    // The tween of that number while the list holds it, else null.
    TweenState* Find(std::uint64_t id);

private:
    // A step's callbacks for the tween at that place: its update one with its value, and its completion
    // one once it is done; whether it is done.
    bool Call(size_t i, float value, bool done);
    // In the order they were made.
    std::vector<TweenState> tweens_;
    std::uint64_t lastId_ = 0;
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
