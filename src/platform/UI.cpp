#include "platform/UI.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "platform/Input.h"
#include "platform/RectMask.h"
#include "platform/World.h"

namespace engine {

const std::string& Image::shownSprite() const {
    if (auto* b = object().Get<Button>(); b && b->held() && !b->pressedSprite.empty())
        return b->pressedSprite;
    return sprite;
}

void Image::SetNativeSize() {
    if (auto* r = object().Get<RectTransform>()) r->size = world().ui().nativeSize(sprite);
}

RectTransform* SetArtSize(Image& image) {
    image.SetNativeSize();
    auto* rect = image.object().Get<RectTransform>();
    if (rect != nullptr) rect->size = rect->size * (1 / 2.5f);
    return rect;
}

void Button::AddListener(Object& receiver, MethodName method, Arg arg) {
    world().CheckListener(*this, receiver, method);
    namedListeners_.push_back({Ref<Object>(receiver), method});
    listeners_.push_back(MessageTo(receiver, method, std::move(arg)));
}

void Button::ListNamedCalls(std::vector<NamedCall>& out) const { ListNamedListeners(namedListeners_, out); }

bool Button::Pressable() const {
    return interactable && isActiveAndEnabled() && !object().destroying() &&
           world().ui().GroupsInteractable(object());
}

bool Button::Press() {
    if (!Pressable()) return false;
    auto listeners = listeners_;  // a listener may change the list
    for (auto& l : listeners) l();
    return true;
}

TapFlag& TapFlag::operator=(bool on) {
    if (on != on_) {
        on_ = on;
        if (owner_.attached()) owner_.object().Remark();
    }
    return *this;
}

// ---------------------------------------------------------------- colliders

bool Collider2D::Contains(Vec2 p) const {
    Vec3 c3 = object().position();
    Vec3 s = object().lossyScale();
    Vec2 c{c3.x + offset.x * s.x, c3.y + offset.y * s.y};
    if (shape == Shape::Circle) {
        float r = radius * std::max(std::abs(s.x), std::abs(s.y));
        float dx = p.x - c.x, dy = p.y - c.y;
        return dx * dx + dy * dy <= r * r;
    }
    float hw = size.x * std::abs(s.x) / 2, hh = size.y * std::abs(s.y) / 2;
    return p.x >= c.x - hw && p.x <= c.x + hw && p.y >= c.y - hh && p.y <= c.y + hh;
}

namespace {
// The bounds a collider is paired by: its box, or the box around its circle.
Rect BoundsOf(const Collider2D& k) {
    Vec3 c3 = k.object().position();
    Vec3 s = k.object().lossyScale();
    Vec2 c{c3.x + k.offset.x * s.x, c3.y + k.offset.y * s.y};
    Vec2 h = k.shape == Collider2D::Shape::Circle
                 ? Vec2{k.radius * std::abs(s.x), k.radius * std::abs(s.y)}
                 : Vec2{k.size.x * std::abs(s.x) / 2, k.size.y * std::abs(s.y) / 2};
    return Rect{c - h, c + h};
}

bool BoundsOverlap(const Rect& a, const Rect& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}
}  // namespace

bool Collider2D::Overlaps(const Collider2D& other) const {
    return BoundsOverlap(BoundsOf(*this), BoundsOf(other));
}

void Collider2D::OnEnable() { world().ui().RegisterCollider(*this); }

Collider2D::~Collider2D() {
    if (system_) system_->UnregisterCollider(*this);
}

UISystem::~UISystem() {
    for (Collider2D* c : colliders_)
        if (c) c->system_ = nullptr;
    for (Canvas* c : canvases_) c->system_ = nullptr;
}

void Canvas::Awake() { world().ui().RegisterCanvas(*this); }

Canvas::~Canvas() {
    if (system_) system_->UnregisterCanvas(*this);
}

void UISystem::RegisterCanvas(Canvas& c) {
    if (c.system_) return;
    c.system_ = this;
    canvases_.push_back(&c);
}

void UISystem::UnregisterCanvas(Canvas& c) {
    if (c.system_ != this) return;
    std::erase(canvases_, &c);
    c.system_ = nullptr;
}

void UISystem::RegisterCollider(Collider2D& c) {
    if (c.system_) return;
    c.system_ = this;
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
    ++listChanges_;
}

void UISystem::UnregisterCollider(Collider2D& c) {
    if (c.system_ != this) return;
    colliders_[c.slot_] = nullptr;
    c.system_ = nullptr;
    colliderHoles_ = true;
    ++listChanges_;
}

void UISystem::CompactColliders() {
    if (!colliderHoles_) return;
    colliderHoles_ = false;
    std::erase(colliders_, nullptr);
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot_ = i;
    sweepOrder_.clear();  // by slot: rebuilt
}

// ---------------------------------------------------------------- geometry

int UISystem::SortingLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < sortingLayers.size(); ++i)
        if (sortingLayers[i] == name) return static_cast<int>(i);
    return 0;
}

bool UISystem::DrawnUnder(const SpriteRenderer& a, const SpriteRenderer& b) const {
    const int la = SortingLayerIndex(a.sortingLayerName), lb = SortingLayerIndex(b.sortingLayerName);
    if (la != lb) return la < lb;
    return a.sortingOrder < b.sortingOrder;
}

Vec2 UISystem::WorldToScreen(Vec3 p) const {
    float unit = screenSize.y / (2 * orthographicSize);
    return {(p.x - cameraPosition.x) * unit + screenSize.x / 2,
            (p.y - cameraPosition.y) * unit + screenSize.y / 2};
}

Vec3 UISystem::ScreenToWorld(Vec2 s) const {
    float unit = screenSize.y / (2 * orthographicSize);
    return {(s.x - screenSize.x / 2) / unit + cameraPosition.x,
            (s.y - screenSize.y / 2) / unit + cameraPosition.y, 0};
}

Canvas* UISystem::CanvasOf(const Object& o) const { return o.GetInParent<Canvas>(); }

Vec2 UISystem::CanvasToScreen(const Canvas& c, Vec3 p) const {
    Vec3 rel = p - c.object().position();
    return {rel.x * c.scaleFactor + screenSize.x / 2, rel.y * c.scaleFactor + screenSize.y / 2};
}

Vec2 UISystem::ScreenToCanvas(const Canvas& c, Vec2 s) const {
    float k = c.scaleFactor == 0 ? 1 : c.scaleFactor;
    Vec3 origin = c.object().position();
    return {(s.x - screenSize.x / 2) / k + origin.x, (s.y - screenSize.y / 2) / k + origin.y};
}

Rect UISystem::RectOf(const Object& o) const {
    Vec3 p = o.position();
    Vec3 s = o.lossyScale();
    Vec2 size{100, 100}, pivot{0.5f, 0.5f};
    if (auto* r = o.Get<RectTransform>()) {
        size = r->size;
        pivot = r->pivot;
    } else if (auto* sr = o.Get<SpriteRenderer>()) {
        size = sr->size;
    }
    Vec2 q = o.squash();
    float w = size.x * std::abs(s.x * q.x), h = size.y * std::abs(s.y * q.y);
    Vec2 min{p.x - w * pivot.x, p.y - h * pivot.y};
    return {min, {min.x + w, min.y + h}};
}

Vec2 UISystem::ScreenPointOf(const Object& o) const {
    if (Canvas* c = CanvasOf(o)) return CanvasToScreen(*c, {RectOf(o).center().x, RectOf(o).center().y, 0});
    if (auto* col = o.Get<Collider2D>()) {
        Vec3 p = o.position();
        Vec3 s = o.lossyScale();
        return WorldToScreen({p.x + col->offset.x * s.x, p.y + col->offset.y * s.y, 0});
    }
    return WorldToScreen(o.position());
}

bool UISystem::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local) const {
    Canvas* c = CanvasOf(rect.object());
    if (!c) return false;
    Vec2 cp = ScreenToCanvas(*c, screen);
    Vec3 l = rect.object().InverseTransformPoint({cp.x, cp.y, 0});
    local = l.xy();
    return true;
}

namespace {
// Visits the canvas groups over an object, its own first, up to the first that ignores its parents'
// groups; stops where the visit returns false.
template <class Visit>
void VisitGroups(const Object& o, Visit visit) {
    for (const Object* x = &o; x; x = x->parent()) {
        if (auto* g = x->Get<CanvasGroup>()) {
            if (!visit(*g) || g->ignoreParentGroups) return;
        }
    }
}

bool EveryGroupAllows(const Object& o, bool CanvasGroup::*allows) {
    bool allowed = true;
    VisitGroups(o, [&](const CanvasGroup& g) {
        allowed = g.*allows;
        return allowed;
    });
    return allowed;
}
}  // namespace

float UISystem::EffectiveAlpha(const Object& o) const {
    float a = 1;
    VisitGroups(o, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool UISystem::BlocksRaycasts(const Object& o) const {
    return EveryGroupAllows(o, &CanvasGroup::blocksRaycasts);
}

bool UISystem::GroupsInteractable(const Object& o) const {
    return EveryGroupAllows(o, &CanvasGroup::interactable);
}

// ---------------------------------------------------------------- hits

namespace {
// A world picture as the window draws it: on, with a picture to show, not fully faded, not going.
const SpriteRenderer* DrawnPicture(const Object& o) {
    const auto* sr = o.Get<SpriteRenderer>();
    return sr && sr->enabled() && !sr->sprite.empty() && sr->color.a > 0 && !o.destroying() ? sr : nullptr;
}

// Whether the object is a tap target of its own (a collider that takes taps).
bool TakesTaps(const Object& o) {
    const auto* c = o.Get<Collider2D>();
    return c && c->enabled() && !c->isTrigger;
}
}  // namespace

// A tap goes to what the player sees on top. A collider is seen through its pictures: those of its object
// and of the objects under it, down to another tap target (whose pictures are its own); one without any
// lies on the picture of the nearest object above it that has one (a bubble's tap area). Of the colliders
// under the point, one whose picture is drawn there beats one whose pictures lie elsewhere; then the
// frontmost picture wins, by the window's drawing order (sorting layer, order in it, then the scene's tree
// order); on one picture, the collider further down the tree (a target laid over another's picture).
Object* UISystem::WorldHit(Vec2 screen) const {
    const Vec2 w = ScreenToWorld(screen).xy();
    struct Seen {
        bool here = false;                        // a picture of it is drawn under the point
        const SpriteRenderer* picture = nullptr;  // the frontmost of those, or of all when none is
    };
    auto front = [this](const SpriteRenderer& a, const SpriteRenderer& b) {  // b is drawn over a
        if (DrawnUnder(a, b)) return true;
        if (DrawnUnder(b, a)) return false;
        if (&a == &b) return false;
        std::vector<size_t> pa, pb;
        world_.PlaceOf(a.object(), pa);
        world_.PlaceOf(b.object(), pb);
        return pa < pb;
    };
    auto consider = [&](Seen& seen, const SpriteRenderer& sr) {
        const bool here = RectOf(sr.object()).Contains(w);
        if (seen.picture && (seen.here > here || (seen.here == here && !front(*seen.picture, sr)))) return;
        seen = {here, &sr};
    };
    std::function<void(const Object&, Seen&)> walk = [&](const Object& o, Seen& seen) {
        if (const SpriteRenderer* sr = DrawnPicture(o)) consider(seen, *sr);
        for (const auto& child : o.children())
            if (child->activeInHierarchy() && !TakesTaps(*child)) walk(*child, seen);
    };
    auto see = [&](const Object& o) {
        Seen seen;
        walk(o, seen);
        for (const Object* up = o.parent(); !seen.picture && up; up = up->parent())
            if (const SpriteRenderer* sr = DrawnPicture(*up)) consider(seen, *sr);
        return seen;
    };

    Object* best = nullptr;
    Seen bestSeen;
    auto beats = [&](const Seen& seen, const Object& o) {  // o, seen so, is over the best so far
        if (seen.here != bestSeen.here) return seen.here;
        if (seen.picture && bestSeen.picture && seen.picture != bestSeen.picture)
            return front(*bestSeen.picture, *seen.picture);
        if ((seen.picture != nullptr) != (bestSeen.picture != nullptr)) return seen.picture != nullptr;
        // One picture, or none: the target further down the tree is laid over the other.
        std::vector<size_t> pa, pb;
        world_.PlaceOf(*best, pa);
        world_.PlaceOf(o, pb);
        return pa < pb;
    };
    for (Collider2D* c : colliders_) {
        if (!c || !c->isActiveAndEnabled() || c->isTrigger || c->object().destroying()) continue;
        // The point test first: it is cheaper than the search up the tree for a canvas.
        if (!c->Contains(w) || CanvasOf(c->object())) continue;
        Object& o = c->object();
        const Seen seen = see(o);
        if (!best || beats(seen, o)) {
            best = &o;
            bestSeen = seen;
        }
    }
    return best;
}

void UISystem::TopCanvases(std::vector<Canvas*>& out) const {
    // Each with its place in the tree: the index of its root, then of each child on the way down.
    size_t found = 0;
    for (Canvas* c : canvases_) {
        const Object& o = c->object();
        if (!o.activeInHierarchy() || (o.parent() && o.parent()->GetInParent<Canvas>())) continue;
        if (found == placed_.size()) placed_.emplace_back();
        auto& [place, canvas] = placed_[found++];
        world_.PlaceOf(o, place);
        canvas = c;
    }
    // By sorting order, then by place (no two canvases have one place): one sort, with no room to take.
    const auto end = placed_.begin() + static_cast<std::ptrdiff_t>(found);
    std::sort(placed_.begin(), end, [](auto& a, auto& b) {
        const int x = a.second->sortingOrder, y = b.second->sortingOrder;
        return x != y ? x < y : a.first < b.first;
    });
    out.clear();
    for (auto f = placed_.begin(); f != end; ++f) out.push_back(f->second);
}

namespace {
bool Walked(const Object& o) { return o.activeInHierarchy() && !o.destroying(); }

// The last element in the tree's order under o (active and not going) that takes a tap at p: walked from
// the back, so the first found is the topmost. A rectangle test comes before the walk up through the
// canvas groups.
Object* TopmostHit(const UISystem& ui, Object& o, Vec2 p) {
    if (!RectMask::ClipsOut(o, p)) {  // its children show only inside it
        const auto& children = o.children();
        for (size_t i = children.size(); i-- > 0;) {
            Object& c = *children[i];
            // A leaf with no graphic that catches taps is passed over here, without the call.
            if (!Walked(c) || (c.children().empty() && !(c.marks() & kGraphicMark))) continue;
            if (Object* hit = TopmostHit(ui, c, p)) return hit;
        }
    }
    if (!(o.marks() & kGraphicMark)) return nullptr;  // no graphic that catches taps
    if (auto* g = o.Get<Graphic>())
        if (g->enabled() && g->raycastTarget && ui.RectOf(o).Contains(p) && ui.BlocksRaycasts(o)) return &o;
    return nullptr;
}
}  // namespace

Object* UISystem::UIHit(Vec2 screen) const {
    std::vector<Canvas*>& canvases = hitCanvases_;
    TopCanvases(canvases);
    for (size_t i = canvases.size(); i-- > 0;) {
        Object& top = canvases[i]->object();
        if (!Walked(top)) continue;
        if (Object* hit = TopmostHit(*this, top, ScreenToCanvas(*canvases[i], screen))) return hit;
    }
    return nullptr;
}

template <class F>
void UISystem::Bubble(Object* from, F&& f) {
    for (Object* o = from; o; o = o->parent()) {
        std::vector<Component*> comps;
        for (auto& c : o->components()) comps.push_back(c.get());
        for (Component* c : comps)
            if (c->isActiveAndEnabled() && f(*c)) return;
    }
}

void UISystem::PointerDown(Vec2 screen) {
    lastPointer_ = pressPoint_ = screen;
    dragging_ = dragTaken_ = false;
    if (Object* w = WorldHit(screen)) {
        std::vector<Component*> comps;
        for (auto& c : w->components()) comps.push_back(c.get());
        for (Component* c : comps)
            if (c->isActiveAndEnabled()) c->OnTap();
    }
    Object* u = UIHit(screen);
    if (u && tapLock && !tapLock(*u)) u = nullptr;
    pressed_ = u;
    dragTarget_ = u;
    if (u) {
        if (Button* b = u->GetInParent<Button>(); b && b->Pressable()) {
            b->held_ = true;
            heldButton_ = b;
        }
        PointerEvent e{screen, {}, u, screen};
        Bubble(u, [&](Component& c) { return c.OnPointerDown(e); });
    }
}

void UISystem::PointerMove(Vec2 screen) {
    Vec2 delta = screen - lastPointer_;
    lastPointer_ = screen;
    Object* t = dragTarget_.get();
    if (!t) return;
    PointerEvent e{screen, delta, t, pressPoint_};
    if (!dragging_) {
        Vec2 d = screen - pressPoint_;
        if (d.x * d.x + d.y * d.y < Component::kDragThreshold * Component::kDragThreshold) return;
        dragging_ = true;
        Bubble(t, [&](Component& c) { return dragTaken_ = c.OnBeginDrag(e); });
        if (!dragTarget_) return;
    }
    Bubble(t, [&](Component& c) { return c.OnDrag(e); });
    // A held button shows its pressed face while the pointer stays over it, and none once a drag is taken.
    if (Button* b = heldButton_.get()) {
        Object* over = dragTaken_ ? nullptr : UIHit(screen);
        b->held_ = over && over->GetInParent<Button>() == b;
    }
}

void UISystem::PointerUp(Vec2 screen) {
    Vec2 delta = screen - lastPointer_;
    lastPointer_ = screen;
    Object* down = pressed_.get();
    if (Button* b = heldButton_.get()) b->held_ = false;
    heldButton_.reset();
    if (Object* t = dragTarget_.get()) {
        PointerEvent e{screen, delta, t, pressPoint_};
        Bubble(t, [&](Component& c) { return c.OnPointerUp(e); });
        if (dragging_ && dragTarget_) Bubble(t, [&](Component& c) { return c.OnEndDrag(e); });
    }
    pressed_.reset();
    dragTarget_.reset();
    // A press that reached no element, or began a drag, presses nothing: the lift needs no hit test then.
    if (dragTaken_ || !down) return;
    Object* up = UIHit(screen);
    if (!up) return;
    Button* b = up->GetInParent<Button>();
    if (b && down->GetInParent<Button>() == b) b->Press();
}

void UISystem::ProcessEvents(const std::vector<PointerInput>& events) {
    for (auto& e : events) {
        switch (e.kind) {
            case PointerInput::Kind::Down:
                PointerDown(e.screen);
                break;
            case PointerInput::Kind::Move:
                PointerMove(e.screen);
                break;
            case PointerInput::Kind::Up:
                PointerUp(e.screen);
                break;
        }
    }
}

// ---------------------------------------------------------------- triggers

namespace {
using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = std::int32_t __attribute__((vector_size(16)));

template <class V, class T>
V Load4(const T* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// One bit per lane that is set.
unsigned LaneBits(Ints4 m) {
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(m)));
#else
    return (m[0] & 1u) | (m[1] & 2u) | (m[2] & 4u) | (m[3] & 8u);
#endif
}
}  // namespace

void UISystem::StepTriggers() {
    CompactColliders();
    if (listChanges_ != listChangesSeen_ || TriggerFlag::changes() != flagChangesSeen_) {
        listChangesSeen_ = listChanges_;
        flagChangesSeen_ = TriggerFlag::changes();
        flagged_ = static_cast<size_t>(
            std::count_if(colliders_.begin(), colliders_.end(), [](Collider2D* c) { return c->isTrigger; }));
    }
    if (flagged_ == 0 && touching_.empty()) return;
    bool anyTrigger = false;
    for (Collider2D* c : colliders_)
        if (c->isTrigger && c->isActiveAndEnabled()) {
            anyTrigger = true;
            break;
        }
    if (!anyTrigger && touching_.empty()) return;

    // The bounds of every collider that is on, in last frame's order along x with the newcomers after
    // them, sorted again: a few moves when little has moved. Bounds that are not numbers overlap nothing.
    const size_t n = colliders_.size();
    sweep_.clear();
    sweepListed_.assign(n, 0);
    auto take = [&](unsigned slot) {
        Collider2D* c = colliders_[slot];
        if (!anyTrigger || !c->isActiveAndEnabled()) return;
        Rect box = BoundsOf(*c);
        if (std::isnan(box.min.x) || std::isnan(box.max.x) || std::isnan(box.min.y) || std::isnan(box.max.y))
            return;
        sweep_.push_back({box, slot, c->isTrigger});
    };
    for (unsigned slot : sweepOrder_) {
        if (slot >= n) continue;
        sweepListed_[slot] = 1;
        take(slot);
    }
    const size_t kept = sweep_.size();
    for (size_t i = 0; i < n; ++i)
        if (!sweepListed_[i]) take(static_cast<unsigned>(i));
    auto leftOf = [](const Swept& a, const Swept& b) { return a.box.min.x < b.box.min.x; };
    if (sweep_.size() - kept > 32) {
        std::sort(sweep_.begin(), sweep_.end(), leftOf);
    } else {
        for (size_t i = 1; i < sweep_.size(); ++i)
            for (size_t j = i; j > 0 && leftOf(sweep_[j], sweep_[j - 1]); --j)
                std::swap(sweep_[j], sweep_[j - 1]);
    }
    const size_t m = sweep_.size();
    sweepOrder_.resize(m);
    // Three spare places at the end, that meet nothing, so the last boxes are read four at a time too.
    for (auto& e : edges_) e.assign(m + 3, std::numeric_limits<float>::quiet_NaN());
    triggerLanes_.assign(m + 3, 0);
    for (size_t i = 0; i < m; ++i) {
        const Swept& s = sweep_[i];
        sweepOrder_[i] = s.slot;
        edges_[0][i] = s.box.min.x;
        edges_[1][i] = s.box.max.x;
        edges_[2][i] = s.box.min.y;
        edges_[3][i] = s.box.max.y;
        triggerLanes_[i] = s.trigger ? -1 : 0;
    }

    // Pairs of a trigger and a collider whose bounds overlap, in the order of the list: by the trigger,
    // then by the other. Each box is tried against those after it that start before it ends along x,
    // four at a time.
    pairs_.clear();
    met_.resize(m);
    const float *minX = edges_[0].data(), *maxX = edges_[1].data(), *minY = edges_[2].data(),
                *maxY = edges_[3].data();
    const std::int32_t* triggers = triggerLanes_.data();
    unsigned* met = met_.data();
    for (size_t i = 0; i < m; ++i) {
        const Floats4 aMinX = Floats4{} + minX[i], aMaxX = Floats4{} + maxX[i];
        const Floats4 aMinY = Floats4{} + minY[i], aMaxY = Floats4{} + maxY[i];
        const Ints4 aTrigger = Ints4{} + triggers[i];
        size_t count = 0;
        for (size_t j = i + 1; j < m; j += 4) {
            // Sorted by where they start, those that start in time come first.
            const unsigned near = LaneBits(Load4<Floats4>(minX + j) <= aMaxX);
            const Ints4 hit = (aTrigger | Load4<Ints4>(triggers + j)) & (aMinX <= Load4<Floats4>(maxX + j)) &
                              (aMinY <= Load4<Floats4>(maxY + j)) & (Load4<Floats4>(minY + j) <= aMaxY);
            for (unsigned bits = LaneBits(hit) & near; bits; bits &= bits - 1)
                met[count++] = static_cast<unsigned>(j) + static_cast<unsigned>(std::countr_zero(bits));
            if (near != 15) break;
        }
        const Swept& a = sweep_[i];
        for (size_t k = 0; k < count; ++k) {
            const Swept& b = sweep_[met[k]];
            // Of two triggers, the one at the lower address is first.
            bool aFirst = a.trigger && (!b.trigger || colliders_[a.slot] < colliders_[b.slot]);
            pairs_.push_back(aFirst ? SlotPair{a.slot, b.slot} : SlotPair{b.slot, a.slot});
        }
    }
    std::sort(pairs_.begin(), pairs_.end());

    // Against last frame's pairs, which are in the same order (slots keep their order when the list is
    // compacted): exits first, in last frame's order, then enters, in this frame's. A pair one of whose
    // colliders is gone ends without a step.
    auto notify = [](Collider2D* a, Collider2D* b, bool enter) {
        for (Collider2D* side : {a, b}) {
            Collider2D* other = side == a ? b : a;
            std::vector<Component*> comps;
            for (auto& c : side->object().components()) comps.push_back(c.get());
            for (Component* c : comps) {
                if (!c->isActiveAndEnabled()) continue;
                if (enter)
                    c->OnTriggerEnter(*other);
                else
                    c->OnTriggerExit(*other);
            }
        }
    };
    const std::vector<SlotPair>& now = pairs_;
    std::vector<Touch> previous = std::move(touching_);
    std::vector<SlotPair>& was = pairsWere_;
    was.assign(previous.size(), {});
    pairKept_.assign(previous.size(), 0);
    pairFresh_.assign(now.size(), 1);
    for (size_t i = 0, j = 0; i < previous.size(); ++i) {
        Collider2D* a = previous[i].first.get();
        Collider2D* b = previous[i].second.get();
        if (!a || !b) continue;
        was[i] = {static_cast<unsigned>(a->slot_), static_cast<unsigned>(b->slot_)};
        while (j < now.size() && now[j] < was[i]) ++j;
        if (j < now.size() && now[j] == was[i]) {
            pairKept_[i] = 1;
            pairFresh_[j] = 0;
        }
    }
    for (size_t i = 0; i < previous.size(); ++i)
        if (!pairKept_[i] && previous[i].first && previous[i].second)
            notify(previous[i].first.get(), previous[i].second.get(), false);
    std::vector<Touch>& next = touchingNext_;
    next.clear();
    for (size_t i = 0, j = 0; j < now.size(); ++j) {
        if (pairFresh_[j]) {
            next.push_back(
                {Ref<Collider2D>(colliders_[now[j].first]), Ref<Collider2D>(colliders_[now[j].second])});
            continue;
        }
        while (!(pairKept_[i] && was[i] == now[j])) ++i;
        next.push_back(std::move(previous[i]));
    }
    for (size_t j = 0; j < now.size(); ++j)
        if (pairFresh_[j] && next[j].first && next[j].second)
            notify(next[j].first.get(), next[j].second.get(), true);
    touching_ = std::move(next);
    previous.clear();
    touchingNext_ = std::move(previous);  // its room serves the next frame
}

}  // namespace engine
