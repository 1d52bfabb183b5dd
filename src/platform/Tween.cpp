#include "platform/Tween.h"

#include "platform/World.h"

namespace engine {

TweenHandle& TweenHandle::Delay(float seconds) {
    if (s_) s_->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (s_) s_->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::IgnoreTimeScale(bool ignore) {
    if (s_) s_->ignoreTimeScale = ignore;
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> f) {
    if (s_) s_->onUpdate = std::move(f);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(Object& receiver, std::string method) {
    Ref<Object> r(receiver);
    return OnUpdate([r, method](float v) {
        if (r) r->SendMessage(method, v);
    });
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> f) {
    if (s_) s_->onComplete = std::move(f);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(Object& receiver, std::string method, Arg arg) {
    Ref<Object> r(receiver);
    return OnComplete([r, method, arg] {
        if (r) r->SendMessage(method, arg);
    });
}
void TweenHandle::Cancel() {
    if (s_) s_->done = true;
}

TweenHandle TweenSystem::Add(std::shared_ptr<TweenState> s) {
    tweens_.push_back(s);
    return TweenHandle(std::move(s));
}

void TweenSystem::CancelAll(const Object& target) {
    for (auto& t : tweens_)
        if (t->target == &target) t->done = true;
}

void TweenSystem::DropDestroying() {
    // (A done tween's object may be gone already.)
    for (auto& t : tweens_)
        if (!t->done && t->target->destroying()) t->done = true;
}

void TweenSystem::Step(float dt, float unscaledDt) {
    // Tweens added by a callback start stepping next frame.
    size_t n = tweens_.size();
    bool anyDone = false;  // some tween is done: the list is compacted after the step
    for (size_t i = 0; i < n; ++i) {
        // Nothing leaves the list before the end of the step, so the pointer stays good.
        TweenState* t = tweens_[i].get();
        if (t->done) {
            anyDone = true;
            continue;
        }
        Object* o = t->target;
        if (o->destroying()) {
            t->done = anyDone = true;
            continue;
        }
        float step = t->ignoreTimeScale ? unscaledDt : dt;
        if (step <= 0) continue;
        if (t->delay > 0) {
            t->delay -= step;
            if (t->delay > 0) continue;
            step = -t->delay;
            t->delay = 0;
        }
        if (!t->started) {
            t->started = true;
            if (!t->fromSet) {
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
                    case TweenState::Kind::Value:
                        break;
                }
            }
        }
        t->elapsed += step;
        float p = t->duration <= 0 ? 1.0f : Clamp01(t->elapsed / t->duration);
        float k = t->ease == Ease::InOutCubic ? EaseInOutCubic(p) : p;
        Vec3 v = p >= 1 ? t->to : Lerp(t->from, t->to, k);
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
        if (t->onUpdate) t->onUpdate(v.x);
        if (p >= 1) {
            t->done = anyDone = true;
            if (t->onComplete) t->onComplete();
        }
    }
    // A tween cancelled during the step, by a callback, is done by now or is found at the next one.
    if (anyDone) std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return t->done; });
}

namespace {
TweenHandle Make(Object& target, TweenState::Kind kind, Vec3 to, float seconds) {
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    s->target = &target;
    s->to = to;
    s->duration = seconds;
    return target.world().tweens().Add(std::move(s));
}
}  // namespace

TweenHandle Tween::MoveTo(Object& t, Vec3 to, float s) { return Make(t, TweenState::Kind::Move, to, s); }
TweenHandle Tween::MoveLocal(Object& t, Vec3 to, float s) {
    return Make(t, TweenState::Kind::MoveLocal, to, s);
}
TweenHandle Tween::ScaleTo(Object& t, Vec3 to, float s) { return Make(t, TweenState::Kind::Scale, to, s); }
TweenHandle Tween::Value(Object& owner, float from, float to, float seconds) {
    auto s = std::make_shared<TweenState>();
    s->kind = TweenState::Kind::Value;
    s->target = &owner;
    s->from = {from, 0, 0};
    s->fromSet = true;
    s->to = {to, 0, 0};
    s->duration = seconds;
    return owner.world().tweens().Add(std::move(s));
}
void Tween::Cancel(Object& target) { target.world().tweens().CancelAll(target); }

}  // namespace engine
