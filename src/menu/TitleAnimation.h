#pragma once
// The title of the menu: an animation whose clip events play three sounds and, at its end, decide what
// follows: the story while it has not been seen, otherwise a resumed tutorial step or the level screen
// with the daily reward check, the menu music and a recount of the achievement badge.
#include "platform/Animation.h"
#include "platform/Object.h"

class MainMenu;
class GameData;

// On the title's animated object, beside its animator (states "tittle" and "title_animation").
class TitleAnimation : public engine::Behaviour<TitleAnimation> {
public:
    engine::Ref<MainMenu> mainmenu;
    engine::Ref<GameData> gamedata;
    // Disabled until the story starts.
    engine::Ref<engine::Animator> p_animator;

    static void Bind(engine::Methods<TitleAnimation>& m) {
        VELMORRA_BIND(m, TitleAnimation, AnimationStart);
        VELMORRA_BIND(m, TitleAnimation, PuchSound);
        VELMORRA_BIND(m, TitleAnimation, BounceSound);
        VELMORRA_BIND(m, TitleAnimation, HornSound);
        VELMORRA_BIND(m, TitleAnimation, AnimationStop);
    }

    void Start() override;

    // Clip events.
    void AnimationStart();
    void PuchSound();
    void BounceSound();
    void HornSound();
    void AnimationStop();
};

// On the title page: its clip's last event hides the title prompt.
class TitlePage : public engine::Behaviour<TitlePage> {
public:
    engine::Ref<MainMenu> mainmenu;

    static void Bind(engine::Methods<TitlePage>& m) { VELMORRA_BIND(m, TitlePage, TitleAnimationFinish); }

    void Awake() override;
    void TitleAnimationFinish();
};
