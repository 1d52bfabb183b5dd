// A member named for a call by name but left out of its class's Bind (or, named through an interface,
// out of its implementer's) fails the program's first screen build, naming the class and the member. (A
// program of its own: the name it leaves unbound would fail every screen of any other test program.)
#include <gtest/gtest.h>

#include <string>

#include "platform/World.h"
#include "support/HeadlessGame.h"

namespace {

class Oven : public engine::Behaviour<Oven> {
public:
    static void Bind(engine::Methods<Oven>& m) { VELMORRA_BIND(m, Oven, Heat); }
    void Heat() {}
    void Cool() {}  // named below, never bound
    void Start() override { Invoke(VELMORRA_OWN(Cool), 1); }
};

// A HUD reached through the interface a lower layer knows it by: its class must bind what the interface
// names.
class HudInterface : public engine::Component {
public:
    virtual void Win() = 0;
    virtual void Lose() = 0;
};
class Hud : public engine::Behaviour<Hud, HudInterface> {
public:
    static void Bind(engine::Methods<Hud>& m) { VELMORRA_BIND(m, Hud, Lose); }
    void Win() override {}
    void Lose() override {}
};
[[maybe_unused]] void Settle(engine::Object& hud, bool won) {
    hud.SendMessage(won ? VELMORRA_METHOD(HudInterface, Win) : VELMORRA_METHOD(HudInterface, Lose));
}

TEST(UnboundName, TheFirstScreenBuildFailsNamingTheClassAndTheMember) {
    engine::World::RegisterScreen("Kitchen", [](engine::World& w) {
        w.Create("Oven").Add<Oven>();
        w.Create("Hud").Add<Hud>();
    });
    for (int attempt = 0; attempt < 2; ++attempt) {  // and every build after it, until it is bound
        testing_support::HeadlessGame game;
        try {
            game.Load("Kitchen");
            ADD_FAILURE() << "the screen was built";
        } catch (const engine::ProgrammingError& e) {
            EXPECT_NE(e.message.find("Oven::Cool"), std::string::npos) << e.message;
            EXPECT_NE(e.message.find("Hud::Win (named through (anonymous namespace)::HudInterface)"),
                      std::string::npos)
                << e.message;
            for (const char* bound : {"Oven::Heat", "Hud::Lose"})
                EXPECT_EQ(e.message.find(bound), std::string::npos) << e.message;
            EXPECT_EQ(game.world().Find("Oven"), nullptr) << "built before the check";
        }
    }
}

}  // namespace
