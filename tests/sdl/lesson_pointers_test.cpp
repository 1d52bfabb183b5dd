// Every lesson step that points at something, on the screen as the window draws it: the HUD's lessons of
// levels 1, 2, 3, 4, 8 and 9, the menu's and the store's steps (their confirmations' YES and CONVERT
// too), and the book's. Each lesson is played by taps where its arrow points, and at each step the drawn
// frame is checked: the arrow's tip lies on the object the step waits for (or names), the arrow hides
// little of it and nothing of its other parts (its bubble, a count or a badge on it); the ring goes
// round it without crossing it or cutting any text; the text box covers neither it, nor the arrow, nor
// any other text on the screen, nor the panel it lies on, and holds its own text; and what the step
// waits for is what a tap at the arrow's tip reaches. Then every box of every lesson, as a new game
// shows them, says "Tap to continue" where a tap anywhere goes on, and there only.
//
// VELMORRA_LESSON_SHOTS=DIR writes each checked frame to DIR as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/LessonPointer.h"
#include "level/TutorialFixture.h"
#include "menu/BookFixture.h"
#include "platform/sdl/Png.h"
#include "sdl/PanelLayout.h"
#include "sdl/SdlTest.h"
#include "support/MapPlayer.h"

namespace {

using engine::Object;
using engine::Rect;
using engine::Vec2;
using sdl::Painter;
using Drawn = Painter::Drawn;

double Overlap(const Rect& a, const Rect& b) {
    const double w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const double h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return w > 0 && h > 0 ? w * h : 0;
}
double Area(const Rect& r) { return static_cast<double>(r.max.x - r.min.x) * (r.max.y - r.min.y); }
bool Inside(const Rect& r, Vec2 p, float slack = 1) {
    return p.x >= r.min.x - slack && p.x <= r.max.x + slack && p.y >= r.min.y - slack &&
           p.y <= r.max.y + slack;
}
std::string Show(const Rect& r) {
    char out[80];
    std::snprintf(out, sizeof out, "(%.0f, %.0f)-(%.0f, %.0f)", r.min.x, r.min.y, r.max.x, r.max.y);
    return out;
}

// Where a kitchen object's picture lies on the screen; nothing for one without a picture.
std::optional<Rect> WorldPicture(const engine::UISystem& ui, const Object& o) {
    const auto* picture = o.Get<engine::SpriteRenderer>();
    if (!picture) return std::nullopt;
    const float unit = ui.screenSize.y / (2 * ui.orthographicSize);
    const engine::Vec3 s = o.lossyScale();
    const Vec2 half{picture->size.x * std::abs(s.x) * unit / 2, picture->size.y * std::abs(s.y) * unit / 2};
    const Vec2 c = ui.WorldToScreen(o.position());
    return Rect{{c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y}};
}

// The overlay's parts of one lesson.
struct Overlay {
    Object* root = nullptr;
    Object* arrow = nullptr;
    Object* ring = nullptr;  // none in the book
    Object* box = nullptr;
};

// One step as the lessons describe it: what it points at, whether its arrow and its ring show, and
// whether the step waits for a tap on it (else it only names it).
struct Aim {
    const char* what;  // for the messages
    bool arrow = true;
    bool ring = true;
    bool tapped = true;
    bool settled = true;          // false: the box still slides in, and is not checked
    const char* panel = nullptr;  // the panel the target lies on, which the box keeps clear of
};

// Checks the frame drawn now against the step: `target` is the object the step waits for or names.
void CheckFrame(sdl::Window& window, engine::World& world, const Overlay& overlay, const Object& target,
                const Aim& aim) {
    SCOPED_TRACE(aim.what);
    window.painter().KeepDrawn(true);
    window.Present(world);
    const std::vector<Drawn> drawn = window.painter().drawn();
    window.painter().KeepDrawn(false);
    if (const char* dir = std::getenv("VELMORRA_LESSON_SHOTS")) {
        int w = 0, h = 0;
        const std::vector<uint8_t> rgba = window.Capture(world, &w, &h);
        std::string name = aim.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
        sdl::WritePng(std::string(dir) + "/" + name + ".png", w, h, rgba);
    }
    const engine::UISystem& ui = world.ui();

    // Where the target is drawn: a world picture's box, a user-interface element's rectangle.
    std::optional<Rect> where;
    if (ui.CanvasOf(target)) {
        const Rect r = ui.RectOf(target);
        const engine::Canvas& c = *ui.CanvasOf(target);
        where =
            Rect{ui.CanvasToScreen(c, {r.min.x, r.min.y, 0}), ui.CanvasToScreen(c, {r.max.x, r.max.y, 0})};
    } else {
        where = WorldPicture(ui, target.Child("Customer") ? *target.Child("Customer") : target);
    }
    ASSERT_TRUE(where) << "the target is not drawn";
    const Rect t = *where;
    const Rect view{{0, 0}, ui.screenSize};
    EXPECT_GT(Overlap(t, view), 0.9 * Area(t)) << "the target " << Show(t) << " is off the screen";

    auto drawnBox = [&](const Object* o) -> std::optional<Rect> {
        std::optional<Rect> box;
        for (const Drawn& d : drawn)
            if (d.object && d.alpha > 0 && sdltest::IsWithin(*d.object, *o)) {
                if (!box) box = d.box;
                box->min = {std::min(box->min.x, d.box.min.x), std::min(box->min.y, d.box.min.y)};
                box->max = {std::max(box->max.x, d.box.max.x), std::max(box->max.y, d.box.max.y)};
            }
        return box;
    };

    // The arrow: its tip on the target, its body beside it.
    std::optional<Rect> arrowBox = aim.arrow ? drawnBox(overlay.arrow) : std::nullopt;
    Vec2 tip{};
    if (aim.arrow) {
        ASSERT_TRUE(arrowBox) << "no arrow is drawn";
        tip = lesson::ArrowTip(ui, *overlay.arrow);
        EXPECT_TRUE(Inside(*arrowBox, tip, 2))
            << "the tip read is not on the drawn arrow " << Show(*arrowBox);
        EXPECT_TRUE(Inside(t, tip)) << "the arrow's tip (" << tip.x << ", " << tip.y
                                    << ") is not on the target " << Show(t);
        EXPECT_LE(Overlap(*arrowBox, t), 0.3 * Area(t))
            << "the arrow " << Show(*arrowBox) << " hides the target " << Show(t);
        // Of the target's own parts the arrow hides none but what holds its middle (its picture, its
        // caption): no text or picture on it off its middle, none beside it (the bubble over a machine).
        const Object& own =
            ui.CanvasOf(target) || !target.Child("Customer") ? target : *target.Child("Customer");
        auto keepsClear = [&](const Object& part, const Rect& shown) {
            EXPECT_FALSE(sdltest::Overlapping(*arrowBox, shown))
                << "the arrow " << Show(*arrowBox) << " hides " << sdltest::PathBelow(part, own) << " "
                << Show(shown) << " of the target";
        };
        for (const Drawn& d : drawn) {
            if (!d.object || d.alpha <= 0 || d.object == &own || !sdltest::IsWithin(*d.object, own)) continue;
            if (const std::optional<Rect> part = lesson::ScreenRect(ui, *d.object);
                part && !Inside(*part, t.center(), 0))
                keepsClear(*d.object, d.box);
        }
        // A kitchen object's parts, which the window draws without noting them.
        std::vector<const Object*> parts;
        for (const auto& child : own.children()) parts.push_back(child.get());
        while (!parts.empty()) {
            const Object* part = parts.back();
            parts.pop_back();
            for (const auto& child : part->children()) parts.push_back(child.get());
            const auto* picture = part->Get<engine::SpriteRenderer>();
            if (ui.CanvasOf(*part) || !part->activeInHierarchy() || !picture || !picture->enabled() ||
                picture->sprite.empty())
                continue;
            if (const std::optional<Rect> shown = WorldPicture(ui, *part);
                shown && !Inside(*shown, t.center(), 0))
                keepsClear(*part, *shown);
        }
    } else {
        EXPECT_FALSE(drawnBox(overlay.arrow)) << "an arrow is drawn";
    }

    // The texts that show: those that no shape drawn after them (a prompt's panel or shade) holds.
    std::vector<const Drawn*> shownTexts;
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const Drawn& text = drawn[k];
        if (!text.object || text.alpha <= 0 || text.kind != Drawn::Kind::Text ||
            sdltest::IsWithin(*text.object, *overlay.root))
            continue;
        bool hidden = false;
        for (std::size_t j = k + 1; j < drawn.size() && !hidden; ++j)
            hidden = drawn[j].object && drawn[j].alpha > 0 && drawn[j].kind != Drawn::Kind::Text &&
                     !drawn[j].glyph && !sdltest::IsWithin(*drawn[j].object, *overlay.root) &&
                     sdltest::Holds(drawn[j].box, text.box);
        if (!hidden) shownTexts.push_back(&text);
    }

    // The ring: around the target, its outline outside it.
    if (overlay.ring) {
        const std::optional<Rect> ring = aim.ring ? drawnBox(overlay.ring) : std::nullopt;
        if (aim.ring) {
            ASSERT_TRUE(ring) << "no ring is drawn";
            EXPECT_TRUE(Inside(*ring, t.min, 0) && Inside(*ring, t.max, 0))
                << "the ring " << Show(*ring) << " is not around the target " << Show(t);
            const Vec2 c = lesson::RingCentre(ui, *overlay.ring);
            EXPECT_NEAR(c.x, t.center().x, 2);
            EXPECT_NEAR(c.y, t.center().y, 2);
            for (const Drawn& d : drawn)
                if (d.object && d.alpha > 0 && d.object != overlay.ring &&
                    sdltest::IsWithin(*d.object, *overlay.ring)) {
                    EXPECT_LE(Overlap(d.box, t), 0)
                        << "the ring's edge " << Show(d.box) << " crosses the target";
                    // Nor does it cut a text: each is whole inside the ring or out of it.
                    for (const Drawn* text : shownTexts) {
                        EXPECT_FALSE(sdltest::Overlapping(d.box, text->box))
                            << "the ring's edge " << Show(d.box) << " cuts "
                            << sdltest::PathBelow(*text->object, *overlay.root) << " \"" << text->what
                            << "\"";
                    }
                }
        } else {
            EXPECT_FALSE(drawnBox(overlay.ring)) << "a ring is drawn";
        }
    }

    // The box: whole on the screen, clear of the target, the arrow and every other text.
    if (const std::optional<Rect> box = aim.settled ? drawnBox(overlay.box) : std::nullopt) {
        const Rect r = ui.RectOf(*overlay.box);
        const engine::Canvas& c = *ui.CanvasOf(*overlay.box);
        const Vec2 lo = ui.CanvasToScreen(c, {r.min.x, r.min.y, 0}),
                   hi = ui.CanvasToScreen(c, {r.max.x, r.max.y, 0});
        EXPECT_TRUE(Inside(view, lo, 0) && Inside(view, hi, 0))
            << "the box " << Show(Rect{lo, hi}) << " reaches out of the screen";
        EXPECT_LE(Overlap(*box, t), 0) << "the box " << Show(*box) << " covers the target " << Show(t);
        if (aim.panel) {
            const Object* on = world.Find(aim.panel);
            ASSERT_NE(on, nullptr) << "no panel " << aim.panel;
            const std::optional<Rect> panel = drawnBox(on);
            ASSERT_TRUE(panel) << "the panel " << aim.panel << " is not drawn";
            EXPECT_FALSE(sdltest::Overlapping(*box, *panel))
                << "the box " << Show(*box) << " lies on the panel " << Show(*panel);
        }
        // The box's own text lies inside it.
        for (const Drawn& d : drawn)
            if (d.object && d.alpha > 0 && d.kind == Drawn::Kind::Text &&
                sdltest::IsWithin(*d.object, *overlay.box)) {
                EXPECT_TRUE(sdltest::Holds(Rect{lo, hi}, d.box))
                    << "\"" << d.what << "\" " << Show(d.box) << " stands out of the box "
                    << Show(Rect{lo, hi});
            }
        if (arrowBox) {
            EXPECT_LE(Overlap(*box, *arrowBox), 0) << "the box " << Show(*box) << " covers the arrow";
        }
        for (const Drawn& d : drawn) {
            if (!d.object || d.alpha <= 0 || sdltest::IsWithin(*d.object, *overlay.root)) continue;
            if (d.kind == Drawn::Kind::Text || d.glyph) {
                EXPECT_LE(Overlap(*box, d.box), 0)
                    << "the box " << Show(*box) << " covers " << sdltest::PathBelow(*d.object, *overlay.root)
                    << (d.kind == Drawn::Kind::Text ? " \"" + d.what + "\"" : std::string(" (a picture)"));
            }
        }
    }

    // What the step waits for is what a tap at the arrow's tip reaches.
    if (aim.arrow && aim.tapped) {
        Object* hit = ui.WorldHit(tip);
        if (!hit) hit = ui.UIHit(tip);
        EXPECT_TRUE(hit && hit->IsChildOf(target))
            << "a tap at the tip reaches " << (hit ? hit->name() : std::string("nothing"));
    }
}

class LessonPointers : public ::testing::Test, public level_test::LessonPlayer {
protected:
    void SetUp() override {
        window_ = sdltest::OpenDummyWindow();
        ASSERT_TRUE(window_);
        NewProgram();
    }
    void TearDown() override { game_.reset(); }
    testing_support::HeadlessGame& game() override { return *game_; }

    // The program ends and starts again on the same save.
    void NewProgram() {
        game_.reset();
        game_ = std::make_unique<testing_support::HeadlessGame>(1, store_);
        window_->Attach(game_->world());
        level_test::StartGame(*game_);
    }
    // A new game: the program's first screen on a save of its own, never played.
    void NewGame() {
        game_.reset();
        game_ = std::make_unique<testing_support::HeadlessGame>(1, freshStore_);
        window_->Attach(game_->world());
        level_test::RegisterScreens();
        game_->Load(screens::kFirstScreen);
    }

    Overlay HudOverlay() {
        UIManager& hud = Hud();
        return {hud.Tutorial_Prompt.get(), hud.Tutorial_Arrow.get(), hud.Tutorial_BlackImage.get(),
                &hud.Tutorial_Box->object()};
    }
    Overlay MenuOverlay() {
        MainMenu& hub = Hub();
        return {hub.Tutorial_Prompt.get(), hub.Tutorial_Arrow.get(), hub.Tutorial_BlackImage.get(),
                &hub.Tutorial_Box->object()};
    }

    // The step current now is `step` (with this text in the box, or the box hidden); its frame is checked
    // against the target once the box has slid in.
    void Expect(bool hud, int key, int step, const char* text, Object* target, const Aim& aim) {
        SCOPED_TRACE(std::string(aim.what) + ", step " + std::to_string(step));
        game().Advance(0.6);
        engine::Animation& slide = hud ? *Hud().Tutorial_Box : *Hub().Tutorial_Box;
        game().AdvanceUntil([&] { return !slide.object().activeInHierarchy() || !slide.isPlaying(); }, 2);
        ASSERT_TRUE(MainMenu::isTutorial);
        ASSERT_EQ(hud ? AccessVariables::LevelValue : Hub().ChosenLevel, key);
        ASSERT_EQ(MainMenu::tuto_Count, step);
        const Overlay o = hud ? HudOverlay() : MenuOverlay();
        ASSERT_TRUE(o.root->activeInHierarchy()) << "the overlay is not shown";
        EXPECT_EQ(o.box->activeInHierarchy(), text != nullptr);
        if (text) {
            EXPECT_EQ(hud ? BoxText() : Hub().Tutorial_Text->text, text);
        }
        ASSERT_NE(target, nullptr) << "what the step points at is not on the screen";
        CheckFrame(*window_, game().world(), o, *target, aim);
        checked_.push_back(aim.what);
    }
    void ExpectHud(int key, int step, const char* text, Object* target, const Aim& aim) {
        Expect(true, key, step, text, target, aim);
    }
    void ExpectMenu(int key, int step, const char* text, Object* target, const Aim& aim) {
        Expect(false, key, step, text, target, aim);
    }

    // A tap where the arrow points, and the chef's walk.
    void TapArrow(bool hud = true, double walk = 1.5) {
        Object& arrow = hud ? *Hud().Tutorial_Arrow : *Hub().Tutorial_Arrow;
        game().TapAt(lesson::ArrowTip(game().world().ui(), arrow));
        game().Advance(walk);
    }
    Object* At(const std::string& path) { return game().Find(path); }
    Object* Customer() {
        const std::vector<CustomerDown*> seated = Customers();
        return seated.empty() ? nullptr : &seated[0]->object();
    }
    Object* StoreControl(const char* list, const char* prefix, int id, const std::string& control) {
        return At(StoreItem(list, prefix, id) + "/" + control);
    }
    // The menu's title has given way to the level screen and the step's hint.
    void ArrivedAtTheHint() {
        game().AdvanceUntil([this] { return Hub().Tutorial_Prompt->activeSelf(); }, 20);
    }
    void UntilShown(int step, double limit = 30) {
        game().AdvanceUntil(
            [this, step] { return MainMenu::tuto_Count == step && Hud().Tutorial_Prompt->activeSelf(); },
            limit);
    }
    void OwnMachines() {
        for (const char* key : {"LevelUtensil_104", "LevelUtensil_103"})
            game().prefs().SetInt(key, std::atoi(key + 13));
    }

    std::unique_ptr<sdl::Window> window_;
    engine::MemoryPrefs store_, freshStore_;
    std::unique_ptr<testing_support::HeadlessGame> game_;
    std::vector<std::string> checked_;
};

constexpr const char* kResults = "Canvas/LevelComplete/Panel";
constexpr const char* kNext = "Canvas/LevelComplete/Panel/LevelComplete_Next_Btn";
constexpr const char* kCard = "Canvas/LevelComplete/Panel/Cards/Card_1";

TEST_F(LessonPointers, TheKitchenLessonsPointAtWhatEachStepWaitsFor) {
    // Level 1: the egg, the pan, the customer.
    StartLesson(1, 0);
    UntilStep(1);
    TapOverlay();
    TapOverlay();
    UntilStep(4, 3);
    TapOverlay();
    TapOverlay();
    ExpectHud(1, 5, nullptr, At("Items/3"), {"level 1: the egg stand"});
    TapArrow();
    ExpectHud(1, 6, nullptr, At("Utensils/101"), {"level 1: the pan"});
    TapArrow();
    ExpectHud(1, 8, "Please wait till it get ready to serve.", At("Utensils/101"),
              {"level 1: the pan cooking", false, false});
    UntilStep(9, 15);
    ExpectHud(1, 9, nullptr, At("Utensils/101"), {"level 1: the pan done"});
    TapArrow();
    ExpectHud(1, 10, "Now Serve it to the customer.", Customer(), {"level 1: the customer"});
    TapArrow(true, 0.1);
    UntilStep(121, 10);

    // Level 1's win: Next.
    NewProgram();
    WinLevel(1, 40);
    ExpectHud(1, 13, nullptr, At(kNext), {"level 1 won: Next"});

    // Level 2: the potato stand, the customer, the recipe board, the egg, the potatoes, the pan, the oven,
    // the burnt egg, the dustbin, the customer.
    NewProgram();
    OwnMachines();
    StartLesson(2, 17);
    UntilShown(19);
    ExpectHud(2, 19, "New item added to your kitchen.", At("Items/5"),
              {"level 2: the new potato stand", true, true, false});
    TapOverlay();
    UntilShown(20);
    ExpectHud(2, 20, "Tap on customer to view recipe board. ", Customer(), {"level 2: the customer"});
    TapArrow(true, 0.1);
    if (MainMenu::tuto_Count == 111) TapOverlay();
    ExpectHud(2, 22, nullptr, At("Canvas/Recipe_Prompt"), {"level 2: the recipe board", true, true, false});
    TapOverlay();
    TapOverlay();
    TapOverlay();
    ExpectHud(2, 52, "Now Tap on an Egg.", At("Items/3"), {"level 2: the egg stand"});
    TapArrow();
    ExpectHud(2, 54, nullptr, At("Items/5"), {"level 2: the potato stand"});
    TapArrow();
    TapOverlay();
    ExpectHud(2, 56, nullptr, At("Utensils/101"), {"level 2: the pan"});
    TapArrow();
    ExpectHud(2, 57, nullptr, At("Utensils/104"), {"level 2: the oven"});
    TapArrow();
    ExpectHud(2, 58, "wait till it's preparing.", At("Utensils/104"),
              {"level 2: the oven baking", false, false});
    UntilShown(59);
    ExpectHud(2, 59, "Now your dish is ready", At("Utensils/104"), {"level 2: the oven done"});
    TapArrow();
    ExpectHud(2, 60, "Your dish is burnt", At("Utensils/101"), {"level 2: the burnt egg"});
    TapArrow();
    ExpectHud(2, 61, "Now pick it up & put it into trash.", At("Dustbin/1000"), {"level 2: the dustbin"});
    TapArrow();
    ExpectHud(2, 62, nullptr, Customer(), {"level 2: the customer served"});
    TapArrow(true, 0.1);
    ExpectHud(2, 63, "Congrats !\nNow you can start your journey.", Customer(),
              {"level 2: congratulations", false, false});

    // Level 2's win: the awarded potato cards, then Next.
    NewProgram();
    game().prefs().SetInt("Tutorial_Level_2", 1);
    WinLevel(2, 100);
    ExpectHud(2, 25, "Now you have sufficient potato premium cards ", At(kCard),
              {"level 2 won: the potato cards", true, true, false, true, kResults});
    TapOverlay();
    ExpectHud(2, 25, nullptr, At(kNext), {"level 2 won: Next"});

    // Level 3: the shining potato stand, the combo bar.
    NewProgram();
    OwnMachines();
    StartLesson(3, 32);
    UntilShown(33);
    ExpectHud(3, 33, "Shining item indicates that you have a active premium ingredient.", At("Items/5"),
              {"level 3: the shining potato stand", true, true, false});
    TapOverlay();
    UntilStep(71);
    for (const char* path : {"Items/5", "Utensils/104"}) TapAndWalk(path);
    game().Advance(8);
    TapAndWalk("Utensils/104");
    ASSERT_FALSE(Customers().empty());
    TapObject(Customers()[0]->object());
    UntilShown(73);
    ExpectHud(3, 73, "Combo bar makes you earn more profit", At("Canvas/ComboPrompt"),
              {"level 3: the combo bar", true, true, false});
    TapOverlay();
    ExpectHud(3, 34, "Earn more coins by serving continously before combo bar runs out",
              At("Canvas/ComboPrompt"), {"level 3: the combo bar again", true, true, false});

    // Level 4: the tomato, the chopping board, the egg, the chopping board.
    NewProgram();
    OwnMachines();
    StartLesson(4, 81);
    UntilShown(82);
    TapOverlay();
    TapOverlay();
    ExpectHud(4, 83, "Pick a tomato.", At("Items/2"), {"level 4: the tomato stand"});
    TapArrow();
    ExpectHud(4, 84, "Put it on Chopping board.", At("Utensils/103"), {"level 4: the chopping board"});
    TapArrow();
    ExpectHud(4, 85, "Pick an egg.", At("Items/3"), {"level 4: the egg stand"});
    TapArrow();
    ExpectHud(4, 86, "Tap on the chopping board to pick the item back.", At("Utensils/103"),
              {"level 4: the chopping board again"});

    // Level 8's win: the awarded Instant Serve cards, then Next.
    NewProgram();
    game().prefs().SetInt("Tutorial_Level_3", 1);
    game().prefs().SetInt("Tutorial_Card", 11);
    WinLevel(8, 400);
    ExpectHud(8, 36, "Now you have sufficient Instant Serve Booster cards ", At(kCard),
              {"level 8 won: the booster cards", true, true, false, true, kResults});
    TapOverlay();
    ExpectHud(8, 36, nullptr, At(kNext), {"level 8 won: Next"});

    // Level 9: the booster button, the Instant Serve row, its use button, the active booster.
    NewProgram();
    MainMenu::isTutorial = false;
    AccessVariables::SetLevel(9);
    game().Load(screens::kWorkStart);
    game().Tap("Canvas/LevelTask_Prompt2/Panel/Play_Btn");
    UntilShown(41, 5);
    ExpectHud(9, 41, "Tap on the Booster Button.", At("Canvas/Booster_Btn_Image"),
              {"level 9: the booster button"});
    TapArrow(true, 0.1);
    ExpectHud(9, 42, nullptr, At("Canvas/Booster_Prompt/Panel/InstantServe"),
              {"level 9: the Instant Serve row"});
    TapArrow(true, 0.1);
    ExpectHud(9, 43, nullptr, At("Canvas/Booster_Prompt/Panel/InstantServe/SubPrompt/Use_btn"),
              {"level 9: the use button"});
    TapArrow(true, 0.1);
    // The active booster's step shows only until the spawner's next step, a few frames later, while its
    // box still slides in: the arrow and the ring are checked.
    game().AdvanceUntil([this] { return MainMenu::tuto_Count == 45; }, 10);
    ASSERT_TRUE(Hud().Tutorial_Prompt->activeSelf());
    EXPECT_EQ(BoxText(), "Now Instant Serve Booster is Activate.");
    CheckFrame(*window_, game().world(), HudOverlay(),
               game().Get("Canvas/BoosterActive_Prompt/InstaneServe_Active"),
               {"level 9: the active booster", true, true, false, false});

    EXPECT_EQ(checked_.size(), 33u);
}

TEST_F(LessonPointers, TheMenuAndStoreStepsPointAtWhatEachStepWaitsFor) {
    // The first machine: level 2 on the map, the machine-buy prompt's STORE, the Oven's buy button, Play.
    WinLevel(1, 40);
    game().prefs().SetInt("StoryFinish", 1);
    NewProgram();
    EnterMenuFresh();
    ArrivedAtTheHint();
    testing_support::SettleMap(game());
    ExpectMenu(1, 14, nullptr, At("Canvas/LevelScreen/Panel/Screen/Levels/Level_2"), {"map: level 2"});
    // The strip scrolled another way: the ring and the arrow stay on level 2.
    auto& scroll = game().Comp<engine::ScrollRect>("Canvas/LevelScreen/Panel");
    scroll.SetNormalizedPosition({scroll.normalizedPosition().x + 0.01f, 0});
    game().Frames(2);
    ExpectMenu(1, 14, nullptr, At("Canvas/LevelScreen/Panel/Screen/Levels/Level_2"),
               {"map: level 2 scrolled"});
    testing_support::SettleMap(game());
    TapArrow(false, 0.1);
    game().AdvanceUntil([this] { return Active(kBuyPrompt); }, 10);
    ExpectMenu(2, 15, nullptr, At(std::string(kBuyPrompt) + "/Panel/GetIt_Btn"),
               {"machine-buy prompt: STORE"});
    TapArrow(false, 0.1);
    ExpectMenu(2, 16, nullptr, StoreControl("MachineStore_List", "Machine_", 104, "Buy_Btn"),
               {"store: the Oven's buy button", true, false});
    TapArrow(false, 0.1);
    ExpectMenu(2, 16, nullptr, At(std::string(kStore) + "/Confirmation_Prompt/BG/Buy_Btn"),
               {"store: the Oven's Buy Now: YES", true, false});
    EXPECT_EQ(game().Comp<engine::Text>(std::string(kStore) + "/Confirmation_Prompt/BG/Prompt_Title").text,
              "Buy Now !!!");
    TapArrow(false, 1);
    ExpectMenu(2, 17, nullptr, At(std::string(kLevelPrompt) + "/Play_Btn"), {"level 2 prompt: Play"});

    // The potato cards: the store button, the convert button; then level 3's prompt: the premium slot, Play.
    NewProgram();
    game().prefs().SetInt("Tutorial_Level_2", 1);
    WinLevel(2, 100);
    NewProgram();
    EnterMenuFresh();
    ArrivedAtTheHint();
    ExpectMenu(2, 26, nullptr, At("Canvas/Setting_Prompt/Store_Btn"), {"menu: the store button"});
    TapArrow(false, 0.1);
    ExpectMenu(2, 27, nullptr, StoreControl("PremimumStore_List", "Primimum_", 5, "SubPrompt/Convert_Btn"),
               {"store: the potato cards' GO"});
    TapArrow(false, 0.1);
    ExpectMenu(2, 28, nullptr, At(std::string(kStore) + "/CardConfirmation_Prompt/BG/Convert_Btn"),
               {"store: the potato cards' Convert it: CONVERT"});
    EXPECT_EQ(
        game().Comp<engine::Text>(std::string(kStore) + "/CardConfirmation_Prompt/BG/Prompt_Title").text,
        "Convert it !!!");
    TapArrow(false, 0.6);
    EXPECT_EQ(game().prefs().GetInt("Primium_5"), 1);
    game().Tap(std::string(kStore) + "/Close_Btn");
    game().AdvanceUntil([this] { return Active(kLevelPrompt) && MainMenu::tuto_Count == 30; }, 10);
    ExpectMenu(3, 30, "Now you have a premium Ingredient. you can use it to earn extra profit.",
               At(PremiumSlot(5)),
               {"level 3 prompt: the premium potato", true, true, true, true, kLevelPrompt});
    TapArrow(false, 0.1);
    ExpectMenu(3, 31, nullptr, At(std::string(kLevelPrompt) + "/Play_Btn"), {"level 3 prompt: Play"});

    // The booster cards: the store button, the convert button.
    NewProgram();
    game().prefs().SetInt("Tutorial_Level_3", 1);
    game().prefs().SetInt("Tutorial_Card", 11);
    WinLevel(8, 400);
    NewProgram();
    EnterMenuFresh();
    ArrivedAtTheHint();
    ExpectMenu(8, 37, nullptr, At("Canvas/Setting_Prompt/Store_Btn"), {"menu: the store button again"});
    TapArrow(false, 0.1);
    ExpectMenu(8, 38, nullptr, StoreControl("BoosterStore_List", "Booster_", 1001, "SubPrompt/Convert_Btn"),
               {"store: the Instant Serve cards' GO"});
    TapArrow(false, 0.1);
    ExpectMenu(8, 39, nullptr, At(std::string(kStore) + "/CardConfirmation_Prompt/BG/Convert_Btn"),
               {"store: the Instant Serve cards' Convert it: CONVERT"});
    TapArrow(false, 0.6);
    EXPECT_EQ(game().prefs().GetInt("InstantServe"), 1);
    EXPECT_EQ(game().prefs().GetInt("Tutorial_Card"), 22);

    EXPECT_EQ(checked_.size(), 14u);
}

// Every box of every lesson as a new game shows it, played to the win of level 9 by taps where the
// lessons point: a box that goes on with a tap anywhere ends with the line "Tap to continue", centred
// under its text and inside the box; a box that waits for a control, for the kitchen or for the clock
// does not. (The box whose own text is that line says it once.)
TEST_F(LessonPointers, EveryBoxThatGoesOnWithATapAnywhereSaysSoAndNoOtherDoes) {
    struct Box {
        const char* text;
        bool goesOn;    // a tap anywhere goes on
        int step = -1;  // the step current, for a box that goes on with a tap at one step and not another
    };
    const Box boxes[] = {
        // Level 1.
        {"Welcome to the Food van.", true},
        {"Let's make some new recipes.", true},
        {"Here comes a customer who wants a fried Egg.", true},
        {"Now, follow the instructions to make it.", true},
        {"Please wait till it get ready to serve.", false},
        {"Now Serve it to the customer.", false},
        {"Well done..!! you did a great job.", true},
        {"Tap to continue", false},  // its text is the line
        // Level 2.
        {"New item added to your kitchen.", true},
        {"Tap on customer to view recipe board. ", false},
        {"You can use both hands to grab food items.", true},
        {"Let's follow me", true},
        {"Now Tap on an Egg.", false},
        {"Thats great !!!", true},
        {"wait till it's preparing.", false},
        {"Now your dish is ready", false},
        {"Your dish is burnt", false},
        {"Now pick it up & put it into trash.", false},
        // Until the customer is served, and after.
        {"Congrats !\nNow you can start your journey.", false, 63},
        {"Congrats !\nNow you can start your journey.", true, 23},
        {"Now you have sufficient potato premium cards ", true},
        // Level 3's prompt, and level 3.
        {"Now you have a premium Ingredient. you can use it to earn extra profit.", false},
        {"Shining item indicates that you have a active premium ingredient.", true},
        {"Combo bar makes you earn more profit", true},
        {"Earn more coins by serving continously before combo bar runs out", true},
        // Level 4: the board's step, and the step after it that shows its text a moment longer.
        {"Hi !!\nWelcome again !", true},
        {"Let'me show you some tips.\nFollow Me.", true},
        {"Pick a tomato.", false},
        {"Put it on Chopping board.", false},
        {"Pick an egg.", false},
        {"Tap on the chopping board to pick the item back.", false, 86},
        {"Tap on the chopping board to pick the item back.", true, 88},
        {"Now Continue..", true},
        // Level 8's win, and level 9.
        {"Now you have sufficient Instant Serve Booster cards ", true},
        {"Tap on the Booster Button.", false},
        {"Now Instant Serve Booster is Activate.", true},
    };
    NewGame();
    // A box is judged by what it says last before it goes (the kitchen may move a step on after the
    // HUD's turn in a frame, and the line comes a frame later), and drawn once it has come to rest.
    std::vector<std::string> seen, drawnLooks;
    struct Look {
        std::string text;
        int step = -1;
        bool says = false;
    };
    std::optional<Look> shown;
    auto judge = [&](const Look& look) {
        SCOPED_TRACE("\"" + look.text + "\" at step " + std::to_string(look.step));
        const Box* row = nullptr;
        for (const Box& b : boxes)
            if (look.text == b.text && (b.step < 0 || b.step == look.step)) row = &b;
        if (!row) {
            ADD_FAILURE() << "a box that no lesson shows";
            return;
        }
        if (std::find(seen.begin(), seen.end(), look.text) == seen.end()) seen.push_back(look.text);
        EXPECT_EQ(look.says, row->goesOn) << (look.says ? "says" : "does not say") << " \"Tap to continue\"";
    };
    ArrowRun run;
    run.looked = [&] {
        const std::optional<testing_support::LessonOverlay> overlay =
            testing_support::OverlayOn(game().world());
        std::optional<Look> now;
        const Object* hint = overlay && overlay->box ? overlay->box->Child(lesson_hint::kName) : nullptr;
        if (MainMenu::isTutorial && overlay && overlay->boxShown())
            now = Look{overlay->boxText(), MainMenu::tuto_Count, hint && hint->activeInHierarchy()};
        if (shown && (!now || now->text != shown->text || now->step != shown->step)) judge(*shown);
        shown = now;
        if (!now) return;
        const std::string look = now->text + "|" + std::to_string(now->step) + (now->says ? "|says" : "");
        const bool says = now->says;
        SCOPED_TRACE("\"" + now->text + "\" at step " + std::to_string(now->step));

        // As drawn, once the box is wholly on the screen (it may still slide): the text inside the box, and
        // the line centred under it, inside the box too.
        const engine::UISystem& ui = game().world().ui();
        const Rect r = ui.RectOf(*overlay->box);
        const engine::Canvas& c = *ui.CanvasOf(*overlay->box);
        const Vec2 a = ui.CanvasToScreen(c, {r.min.x, r.min.y, 0}),
                   b = ui.CanvasToScreen(c, {r.max.x, r.max.y, 0});
        const Rect box{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
        const Rect view{{0, 0}, ui.screenSize};
        if (!sdltest::Holds(view, box) ||
            std::find(drawnLooks.begin(), drawnLooks.end(), look) != drawnLooks.end())
            return;
        drawnLooks.push_back(look);
        std::optional<Rect> label, line;
        for (const Drawn& d : sdltest::DrawPanel(*window_, game().world(), *overlay->box)) {
            if (d.kind != Drawn::Kind::Text) continue;
            if (d.object == &overlay->text->object()) label = d.box;
            if (hint && d.object == hint) line = d.box;
        }
        ASSERT_TRUE(label) << "the box's text is not drawn";
        EXPECT_TRUE(sdltest::Holds(box, *label))
            << "the text " << Show(*label) << " stands out of the box " << Show(box);
        EXPECT_EQ(line.has_value(), says);
        if (line) {
            EXPECT_TRUE(sdltest::Holds(box, *line))
                << "the line " << Show(*line) << " stands out of the box " << Show(box);
            EXPECT_NEAR(line->center().x, box.center().x, 2)
                << "the line " << Show(*line) << " is not centred in the box " << Show(box);
            EXPECT_LE(line->max.y, label->min.y)
                << "the line " << Show(*line) << " is not under the text " << Show(*label);
        }
    };
    PlayNewGameByArrow(run);
    if (shown) judge(*shown);
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(Active(kNext)) << "the new game did not reach level 9's results";
    // Every box of the table showed.
    for (const Box& b : boxes)
        EXPECT_NE(std::find(seen.begin(), seen.end(), b.text), seen.end())
            << "\"" << b.text << "\" never showed";
}

class BookLessonPointer : public book_test::BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        window = sdltest::OpenDummyWindow();
        ASSERT_TRUE(window);
        window->Attach(game.world());
    }
    void Check(const char* text, const char* target, const char* what) {
        EXPECT_EQ(B().TutoText->text, text);
        game.Advance(0.5);
        const Overlay o{B().Tutorial_Prompt.get(), B().Tutorial_Arrow.get(), nullptr,
                        &B().Tutorial_Box->object()};
        CheckFrame(*window, game.world(), o, game.Get(target), {what, true, false, false});
    }
    std::unique_ptr<sdl::Window> window;
};

TEST_F(BookLessonPointer, TheBooksLessonPointsAtTheCornersAndTheBookmarks) {
    Open(false);
    Check("Swipe your finger to turn the page.", "RecipeBook/Book/Pages/BookPanel/RightCorner",
          "book: the right page's corner");
    TurnForward();
    Check("Swipe in opposite direction for previous page.", "RecipeBook/Book/Pages/BookPanel/LeftCorner",
          "book: the left page's corner");
    TurnBack();
    Check("Use bookmarks to skip anyzone", "RecipeBook/Book/Pages/Mode_2", "book: a bookmark");
}

}  // namespace
