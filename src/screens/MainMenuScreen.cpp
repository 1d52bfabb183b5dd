/*
 * Builds the "MainMenu" screen out of plain code. BuildMainMenu creates the Canvas with the hub
 * MainMenu on it, then runs the builders one after another; they hang their objects under the
 * canvas and store the parts the hub works with in the hub's own fields. Buttons made here name
 * the canvas as receiver and a MainMenu method as handler, so presses end up in the hub. The order
 * of the builder calls is also the drawing order, and the hub must exist before the first of them.
 * RegisterMainMenu only hands the builder to the World under the screen's name.
 */
#include "screens/MainMenuScreen.h"

#include <string>
#include <string_view>
#include <utility>

#include "ads/VideoAdCalling.h"
#include "data/UnlockItems.h"
#include "menu/Book.h"
#include "menu/MainMenu.h"
#include "platform/Animation.h"
#include "platform/ScrollRect.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "rewards/DailyRewards.h"
#include "screens/LevelMap.h"
#include "screens/PrivacyText.h"
#include "screens/RateUs.h"
#include "screens/RecipeBook.h"
#include "screens/RewardPrompts.h"
#include "screens/Store.h"
#include "screens/TutorialOverlay.h"
#include "screens/UiParts.h"
#include "store/MachineBuy_Detail.h"
#include "store/MachinePurchased.h"

namespace screens {
namespace {

using namespace ui;

// The menu bar along the top.
constexpr float kBarY = 318;
constexpr Vec2 kIconButton{60, 60};

// A button of the hub: its press calls the hub's handler of that name.
Object& HubButton(engine::World& w, Object& parent, std::string name, Vec3 place, Vec2 size,
                  std::string caption, Object& hub, engine::MethodName handler, int fontSize = 26) {
    // The empty braces fill the parameter between the handler and the font size, where the rating
    // prompt passes an object for its handler; they are needed here only so that the font size can
    // follow.
    return ui::Button(w, parent, std::move(name), place, size, std::move(caption), hub, handler, {},
                      fontSize);
}

// A button that shows a picture instead of a caption.
Object& IconButton(engine::World& w, Object& parent, std::string name, std::string sprite, Vec3 place,
                   Vec2 size, Object& receiver, engine::MethodName handler) {
    // Picture returns the image component, so the Button goes on that same object. No caption is
    // added, so code that looks up a "Text" child, as Toggle does, does not fit these buttons.
    Object& o = Picture(w, parent, std::move(name), std::move(sprite), place, size).object();
    o.Add<engine::Button>().AddListener(receiver, handler);
    return o;
}

Object& Panel(Object& prompt) { return ui::PromptPanel(prompt); }

// A toggle of the drop-down: its icon at the left, its name beside it.
engine::Image& Toggle(engine::World& w, Object& dropDown, std::string name, float y, std::string caption,
                      Object& hub, engine::MethodName handler, std::string sprite) {
    // The icon and the caption share the 220 wide button: the icon covers -100 to -56, and the
    // caption, 150 wide around 26, covers -49 to 101. A wider caption would run into the icon.
    Object& button =
        HubButton(w, dropDown, std::move(name), {0, y, 0}, {220, 60}, std::move(caption), hub, handler, 24);
    // The caption is the child "Text" that the button helper makes. It is used without a check, so
    // this depends on that name.
    button.Child("Text")->SetLocalPosition({26, 0, 0});
    button.Child("Text")->Get<engine::RectTransform>()->size = {150, 60};
    // The icon is returned, not the button, because the hub keeps the icons of the three on/off
    // rows.
    return Icon(w, button, "Icon", std::move(sprite), {-78, 0, 0}, {44, 44});
}

// A counter of the bar: its icon, whose clip plays while it counts, and its number.
engine::Text& Counter(engine::World& w, Object& bar, const char* image, const char* text, const char* sprite,
                      float x, engine::Ref<engine::Animation>& clip) {
    Object& icon = Icon(w, bar, image, sprite, {x, 0, 0}, {48, 48}).object();
    auto& clips = icon.Add<engine::Animation>();
    // One pulse goes from 1.25 times the size back to 1, over a length of 1.
    clips.AddClip(ScaleClip("Count", 1, 1.25f, 1), true);
    // The animation is handed out through the caller's reference, so the hub's Coin_Image and
    // Gems_Image hold the clip player and not a picture.
    clip = &clips;
    // The number's centre lies 86 to the right of the icon's. For the coins at -590 it covers -564
    // to -444, which is just where the 48 wide plus button around -420 begins.
    return Label(w, bar, text, {x + 86, 0, 0}, {120, 56}, "0", 30);
}

void BuildBar(engine::World& w, Object& canvas, MainMenu& hub) {
    // At y 318 with a height of 84 the bar's top edge lies at 360, the upper edge of the 720 high
    // screen. The places of the bar's children count from the bar's centre.
    Object& bar = Picture(w, canvas, "Setting_Prompt", "Menu/Bar", {0, kBarY, 0}, {1280, 84}).object();
    hub.Setting_Prompt = &bar;

    hub.Coin_Text = &Counter(w, bar, "Coin_Image", "Coin_Text", "HUD/Coin", -590, hub.Coin_Image);
    HubButton(w, bar, "Coin_Plus", {-420, 0, 0}, {48, 48}, "+", canvas, VELMORRA_METHOD(MainMenu, Shop_Store),
              30);
    hub.Gems_Text = &Counter(w, bar, "Gems_Image", "Gems_Text", "Menu/Cap", -330, hub.Gems_Image);

    hub.Store_Btn_Image = &HubButton(w, bar, "Store_Btn", {120, 0, 0}, {150, 60}, "STORE", canvas,
                                     VELMORRA_METHOD(MainMenu, Store_Btn));
    // This works on the button object stored in the hub just above, so it must come after it.
    BuildStoreButtonPulse(w, *hub.Store_Btn_Image);
    HubButton(w, bar, "Book_Btn", {290, 0, 0}, {170, 60}, "RECIPES", canvas,
              VELMORRA_METHOD(MainMenu, BookOpen));
    Object& trophy = IconButton(w, bar, "Achivement_Btn", "Menu/Trophy", {420, 0, 0}, kIconButton, canvas,
                                VELMORRA_METHOD(MainMenu, Achivement_Btn));
    // The badge over the trophy, with the number of claimable achievements.
    Object& badge = Icon(w, trophy, "Achivement_Pending_Base", "Menu/Badge", {24, 22, 0}, {30, 30}).object();
    // The number is a child of the badge, so hiding the badge object hides the number with it.
    Label(w, badge, "Number", {0, 0, 0}, {30, 30}, "", 18);
    hub.Achivement_Pending_Base = &badge;
    BuildRateUsButton(w, bar, canvas, {-30, 0, 0});
    IconButton(w, bar, "LeaderBoard_Btn", "Menu/Leaderboard", {500, 0, 0}, kIconButton, canvas,
               VELMORRA_METHOD(MainMenu, LeaderBoard_Btn));
    IconButton(w, bar, "Setting_Btn", "Menu/Settings", {590, 0, 0}, kIconButton, canvas,
               VELMORRA_METHOD(MainMenu, Setting_Btn));

    // The settings drop-down under the gear.
    Object& dropDown = Picture(w, bar, "BG", "Menu/DropDown", {500, -200, 0}, {260, 310}, false).object();
    // The icons of the three switches come from picture names held by the hub, read here while
    // building, so those fields need their values as soon as the component exists. The rows are 70
    // apart and 60 high, which leaves 10 between them.
    hub.SoundOn_Off = &Toggle(w, dropDown, "Music_Btn", 105, "MUSIC", canvas,
                              VELMORRA_METHOD(MainMenu, Music_Btn), hub.SoundOn);
    hub.SFXOn_Off =
        &Toggle(w, dropDown, "SFX_Btn", 35, "SOUNDS", canvas, VELMORRA_METHOD(MainMenu, SFX_Btn), hub.SfxOn);
    hub.VibrationOn_Off = &Toggle(w, dropDown, "Vibration_Btn", -35, "VIBRATE", canvas,
                                  VELMORRA_METHOD(MainMenu, Vibration_Btn), hub.Vibration_On);
    // This row has a fixed picture and no state to show, so the returned icon is not kept.
    Toggle(w, dropDown, "Privacy_Btn", -105, "PRIVACY", canvas, VELMORRA_METHOD(MainMenu, Privacy_Open_Btn),
           "Menu/Privacy");
}

void BuildMachineBuyPrompt(engine::World& w, Object& canvas, MainMenu& hub) {
    // The panel and its close button both take this size, so a change here keeps the button in
    // step with the panel.
    const Vec2 size{620, 470};
    Object& prompt = ClipPrompt(w, canvas, "MachineBuy_Prompt", size, "Machine_buy_prompt_anim_In",
                                "Machine_buy_prompt_anim_out");
    hub.MachineBuy_Prompt = &prompt;
    // Both components sit on the prompt's root. The purchase item is added first because the
    // detail view is given a pointer to it.
    auto& item = prompt.Add<MachinePurchased>();
    auto& detail = prompt.Add<MachineBuy_Detail>();
    detail.item = &item;
    Object& panel = Panel(prompt);
    Label(w, panel, "Title", {0, 180, 0}, {500, 50}, "NEW MACHINE", 34);
    detail.Machine_Image = &Icon(w, panel, "Machine_Image", "", {0, 80, 0}, {120, 100});
    detail.Machine_Name = &Label(w, panel, "Machine_Name", {0, -4, 0}, {520, 48}, "", 32);
    Icon(w, panel, "Coin", "HUD/Coin", {-50, -70, 0}, {40, 40});
    detail.Price_Text = &Label(w, panel, "Price_Text", {30, -70, 0}, {120, 44}, "", 30);
    HubButton(w, panel, "Buy_Btn", {-130, -160, 0}, {220, 68}, "BUY", canvas,
              VELMORRA_METHOD(MainMenu, MachineBuy_Btn), 30);
    HubButton(w, panel, "GetIt_Btn", {130, -160, 0}, {220, 68}, "STORE", canvas,
              VELMORRA_METHOD(MainMenu, GetIt_Btn), 30);
    CloseButton(w, panel, size, canvas, VELMORRA_METHOD(MainMenu, MachineBuyPrompt_Close_Btn));
}

void BuildBook(engine::World& w, Object& canvas, MainMenu& hub) {
    // The qualification is needed: inside this function the plain name finds only the local
    // three-parameter BuildBook, which hides the outer one, and the call with two arguments would
    // not compile.
    Object& book = screens::BuildBook(w, canvas);
    hub.RecipeBook = &book;
    // Looked up by name in the finished book, so it must match the name that the book's builder
    // gives this child.
    hub.BookTutorial_Prompt = book.Child("BookTutorial_Prompt");
}

void BuildExitPrompt(engine::World& w, Object& canvas, MainMenu& hub) {
    // This prompt passes no clip names and calls its panel "BG" instead of "Panel"; paths to its
    // buttons depend on that.
    Object& prompt =
        ClipPrompt(w, canvas, "Exit_Prompt", {600, 380}, nullptr, nullptr, kClipSeconds, 0.6f, "BG");
    hub.Exit_Prompt = &prompt;
    Object& bg = Panel(prompt);
    Label(w, bg, "Question", {0, 120, 0}, {520, 90}, "DO YOU WANT TO LEAVE THE GAME?", 30);
    // The handler is the one named for the level screen's video button, so a change to it reaches
    // the exit prompt too.
    Object& reward = HubButton(w, bg, "reward_Btn", {0, 10, 0}, {280, 64}, "FREE REWARD", canvas,
                               VELMORRA_METHOD(MainMenu, LevelScreen_WatchVideo_Btn), 24);
    reward.Child("Text")->SetLocalPosition({24, 0, 0});
    reward.Child("Text")->Get<engine::RectTransform>()->size = {210, 64};
    Icon(w, reward, "Icon", "Menu/Video", {-106, 0, 0}, {40, 40});
    HubButton(w, bg, "Yes_Btn", {-130, -120, 0}, {200, 64}, "YES", canvas,
              VELMORRA_METHOD(MainMenu, Exit_Yes_Btn));
    HubButton(w, bg, "No_Btn", {130, -120, 0}, {200, 64}, "NO", canvas,
              VELMORRA_METHOD(MainMenu, Exit_No_Btn));
}

// Two separate prompts: the offer with its two answers, and the reward with its currency icon,
// amount and claim button. The blocks only keep their local names apart.
void BuildVideoPrompts(engine::World& w, Object& canvas, MainMenu& hub) {
    {
        const Vec2 size{600, 380};
        Object& offer = ClipPrompt(w, canvas, "watch_video_prompt", size, "Machine_buy_prompt_anim_In",
                                   "Machine_buy_prompt_anim_out");
        hub.watch_video_prompt = &offer;
        Object& panel = Panel(offer);
        Icon(w, panel, "Icon", "Menu/Video", {0, 110, 0}, {72, 72});
        Label(w, panel, "Offer", {0, 20, 0}, {520, 90}, "WATCH A VIDEO FOR A FREE REWARD", 30);
        HubButton(w, panel, "Watch_Btn", {-130, -120, 0}, {200, 64}, "WATCH", canvas,
                  VELMORRA_METHOD(MainMenu, watch_now_btn));
        HubButton(w, panel, "Close_Btn", {130, -120, 0}, {200, 64}, "LATER", canvas,
                  VELMORRA_METHOD(MainMenu, close_watch_video));
    }
    {
        Object& prompt = ClipPrompt(w, canvas, "WatchVideoReward_Prompt", {500, 380}, nullptr, nullptr);
        hub.WatchVideoReward_Prompt = &prompt;
        Object& panel = Panel(prompt);
        // ClipPrompt got no clip names for this prompt, so the panel carries its own animator. The
        // opening state grows it from 0.6 to full size, the closing one shrinks it to 0.9.
        auto& show = panel.Add<engine::Animator>();
        show.AddState(ScaleClip("watch_video", kClipSeconds, 0.6f, 1));
        show.AddState(ScaleClip("watch_video_fade_out", kClipSeconds, 1, 0.9f));
        Label(w, panel, "Title", {0, 140, 0}, {420, 50}, "YOUR REWARD", 32);
        // Starts with the coin picture named by the hub; the icon is kept in the hub next to the
        // amount.
        hub.WatchVideoReward_currency = &Icon(w, panel, "Currency", hub.WV_Reward_Coin, {0, 60, 0}, {80, 80});
        hub.WatchVideoReward_Text = &Label(w, panel, "WatchVideoReward_Text", {0, 0, 0}, {200, 60}, "", 40);
        HubButton(w, panel, "Claim_Btn", {0, -120, 0}, {220, 68}, "CLAIM", canvas,
                  VELMORRA_METHOD(MainMenu, WatchVideoReward_Claim_Btn), 30);
    }
}

}  // namespace

// Declared ahead because BuildMainMenu calls it before its definition below.
void BuildPrivacyView(engine::World& w, Object& canvas, MainMenu& hub);

void BuildMainMenu(engine::World& w) {
    Object& canvas = w.Create("Canvas");
    canvas.Add<engine::Canvas>();
    canvas.Add<engine::RectTransform>().size = kScreen;
    // Added before any builder runs, since they take it by reference or look it up on the canvas.
    auto& hub = canvas.Add<MainMenu>();
    canvas.Add<VideoAdCalling>();
    canvas.Add<UnlockItems>();

    // Back to front.
    BuildLevelScreen(w, canvas, hub);
    BuildBar(w, canvas, hub);
    BuildLevelPrompt(w, canvas, hub);
    BuildMachineBuyPrompt(w, canvas, hub);
    BuildStorePrompt(w, canvas, hub);
    BuildAchievementsPrompt(w, canvas, hub);
    // Here both BuildBook functions are visible, and the third argument picks the local one, which
    // also fills the hub's fields.
    BuildBook(w, canvas, hub);
    BuildDailyRewardPrompt(w, canvas, hub);
    BuildVideoPrompts(w, canvas, hub);
    BuildPrivacyView(w, canvas, hub);
    BuildExitPrompt(w, canvas, hub);
    BuildMachineUnlockSplash(w, canvas, hub);
    BuildRateUsPrompt(w, canvas, hub);
    // Gets no hub, and fetches it from the canvas itself.
    BuildTitleAndStory(w, canvas);
    // Built last so that the tutorial lies over everything else, the title and the loading screen
    // included.
    BuildTutorialOverlay(w, canvas, hub);
}

void BuildPrivacyView(engine::World& w, Object& canvas, MainMenu& hub) {
    const Vec2 size{820, 540};
    Object& prompt =
        ClipPrompt(w, canvas, "PrivacyPolicy_Prompt", size, "Achivement_prompt_in", "Achivement_prompt_out");
    hub.PrivacyPolicy_Prompt = &prompt;
    Object& panel = Panel(prompt);
    Label(w, panel, "Title", {0, 210, 0}, {600, 56}, "PRIVACY POLICY", 38);
    // The text box covers y -120 to 160, between the title's lower edge at 182 and the button's
    // upper edge at -168. A longer policy has to fit in there.
    Label(w, panel, "Policy", {0, 20, 0}, {720, 280}, kPrivacyText, 26);
    HubButton(w, panel, "Close_Btn", {0, -200, 0}, {220, 64}, "CLOSE", canvas,
              VELMORRA_METHOD(MainMenu, Privacy_Close_Btn));
}

// Nothing is built at this point; the World gets the function to call for this screen name.
void RegisterMainMenu() { engine::World::RegisterScreen(kMainMenu, BuildMainMenu); }

}  // namespace screens
