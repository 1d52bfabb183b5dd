/*
 * Runs the story pages and hands over to level 1, while a separate label component types out the
 * text. StoryHandler's page buttons go through PlayPage, and both ways out meet in EndStory.
 * StoryTextAnim restarts at each activation and advances in Update until the text is complete or
 * TextAnimation_Stop finishes it.
 */
#include "menu/StoryHandler.h"

#include <string>

#include "menu/Levels.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "platform/World.h"

void StoryHandler::Start() {
    if (engine::Object* canvas = engine::Find("Canvas")) mainmenu = canvas->Get<MainMenu>();
    PlayPage(1);
}

void StoryHandler::PlayPage(int page) {
    page_ = page;
    if (S_Animator) S_Animator->Play("Page" + std::to_string(page));
    // Pages counts from 0 and page from 1: for page 3, the entry at k = 2 is shown and the others
    // are hidden.
    for (std::size_t k = 0; k < Pages.size(); ++k)
        if (Pages[k]) Pages[k]->SetActive(static_cast<int>(k) + 1 == page);
}

void StoryHandler::EndStory() {
    object().SetActive(false);
    Levels::SetCurrentLevel(1);
    // The level-1 lesson; its step stays as it is (0 on a first run).
    MainMenu::SetTutorialRunning(true);
    if (engine::Present(mainmenu, "StoryHandler", "MainMenu")) {
        mainmenu->ChosenLevel = 1;
        if (mainmenu->Story) mainmenu->Story->SetActive(false);
        if (mainmenu->LoadingScreen) mainmenu->LoadingScreen->SetActive(true);
    }
    // The story's music plays on until the level's replaces it.
    if (SoundManager::instance) SoundManager::instance->isstorySound = false;
}

void StoryTextAnim::OnEnable() {
    str.clear();
    i = 0;
    count = 0;
    Show(str);
    iswrite = true;
    strComplete = NextBtn && NextBtn->name() == kFirstTextButton ? kFirstText : kSecondText;
}

void StoryTextAnim::Update() {
    if (!iswrite) return;
    if (i < static_cast<int>(strComplete.size())) {
        // The count restarts at 0 but is raised again below in the same frame, so characters
        // follow every four updates; the first appears on the fifth.
        if (count > 3) {
            str += strComplete[static_cast<std::size_t>(i)];
            Show(str);
            ++i;
            count = 0;
        }
    } else {
        iswrite = false;
        ShowButtons();
    }
    ++count;
}

void StoryTextAnim::TextAnimation_Stop() {
    iswrite = false;
    ShowButtons();
    str = strComplete;
    i = static_cast<int>(strComplete.size());
    Show(str);
}

void StoryTextAnim::Show(const std::string& text) {
    if (auto* label = object().Get<engine::Text>()) label->text = text;
}

void StoryTextAnim::ShowButtons() {
    if (NextBtn) NextBtn->SetActive(true);
    if (SkipBtn) SkipBtn->SetActive(true);
}
