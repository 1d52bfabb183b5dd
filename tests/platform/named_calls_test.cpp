// The calls by name that a screen fixes when it is built (button listeners, animation events) are checked
// when its builder returns, so a name that nothing receives fails the screen's first load.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Animation.h"
#include "platform/ScrollRect.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "support/HeadlessGame.h"

using testing_support::HeadlessGame;

namespace {

// Builds a small menu in a headless game and checks which names of listeners and animation events
// the engine accepts. BuildMenu creates the objects and hands them to a wiring callback; LoadMenu
// registers that builder as a screen, loads it and turns a ProgrammingError into text for the
// tests to search. Panel binds the two names that count as received and sits on both the canvas
// and the fade object. Its static count shows whether a failed load woke anything, and its
// per-component count shows whether a click reached its receiver.
class Panel : public engine::Behaviour<Panel> {
public:
    static void Bind(engine::Methods<Panel>& m) {
        VELMORRA_BIND(m, Panel, Close);
        VELMORRA_BIND(m, Panel, Opened);
    }
    void Awake() override { ++awakes; }
    void Close() { ++closes; }
    void Opened() {}
    // Shared by both panels and kept from one game to the next, so a test that reads it must set
    // it to zero before its load.
    static inline int awakes = 0;
    int closes = 0;
};

// A menu with a panel, its close button and a fade-in: `wire` adds the calls by name under test.
struct Menu {
    engine::Object* canvas;
    engine::Object* button;
    engine::Object* fade;
};
void BuildMenu(engine::World& w, const std::function<void(Menu&)>& wire) {
    Menu m;
    m.canvas = &w.Create("Canvas");
    m.canvas->Add<Panel>();
    engine::Object& panel = w.Create("Panel", m.canvas, false);  // hidden until opened
    m.button = &w.Create("Close_Btn", &panel);
    m.button->Add<engine::Button>();
    m.fade = &w.Create("Fade", m.canvas);
    m.fade->Add<Panel>();
    // Runs last, so the wiring can reach the button and the panels, which are already on their
    // objects.
    wire(m);
}

// Loads a screen built by BuildMenu with the given wiring; returns the failure's message, "" when none.
std::string LoadMenu(HeadlessGame& game, const std::function<void(Menu&)>& wire) {
    // The wiring is captured by value, so the registered builder stays usable after the caller's
    // lambda is gone.
    engine::World::RegisterScreen("Menu", [wire](engine::World& w) { BuildMenu(w, wire); });
    try {
        game.Load("Menu");
    } catch (const engine::ProgrammingError& e) {
        return e.message;
    }
    return "";
}

engine::AnimClip ClipWithEvent(std::string name, std::string method) {
    engine::AnimClip clip;
    clip.name = std::move(name);
    clip.length = 0.5f;
    // The event's time equals the clip's length, so it sits on the clip's last moment.
    clip.events.push_back({0.5f, std::move(method)});
    return clip;
}

TEST(NamedCalls, AScreenWhoseNamesAllHaveReceiversBuildsAndItsCallsWork) {
    HeadlessGame game;
    const std::string error = LoadMenu(game, [](Menu& m) {
        m.button->Require<engine::Button>().AddListener(*m.canvas, VELMORRA_METHOD(Panel, Close));
        m.button->Require<engine::Button>().AddListener([] {});  // a plain listener names nothing
        m.fade->Add<engine::Animator>().AddState(ClipWithEvent("FadeIn", "Opened"));
        m.fade->Require<Panel>().SetEnabled(false);  // a message reaches a disabled component too
    });
    EXPECT_EQ(error, "");
    // The panel was built hidden, so it is shown before the button under it is clicked.
    game.world().Find("Canvas")->Child("Panel")->SetActive(true);
    game.Click("Canvas/Panel/Close_Btn");
    // One click gives exactly one Close, although the button has two listeners.
    EXPECT_EQ(game.Comp<Panel>("Canvas").closes, 1);
}

TEST(NamedCalls, AnUnboundNameFailsTheLoadBeforeAnyCreationStepNamingTheCallerTargetAndMethod) {
    struct Case {
        const char* what;
        std::function<void(Menu&)> wire;
        // Fragments, not the whole message, so the wording between them is free to change.
        std::vector<std::string> said;  // in the message
    };
    const Case cases[] = {
        {"a listener on a hidden panel",
         [](Menu& m) {
             // A name made from text has no member behind it: "Closed" is close to the bound
             // Close, but only an exact name counts.
             m.button->Require<engine::Button>().AddListener(*m.canvas,
                                                             engine::MethodName::FromData("Closed"));
         },
         {"screen \"Menu\"", "the engine::Button on \"Canvas/Panel/Close_Btn\" calls Closed on \"Canvas\"",
          "(" + engine::Behaviour<Panel>::TypeName() + ")"}},
        {"a listener aimed at an object without the method",
         [](Menu& m) {
             // Close exists on Panel, but the receiver here is the button's own object, whose only
             // component is the Button, so that is the list the message gives.
             m.button->Require<engine::Button>().AddListener(*m.button, VELMORRA_METHOD(Panel, Close));
         },
         {"calls Close on \"Canvas/Panel/Close_Btn\"", "(engine::Button)"}},
        {"an animator's event",
         [](Menu& m) {
             auto& looks = m.fade->Add<engine::Animator>();
             looks.AddState(ClipWithEvent("FadeIn", "Opened"));
             // The first state is right and the second wrong, so the message has to pick out the
             // clip "FadeOut" and not just the animator.
             looks.AddState(ClipWithEvent("FadeOut", "Closing"));
         },
         {"an event of the clip \"FadeOut\" of the engine::Animator on \"Canvas/Fade\" calls Closing",
          "(" + engine::Behaviour<Panel>::TypeName() + ", engine::Animator)"}},
        {"a clip player's event on an object with no components of its own but the player",
         [](Menu& m) {
             engine::Object& flash = m.canvas->world().Create("Flash", m.canvas);
             flash.Add<engine::Animation>().AddClip(ClipWithEvent("Flash", "Opened"));
         },
         {"of the engine::Animation on \"Canvas/Flash\" calls Opened on \"Canvas/Flash\"",
          "(engine::Animation)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessGame game;
        Panel::awakes = 0;
        const std::string error = LoadMenu(game, c.wire);
        for (const std::string& part : c.said) EXPECT_NE(error.find(part), std::string::npos) << error;
        // Neither panel woke, so the names were checked before the screen came to life.
        EXPECT_EQ(Panel::awakes, 0);
    }
}

TEST(NamedCalls, EveryUnboundNameOfTheScreenIsNamedAtOnce) {
    HeadlessGame game;
    const std::string error = LoadMenu(game, [](Menu& m) {
        // "Open" is only the beginning of the bound "Opened", which is not enough for a match.
        m.button->Require<engine::Button>().AddListener(*m.canvas, engine::MethodName::FromData("Open"));
        m.button->Require<engine::Button>().AddListener(*m.canvas, VELMORRA_METHOD(Panel, Close));
        m.fade->Add<engine::Animator>().AddState(ClipWithEvent("FadeIn", "Faded"));
    });
    EXPECT_NE(error.find("calls Open on"), std::string::npos) << error;
    EXPECT_NE(error.find("calls Faded on"), std::string::npos) << error;
    // The rightly wired listener on the same button must stay out of the message.
    EXPECT_EQ(error.find("calls Close on"), std::string::npos) << error;
}

// A listener added once the screen stands (a reward card wired when it is dealt) is checked as it is
// added: one whose receiver lacks the method fails there, naming both ends; a right one works.
TEST(NamedCalls, AListenerAddedAfterTheBuildIsCheckedWhenItIsAdded) {
    struct Case {
        const char* what;
        // Taking both ends as parameters lets the same call run twice, first with a receiver that
        // lacks the method and then with one that has it.
        std::function<void(engine::Object& caller, engine::Object& receiver)> add;
        std::string said;
    };
    const Case cases[] = {
        {"a button's listener",
         [](engine::Object& caller, engine::Object& receiver) {
             caller.Add<engine::Button>().AddListener(receiver, VELMORRA_METHOD(Panel, Close));
         },
         "the engine::Button on \"Canvas/Late\" calls Close on \"Canvas/Fade/Plain\", whose components "
         "(none) have no such method"},
        {"a scroll view's drag listener",
         [](engine::Object& caller, engine::Object& receiver) {
             caller.Add<engine::ScrollRect>().AddEndDragListener(receiver, VELMORRA_METHOD(Panel, Close));
         },
         "the engine::ScrollRect on \"Canvas/Late\" calls Close on \"Canvas/Fade/Plain\", whose "
         "components (none) have no such method"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessGame game;
        ASSERT_EQ(LoadMenu(game, [](Menu&) {}), "");
        engine::World& w = game.world();
        engine::Object& canvas = *w.Find("Canvas");
        engine::Object& plain = w.Create("Plain", w.Find("Canvas/Fade"));
        engine::Object& late = w.Create("Late", &canvas);
        try {
            c.add(late, plain);
            // Reached only when the call above did not throw.
            ADD_FAILURE() << "no failure";
        } catch (const engine::ProgrammingError& e) {
            EXPECT_EQ(e.message, c.said);
        }
        // A fresh caller is needed because "Late" was given its component before the listener was
        // refused.
        engine::Object& right = w.Create("Right", &canvas);
        // Outside the try block, so a refusal of this right listener fails the test.
        c.add(right, canvas);  // the canvas's Panel has Close
    }
    // The button that was wired right calls its receiver.
    HeadlessGame game;
    ASSERT_EQ(LoadMenu(game, [](Menu&) {}), "");
    engine::Object& canvas = *game.world().Find("Canvas");
    game.world()
        .Create("Late", &canvas)
        .Add<engine::Button>()
        .AddListener(canvas, VELMORRA_METHOD(Panel, Close));
    game.Click("Canvas/Late");
    EXPECT_EQ(game.Comp<Panel>("Canvas").closes, 1);
}

}  // namespace
