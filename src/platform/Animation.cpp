/*
 * Moves clips forward in time, sets an object's scale, position or alpha from them and calls the
 * methods their events name. AnimationSystem::Step walks its list in wake order; each player moves
 * its Playhead, shows the look, then fires the events passed, and an Animator goes on to its
 * transitions. A player must Register before it can be listed, and is listed only while on_ and
 * busy_ both hold: SetPlaying changes the first, SetBusy the second, and Relist brings the list in
 * line. A Playhead points into its player's own map of clips, where entries keep their address.
 */
#include "platform/Animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/UI.h"
#include "platform/World.h"

namespace engine {

// ---------------------------------------------------------------- Playhead

void Playhead::Start(const AnimClip& c, Object& o, float normalized) {
    clip = &c;
    time = c.length * normalized;
    playing = true;
    fresh = true;
    base = o.localPosition();
    // Taking off the slide's first offset makes the clip begin where the object stands: at x 5
    // with a slide from 2 to 4, base is 3, so x runs from 5 to 7. Relearn needs base for the end
    // position, so it comes after.
    if (c.slide) base = base - c.slide->first;
    Relearn();
}

void Playhead::Relearn() {
    looks = clip && (clip->scale || clip->slide || clip->fade);
    quietFrom = std::numeric_limits<double>::infinity();
    settledFrom = std::numeric_limits<double>::infinity();
    if (!clip) return;
    if (!clip->loop) {
        settledFrom = clip->length;
        if (clip->scale) endScale = Lerp(clip->scale->first, clip->scale->second, 1.0f);
        if (clip->slide) endPosition = base + Lerp(clip->slide->first, clip->slide->second, 1.0f);
        if (clip->fade) endAlpha = Lerp(clip->fade->first, clip->fade->second, 1.0f);
    }
    if (clip->events.empty()) {
        quietFrom = -std::numeric_limits<double>::infinity();
        return;
    }
    if (clip->loop || clip->length <= 0) return;
    quietFrom = 0;
    // The events need not be listed by time, so the latest is searched for: with 0.2 and 0.8, the
    // clip is quiet from 0.8.
    for (const AnimEvent& e : clip->events) quietFrom = std::max(quietFrom, static_cast<double>(e.time));
}

void Playhead::PassEvents(float dt, std::vector<const AnimEvent*>& out) {
    if (clip->events.empty()) {  // the first step of a clip without events
        fresh = false;
        time += dt;
        return;
    }
    double from = time, to = time + dt;
    double len = clip->length;
    // An event on the seam of two steps counts once, for the step that ends on it: 0 to 0.5 passes
    // 0.5, and 0.5 to 1 does not. Only the first step includes its start, or an event at 0 would
    // be missed there.
    auto passed = [&](double t) { return (fresh ? t >= from : t > from) && t <= to; };
    if (len <= 0) {
        for (auto& e : clip->events) out.push_back(&e);
    } else if (clip->loop) {
        // Starts at the round that holds `from` and tries each up to `to`: with length 1, going
        // from 0.9 to 1.2, an event at 0.1 is not passed in round 0 but is at 1.1.
        for (double round = std::floor(from / len) * len; round <= to; round += len)
            for (auto& e : clip->events)
                if (passed(round + e.time)) out.push_back(&e);
    } else {
        for (auto& e : clip->events)
            if (passed(e.time)) out.push_back(&e);
    }
    if (out.size() > 1)
        std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->time < b->time; });
    fresh = false;
    time = to;
}

float Playhead::normalized() const {
    if (!clip) return 0;
    if (clip->length <= 0) return 1;
    return static_cast<float>(time / clip->length);
}

void Playhead::ShowLook(Object& o) const {
    float p;
    if (clip->loop) {
        p = normalized();
        // Keeps the part within the round, also for time run backwards: 2.25 gives 0.25 and -0.25
        // gives 0.75.
        p = p - std::floor(p);
    } else {
        // Past its end (or without length) a clip shows its last look.
        p = time >= clip->length ? 1.0f : Clamp01(normalized());
    }
    if (clip->scale) o.SetLocalScale(Lerp(clip->scale->first, clip->scale->second, p));
    if (clip->slide) o.SetLocalPosition(base + Lerp(clip->slide->first, clip->slide->second, p));
    if (clip->fade) ShowAlpha(o, Lerp(clip->fade->first, clip->fade->second, p));
}

void Playhead::ShowAlpha(Object& o, float a) {
    if (auto* g = o.Get<CanvasGroup>())
        g->alpha = a;
    else if (auto* s = o.Get<SpriteRenderer>())
        s->color.a = a;
    else if (auto* gr = o.Get<Graphic>())
        gr->color.a = a;
}

void AnimatedComponent::Fire(const std::vector<const AnimEvent*>& events) {
    for (const AnimEvent* e : events) {
        // A called method may switch this player off; the events after it are then dropped.
        if (!isActiveAndEnabled()) return;
        object().SendMessage(MethodName::FromData(e->method), e->arg);
    }
}

// ---------------------------------------------------------------- Animator

Animator::Animator(const Animator& o)
    : Behaviour(o),
      states_(o.states_),
      transitions_(o.transitions_),
      default_(o.default_),
      current_(o.current_),
      head_(o.head_),
      floats_(o.floats_),
      ints_(o.ints_),
      bools_(o.bools_),
      triggers_(o.triggers_),
      alwaysCheck_(o.alwaysCheck_) {
    // The copied head still points at the original's state, so it is turned to the same name in
    // this map. Parameter slots stay right, as the parameters are copied in their order.
    if (head_.clip) head_.clip = &states_.at(current_);
    for (Transition& t : transitions_) t.target = nullptr;  // the original's states
}

void Animator::AddState(AnimClip clip) {
    if (default_.empty()) default_ = clip.name;
    std::string name = clip.name;
    // Adding a name again overwrites the state in place, so head_ and the transitions' targets
    // still point at it; the values Relearn keeps for a state being played must be worked out
    // anew.
    AnimClip& state = states_[name];
    state = std::move(clip);
    if (head_.clip == &state) head_.Relearn();
    recheck_ = true;
}

void Animator::AddTransition(Transition t) {
    // These can turn true without a parameter being set, so they need a look in each step.
    if (t.when || t.atEnd) alwaysCheck_ = true;
    transitions_.push_back(std::move(t));
    recheck_ = true;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    auto it = states_.find(std::string(state));
    if (it == states_.end())
        Fail("animator on \"" + object().name() + "\" has no state " + std::string(state));
    current_ = it->first;
    head_.Start(it->second, object(), normalizedTime);
    recheck_ = true;
    // Nothing in Animator sets this back: after its first state it stays listed while it is on.
    SetBusy(true);
    head_.ApplyLook(object());
}

const AnimClip* Animator::FindTarget(Transition& t) const {
    const auto it = states_.find(t.to);
    if (it != states_.end()) t.target = &it->second;
    return t.target;
}

float Animator::FindParameter(Transition& t) const {
    // The slot stays -1 until the parameter exists, and the 0 read meanwhile can already match a
    // transition whose equals is 0.
    t.parameterSlot = floats_.SlotOf(t.parameter);
    return t.parameterSlot < 0 ? 0.0f : floats_.At(t.parameterSlot);
}

float Animator::GetFloat(const std::string& n) const {
    const float* v = floats_.Find(n);
    return v ? *v : 0.0f;
}
int Animator::GetInt(const std::string& n) const {
    const int* v = ints_.Find(n);
    return v ? *v : 0;
}
bool Animator::GetBool(const std::string& n) const {
    const bool* v = bools_.Find(n);
    return v && *v;
}
bool Animator::ConsumeTrigger(const std::string& n) {
    bool* v = triggers_.Find(n);
    if (!v || !*v) return false;
    *v = false;
    return true;
}

void Animator::ListNamedCalls(std::vector<NamedCall>& out) const {
    for (auto& [name, clip] : states_)
        for (auto& e : clip.events) out.push_back({&object(), e.method, clip.name});
}

void Animator::Awake() { world().animation().Register(*this); }

void Animator::OnEnable() {
    if (!default_.empty() && states_.count(default_)) Play(default_);
}

void Animator::Step(float dt, float unscaledDt) {
    if (!head_.clip) return;
    const float step = (unscaledTime ? unscaledDt : dt) * speed;
    if (head_.Quiet()) {
        head_.MoveOn(step);
        head_.ApplyLook(object());
    } else {
        PassEvents(step);
    }
    if (!recheck_ || transitions_.empty() || !isActiveAndEnabled()) return;
    TakeTransition();
}

void Animator::Advance(float dt, float unscaledDt) { Step(dt, unscaledDt); }

void Animator::PassEvents(float step) {
    std::vector<const AnimEvent*> events;
    head_.Advance(step, events);
    head_.ApplyLook(object());
    if (!events.empty()) Fire(events);
}

void Animator::TakeTransition() {
    recheck_ = alwaysCheck_;  // a state played below asks for the next look
    for (auto& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        if (t.atEnd && (head_.clip->loop || head_.normalized() < 1)) continue;
        // Without PlaysTarget a parameter that stays equal would start its state over at each
        // look.
        if (!t.parameter.empty() && (ParameterOf(t) != t.equals || PlaysTarget(t))) continue;
        // The condition comes last because it may consume a trigger, which a transition ruled out
        // above must not use up.
        if (t.when && !t.when(*this)) continue;
        Play(t.to);
        break;
    }
}

// ---------------------------------------------------------------- Animation

Animation::Animation(const Animation& o)
    : Behaviour(o),
      playAutomatically(o.playAutomatically),
      clips_(o.clips_),
      default_(o.default_),
      playing_(o.playing_),
      head_(o.head_),
      finished_(o.finished_) {
    if (head_.clip) head_.clip = &clips_.at(playing_);
}

void Animation::AddClip(AnimClip clip, bool makeDefault) {
    if (makeDefault || default_.empty()) default_ = clip.name;
    std::string name = clip.name;
    AnimClip& stored = clips_[name];
    stored = std::move(clip);
    if (head_.clip == &stored) head_.Relearn();
}

void Animation::Play() {
    if (default_.empty()) Fail("clip player on \"" + object().name() + "\" has no default clip");
    Play(default_);
}

void Animation::Play(std::string_view clip) {
    auto it = clips_.find(std::string(clip));
    if (it == clips_.end())
        Fail("clip player on \"" + object().name() + "\" has no clip " + std::string(clip));
    playing_ = it->first;
    finished_ = false;
    head_.Start(it->second, object(), 0);
    SetBusy(true);
    head_.ApplyLook(object());
}

void Animation::Stop() {
    head_.playing = false;
    finished_ = false;
    SetBusy(false);
}

float Animation::normalizedTime() const {
    if (finished_) return 1;
    if (!head_.playing) return 0;
    return head_.normalized();
}

void Animation::ListNamedCalls(std::vector<NamedCall>& out) const {
    for (auto& [name, clip] : clips_)
        for (auto& e : clip.events) out.push_back({&object(), e.method, clip.name});
}

void Animation::Awake() { world().animation().Register(*this); }
void Animation::OnEnable() {
    if (playAutomatically && !default_.empty()) Play();
}
void Animation::OnDisable() {
    // finished_ is left alone, so a clip that had played through still reads 1 while disabled.
    head_.playing = false;
    SetBusy(false);
}

void Animation::Advance(float dt, float unscaledDt) {
    if (!head_.playing) return;
    std::vector<const AnimEvent*> events;
    head_.Advance((unscaledTime ? unscaledDt : dt) * speed, events);
    // The overshoot is cut, so 0.9 plus 0.3 on a clip of length 1 ends at 1 and shows the end
    // look. All this is done before Fire, so that a called method may Play another clip without
    // its being stopped here.
    if (!head_.clip->loop && head_.normalized() >= 1) {
        head_.time = head_.clip->length;
        head_.playing = false;
        finished_ = true;
        SetBusy(false);
    }
    head_.ApplyLook(object());
    if (!events.empty()) Fire(events);
}

// ---------------------------------------------------------------- system

AnimatedComponent::~AnimatedComponent() {
    if (listed_ && system_) system_->SetPlaying(*this, false);
}

void AnimatedComponent::SetBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    if (system_) system_->Relist(*this);
}

AnimationSystem::~AnimationSystem() {
    // Listed players that outlive the system must not reach back to it from their destructor.
    for (AnimatedComponent* p : playing_) {
        p->listed_ = false;
        p->system_ = nullptr;
    }
}

void AnimationSystem::Register(AnimatedComponent& c) {
    if (c.system_ == this) return;
    c.system_ = this;
    c.wakeSeq_ = ++wakes_;
    if (c.isActiveAndEnabled()) SetPlaying(c, true);
}

namespace {
auto ByWake(std::vector<AnimatedComponent*>& list, unsigned long long seq) {
    // Finds the first player woken at seq or later; in a list of 2, 5 and 9, asking for 6 gives 9.
    return std::lower_bound(
        list.begin(), list.end(), seq,
        [](const AnimatedComponent* p, unsigned long long s) { return p->wakeSeq() < s; });
}
}  // namespace

void AnimationSystem::SetPlaying(AnimatedComponent& c, bool on) {
    if (c.system_ != this || c.on_ == on) return;
    c.on_ = on;
    Relist(c);
}

void AnimationSystem::Relist(AnimatedComponent& c) {
    const bool listed = c.on_ && c.busy_;
    if (c.listed_ == listed) return;
    c.listed_ = listed;
    ++changes_;
    auto at = ByWake(playing_, c.wakeSeq_);
    if (listed)
        playing_.insert(at, &c);
    else if (at != playing_.end() && *at == &c)
        playing_.erase(at);
}

void AnimationSystem::Step(float dt, float unscaledDt) {
    // Players switched on or off by another's step are found again by their wake order: one after the
    // cursor is stepped this frame, one before it is not, as in a walk over every player that woke.
    // (The list is read again only when it changed.)
    unsigned long long seen = changes_;
    AnimatedComponent* const* at = playing_.data();
    AnimatedComponent* const* end = at + playing_.size();
    while (at != end) {
        AnimatedComponent* p = *at++;
        // Read before the step, which may destroy p.
        const unsigned long long last = p->wakeSeq_;
        if (p->isActiveAndEnabled() && !p->object().destroying()) {
            if (p->animator_)
                static_cast<Animator*>(p)->Step(dt, unscaledDt);
            else
                p->Advance(dt, unscaledDt);
        }
        if (changes_ != seen) [[unlikely]] {
            seen = changes_;
            // An insert can move the array and an erase shifts it, so both pointers are taken
            // anew: when 5 of 2, 5, 9 takes itself off, the search for 6 lands on 9, which the old
            // cursor would have skipped.
            at = playing_.data() + (ByWake(playing_, last + 1) - playing_.begin());
            end = playing_.data() + playing_.size();
        }
    }
}

}  // namespace engine
