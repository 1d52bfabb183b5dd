// The menu's back key. The first rule that holds wins: a press on the level screen opens the exit
// prompt, a press closes it again; while the key is held, every frame closes the first open item of the
// list, each through its own closing (without its clip), and never opens the exit prompt.
#include "ads/AdLoadingInterface.h"
#include "ads/VideoAdCallingInterface.h"
#include "menu/MainMenu.h"
#include "platform/World.h"

namespace {

bool Shown(const engine::Ref<engine::Object>& o) { return o && o->activeInHierarchy(); }

}  // namespace

void MainMenu::HardwareKeyPress() {
    const engine::Input& input = world().input();
    const bool pressed = input.GetKeyDown(engine::Key::Back);
    const bool held = input.GetKey(engine::Key::Back);
    if (!pressed && !held) return;
    engine::Ref<engine::Object> sorry, loading;
    if (AdLoadingInterface::instance) {
        sorry = AdLoadingInterface::instance->SorryPrompt;
        loading = AdLoadingInterface::instance->LoadingPrompt;
    }

    // 1. The exit prompt, from the level screen with nothing over it.
    if (pressed && Shown(LevelScreen) && !Shown(RecipeBook) && !Shown(Achivement_Prompt) &&
        !Shown(MachineStore_Prompt) && !Shown(Exit_Prompt) && !Shown(MachineBuy_Prompt) &&
        !Shown(LevelPlay_Prompt) && !Shown(WatchVideoReward_Prompt) && !Shown(PrivacyPolicy_Prompt) &&
        !Shown(sorry) && !Shown(loading)) {
        UnHideAds();
        Exit_Prompt->SetActive(true);
        if (engine::Object* reward = Exit_Prompt->Find("BG/reward_Btn"))
            reward->SetActive(VideoAdCallingInterface::configure);
        return;
    }
    // 2. A press closes the exit prompt.
    if (pressed && Shown(Exit_Prompt)) {
        Exit_No_Btn();
        return;
    }
    if (!held) return;
    // 3 to 9, one item per frame.
    if (Shown(MachineStore_Prompt)) {
        CloseStore(false);
    } else if (Shown(Achivement_Prompt)) {
        HideAds();
        AchivementPrompt_False();
        Achivement_Prompt->SetActive(false);
        if (LevelScreen) LevelScreen->SetActive(true);
    } else if (Shown(PrivacyPolicy_Prompt)) {
        ClosePrivacy(false);
    } else if (Shown(RecipeBook)) {
        CloseBook(false);
    } else if (Shown(LevelPlay_Prompt)) {
        CloseLevelPlayPrompt(false);
    } else if (Shown(MachineBuy_Prompt)) {
        CloseMachineBuyPrompt(false);
    } else if (Shown(sorry)) {
        HideAds();
        AdLoadingInterface::instance->SorryOk();
    }
}
