#pragma once
// A component of some object that a step reads every frame, found once rather than by a walk over the
// object's components each time. The object's components are only ever added after those it has and
// taken away by destruction, so the first of a type stays the first until it is destroyed: the lookup is
// made again only when the object is another one or the component found is gone.
#include "platform/Object.h"
#include "platform/Ref.h"

template <class T>
class FoundComponent {
public:
    T* On(engine::Object* o) {
        return On(o, [](T&) {});
    }
    // The same, calling found(component) each time the lookup is made and finds one: for a caller that
    // keeps something about the component found.
    template <class F>
    T* On(engine::Object* o, F&& found) {
        if (o == on_)
            if (T* known = found_.get()) [[likely]]
                return known;
        return Find(o, found);
    }

private:
    // (Apart from the step that reads the component every frame, which most frames only checks.)
    template <class F>
    [[gnu::noinline]] T* Find(engine::Object* o, F& found) {
        on_ = o;
        found_ = o ? o->Get<T>() : nullptr;
        if (found_) found(*found_);
        return found_.get();
    }

    const engine::Object* on_ = nullptr;
    engine::Ref<T> found_;
};
