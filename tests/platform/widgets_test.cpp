// Scroll views, clipping masks, pressed faces, text fields, sibling order, turns about x and y, and the
// fake device's changing time zone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/RectMask.h"
#include "platform/ScrollRect.h"
#include "platform/TextInput.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "support/HeadlessGame.h"

using engine::Object;
using engine::ScrollRect;
using engine::Vec2;
using engine::Vec3;
using testing_support::HeadlessGame;

namespace {

class Receiver : public engine::Behaviour<Receiver> {
public:
    static void Bind(engine::Methods<Receiver>& m) { VELMORRA_BIND(m, Receiver, Ended); }
    int ended = 0;
    void Ended() { ++ended; }
};

Object& UiObject(engine::World& w, Object* parent, const std::string& name, Vec2 at, Vec2 size) {
    Object& o = w.Create(name, parent);
    o.SetLocalPosition({at.x, at.y, 0});
    o.Add<engine::RectTransform>().size = size;
    return o;
}

// A canvas (its centre at screen (640, 360)) with a 600 x 200 window onto a 1800-unit strip, which holds a
// button every 300 units, and a vertical list: a 200 x 400 window onto a 1000-unit column.
struct Scroller {
    explicit Scroller(HeadlessGame& game) : w(game.world()) {
        Object& canvas = w.Create("Canvas");
        canvas.Add<engine::Canvas>();
        Object& view = UiObject(w, &canvas, "View", {0, 0}, {600, 200});
        view.Add<engine::Image>().color = {1, 1, 1, 0};
        view.Add<engine::RectMask>();
        strip = &view.Add<ScrollRect>();
        Object& content = UiObject(w, &view, "Content", {0, 0}, {1800, 200});
        strip->content = &content;
        strip->horizontal = true;
        strip->vertical = false;
        for (int i = 0; i < 6; ++i) {
            Object& item =
                UiObject(w, &content, "Item_" + std::to_string(i), {-750.0f + 300.0f * i, 0}, {200, 150});
            item.Add<engine::Image>();
            auto& b = item.Add<engine::Button>();
            b.AddListener([this, i] { presses.push_back(i); });
            b.pressedSprite = "Map/LevelUnlocked_Pressed";
            item.Get<engine::Image>()->sprite = "Map/LevelUnlocked";
        }
        Object& listView = UiObject(w, &canvas, "List", {500, 0}, {200, 400});
        listView.Add<engine::Image>().color = {1, 1, 1, 0};
        list = &listView.Add<ScrollRect>();
        list->content = &UiObject(w, &listView, "Grid", {0, 0}, {200, 1000});
        receiver = &canvas.Add<Receiver>();
        strip->AddEndDragListener(canvas, VELMORRA_METHOD(Receiver, Ended));
        strip->AddEndDragListener([this] { ++endsHeard; });
    }
    float x() const { return strip->content->localPosition().x; }
    engine::World& w;
    ScrollRect* strip;
    ScrollRect* list;
    Receiver* receiver;
    std::vector<int> presses;
    int endsHeard = 0;
};

TEST(ScrollView, ADragMovesTheContentAndItsGlideStopsInsideTheEnds) {
    HeadlessGame game;
    Scroller s(game);
    game.Frame();
    EXPECT_EQ(s.strip->positionRange().min.x, -600);
    EXPECT_EQ(s.strip->positionRange().max.x, 600);
    s.strip->SetHorizontalNormalizedPosition(0.5f);
    ASSERT_EQ(s.x(), 0);

    // A slow drag held still before the release: the content followed the finger, and stays.
    game.PointerDown({640, 360});
    for (int i = 1; i <= 10; ++i) game.PointerMove({640.0f - 10.0f * i, 360});
    game.Frames(20);
    EXPECT_FLOAT_EQ(s.x(), -100);
    game.PointerUp({540, 360});
    game.Advance(1);
    EXPECT_NEAR(s.x(), -100, 0.5f);
    EXPECT_EQ(s.receiver->ended, 1);
    EXPECT_EQ(s.endsHeard, 1);
    EXPECT_TRUE(s.presses.empty()) << "a drag that started on an item is no press";

    // A flick: released at speed, it glides on, slows, and comes to rest.
    game.DragAt({640, 360}, {740, 360}, 0.05);
    const float released = s.x();
    EXPECT_GT(released, 0);
    game.Advance(0.5);
    EXPECT_GT(s.x(), released + 50);
    game.Advance(3);
    EXPECT_EQ(s.strip->velocity(), (Vec2{}));
    const float rest = s.x();
    game.Advance(0.5);
    EXPECT_EQ(s.x(), rest);
    EXPECT_LE(rest, 600);

    // A hard flick toward the end stops exactly there; so does a drag past it.
    for (Vec2 to : {Vec2{-400, 360}, Vec2{1600, 360}}) {
        game.DragAt({640, 360}, to, 0.05);
        game.Advance(3);
        EXPECT_EQ(s.x(), to.x < 640 ? -600 : 600);
        EXPECT_EQ(s.strip->horizontalNormalizedPosition(), to.x < 640 ? 1 : 0);
    }
    EXPECT_EQ(s.receiver->ended, 4);
    // Only the enabled axis moves.
    game.DragAt({640, 360}, {600, 200}, 0.1);
    EXPECT_EQ(s.strip->content->localPosition().y, 0);
}

TEST(ScrollView, AnElasticViewStretchesPastAnEndAndSpringsBack) {
    HeadlessGame game;
    Scroller s(game);
    s.strip->movementType = ScrollRect::MovementType::Elastic;
    s.strip->SetHorizontalNormalizedPosition(0);  // at the left end, x = 600
    game.PointerDown({640, 360});
    game.PointerMove({840, 360});
    EXPECT_GT(s.x(), 600);
    EXPECT_LT(s.x(), 800) << "stretched less than the finger moved";
    game.PointerUp({840, 360});
    game.Advance(1);
    EXPECT_NEAR(s.x(), 600, 0.01f);
}

TEST(ScrollView, NormalisedPositionsReadAndSetBothWays) {
    HeadlessGame game;
    Scroller s(game);
    struct Case {
        ScrollRect* view;
        float normalised, position;
    };
    // Horizontal: 0 is the left end (content moved right), 1 the right end. Vertical: 0 the bottom end
    // (content moved up), 1 the top.
    for (const Case& c : {Case{s.strip, 0, 600}, Case{s.strip, 0.25f, 300}, Case{s.strip, 1, -600},
                          Case{s.list, 0, 300}, Case{s.list, 0.5f, 0}, Case{s.list, 1, -300}}) {
        const bool across = c.view == s.strip;
        Object& content = *c.view->content;
        if (across)
            c.view->SetHorizontalNormalizedPosition(c.normalised);
        else
            c.view->SetVerticalNormalizedPosition(c.normalised);
        EXPECT_FLOAT_EQ(across ? content.localPosition().x : content.localPosition().y, c.position);
        content.SetLocalPosition(across ? Vec3{c.position, 0, 0} : Vec3{0, c.position, 0});
        EXPECT_FLOAT_EQ(
            across ? c.view->horizontalNormalizedPosition() : c.view->verticalNormalizedPosition(),
            c.normalised);
    }
    s.strip->SetHorizontalNormalizedPosition(7);
    EXPECT_EQ(s.x(), -600);
    // A position the game sets outside the ends is brought back by the next frame.
    s.list->content->SetLocalPosition({0, 900, 0});
    game.Frame();
    EXPECT_EQ(s.list->content->localPosition().y, 300);
}

TEST(ScrollView, ADisabledViewIsLockedAndStopsItsGlide) {
    HeadlessGame game;
    Scroller s(game);
    s.strip->SetHorizontalNormalizedPosition(0.5f);
    s.strip->SetEnabled(false);
    game.DragAt({640, 360}, {440, 360}, 0.1);
    EXPECT_EQ(s.x(), 0);
    EXPECT_EQ(s.receiver->ended, 0);
    EXPECT_TRUE(s.presses.empty());

    s.strip->SetEnabled(true);
    game.DragAt({640, 360}, {540, 360}, 0.05);
    game.Frames(3);
    const float gliding = s.x();
    EXPECT_LT(gliding, -100);
    s.strip->SetEnabled(false);  // the van starts driving
    game.Advance(1);
    EXPECT_EQ(s.x(), gliding);
    s.strip->SetEnabled(true);
    game.Advance(1);
    EXPECT_EQ(s.x(), gliding) << "no glide left over after the lock";
}

TEST(ScrollView, ItemsPressAndShowTheirPressedFaceOnlyInsideTheWindow) {
    HeadlessGame game;
    Scroller s(game);
    s.strip->SetHorizontalNormalizedPosition(0.5f);  // items 2 and 3 at canvas x -150 and 150
    game.Frame();
    Object& item = game.Get("Canvas/View/Content/Item_3");
    auto& image = *item.Get<engine::Image>();
    EXPECT_EQ(image.shownSprite(), "Map/LevelUnlocked");
    game.PointerDown({790, 360});
    EXPECT_EQ(image.shownSprite(), "Map/LevelUnlocked_Pressed");
    game.PointerMove({795, 362});  // within the drag threshold: still a press
    EXPECT_EQ(image.shownSprite(), "Map/LevelUnlocked_Pressed");
    game.PointerUp({795, 362});
    EXPECT_EQ(image.shownSprite(), "Map/LevelUnlocked");
    EXPECT_EQ(s.presses, std::vector<int>{3});
    // Item 4 lies at canvas x 450, beyond the window's right edge (300), yet on the screen: the mask
    // keeps taps there from it.
    game.TapAt({640 + 450, 360});
    EXPECT_EQ(s.presses, std::vector<int>{3});
    // A press that becomes a drag drops the pressed face.
    game.PointerDown({790, 360});
    game.PointerMove({700, 360});
    EXPECT_EQ(image.shownSprite(), "Map/LevelUnlocked");
    game.PointerUp({700, 360});
    EXPECT_EQ(s.presses, std::vector<int>{3});
}

// ---------------------------------------------------------------- text fields

struct Form {
    explicit Form(HeadlessGame& game) {
        engine::World& w = game.world();
        Object& canvas = w.Create("Canvas");
        canvas.Add<engine::Canvas>();
        Object& field = UiObject(w, &canvas, "InputField", {0, 100}, {500, 120});
        field.Add<engine::Image>();
        input = &field.Add<engine::TextInput>();
        label = &UiObject(w, &field, "Text", {0, 0}, {480, 100}).Add<engine::Text>();
        UiObject(w, &canvas, "Elsewhere", {0, -200}, {100, 100}).Add<engine::Image>();
        game.Frame();
    }
    engine::TextInput* input;
    engine::Text* label;
};

TEST(TextField, TypingTakesAnyTextAndBackspaceRemovesWholeCodePoints) {
    HeadlessGame game;
    Form f(game);
    EXPECT_THROW(game.Type("x"), engine::ProgrammingError) << "nothing has the focus yet";
    game.Tap("Canvas/InputField");
    ASSERT_TRUE(f.input->focused());
    game.Type("Grüße ");
    game.Type("日本 👋");
    EXPECT_EQ(f.input->text(), "Grüße 日本 👋");
    EXPECT_EQ(f.label->text, f.input->text());
    game.Backspace();  // the four bytes of the emoji at once
    EXPECT_EQ(f.label->text, "Grüße 日本 ");
    game.Backspace();
    game.Backspace();
    EXPECT_EQ(f.label->text, "Grüße 日");
    // Several edits in one frame apply in order; a line break stays out of a one-line field, and so do
    // bytes that are not UTF-8.
    game.world().input().QueueBackspace();
    game.world().input().QueueText("a\nb\xff\xc3");
    game.Frame();
    EXPECT_EQ(f.label->text, "Grüße ab");
    for (int i = 0; i < 20; ++i) game.Backspace();
    EXPECT_EQ(f.label->text, "");
    f.input->multiLine = true;
    game.Type("one\r\ntwo\n.\n");
    EXPECT_EQ(f.label->text, "one\r\ntwo\n.\n");
}

TEST(TextField, TheCapCountsCodePointsAndAPressElsewhereEndsTheFocus) {
    HeadlessGame game;
    Form f(game);
    f.input->characterLimit = 5;
    game.Tap("Canvas/InputField");
    game.Type("日本語テキスト");
    EXPECT_EQ(f.label->text, "日本語テキ");
    game.Backspace();
    game.Type("🍅🍅");
    EXPECT_EQ(f.label->text, "日本語テ🍅");
    EXPECT_EQ(engine::TextInput::CodePoints(f.label->text), 5);
    f.input->SetText("abcdefgh");
    EXPECT_EQ(f.label->text, "abcde");

    game.Tap("Canvas/Elsewhere");
    EXPECT_FALSE(f.input->focused());
    EXPECT_THROW(game.Type("x"), engine::ProgrammingError);
    game.Tap("Canvas/InputField");
    f.input->object().SetActive(false);  // a closed form takes its focus with it
    EXPECT_EQ(engine::TextInput::Current(), nullptr);
}

// ---------------------------------------------------------------- order and turns

TEST(Transforms, SiblingOrderDecidesTheTopmostTap) {
    HeadlessGame game;
    engine::World& w = game.world();
    Object& canvas = w.Create("Canvas");
    canvas.Add<engine::Canvas>();
    std::vector<std::string> hits;
    for (const char* name : {"A", "B", "C"}) {
        Object& o = UiObject(w, &canvas, name, {0, 0}, {100, 100});
        o.Add<engine::Image>();
        o.Add<engine::Button>().AddListener([&hits, name] { hits.push_back(name); });
    }
    auto order = [&] {
        std::string s;
        for (auto& c : canvas.children()) s += c->name();
        return s;
    };
    struct Step {
        const char* who;
        int to;  // -1 first, -2 last, else the index
        const char* order;
    };
    for (const Step& st : {Step{"C", -1, "CAB"}, Step{"C", -2, "ABC"}, Step{"A", 1, "BAC"},
                           Step{"B", 9, "ACB"}, Step{"B", -5, "BAC"}}) {
        Object& o = *canvas.Child(st.who);
        if (st.to == -1)
            o.SetAsFirstSibling();
        else if (st.to == -2)
            o.SetAsLastSibling();
        else
            o.SetSiblingIndex(st.to);
        EXPECT_EQ(order(), st.order);
        EXPECT_EQ(o.siblingIndex(), std::string(st.order).find(st.who));
    }
    game.TapAt({640, 360});
    EXPECT_EQ(hits, std::vector<std::string>{"C"});  // the last drawn is on top
}

TEST(Transforms, TurnsAboutXAndYAddUpAndSquashTheirObjects) {
    HeadlessGame game;
    engine::World& w = game.world();
    Object& canvas = w.Create("Canvas");
    canvas.Add<engine::Canvas>();
    Object& box = UiObject(w, &canvas, "Box", {0, 0}, {200, 100});
    box.SetEulerAngles({10, 20, 30});
    EXPECT_EQ(box.eulerAngles(), (Vec3{10, 20, 30}));
    // Spinning about the vertical axis at 100 degrees a second for one second.
    Vec3 a = box.eulerAngles();
    for (int i = 0; i < 60; ++i) {
        a.y += 100 * HeadlessGame::kFrame;
        box.SetEulerAngles(a);
    }
    EXPECT_NEAR(box.eulerAngles().y, 120, 1e-3f);
    EXPECT_FLOAT_EQ(box.eulerAngles().x, 10);
    EXPECT_FLOAT_EQ(box.eulerAngles().z, 30);

    struct Case {
        Vec3 angles;
        Vec2 squash;
    };
    for (const Case& c : {Case{{0, 60, 0}, {0.5f, 1}}, Case{{60, 0, 0}, {1, 0.5f}}, Case{{0, 90, 0}, {0, 1}},
                          Case{{0, 180, 0}, {-1, 1}}, Case{{0, -60, 45}, {0.5f, 1}}}) {
        box.SetEulerAngles(c.angles);
        EXPECT_NEAR(box.squash().x, c.squash.x, 1e-5f);
        EXPECT_NEAR(box.squash().y, c.squash.y, 1e-5f);
        engine::Rect r = w.ui().RectOf(box);
        EXPECT_NEAR(r.max.x - r.min.x, 200 * std::abs(c.squash.x), 1e-3f);
        EXPECT_NEAR(r.max.y - r.min.y, 100 * std::abs(c.squash.y), 1e-3f);
    }
    // A child is carried by its parent's squash, and one held upright faces the camera again.
    box.SetEulerAngles({0, 60, 0});
    Object& child = UiObject(w, &box, "Child", {100, 40}, {50, 50});
    EXPECT_NEAR(child.position().x, 50, 1e-4f);
    EXPECT_NEAR(child.position().y, 40, 1e-4f);
    EXPECT_NEAR(child.squash().x, 0.5f, 1e-5f);
    child.SetEulerAngles({0, 0, 0});
    EXPECT_EQ(child.localEulerAngles(), (Vec3{0, 300, 0}));
    EXPECT_EQ(child.squash(), (Vec2{1, 1}));
    EXPECT_NEAR(box.InverseTransformPoint(child.position()).x, 100, 1e-3f);
    // Re-parenting keeps the world angles.
    child.SetParent(&canvas);
    EXPECT_EQ(child.eulerAngles(), (Vec3{0, 0, 0}));
    // Copies keep them too.
    EXPECT_EQ(w.Instantiate(box).localEulerAngles(), (Vec3{0, 60, 0}));
}

// ---------------------------------------------------------------- local clock

TEST(LocalClock, TheFakeZoneChangesAtItsInstants) {
    engine::FakeDevice d;
    const std::time_t summer = 1806195600;  // 2027-03-28 01:00 UTC
    d.utcOffset = 3600;
    d.ChangeOffsetAt(1814400000, -18000);  // later: a flight west, to UTC-5
    d.ChangeOffsetAt(summer, 7200);        // added out of order
    struct Case {
        std::time_t at;
        long offset;
        engine::LocalDateTime local;
    };
    for (const Case& c :
         {Case{summer - 1, 3600, {2027, 3, 28, 1, 59, 59}}, Case{summer, 7200, {2027, 3, 28, 3, 0, 0}},
          Case{1814399999, 7200, {2027, 7, 1, 1, 59, 59}},
          Case{1814400000, -18000, {2027, 6, 30, 19, 0, 0}}}) {
        EXPECT_EQ(d.UtcOffsetAt(c.at), c.offset) << c.at;
        engine::LocalDateTime l = d.LocalTime(c.at);
        EXPECT_EQ((std::array{l.year, l.month, l.day, l.hour, l.minute, l.second}),
                  (std::array{c.local.year, c.local.month, c.local.day, c.local.hour, c.local.minute,
                              c.local.second}))
            << c.at;
    }
}

TEST(LocalClock, TheDesktopFollowsTheSystemZoneRules) {
    const char* old = std::getenv("TZ");
    std::string saved = old ? old : "";
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    engine::DesktopDevice d(std::filesystem::temp_directory_path());
    EXPECT_EQ(d.UtcOffsetAt(1797580800), 3600);  // December
    EXPECT_EQ(d.UtcOffsetAt(1806195600), 7200);  // the first instant of summer time
    EXPECT_EQ(d.LocalTime(1806195600).hour, 3);
    setenv("TZ", "UTC0", 1);  // the zone changes while the game runs
    EXPECT_EQ(d.UtcOffsetAt(1806195600), 0);
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace

namespace device_open {

// Children of this process: running, or exited and not yet collected.
int Children() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(e.path() / "stat");
        std::string pid, name, state, ppid;
        if (!(in >> pid >> name >> state >> ppid)) continue;
        if (ppid == std::to_string(getpid())) ++n;
    }
    return n;
}

TEST(DesktopDevice, OpensWebAddressesOnlyAndLeavesNoZombie) {
    auto dir = std::filesystem::temp_directory_path() / ("velmorra-open-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\necho \"$1\" >> \"" << (dir / "opened").string() << "\"\n";
    }
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    engine::DesktopDevice d(dir);
    EXPECT_FALSE(d.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(d.OpenURL("--help"));
    EXPECT_TRUE(d.OpenURL("https://example.org/store"));

    // Until the opener has written the address and has been collected (a minute at most).
    std::string opened;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((opened.empty() || Children() > 0) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "opened");
        std::getline(in, opened);
    }
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(opened, "https://example.org/store");
    EXPECT_EQ(Children(), 0) << "the opener is left uncollected";
    std::filesystem::remove_all(dir);
}

}  // namespace device_open
