#include "level/BackKey.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/UI.h"
#include "platform/World.h"

namespace backkey {
namespace {

// The sorting order of the outermost canvas the object is drawn on; objects on no canvas lie under
// every canvas.
int CanvasOrder(const engine::Object& o) {
    int order = INT_MIN;
    for (const engine::Object* x = &o; x; x = x->parent())
        if (const auto* canvas = x->Get<engine::Canvas>()) order = canvas->sortingOrder;
    return order;
}

}  // namespace

bool Seen(const engine::Object* o) {
    if (o == nullptr || !o->activeInHierarchy() || o->destroying()) return false;
    for (const engine::Object* x = o; x; x = x->parent()) {
        const engine::Vec3 s = x->localScale();
        if (s.x == 0 || s.y == 0) return false;
    }
    return o->world().ui().EffectiveAlpha(*o) > 0;
}

bool DrawnOver(const engine::Object& a, const engine::Object& b) {
    const int x = CanvasOrder(a), y = CanvasOrder(b);
    if (x != y) return x > y;
    std::vector<size_t> pa, pb;
    a.world().PlaceOf(a, pa);
    b.world().PlaceOf(b, pb);
    // A parent comes before its children, and is drawn under them.
    return std::lexicographical_compare(pb.begin(), pb.end(), pa.begin(), pa.end());
}

engine::Object* LessonHoldsTaps(const engine::Ref<engine::Object>& overlay) {
    engine::Object* o = overlay.get();
    return o && o->world().ui().BlocksRaycasts(*o) ? o : nullptr;
}

const Closable* Topmost(const std::vector<Closable>& open) {
    const Closable* top = nullptr;
    for (const Closable& c : open)
        if (Seen(c.shown) && (top == nullptr || DrawnOver(*c.shown, *top->shown))) top = &c;
    return top;
}

}  // namespace backkey
