#include "platform/Tween.h"

#include "platform/World.h"

namespace engine {

using Phase = TweenState::Phase;

TweenHandle::TweenHandle(TweenSystem& system, std::uint64_t id) : system_(&system), id_(id) {}

TweenState* TweenHandle::state() const {
    TweenSystem* s = system_.get();
    return s ? s->Find(id_) : nullptr;
}

TweenHandle& TweenHandle::Delay(float seconds) {
    if (TweenState* s = state()) {
        s->delay = seconds;
        // A started tween that is delayed again stands still for the delay, from where it is.
        if (s->phase == Phase::Running && seconds > 0) s->phase = Phase::Delayed;
    }
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenState* s = state()) s->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::IgnoreTimeScale(bool ignore) {
    if (TweenState* s = state()) s->ignoreTimeScale = ignore;
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> f) {
    if (TweenState* s = state()) {
        s->updates = static_cast<bool>(f);
        s->Calls().onUpdate = std::move(f);
    }
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(Object& receiver, MethodName method) {
    Ref<Object> r(receiver);
    return OnUpdate([r, method](float v) {
        if (r) r->SendMessage(method, v);
    });
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> f) {
    if (TweenState* s = state()) s->Calls().onComplete = std::move(f);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(Object& receiver, MethodName method, Arg arg) {
    return OnComplete(MessageTo(receiver, method, std::move(arg)));
}
void TweenHandle::Cancel() {
    if (TweenState* s = state()) s->phase = Phase::Done;
}
bool TweenHandle::running() const {
    TweenState* s = state();
    return s && s->phase != Phase::Done;
}

TweenHandle TweenSystem::Add(TweenState s) {
    s.id = ++lastId_;
    tweens_.push_back(std::move(s));
    return TweenHandle(*this, lastId_);
}

TweenState* TweenSystem::Find(std::uint64_t id) {
    // A handle is mostly used on the tween just made, the last.
    if (tweens_.empty()) return nullptr;
    if (tweens_.back().id == id) return &tweens_.back();
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                               [](const TweenState& t, std::uint64_t i) { return t.id < i; });
    return it != tweens_.end() && it->id == id ? &*it : nullptr;
}

void TweenSystem::CancelAll(const Object& target) {
    for (auto& t : tweens_)
        if (t.target == &target) t.phase = Phase::Done;
}

void TweenSystem::DropDestroying() {
    // (A done tween's object may be gone already.)
    for (auto& t : tweens_)
        if (t.phase != Phase::Done && t.target->destroying()) t.phase = Phase::Done;
}

namespace {
// The tween's value at that progress.
Vec3 ValueAt(const TweenState& t, float p) {
    if (p >= 1) return t.to;
    return Lerp(t.from, t.to, t.ease == Ease::InOutCubic ? EaseInOutCubic01(p) : p);
}
}  // namespace

void TweenSystem::Step(float dt, float unscaledDt) {
    // Tweens added by a callback start stepping next frame.
    const size_t n = tweens_.size();
    // Done tweens stay in the list, passed over, until they are an eighth of it; their callbacks go in
    // the step that finds them done.
    size_t done = 0;
    // A callback may add tweens, which moves the list: the walk finds its place again after one.
    TweenState* t = tweens_.data();
    TweenState* end = t + n;
    for (; t != end; ++t) {
        if (t->phase == Phase::Done) {
            ++done;
            if (t->calls) [[unlikely]]
                t->calls.reset();
            continue;
        }
        Object* o = t->target;
        if (o->destroying()) {
            t->phase = Phase::Done;
            ++done;
            t->calls.reset();
            continue;
        }
        float step = t->ignoreTimeScale ? unscaledDt : dt;
        if (step <= 0) continue;
        if (t->phase != Phase::Running) [[unlikely]] {
            if (t->delay > 0) {
                t->delay -= step;
                if (t->delay > 0) continue;
                step = -t->delay;
                t->delay = 0;
            }
            if (t->phase == Phase::Fresh) {
                switch (t->kind) {
                    case TweenState::Kind::Move:
                        t->from = o->position();
                        break;
                    case TweenState::Kind::MoveLocal:
                        t->from = o->localPosition();
                        break;
                    case TweenState::Kind::Scale:
                        t->from = o->localScale();
                        break;
                    case TweenState::Kind::Value:  // its start is given
                        break;
                }
            }
            t->phase = Phase::Running;
        }
        t->elapsed += step;
        // (What has elapsed is never below zero.)
        const float p = t->duration <= 0 ? 1.0f : std::min(t->elapsed / t->duration, 1.0f);
        const Vec3 v = ValueAt(*t, p);
        switch (t->kind) {
            case TweenState::Kind::Move:
                o->SetPosition(v);
                break;
            case TweenState::Kind::MoveLocal:
                o->SetLocalPosition(v);
                break;
            case TweenState::Kind::Scale:
                o->SetLocalScale(v);
                break;
            case TweenState::Kind::Value:
                break;
        }
        // Most steps have no callback to call.
        if (!t->updates && p < 1) [[likely]]
            continue;
        const size_t i = static_cast<size_t>(t - tweens_.data());
        if (Call(i, v.x, p >= 1)) {
            ++done;
            tweens_[i].calls.reset();
        }
        t = tweens_.data() + i;
        end = tweens_.data() + n;
    }
    // A tween cancelled during the step, by a callback, is done by now or is found at the next one.
    if (done * 8 > n) std::erase_if(tweens_, [](const TweenState& t) { return t.phase == Phase::Done; });
}

bool TweenSystem::Call(size_t i, float value, bool done) {
    // The callbacks stay in place until the list is compacted, whatever they add.
    TweenCalls* calls = tweens_[i].calls.get();
    if (tweens_[i].updates) calls->onUpdate(value);
    if (!done) return false;
    tweens_[i].phase = Phase::Done;
    if (calls && calls->onComplete) calls->onComplete();
    return true;
}

namespace {
TweenHandle Make(Object& target, TweenState::Kind kind, Vec3 from, Vec3 to, float seconds) {
    TweenState s;
    s.kind = kind;
    s.target = &target;
    s.from = from;
    s.to = to;
    s.duration = seconds;
    return target.world().tweens().Add(std::move(s));
}
}  // namespace

TweenHandle Tween::MoveTo(Object& t, Vec3 to, float s) { return Make(t, TweenState::Kind::Move, {}, to, s); }
TweenHandle Tween::MoveLocal(Object& t, Vec3 to, float s) {
    return Make(t, TweenState::Kind::MoveLocal, {}, to, s);
}
TweenHandle Tween::ScaleTo(Object& t, Vec3 to, float s) {
    return Make(t, TweenState::Kind::Scale, {}, to, s);
}
TweenHandle Tween::Value(Object& owner, float from, float to, float seconds) {
    return Make(owner, TweenState::Kind::Value, {from, 0, 0}, {to, 0, 0}, seconds);
}
void Tween::Cancel(Object& target) { target.world().tweens().CancelAll(target); }

}  // namespace engine
