#pragma once
// Animation: clips defined in code (a length, events at times that call named methods, and a simple
// look: scale, fade or slide), played by state-machine animators or by plain clip players.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Object.h"

namespace engine {

struct AnimEvent {
    float time;
    std::string method;
    Arg arg = {};
};

struct AnimClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimEvent> events;
    std::optional<std::pair<Vec3, Vec3>> scale;   // local scale from, to
    std::optional<std::pair<float, float>> fade;  // alpha from, to
    std::optional<std::pair<Vec3, Vec3>> slide;   // offset from the position at the start, from, to
};

// A clip being played: its time, the events it has passed, and its look.
struct Playhead {
    const AnimClip* clip = nullptr;
    double time = 0;  // seconds since the clip started, not wrapped
    bool playing = false;
    bool fresh = false;
    bool looks = false;  // the clip has a scale, slide or fade
    Vec3 base;
    // From this time on no event of the clip can pass: always for a clip without events, once a clip
    // that does not loop is past its last.
    double quietFrom = 0;
    // From this time on a clip that does not loop shows its last look (never for a loop), which is
    // worked out as the clip is learnt: a scale, a position and an alpha for the parts it has.
    double settledFrom = 0;
    Vec3 endScale, endPosition;
    float endAlpha = 1;
    void Start(const AnimClip& c, Object& o, float normalized);
    // Learns the clip's events and look again, after the clip playing was replaced.
    void Relearn();
    // Whether a step would pass no event: the clip has none, or none is left to pass. (A step of a clip
    // without events passes none either way; its first step may take the longer road.)
    bool Quiet() const { return !fresh && time >= quietFrom; }
    // Advances and adds the events passed to `passed`, in order (a quiet clip only moves on).
    void Advance(float dt, std::vector<const AnimEvent*>& passed) {
        if (!playing || !clip) return;
        if (Quiet())
            MoveOn(dt);
        else
            PassEvents(dt, passed);
    }
    // Advances a clip that passes no event (one that plays: an animator's clip always does).
    void MoveOn(float dt) {
        fresh = false;
        time += dt;
    }
    float normalized() const;
    // Sets the object's scale, position or alpha as the clip has them now (a clip may have none).
    void ApplyLook(Object& o) const {
        if (!looks) return;
        if (time >= settledFrom)
            ShowEndLook(o);
        else
            ShowLook(o);
    }

private:
    void PassEvents(float dt, std::vector<const AnimEvent*>& passed);
    void ShowLook(Object& o) const;
    void ShowEndLook(Object& o) const {
        if (clip->scale) o.SetLocalScale(endScale);
        if (clip->slide) o.SetLocalPosition(endPosition);
        if (clip->fade) ShowAlpha(o, endAlpha);
    }
    // Apart, so that the scale and slide of the common clips run without its component lookups.
    [[gnu::noinline]] static void ShowAlpha(Object& o, float a);
};

class AnimationSystem;

class AnimatedComponent : public Component {
public:
    AnimatedComponent() { animated_ = true; }
    AnimatedComponent(const AnimatedComponent& o)
        : Component(o), unscaledTime(o.unscaledTime), speed(o.speed), animator_(o.animator_), busy_(o.busy_) {
        animated_ = true;
    }
    ~AnimatedComponent() override;
    // (Clips' events are calls by name.)
    unsigned objectMarks() const override { return kNamedCallsMark; }
    virtual void Advance(float dt, float unscaledDt) = 0;
    unsigned long long wakeSeq() const { return wakeSeq_; }
    bool unscaledTime = false;  // plays on while the game is paused
    float speed = 1;

protected:
    void Fire(const std::vector<const AnimEvent*>& events);
    // Whether the player has a clip to step: one without (a clip player stopped or done, an animator that
    // never played a state) would do nothing in its step, so the system leaves it out.
    void SetBusy(bool busy);
    // An Animator, which the system steps by a direct call: most of its steps only move its clip on.
    bool animator_ = false;

private:
    friend class AnimationSystem;
    AnimationSystem* system_ = nullptr;  // set when registered
    unsigned long long wakeSeq_ = 0;     // the order of registration, which is the order of stepping
    bool busy_ = false;
    bool on_ = false;      // enabled on an active object, as the world last told the system
    bool listed_ = false;  // in the system's list of the players it steps: on and busy
};

class Animator : public Behaviour<Animator, AnimatedComponent> {
public:
    struct Transition {
        std::string from;  // "" from any state
        std::string to;
        std::function<bool(Animator&)> when;  // may be empty when atEnd or a parameter is set
        bool atEnd = false;                   // once the state has played through
        // Besides: while the float parameter of this name equals the value, unless the state is already
        // the target (checked without a call: the parameter is found by its place once it exists).
        std::string parameter = {};
        float equals = 0;
        int parameterSlot = -1;
        const AnimClip* target = nullptr;  // the state `to`, once found (states are never taken away)
    };

    Animator() { animator_ = true; }
    // A copy plays its own copy of the states.
    Animator(const Animator& o);

    void AddState(AnimClip clip);  // the first state added is the default
    void SetDefaultState(std::string name) { default_ = std::move(name); }
    void AddTransition(Transition t);
    void Play(std::string_view state, float normalizedTime = 0);
    const std::string& currentState() const { return current_; }
    bool IsInState(std::string_view s) const { return current_ == s; }
    // Grows past 1 while the state goes on (a loop counts its rounds).
    float normalizedTime() const { return head_.normalized(); }
    bool HasState(std::string_view s) const { return states_.count(std::string(s)) > 0; }

    void SetFloat(const std::string& name, float v) {
        floats_.Set(name, v);
        recheck_ = true;
    }
    float GetFloat(const std::string& name) const;
    // The place of a float parameter, made at 0 when missing (which reads as it did: 0), for a caller
    // that sets it every frame by its place. Places stay: parameters are never taken away.
    int FloatSlot(std::string_view name) { return floats_.SlotMade(name); }
    void SetFloatAt(int slot, float v) {
        floats_.SetAt(slot, v);
        recheck_ = true;
    }
    void SetInt(const std::string& name, int v) {
        ints_.Set(name, v);
        recheck_ = true;
    }
    int GetInt(const std::string& name) const;
    void SetBool(const std::string& name, bool v) {
        bools_.Set(name, v);
        recheck_ = true;
    }
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name) {
        triggers_.Set(name, true);
        recheck_ = true;
    }
    void ResetTrigger(const std::string& name) {
        triggers_.Set(name, false);
        recheck_ = true;
    }
    // True once per SetTrigger: a transition condition reads a trigger this way.
    bool ConsumeTrigger(const std::string& name);

    void Awake() override;
    void OnEnable() override;
    void Advance(float dt, float unscaledDt) override;
    void ListNamedCalls(std::vector<NamedCall>& out) const override;

private:
    friend class AnimationSystem;
    // The step itself, which the system calls directly.
    [[gnu::always_inline]] inline void Step(float dt, float unscaledDt);
    std::map<std::string, AnimClip> states_;
    std::vector<Transition> transitions_;
    std::string default_, current_;
    Playhead head_;
    // An animator has a handful of parameters: a walk over their names beats hashing one.
    template <class T>
    class Parameters {
    public:
        T* Find(std::string_view name) {
            const int slot = SlotOf(name);
            return slot < 0 ? nullptr : &values_[static_cast<size_t>(slot)].second;
        }
        int SlotOf(std::string_view name) const {
            for (size_t i = 0; i < values_.size(); ++i)
                if (values_[i].first == name) return static_cast<int>(i);
            return -1;
        }
        T At(int slot) const { return values_[static_cast<size_t>(slot)].second; }
        void SetAt(int slot, T v) { values_[static_cast<size_t>(slot)].second = v; }
        int SlotMade(std::string_view name) {
            const int slot = SlotOf(name);
            if (slot >= 0) return slot;
            values_.emplace_back(std::string(name), T{});
            return static_cast<int>(values_.size() - 1);
        }
        const T* Find(std::string_view name) const { return const_cast<Parameters*>(this)->Find(name); }
        void Set(std::string_view name, T v) {
            if (T* t = Find(name))
                *t = v;
            else
                values_.emplace_back(std::string(name), v);
        }

    private:
        std::vector<std::pair<std::string, T>> values_;
    };
    // A transition's float parameter, found by its place (kept once the parameter exists: parameters
    // are never taken away); 0 while the parameter was never set.
    float ParameterOf(Transition& t) const {
        return t.parameterSlot >= 0 ? floats_.At(t.parameterSlot) : FindParameter(t);
    }
    float FindParameter(Transition& t) const;
    // Apart from the step, which most frames runs alone: a step that passes events, and the transitions.
    [[gnu::noinline]] void PassEvents(float step);
    [[gnu::noinline]] void TakeTransition();
    // Whether the state playing is the transition's target, told by its clip rather than by its name.
    bool PlaysTarget(Transition& t) const { return head_.clip == (t.target ? t.target : FindTarget(t)); }
    const AnimClip* FindTarget(Transition& t) const;
    Parameters<float> floats_;
    Parameters<int> ints_;
    Parameters<bool> bools_, triggers_;
    // Whether the transitions are to be looked at in the next step. A look that takes none needs no
    // other until a parameter is set, a state is played or added, or a transition is added, unless a
    // transition reads the clock (at the end of its state) or asks a condition of its own.
    bool recheck_ = true;
    bool alwaysCheck_ = false;  // some transition waits for its state's end or has a condition
};

// Plays named clips one at a time.
class Animation : public Behaviour<Animation, AnimatedComponent> {
public:
    Animation() = default;
    // A copy plays its own copy of the clips.
    Animation(const Animation& o);

    void AddClip(AnimClip clip, bool makeDefault = false);
    void SetDefaultClip(std::string name) { default_ = std::move(name); }
    const std::string& defaultClip() const { return default_; }
    bool HasClip(std::string_view name) const { return clips_.count(std::string(name)) > 0; }
    void Play();
    void Play(std::string_view clip);
    void Stop();
    bool isPlaying() const { return head_.playing; }
    bool IsPlaying(std::string_view clip) const { return head_.playing && playing_ == clip; }
    // Of the clip playing now; 1 once a clip has played through, 0 after Stop.
    float normalizedTime() const;
    const std::string& currentClip() const { return playing_; }
    bool playAutomatically = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Advance(float dt, float unscaledDt) override;
    void ListNamedCalls(std::vector<NamedCall>& out) const override;

private:
    std::map<std::string, AnimClip> clips_;
    std::string default_, playing_;
    Playhead head_;
    bool finished_ = false;
};

// Steps the players that woke, in the order they woke; it keeps only those that are on (enabled, on an
// active object), which the world tells it as their enable and disable steps are delivered, and that have
// a clip to step, which the players tell it.
class AnimationSystem {
public:
    explicit AnimationSystem(World&) {}
    ~AnimationSystem();
    void Register(AnimatedComponent& c);
    void SetPlaying(AnimatedComponent& c, bool on);
    void Step(float dt, float unscaledDt);
    int playingCount() const { return static_cast<int>(playing_.size()); }

private:
    friend class AnimatedComponent;
    void Relist(AnimatedComponent& c);
    std::vector<AnimatedComponent*> playing_;  // by wake order
    unsigned long long wakes_ = 0;
    unsigned long long changes_ = 0;  // counts changes of the list, which a step in progress follows
};

}  // namespace engine
