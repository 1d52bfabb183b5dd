#pragma once
// A lesson followed as a player follows it: by what the screen shows. The lesson's overlay of the screen
// shown (the menu's or the HUD's), the point its arrow or ring points at, the controls a player sees on
// the screen, and what a press that does nothing leaves as it was.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "level/LessonPointer.h"
#include "level/UIManager.h"
#include "menu/MainMenu.h"
#include "platform/Prefs.h"
#include "platform/RectMask.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "support/HeadlessGame.h"

namespace testing_support {

// The parts of a lesson overlay that a player reads.
struct LessonOverlay {
    engine::Object* root = nullptr;
    engine::Object* arrow = nullptr;
    engine::Object* ring = nullptr;
    engine::Object* box = nullptr;
    engine::Object* tapButton = nullptr;
    engine::Text* text = nullptr;

    bool shown() const { return root && root->activeInHierarchy(); }
    bool blocking() const {
        auto* group = root ? root->Get<engine::CanvasGroup>() : nullptr;
        return group && group->blocksRaycasts;
    }
    bool arrowShown() const { return shown() && arrow && arrow->activeInHierarchy(); }
    bool ringShown() const { return shown() && ring && ring->activeInHierarchy(); }
    bool boxShown() const { return shown() && box && box->activeInHierarchy(); }
    // A tap anywhere lands on the overlay's tap control, which shows the step again or goes on.
    bool takesAnyTap() const { return shown() && blocking() && tapButton && tapButton->activeInHierarchy(); }
    std::string boxText() const { return boxShown() && text ? text->text : std::string(); }
};

template <class Owner>
LessonOverlay OverlayOf(Owner& owner) {
    LessonOverlay o;
    o.root = owner.Tutorial_Prompt.get();
    o.arrow = owner.Tutorial_Arrow.get();
    o.ring = owner.Tutorial_BlackImage.get();
    o.box = owner.Tutorial_Box ? &owner.Tutorial_Box->object() : nullptr;
    o.tapButton = owner.Tutorial_Tap_Btn.get();
    o.text = owner.Tutorial_Text.get();
    return o;
}

// The overlay of the screen shown: the HUD's in the kitchen, the hub's in the menu.
inline std::optional<LessonOverlay> OverlayOn(engine::World& world) {
    engine::Object* canvas = world.Find("Canvas");
    if (canvas == nullptr) return std::nullopt;
    if (auto* hud = canvas->Get<UIManager>()) return OverlayOf(*hud);
    if (auto* hub = canvas->Get<MainMenu>()) return OverlayOf(*hub);
    return std::nullopt;
}

// Where the step points, on the screen: the middle of the ring when it shows, else the arrow's tip.
inline std::optional<engine::Vec2> PointedAt(engine::World& world, const LessonOverlay& o) {
    if (o.ringShown()) return lesson::RingCentre(world.ui(), *o.ring);
    if (o.arrowShown()) return lesson::ArrowTip(world.ui(), *o.arrow);
    return std::nullopt;
}

namespace detail {
inline bool Clipped(const engine::Object& o, engine::Vec2 screen, const engine::UISystem& ui) {
    engine::Canvas* canvas = ui.CanvasOf(o);
    if (canvas == nullptr) return false;
    const engine::Vec2 p = ui.ScreenToCanvas(*canvas, screen);
    for (const engine::Object* a = o.parent(); a; a = a->parent())
        if (engine::RectMask::ClipsOut(*a, p)) return true;
    return false;
}
inline void Walk(engine::Object& o, std::vector<engine::Object*>& out) {
    if (!o.activeInHierarchy() || o.destroying()) return;
    if (o.Get<engine::Button>() != nullptr) out.push_back(&o);
    for (const auto& c : o.children()) Walk(*c, out);
}
}  // namespace detail

// The controls a player sees: active buttons on the screen whose middle is not covered by another element
// (the lesson's clear overlay over them aside: a player sees through it) nor clipped away. The overlay's
// own tap control is not one of them.
inline std::vector<engine::Object*> VisibleControls(engine::World& world, const LessonOverlay& overlay) {
    std::vector<engine::Object*> buttons;
    std::vector<engine::Canvas*> canvases;
    world.ui().TopCanvases(canvases);
    for (engine::Canvas* c : canvases) detail::Walk(c->object(), buttons);
    std::vector<engine::Object*> out;
    const engine::Vec2 screen = world.ui().screenSize;
    for (engine::Object* b : buttons) {
        if (overlay.root && b->IsChildOf(*overlay.root)) continue;
        if (world.ui().EffectiveAlpha(*b) <= 0) continue;
        const engine::Vec2 at = world.ui().ScreenPointOf(*b);
        if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) continue;
        if (detail::Clipped(*b, at, world.ui())) continue;
        // What a tap there lands on with the overlay let through.
        engine::Object* hit = world.ui().UIHit(at);
        if (hit && overlay.root && hit->IsChildOf(*overlay.root)) {
            auto* group = overlay.root->Get<engine::CanvasGroup>();
            const bool was = group->blocksRaycasts;
            group->blocksRaycasts = false;
            hit = world.ui().UIHit(at);
            group->blocksRaycasts = was;
        }
        if (hit && hit->IsChildOf(*b) && hit->GetInParent<engine::Button>() == b->Get<engine::Button>())
            out.push_back(b);
    }
    return out;
}

// A path of names from the root down, for messages.
inline std::string PathOf(const engine::Object& o) {
    std::string path = o.name();
    for (const engine::Object* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// What a press that does nothing leaves as it was: the lesson's step, the screen, every stored key and
// which prompts, panels and sub-panels show.
struct GameState {
    bool tutorial = false;
    int step = 0;
    std::string screen;
    engine::PrefMap stored;
    std::vector<std::string> shown;

    bool operator==(const GameState&) const = default;
    std::string Diff(const GameState& after) const {
        std::ostringstream out;
        if (tutorial != after.tutorial || step != after.step)
            out << "step " << step << (tutorial ? "" : " (no lesson)") << " became " << after.step
                << (after.tutorial ? "" : " (no lesson)") << "; ";
        if (screen != after.screen) out << "screen " << screen << " became " << after.screen << "; ";
        if (stored != after.stored) out << "stored keys changed; ";
        for (const std::string& s : after.shown)
            if (std::find(shown.begin(), shown.end(), s) == shown.end()) out << "shows " << s << "; ";
        for (const std::string& s : shown)
            if (std::find(after.shown.begin(), after.shown.end(), s) == after.shown.end())
                out << "no longer shows " << s << "; ";
        return out.str();
    }
};

namespace detail {
inline bool IsPanel(const std::string& name) {
    return name.find("Prompt") != std::string::npos || name.find("prompt") != std::string::npos ||
           name == "LevelScreen" || name == "LevelComplete" || name == "RecipeBook" || name == "Story" ||
           name == "BG" || name == "Loading_Screen" || name == "LoadingScreen";
}
inline void Panels(const engine::Object& o, const std::string& path, std::vector<std::string>& out) {
    if (!o.activeInHierarchy() || o.destroying()) return;
    const std::string here = path.empty() ? o.name() : path + "/" + o.name();
    if (IsPanel(o.name()) && o.name() != "Tutorial_Prompt") out.push_back(here);
    for (const auto& c : o.children()) Panels(*c, here, out);
}
}  // namespace detail

inline GameState StateOf(HeadlessGame& game) {
    GameState s;
    s.tutorial = MainMenu::isTutorial;
    s.step = MainMenu::tuto_Count;
    s.screen = game.world().screenName();
    s.stored = game.prefs().values();
    std::vector<engine::Canvas*> canvases;
    game.world().ui().TopCanvases(canvases);
    for (engine::Canvas* c : canvases) detail::Panels(c->object(), "", s.shown);
    std::sort(s.shown.begin(), s.shown.end());
    return s;
}

}  // namespace testing_support
