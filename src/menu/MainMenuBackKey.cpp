// The menu's back key. Of the prompts, panels and drop-downs that are open, the one drawn on top closes
// the way its own close control closes it, at once (without its clip), and nothing behind it closes.
// While the key is held every frame closes the next one on top, so holding it closes one a frame and
// never opens the exit prompt. Only a press on the level screen with nothing open opens the exit
// prompt, and only a press closes it. What has no close control (the title, the story, a reward to
// claim, a loading bar, a lesson's overlay) keeps the key while it is on top.
#include <functional>
#include <vector>

#include "level/AdLoadingInterface.h"
#include "level/BackKey.h"
#include "level/VideoAdCallingInterface.h"
#include "menu/Book.h"
#include "menu/MainMenu.h"
#include "menu/MenuLessonLock.h"
#include "menu/StoreHandlerInterface.h"
#include "platform/World.h"

void MainMenu::HardwareKeyPress() {
    const engine::Input& input = world().input();
    const bool pressed = input.GetKeyDown(engine::Key::Back);
    const bool held = input.GetKey(engine::Key::Back);
    // The book's lesson keeps the key, and so does a menu lesson while it shows or waits for one control.
    if ((!pressed && !held) || Book::isBookTutorial || backkey::LessonKeepsKey(*this, &menu_lesson::Allowed))
        return;

    const std::vector<backkey::Closable> open = OpenForBackKey();
    const backkey::Closable* top = backkey::Topmost(open);
    if (top == nullptr) {
        if (!pressed || !backkey::Seen(LevelScreen.get())) return;
        UnHideAds();
        SetActive(Exit_Prompt, true);
        if (Exit_Prompt)
            if (engine::Object* reward = Exit_Prompt->Find("BG/reward_Btn"))
                reward->SetActive(VideoAdCallingInterface::configure);
        return;
    }
    if (top->shown == Exit_Prompt.get()) {
        if (pressed) Exit_No_Btn();
        return;
    }
    if (top->close) top->close();
}

std::vector<backkey::Closable> MainMenu::OpenForBackKey() {
    engine::Object* dropDown = Setting_Prompt ? Setting_Prompt->Child("BG") : nullptr;
    engine::Object* dailyClose = DailyReward_Prompt ? DailyReward_Prompt->Find("Panel/Close_Btn") : nullptr;
    std::vector<backkey::Closable> open = {
        // The gear opens and closes the drop-down.
        {dropDown,
         [this, dropDown] {
             if (count != 0)
                 Setting_Btn();
             else
                 dropDown->SetActive(false);
         }},
        {LevelPlay_Prompt.get(), [this] { CloseLevelPlayPrompt(false); }},
        {MachineBuy_Prompt.get(), [this] { CloseMachineBuyPrompt(false); }},
        // A prompt of the store's own closes before the store.
        {MachineStore_Prompt.get(),
         [this] {
             auto* store = MachineStore_Prompt->Get<StoreHandlerInterface>();
             if (!engine::Present(store, "MainMenu", "StoreHandler") || !store->CloseTopPrompt())
                 CloseStore(false);
         }},
        {Achivement_Prompt.get(),
         [this] {
             Achivement_Close_Btn();
             CancelInvoke(VELMORRA_OWN(AchivementPrompt_Close));
             AchivementPrompt_Close();
         }},
        {RecipeBook.get(), [this] { CloseBook(false); }},
        // The daily reward can be closed once its close button shows, after a card is taken.
        {DailyReward_Prompt.get(),
         backkey::Seen(dailyClose) ? std::function<void()>([this] { CloseDailyReward(false); }) : nullptr},
        {watch_video_prompt.get(), [this] { SetActive(watch_video_prompt, false); }},
        {WatchVideoReward_Prompt.get(), nullptr},
        {PrivacyPolicy_Prompt.get(), [this] { ClosePrivacy(false); }},
        {Exit_Prompt.get(), [this] { Exit_No_Btn(); }},
        {MachineUnlock_Splash.get(), nullptr},
        {rate_us_prompt.get(), [this] { rate_later_fn(); }},
        {rate_us_Feedback_prompt.get(), [this] { feedBack_close(); }},
        {Title_Prompt.get(), nullptr},
        {Story.get(), nullptr},
        {LoadingScreen.get(), nullptr},
        // A lesson's overlay that holds the taps holds the key as well.
        {backkey::LessonHoldsTaps(Tutorial_Prompt), nullptr},
    };
    if (AdLoadingInterface* ads = AdLoadingInterface::instance.get()) {
        open.push_back({ads->SorryPrompt.get(), [this, ads] {
                            HideAds();
                            ads->SorryOk();
                        }});
        open.push_back({ads->LoadingPrompt.get(), nullptr});
        open.push_back({ads->InterLoadingPrompt.get(), nullptr});
    }
    return open;
}
