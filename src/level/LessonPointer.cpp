#include "level/LessonPointer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "kitchen/CustomerDown.h"
#include "level/LessonHint.h"
#include "platform/Animation.h"

namespace lesson {
namespace {

using engine::Object;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

// The ring's gap to the target and the width of its outline, in design pixels; where a part of the
// target or a text beside it lies in the way, the gap shrinks down to the smallest one so that the
// outline passes between, this far from it.
constexpr float kRingGap = 8;
constexpr float kRingEdge = 5;
constexpr float kRingMinGap = 1;
constexpr float kRingMargin = 1;
// How far the arrow's tip reaches into the target.
constexpr float kTipInside = 10;
// The weights of what the arrow and the box cover: the view's outside, the target's own parts and the box
// (for the arrow) or the ring and the arrow (for the box), texts and controls, the target's panel (for
// the box), pictures; and per pixel of the box's distance from its usual place, which only tells equals
// apart.
constexpr double kOutsideWeight = 1e6;
constexpr double kMarkWeight = 1e4;
constexpr double kTextWeight = 50;
constexpr double kPanelWeight = 20;
constexpr double kPictureWeight = 5;
constexpr double kDistanceWeight = 1e-3;
// Where the box may rest: a grid of this step over the view, inside this margin.
constexpr float kBoxGrid = 20;
constexpr float kBoxMargin = 8;
// What is this big or bigger is a panel or a backdrop, not a picture the box would hide; what covers the
// whole view is a backdrop.
constexpr float kBackdropShare = 0.2f;
constexpr float kWholeViewShare = 0.95f;
// A part of the target that covers this share of it or more, or whose middle lies this near the target's
// (in shares of its size), is its face or its caption, which the arrow's tip reaches into anyway; any
// other (a bubble, a count, a badge) is kept clear of.
constexpr double kOwnPartShare = 0.5;
constexpr float kCentredShare = 0.15f;
// How far the box and the arrow keep from what the screen shows (pictures drawn a little larger than
// their rectangles, a pulse).
constexpr float kClearance = 6;
// The box's narrower and slim shapes: their widths, and what taking each weighs.
constexpr float kNarrowBoxWidth = 440;
constexpr float kSlimBoxWidth = 240;
constexpr double kNarrowWeight = 200;
constexpr double kSlimWeight = 400;
// The room between the box's label and its "Tap to continue" line, in the box's units.
constexpr float kHintGap = 4;
// The height of a line of text, in shares of the font's size, and how much wider than the font's own
// letters a text is reckoned (it is not measured here), so that it rather takes a line more than less.
constexpr float kLineShare = 1.17f;
constexpr float kLetterSlack = 1.03f;

Rect Around(Vec2 centre, Vec2 size) {
    return {{centre.x - size.x / 2, centre.y - size.y / 2}, {centre.x + size.x / 2, centre.y + size.y / 2}};
}
// The upright box that holds a rectangle of this size turned by the angle.
Vec2 Turned(Vec2 size, float degrees) {
    const double turn = degrees * std::numbers::pi / 180;
    const float c = static_cast<float>(std::abs(std::cos(turn))),
                s = static_cast<float>(std::abs(std::sin(turn)));
    return {size.x * c + size.y * s, size.x * s + size.y * c};
}
Vec2 SizeOf(const Rect& r) { return {r.max.x - r.min.x, r.max.y - r.min.y}; }
Rect Grown(const Rect& r, float by) { return {{r.min.x - by, r.min.y - by}, {r.max.x + by, r.max.y + by}}; }

double Overlap(const Rect& a, const Rect& b) {
    const double w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const double h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return w > 0 && h > 0 ? w * h : 0;
}
double Area(const Rect& r) {
    const Vec2 s = SizeOf(r);
    return static_cast<double>(s.x) * s.y;
}
double Outside(const Rect& r, const Rect& view) { return Area(r) - Overlap(r, view); }
double Covered(const Rect& r, const std::vector<Rect>& what) {
    double sum = 0;
    for (const Rect& w : what) sum += Overlap(r, w);
    return sum;
}

// The width of a character as the program's font draws it, in shares of the font's size, about.
float LetterWidth(char c) {
    if (c == ' ') return 0.32f;
    if (std::string_view("il\'j!.,:;|").find(c) != std::string_view::npos) return 0.3f;
    if (std::string_view("frt").find(c) != std::string_view::npos) return 0.42f;
    if (c == 'm' || c == 'w') return 0.95f;
    if (c == 'M' || c == 'W') return 1.0f;
    if (c >= 'A' && c <= 'Z') return 0.72f;
    if (c >= '0' && c <= '9') return 0.64f;
    return 0.62f;
}

float WordWidth(std::string_view word, float fontSize) {
    float w = 0;
    for (const char c : word)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) w += LetterWidth(c);
    return w * fontSize * kLetterSlack;
}

// The lines a text takes at a width, each as wide as its words: a word goes on to the next line where it
// would reach past the width, and a line break starts one.
std::vector<float> Lines(std::string_view text, float fontSize, float width) {
    const float space = WordWidth(" ", fontSize);
    std::vector<float> lines{0};
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t to = text.find_first_of(" \n", from);
        if (to == std::string_view::npos) to = text.size();
        if (to > from) {
            const float word = WordWidth(text.substr(from, to - from), fontSize);
            float& at = lines.back();
            if (at > 0 && at + space + word > width) {
                lines.push_back(word);
            } else {
                at += (at > 0 ? space : 0) + word;
            }
        }
        if (to < text.size() && text[to] == '\n') lines.push_back(0);
        from = to + 1;
    }
    return lines;
}

// Where a label's letters lie in its rectangle on the screen: its lines, centred, as wide and as many as
// reckoned at the font's size in screen pixels.
Rect Letters(const engine::Text& label, const Rect& rect, float size) {
    const std::vector<float> lines = Lines(label.text, size, rect.max.x - rect.min.x);
    const float w = std::min(*std::max_element(lines.begin(), lines.end()), rect.max.x - rect.min.x);
    const float h = static_cast<float>(lines.size()) * kLineShare * size;
    return Around(rect.center(), {w, h});
}

Rect Bounds(Vec2 a, Vec2 b) {
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// The screen's pixels per local unit of an object's parent space on its canvas.
float PixelsPerUnit(const engine::UISystem& ui, const Object& o) {
    const engine::Canvas* canvas = ui.CanvasOf(o);
    const float scale = o.parent() ? std::abs(o.parent()->lossyScale().x) : 1;
    const float k = (canvas ? canvas->scaleFactor : 1) * scale;
    return k > 0 ? k : 1;
}

// A label's font size in screen pixels.
float FontPixels(const engine::UISystem& ui, const engine::Text& label) {
    const engine::Canvas* canvas = ui.CanvasOf(label.object());
    return static_cast<float>(label.fontSize) * (canvas ? canvas->scaleFactor : 1) *
           std::abs(label.object().lossyScale().x);
}

// A screen point in the local space of the object's parent.
Vec3 ToLocal(const engine::UISystem& ui, const Object& o, Vec2 screen, float z) {
    const engine::Canvas* canvas = ui.CanvasOf(o);
    const Vec2 c = canvas ? ui.ScreenToCanvas(*canvas, screen) : screen;
    const Vec3 local = o.parent() ? o.parent()->InverseTransformPoint({c.x, c.y, 0}) : Vec3{c.x, c.y, 0};
    return {local.x, local.y, z};
}

// Shows or hides a part without switching it off: a step's switches stay as the step leaves them.
void SetDrawn(Object* o, bool shown) {
    if (!o) return;
    auto* group = o->Get<engine::CanvasGroup>();
    if (!group) group = &o->Add<engine::CanvasGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = false;
}

}  // namespace

std::optional<Rect> ScreenRect(const engine::UISystem& ui, const Object& o) {
    if (!o.activeInHierarchy() || o.destroying()) return std::nullopt;
    if (const engine::Canvas* canvas = ui.CanvasOf(o)) {
        const Rect r = ui.RectOf(o);
        return Bounds(ui.CanvasToScreen(*canvas, {r.min.x, r.min.y, 0}),
                      ui.CanvasToScreen(*canvas, {r.max.x, r.max.y, 0}));
    }
    if (o.Get<engine::SpriteRenderer>()) {
        const Rect r = ui.RectOf(o);
        return Bounds(ui.WorldToScreen({r.min.x, r.min.y, 0}), ui.WorldToScreen({r.max.x, r.max.y, 0}));
    }
    if (const auto* tap = o.Get<engine::Collider2D>()) {
        const Vec3 p = o.position();
        const Vec3 s = o.lossyScale();
        const Vec2 size = tap->shape == engine::Collider2D::Shape::Circle
                              ? Vec2{2 * tap->radius, 2 * tap->radius}
                              : tap->size;
        const Vec2 half{size.x * std::abs(s.x) / 2, size.y * std::abs(s.y) / 2};
        const Vec2 c{p.x + tap->offset.x * s.x, p.y + tap->offset.y * s.y};
        return Bounds(ui.WorldToScreen({c.x - half.x, c.y - half.y, 0}),
                      ui.WorldToScreen({c.x + half.x, c.y + half.y, 0}));
    }
    return std::nullopt;
}

engine::Object* FindTarget(engine::World& world, std::string_view name) {
    if (name.empty()) return nullptr;
    if (const std::size_t bar = name.find('|'); bar != std::string_view::npos) {
        if (Object* first = FindTarget(world, name.substr(0, bar))) return first;
        return FindTarget(world, name.substr(bar + 1));
    }
    auto shown = [](Object* o) { return o && o->activeInHierarchy() && !o->destroying() ? o : nullptr; };
    if (name == "customer") {
        Object* first = nullptr;
        int seat = std::numeric_limits<int>::max();
        for (Object* o : world.FindAllWithTag("customer")) {
            const auto* customer = o->Get<CustomerDown>();
            if (!shown(o) || !customer || customer->departed() || customer->Index >= seat) continue;
            first = o->Child("Customer") ? o->Child("Customer") : o;
            seat = customer->Index;
        }
        return first;
    }
    if (const std::size_t ask = name.find("/*?"); ask != std::string_view::npos) {
        // The list's item whose part shows that picture.
        Object* list = shown(world.Find(name.substr(0, ask)));
        const std::string_view rule = name.substr(ask + 3);
        const std::size_t equals = rule.find('=');
        if (!list || equals == std::string_view::npos) return nullptr;
        for (const auto& item : list->children()) {
            Object* part = shown(item->Find(rule.substr(0, equals)));
            const auto* picture = part ? part->Get<engine::Image>() : nullptr;
            if (shown(item.get()) && picture && picture->sprite == rule.substr(equals + 1)) return item.get();
        }
        return nullptr;
    }
    const std::size_t star = name.find("/*/");
    if (star == std::string_view::npos) return shown(world.Find(name));
    Object* list = shown(world.Find(name.substr(0, star)));
    if (!list) return nullptr;
    const std::string_view rest = name.substr(star + 3);
    const float middle = world.ui().screenSize.x / 2;
    Object* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& item : list->children()) {
        Object* o = shown(item->Find(rest));
        if (!o) continue;
        const std::optional<Rect> r = ScreenRect(world.ui(), *o);
        const float away = r ? std::abs(r->center().x - middle) : best;
        if (r && away < best) {
            best = away;
            nearest = o;
        }
    }
    return nearest;
}

Rect RingAround(const Rect& target, const std::vector<Rect>& clear) {
    // The gaps across and up, the same on both sides, so that the ring stays centred on the target.
    Vec2 gap{kRingGap, kRingGap};
    auto ring = [&](float edge) {
        return Rect{{target.min.x - gap.x - edge, target.min.y - gap.y - edge},
                    {target.max.x + gap.x + edge, target.max.y + gap.y + edge}};
    };
    for (const Rect& c : clear) {
        const Rect hole = ring(0);
        const bool inside =
            c.min.x >= hole.min.x && c.min.y >= hole.min.y && c.max.x <= hole.max.x && c.max.y <= hole.max.y;
        if (inside || Overlap(c, ring(kRingEdge)) <= 0) continue;
        // How far it stands from the target across and up: the band passes between where it fits.
        const float across =
            std::max(c.min.x - target.max.x, target.min.x - c.max.x) - kRingEdge - kRingMargin;
        const float up = std::max(c.min.y - target.max.y, target.min.y - c.max.y) - kRingEdge - kRingMargin;
        if (across >= kRingMinGap && across >= up) {
            gap.x = across;
        } else if (up >= kRingMinGap) {
            gap.y = up;
        }
    }
    return ring(kRingEdge);
}

Placement PlaceArrow(const Scene& scene, const std::optional<Rect>& box) {
    const Rect& t = scene.target;
    const Vec2 size = SizeOf(t);
    const float inside = std::min(kTipInside, std::min(size.x, size.y) / 4);
    const Vec2 c = t.center();
    // The sides, in order of preference: where the tip goes and the way the arrow points.
    struct Side {
        Vec2 tip;
        float angle;
    };
    const Side sides[] = {
        {{c.x, t.max.y - inside}, 270},               // above, pointing down
        {{c.x, t.min.y + inside}, 90},                // below, pointing up
        {{t.min.x + inside, c.y}, 0},                 // on the left, pointing right
        {{t.max.x - inside, c.y}, 180},               // on the right, pointing left
        {{t.min.x + inside, t.max.y - inside}, 315},  // above on the left
        {{t.max.x - inside, t.max.y - inside}, 225},  // above on the right
        {{t.min.x + inside, t.min.y + inside}, 45},   // below on the left
        {{t.max.x - inside, t.min.y + inside}, 135},  // below on the right
    };
    Placement best;
    double bestScore = std::numeric_limits<double>::max();
    for (const Side& side : sides) {
        const double turn = side.angle * std::numbers::pi / 180;
        const Vec2 way{static_cast<float>(std::cos(turn)), static_cast<float>(std::sin(turn))};
        const Vec2 centre = side.tip - Vec2{way.x * scene.arrowSize.x / 2, way.y * scene.arrowSize.x / 2};
        const Rect body = Around(centre, Turned(scene.arrowSize, side.angle));
        double score = kOutsideWeight * Outside(body, scene.view) + kMarkWeight * Covered(body, scene.own) +
                       kTextWeight * Covered(body, scene.texts) +
                       kPictureWeight * Covered(body, scene.pictures);
        if (box) score += kMarkWeight * Overlap(body, *box);
        if (score < bestScore) {
            bestScore = score;
            best.tip = side.tip;
            best.angle = side.angle;
            best.arrowCentre = centre;
        }
    }
    std::vector<Rect> clear = scene.own;
    clear.insert(clear.end(), scene.letters.begin(), scene.letters.end());
    best.ring = RingAround(t, clear);
    best.boxCentre = scene.boxHome;
    return best;
}

Placement Place(const Scene& scene) {
    Placement p = PlaceArrow(scene, std::nullopt);
    if (!scene.box) return p;
    const Rect arrow = Around(p.arrowCentre, Turned(scene.arrowSize, p.angle));
    double bestScore = std::numeric_limits<double>::max();
    auto consider = [&](Vec2 centre, Vec2 size, BoxShape shape) {
        const Rect box = Around(centre, size);
        const Vec2 away = centre - scene.boxHome;
        const double score =
            kMarkWeight * (Overlap(box, p.ring) + Overlap(box, arrow)) +
            kTextWeight * Covered(box, scene.texts) +
            kPanelWeight * (scene.panel ? Overlap(box, *scene.panel) : 0) +
            kPictureWeight * Covered(box, scene.pictures) + kDistanceWeight * std::hypot(away.x, away.y) +
            (shape == BoxShape::Narrow ? kNarrowWeight : 0) + (shape == BoxShape::Slim ? kSlimWeight : 0);
        if (score < bestScore) {
            bestScore = score;
            p.boxCentre = centre;
            p.boxShape = shape;
        }
    };
    consider(scene.boxHome, scene.boxSize, BoxShape::Usual);
    for (const BoxShape shape : {BoxShape::Usual, BoxShape::Narrow, BoxShape::Slim}) {
        const Vec2 size = shape == BoxShape::Usual    ? scene.boxSize
                          : shape == BoxShape::Narrow ? scene.narrowBoxSize
                                                      : scene.slimBoxSize;
        if (size.x <= 0 || size.y <= 0) continue;
        const Vec2 half = size * 0.5f;
        const float x0 = scene.view.min.x + half.x + kBoxMargin, x1 = scene.view.max.x - half.x - kBoxMargin;
        const float y0 = scene.view.min.y + half.y + kBoxMargin, y1 = scene.view.max.y - half.y - kBoxMargin;
        for (float y = y0; y <= y1; y += kBoxGrid)
            for (float x = x0; x <= x1; x += kBoxGrid) consider({x, y}, size, shape);
    }
    return p;
}

Vec2 ArrowTip(const engine::UISystem& ui, const Object& arrow) {
    const std::optional<Rect> r = ScreenRect(ui, arrow);
    if (!r) return ui.ScreenPointOf(arrow);
    const double turn = arrow.rotation() * std::numbers::pi / 180;
    const float half = SizeOf(*r).x / 2;
    const Vec2 c = r->center();
    return {c.x + half * static_cast<float>(std::cos(turn)), c.y + half * static_cast<float>(std::sin(turn))};
}

Vec2 RingCentre(const engine::UISystem& ui, const Object& ring) {
    const std::optional<Rect> r = ScreenRect(ui, ring);
    return r ? r->center() : ui.ScreenPointOf(ring);
}

// ---------------------------------------------------------------- the overlay's pointer

engine::Vec3 Pointer::Point(std::string_view target, engine::Vec3 home) {
    target_ = std::string(target);
    followed_.reset();
    home_ = home;
    boxRect_.reset();
    boxPending_ = false;
    ShapeBox(BoxShape::Usual);
    engine::UISystem& ui = world().ui();
    Object* o = FindTarget(world(), target_);
    const std::optional<Rect> rect = o ? ScreenRect(ui, *o) : std::nullopt;
    if (!rect) {
        // The box rests at home for now; it moves clear of the target when the target comes.
        boxPending_ = box && box->activeSelf();
        Draw(false);
        return home;
    }
    const Vec3 rest = PlaceBox(*o, *rect);
    Follow();
    return rest;
}

Vec3 Pointer::PlaceBox(const Object& target, const Rect& rect) {
    engine::UISystem& ui = world().ui();
    Scene scene;
    scene.view = {{0, 0}, ui.screenSize};
    scene.target = rect;
    scene.arrowSize = ArrowSize();
    Gather(&target, rect, scene);
    around_ = scene;
    boxRect_.reset();
    if (!box || !box->activeSelf() || !ScreenRect(ui, *box)) return home_;
    const float k = PixelsPerUnit(ui, *box);
    scene.box = true;
    scene.boxSize = BoxSize(BoxShape::Usual) * k;
    scene.narrowBoxSize = BoxSize(BoxShape::Narrow) * k;
    if (scene.panel) scene.slimBoxSize = BoxSize(BoxShape::Slim) * k;
    const engine::Canvas* canvas = ui.CanvasOf(*box);
    const Vec3 at = box->parent() ? box->parent()->TransformPoint(home_) : home_;
    scene.boxHome = canvas ? ui.CanvasToScreen(*canvas, at) : at.xy();
    const Placement p = Place(scene);
    ShapeBox(p.boxShape);
    boxRect_ = Around(p.boxCentre, BoxSize(p.boxShape) * k);
    return ToLocal(ui, *box, p.boxCentre, home_.z);
}

bool Pointer::HintShown() const {
    const Object* hint = box ? box->Child(lesson_hint::kName) : nullptr;
    return hint && hint->activeSelf();
}

float Pointer::HintRoom() const {
    if (HintShown())
        for (const Part& part : boxParts_)
            if (part.object && part.object->name() == lesson_hint::kName) return part.size.y + kHintGap;
    return 0;
}

Vec2 Pointer::BoxSize(BoxShape shape) const {
    if (!boxSize_ || boxParts_.empty() || !boxParts_[0].object) return boxSize_.value_or(Vec2{});
    const Vec2 full = *boxSize_;
    const float hint = HintRoom();
    if (shape == BoxShape::Usual) return {full.x, full.y + hint};
    const float k = PixelsPerUnit(world().ui(), *box);
    const float width = std::min(full.x, (shape == BoxShape::Narrow ? kNarrowBoxWidth : kSlimBoxWidth) / k);
    // The lines the label's text takes more at the shape's width.
    float more = 0;
    if (const auto* label = boxParts_[0].object->Get<engine::Text>()) {
        const float margin = full.x - boxParts_[0].size.x;
        const auto size = static_cast<float>(label->fontSize);
        const std::size_t at = Lines(label->text, size, width - margin).size(),
                          usual = Lines(label->text, size, full.x - margin).size();
        more = static_cast<float>(at > usual ? at - usual : 0) * kLineShare * size;
    }
    return {width, full.y + hint + more};
}

void Pointer::ShapeBox(BoxShape shape) {
    auto* frame = box ? box->Get<engine::RectTransform>() : nullptr;
    if (!frame) return;
    if (!boxSize_) {
        boxSize_ = frame->size;
        for (const auto& child : box->children())
            if (auto* r = child->Get<engine::RectTransform>())
                boxParts_.push_back({child.get(), child->localPosition(), r->size});
    }
    shape_ = shape;
    shapedWithHint_ = HintShown();
    const Vec2 full = *boxSize_;
    const Vec2 size = BoxSize(shape);
    frame->size = size;
    // The label (the first part) takes what the box gains or loses but the "Tap to continue" line, which
    // stands centred at the box's foot, under it; every other part keeps its place relative to the box's
    // edges.
    const Vec2 shift = (full - size) * 0.5f;
    const float margin = boxParts_.empty() ? 0 : (full.y - boxParts_[0].size.y) / 2;
    const float hint = HintRoom();
    auto toEdge = [](float at, float by) { return at > 0 ? at - by : at < 0 ? at + by : at; };
    for (std::size_t n = 0; n < boxParts_.size(); ++n) {
        const Part& part = boxParts_[n];
        if (!part.object) continue;
        auto* r = part.object->Get<engine::RectTransform>();
        if (part.object->name() == lesson_hint::kName) {
            part.object->SetLocalPosition({0, -size.y / 2 + margin + part.size.y / 2, part.place.z});
            if (r) r->size = {std::min(part.size.x, size.x - 2 * margin), part.size.y};
            continue;
        }
        part.object->SetLocalPosition({toEdge(part.place.x, shift.x),
                                       toEdge(part.place.y, shift.y) + (n == 0 ? hint / 2 : 0),
                                       part.place.z});
        if (r) r->size = n == 0 ? part.size + (size - full) - Vec2{0, hint} : part.size;
    }
    // A box that rests where it is keeps its middle there.
    if (boxRect_) boxRect_ = Around(boxRect_->center(), size * PixelsPerUnit(world().ui(), *box));
}

void Pointer::Forget() {
    target_.clear();
    followed_.reset();
    boxRect_.reset();
    boxPending_ = false;
    ShapeBox(BoxShape::Usual);
    Draw(true);
}

void Pointer::Update() {
    // The box's line "Tap to continue" came or went since the box took its shape.
    if (boxSize_ && HintShown() != shapedWithHint_) ShapeBox(shape_);
    if (!target_.empty()) Follow();
}

bool Pointer::Follow() {
    engine::UISystem& ui = world().ui();
    Object* o = FindTarget(world(), target_);
    const std::optional<Rect> rect = o ? ScreenRect(ui, *o) : std::nullopt;
    if (!rect) {
        Draw(false);
        return false;
    }
    const auto moved = [](const Rect& a, const Rect& b) {
        constexpr float kStill = 0.5f;
        return std::abs(a.min.x - b.min.x) > kStill || std::abs(a.min.y - b.min.y) > kStill ||
               std::abs(a.max.x - b.max.x) > kStill || std::abs(a.max.y - b.max.y) > kStill;
    };
    if (followed_ && !boxPending_ && !moved(*followed_, *rect)) {
        Draw(true);
        return true;
    }
    if (followed_ && !boxPending_) {
        // The screen moved (a scrolled strip, a panel sliding in): what the arrow keeps clear of, too.
        around_ = Scene{};
        around_.view = {{0, 0}, ui.screenSize};
        Gather(o, *rect, around_);
    }
    followed_ = rect;
    if (boxPending_) {
        // The target came after the step showed: the box moves clear of it, its slide cut short.
        boxPending_ = false;
        const Vec3 rest = PlaceBox(*o, *rect);
        if (box && boxRect_) {
            if (auto* clips = box->Get<engine::Animation>()) clips->Stop();
            box->SetLocalPosition(rest);
        }
    }
    Scene& scene = around_;
    scene.view = {{0, 0}, ui.screenSize};
    scene.target = *rect;
    scene.arrowSize = ArrowSize();
    const Placement p = PlaceArrow(scene, box && box->activeInHierarchy() ? boxRect_ : std::nullopt);
    if (arrow) {
        arrow->SetLocalPosition(ToLocal(ui, *arrow, p.arrowCentre, arrow->localPosition().z));
        arrow->SetLocalRotation(p.angle - (arrow->parent() ? arrow->parent()->rotation() : 0));
    }
    if (ring) {
        const float k = PixelsPerUnit(ui, *ring);
        const Vec2 size = SizeOf(p.ring) * (1 / k);
        ring->SetLocalPosition(ToLocal(ui, *ring, p.ring.center(), ring->localPosition().z));
        ring->SetLocalScale({1, 1, 1});
        if (auto* r = ring->Get<engine::RectTransform>()) r->size = size;
        // The outline's four edges, along the ring's sides.
        const float edge = kRingEdge / k;
        const struct {
            const char* name;
            Vec3 place;
            Vec2 size;
        } edges[] = {
            {"Top", {0, (size.y - edge) / 2, 0}, {size.x, edge}},
            {"Bottom", {0, -(size.y - edge) / 2, 0}, {size.x, edge}},
            {"Left", {-(size.x - edge) / 2, 0, 0}, {edge, size.y}},
            {"Right", {(size.x - edge) / 2, 0, 0}, {edge, size.y}},
        };
        for (const auto& e : edges)
            if (Object* part = ring->Child(e.name)) {
                part->SetLocalPosition(e.place);
                if (auto* r = part->Get<engine::RectTransform>()) r->size = e.size;
            }
    }
    Draw(true);
    return true;
}

void Pointer::Draw(bool shown) {
    SetDrawn(arrow.get(), shown);
    SetDrawn(ring.get(), shown);
}

Vec2 Pointer::ArrowSize() const {
    if (!arrow) return {80, 80};
    const auto* r = arrow->Get<engine::RectTransform>();
    const Vec3 s = arrow->lossyScale();
    const engine::Canvas* canvas = world().ui().CanvasOf(*arrow);
    const float k = canvas ? canvas->scaleFactor : 1;
    const Vec2 size = r ? r->size : Vec2{80, 80};
    return {size.x * std::abs(s.x) * k, size.y * std::abs(s.y) * k};
}

void Pointer::Gather(const Object* target, const Rect& rect, Scene& scene) const {
    const engine::UISystem& ui = world().ui();
    const double backdrop = kBackdropShare * Area(scene.view);
    // A label with something to say, a picture with something to show (on a canvas, its group's fading
    // aside).
    auto written = [](const engine::Text* text) { return text && text->enabled() && !text->text.empty(); };
    auto drawn = [](const engine::Image* image) {
        return image && image->enabled() && !image->sprite.empty() && image->color.a > 0;
    };
    if (target) {
        // The target's own small parts: its bubble and what shows in it, a count or a badge on it.
        std::vector<const Object*> parts;
        for (const auto& child : target->children()) parts.push_back(child.get());
        while (!parts.empty()) {
            const Object* o = parts.back();
            parts.pop_back();
            if (!o->activeInHierarchy() || o->destroying()) continue;
            for (const auto& child : o->children()) parts.push_back(child.get());
            const auto* text = o->Get<engine::Text>();
            const auto* sprite = o->Get<engine::SpriteRenderer>();
            const bool shows =
                ui.CanvasOf(*o)
                    ? (written(text) || drawn(o->Get<engine::Image>())) && ui.EffectiveAlpha(*o) > 0
                    : sprite && sprite->enabled() && !sprite->sprite.empty() && sprite->color.a > 0;
            if (!shows) continue;
            std::optional<Rect> r = ScreenRect(ui, *o);
            if (!r) continue;
            const Vec2 off = r->center() - rect.center(), size = SizeOf(rect);
            const bool centred =
                std::abs(off.x) <= kCentredShare * size.x && std::abs(off.y) <= kCentredShare * size.y;
            if (centred || Overlap(*r, rect) >= kOwnPartShare * Area(rect)) continue;
            // A count or a caption by its letters, which its rectangle holds with room about them.
            if (written(text)) r = Letters(*text, *r, FontPixels(ui, *text));
            scene.own.push_back(*r);
        }
        // The panel the target lies on: the nearest one drawn round it that leaves some of the view free.
        for (const Object* a = target->parent(); a && !scene.panel; a = a->parent()) {
            if (!ui.CanvasOf(*a) || !drawn(a->Get<engine::Image>()) || ui.EffectiveAlpha(*a) <= 0) continue;
            const std::optional<Rect> r = ScreenRect(ui, *a);
            if (r && Area(*r) >= backdrop && Area(*r) < kWholeViewShare * Area(scene.view)) scene.panel = r;
        }
    }
    auto skipped = [&](const Object& o) {
        return &o == &object() || (target && o.IsChildOf(*target)) || (box && o.IsChildOf(*box));
    };
    std::vector<engine::Canvas*> canvases;
    ui.TopCanvases(canvases);
    std::vector<const Object*> stack;
    for (engine::Canvas* c : canvases) stack.push_back(&c->object());
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy() || o->destroying() || skipped(*o)) continue;
        for (const auto& child : o->children()) stack.push_back(child.get());
        if (ui.EffectiveAlpha(*o) <= 0) continue;
        const auto* text = o->Get<engine::Text>();
        const auto* button = o->Get<engine::Button>();
        const bool says = written(text), shows = drawn(o->Get<engine::Image>());
        if (!says && !button && !shows) continue;
        const std::optional<Rect> r = ScreenRect(ui, *o);
        if (!r || Overlap(*r, scene.view) <= 0) continue;
        if (says) scene.letters.push_back(Letters(*text, *r, FontPixels(ui, *text)));
        if (says || (button && button->Pressable()))
            scene.texts.push_back(Grown(*r, kClearance));
        else if (shows && Area(*r) < backdrop)
            scene.pictures.push_back(Grown(*r, kClearance));
    }
    // The kitchen's objects that a tap reaches: stands, machines, the shelf, the dustbin, customers.
    for (const auto& root : world().roots()) {
        std::vector<engine::Collider2D*> taps;
        root->GetAllInChildren(taps);
        for (const engine::Collider2D* tap : taps) {
            const Object& o = tap->object();
            if (tap->isTrigger || !tap->enabled() || ui.CanvasOf(o) || skipped(o)) continue;
            if (const std::optional<Rect> r = ScreenRect(ui, o); r && Area(*r) < backdrop)
                scene.pictures.push_back(Grown(*r, kClearance));
        }
    }
}

}  // namespace lesson
