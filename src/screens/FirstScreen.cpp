/*
 * Builds the two screens a run can start from and registers them by name. Both get the lasting
 * objects from BuildPersistentObjects; the splash adds its pictures, the privacy prompt and, last,
 * the start-up component on the "Engine" object. That object is created in one function and found
 * again by name in the other, so the name must match in both.
 */
#include "screens/FirstScreen.h"

#include "ads/AdEngine.h"
#include "data/GameData.h"
#include "data/Items_Price.h"
#include "menu/SoundManager.h"
#include "menu/quorvel_engine.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/AdObjects.h"
#include "screens/PrivacyText.h"
#include "screens/UiParts.h"

namespace screens {

namespace {
using ui::kScreen;
}  // namespace

void BuildPersistentObjects(engine::World& world) {
    auto& engineObject = world.Create("Engine");
    world.DontDestroyOnLoad(engineObject);
    engineObject.Add<AdEngine>();
    auto& sound = engineObject.Add<SoundManager>();
    sound.IngameClip = {"LevelMusic1", "LevelMusic2", "LevelMusic3"};
    sound.StoryClip = "StoryMusic";
    sound.OuterClip = "MenuMusic";
    sound.SplashSound = "SplashMusic";
    auto& gameData = world.Create("GameData");
    gameData.Add<GameData>();
    // Made as a child of GameData, so it lives and goes with that object.
    world.Create("ItemPrice", &gameData).Add<Items_Price>();
    AddAdObjects(world);
}

void BuildFirstScreen(engine::World& w) {
    BuildPersistentObjects(w);
    // Relies on BuildPersistentObjects having just created the object, so that call has to stay
    // first.
    engine::Object& engineObject = *w.Find("Engine");

    // The splash, and over it the privacy prompt, hidden until the hand-over asks for it.
    engine::Object& canvas = w.Create("Canvas");
    canvas.Add<engine::Canvas>();
    canvas.Add<engine::RectTransform>().size = kScreen;
    ui::Picture(w, canvas, "Splash", "Menu/TitleBackground", {0, 0, 0}, kScreen);
    ui::Label(w, canvas, "Logo", {0, 60, 0}, {900, 130}, "VELMORRA", 110);
    ui::Icon(w, canvas, "Van", "Story/Van", {0, -150, 0}, {240, 180});

    engine::Object& prompt =
        ui::Picture(w, canvas, "PrivacyPolicy_Prompt", "HUD/Dim", {0, 0, 0}, kScreen).object();
    const engine::Vec2 size{820, 540};
    engine::Object& panel = ui::Picture(w, prompt, "Panel", "HUD/Panel", {0, 0, 0}, size).object();
    auto& clips = panel.Add<engine::Animation>();
    clips.AddClip(ui::ScaleClip("Achivement_prompt_in", 0.4f, 0.6f, 1), true);
    // Takes the in clip's two scales in reverse, so the panel leaves the way it came.
    clips.AddClip(ui::ScaleClip("Achivement_prompt_out", 0.4f, 1, 0.6f));
    clips.playAutomatically = true;
    ui::Label(w, panel, "Title", {0, 210, 0}, {600, 56}, "PRIVACY POLICY", 38);
    ui::Label(w, panel, "Policy", {0, 20, 0}, {720, 280}, kPrivacyText, 26);
    // The press goes to the "Engine" object, which gets its quorvel_engine component only further
    // down.
    ui::Button(w, panel, "Accept_Btn", {0, -200, 0}, {240, 68}, "ACCEPT", engineObject,
               VELMORRA_METHOD(quorvel_engine, Privacy_Accept_btn), {}, 30);

    // The start-up object comes last: its creation step hides the prompt it is given.
    auto& startup = engineObject.Add<quorvel_engine>();
    startup.PrivacyPolicy_Prompt = &prompt;
}

void RegisterFirstScreen() {
    engine::World::RegisterScreen(kFirstScreen, BuildFirstScreen);
    engine::World::RegisterScreen(kRunStart, BuildPersistentObjects);
}

}  // namespace screens
