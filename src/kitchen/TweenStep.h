#pragma once
// A tween's step for a method of a component, called straight rather than sent by the method's name to
// the component's object each frame (which asks every component of the object for the name). It reaches
// the component as that message would: while the component is there and its object is active.
#include <functional>

#include "platform/Object.h"
#include "platform/Ref.h"

template <class C>
std::function<void(float)> TweenStep(C& receiver, void (C::*method)(float)) {
    engine::Ref<C> to(receiver);
    return [to, method](float value) {
        C* c = to.get();
        if (c != nullptr && c->object().activeInHierarchy()) (c->*method)(value);
    };
}
