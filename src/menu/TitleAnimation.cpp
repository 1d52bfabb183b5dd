/*
 * Turns the title clip's events into sounds and picks the screen that follows the title. Start
 * finds the menu and the saved game that AnimationStop needs at the clip's end. TitlePage
 * separately hides the title prompt from its own clip.
 */
#include "menu/TitleAnimation.h"

#include "data/GameData.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "platform/World.h"

void TitleAnimation::Start() {
    // Held still here; only the story branch of AnimationStop enables it.
    if (p_animator) p_animator->SetEnabled(false);
    if (engine::Object* canvas = engine::Find("Canvas")) mainmenu = canvas->Get<MainMenu>();
    if (engine::Object* o = engine::Find("GameData")) gamedata = o->Get<GameData>();
    if (auto* animator = object().Get<engine::Animator>()) animator->Play("tittle");
}

void TitleAnimation::AnimationStart() {
    if (auto* animator = object().Get<engine::Animator>()) animator->Play("title_animation");
}

void TitleAnimation::PuchSound() { PlaySound("Puch"); }
void TitleAnimation::BounceSound() { PlaySound("Bounce"); }
void TitleAnimation::HornSound() { PlaySound("Horn"); }

void TitleAnimation::AnimationStop() {
    if (!engine::Present(mainmenu, "TitleAnimation", "MainMenu")) return;
    MainMenu& menu = *mainmenu;
    if (!MainMenu::isStoryFinish) {
        // The story, with its music.
        SetActive(menu.LevelScreen, false);
        SetActive(menu.Story, true);
        // Set before ManageBGM, which picks the story or the menu clip by this flag.
        if (SoundManager::instance) SoundManager::instance->isstorySound = true;
        if (p_animator) p_animator->SetEnabled(true);
        // Reached with the story seen: ChooseResume is asked only then, and any result but
        // NoTutorial goes to ApplyResume below.
        if (SoundManager::instance) SoundManager::instance->ManageBGM();
    } else if (const MainMenu::Resume r = menu.ChooseResume(); r == MainMenu::Resume::NoTutorial) {
        // The ordinary arrival: the level screen, the daily reward, the music and the badge.
        menu.ShowLevelScreen(true);
        SetActive(menu.Title_Prompt, false);
        menu.DailyReward_Handler();
        if (SoundManager::instance) SoundManager::instance->ManageBGM();
        // The recount comes before RefreshBadge; without a saved game the pending count is left as
        // it was.
        if (engine::Present(gamedata, "TitleAnimation", "GameData"))
            MainMenu::SetPendingAchievements(gamedata->PendingCount());
        menu.RefreshBadge();
    } else {
        menu.ApplyResume(r);
    }
    // Common to all three outcomes, so the achievement prompt is closed whichever screen follows.
    SetActive(menu.Achivement_Prompt, false);
}

void TitlePage::Awake() {
    if (engine::Object* canvas = engine::Find("Canvas")) mainmenu = canvas->Get<MainMenu>();
}

void TitlePage::TitleAnimationFinish() {
    if (engine::Present(mainmenu, "TitlePage", "MainMenu") && mainmenu->Title_Prompt)
        mainmenu->Title_Prompt->SetActive(false);
}
