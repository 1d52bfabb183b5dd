// The HUD around the booster prompt: opening and closing it with the modal flags, closing its
// purchase-failed prompt, and the Fast Cooking countdown with its fly-in and its icon.
#include <string>

#include "kitchen/AccessVariables.h"
#include "level/BoosterHandler.h"
#include "level/HudParts.h"
#include "level/UIManager.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "shared/MainMenuInterface.h"
#include "shared/TutorialSteps.h"

using hud::PlaySound;
using hud::SetActive;

namespace {

// The level-9 tutorial of the booster prompt: the booster button, the Instant Serve row, its Use button.
using tutorial::kOpenRowStep;
using tutorial::kTapBoosterStep;
using tutorial::kUseStep;

bool InBoosterSteps() {
    return MainMenuInterface::tuto_Count == kOpenRowStep || MainMenuInterface::tuto_Count == kUseStep;
}

bool AnyBoosterRunning(const AccessVariables& level) {
    return level.isFastCooking || level.isNeverBurn || level.isDoubleProfit || level.isInstantServe;
}

// The image on the Fast Cooking icon whose fill shows the time left.
engine::Image* TimeLeftFill(const engine::Ref<engine::Object>& icon) {
    if (!icon || icon->childCount() == 0) return nullptr;
    return icon->GetChild(0)->Get<engine::Image>();
}

}  // namespace

void UIManager::Booster_Btn() {
    if (AccessVariables::isGamePause) return;
    if (MainMenuInterface::isTutorial) {
        if (MainMenuInterface::tuto_Count != kTapBoosterStep) return;
        MainMenuInterface::SetTutorialStep(kOpenRowStep);
        TutorailHandler();
    }
    SetActive(Booster_Prompt, true);
    ParticleDeActivate();
    IsBooterPrompt = true;
    isPrompt = true;
}

void UIManager::Booster_Prompt_Close() {
    // A fly-in that ends after the prompt has gone (closed by hand, or by the level's end) closes
    // nothing and leaves the flags of whatever is open now.
    if (!hud::IsActive(Booster_Prompt)) return;
    if (MainMenuInterface::isTutorial) {
        if (!InBoosterSteps()) return;
        SetActive(Booster_Prompt, false);
        ParticleActivate();
        isPrompt = false;
        IsBooterPrompt = false;
        MainMenuInterface::SetTutorialStep(kTapBoosterStep);
        TutorailHandler();
        return;
    }
    PlaySound("CloseButton");
    SetActive(Booster_Prompt, false);
    ParticleActivate();
    isPrompt = false;
    IsBooterPrompt = false;
}

void UIManager::Booster_PurchaseFail_Close() {
    if (MainMenuInterface::isTutorial && !InBoosterSteps()) return;
    if (!MainMenuInterface::isTutorial) PlaySound("CloseButton");
    hud::PlayFirstChildClip(PurchaseFail_prompt, "Level_Details_Prompt_out");
    if (PurchaseFail_prompt) StartCoroutine(VELMORRA_OWN(PromptOutAnim), PurchaseFail_prompt.get());
    if (MainMenuInterface::isTutorial) {
        isPrompt = false;
        MainMenuInterface::SetTutorialStep(kTapBoosterStep);
        TutorailHandler();
    }
}

engine::Routine UIManager::FastCookingTimer() {
    constexpr float total = kFastCookingSeconds;
    float remaining = total;
    SetActive(FastCooking_Active, true);
    SetActive(BoosterActive_Prompt, true);
    SetActive(Booster_Animation.BoosterAnimation_Prompt, true);
    SetActive(Booster_Animation.FaseCooking_Move, true);
    if (Booster_Animation.FaseCooking_Move && FastCooking_Active)
        booster::FlyIn(*Booster_Animation.FaseCooking_Move, *FastCooking_Active, *this,
                       VELMORRA_OWN(BoosterFastCookingUpdateScale), VELMORRA_OWN(BoosterFastCookingFalse));
    if (engine::Image* fill = TimeLeftFill(FastCooking_Active)) fill->SetFillAmount(1);

    // Only play without an open prompt counts.
    while (remaining > 0) {
        if (!isPrompt) {
            remaining -= engine::Time::deltaTime();
            if (engine::Image* fill = TimeLeftFill(FastCooking_Active))
                fill->SetFillAmount(remaining / total);
        }
        if (remaining <= 0) break;
        co_await engine::NextFrame();
    }
    if (engine::Present(access_var, "UIManager", "AccessVariables")) access_var->isFastCooking = false;
    SetActive(FastCooking_Active, false);
    if (!engine::Present(access_var, "UIManager", "AccessVariables") || !AnyBoosterRunning(*access_var))
        SetActive(BoosterActive_Prompt, false);
}

void UIManager::InactiveAllBooster() {
    SetActive(NeverBurn_Active, false);
    SetActive(FastCooking_Active, false);
    SetActive(DoubleProfit_Active, false);
    SetActive(InstaneServe_Active, false);
}

void UIManager::BoosterFastCookingUpdateScale(float newValue) {
    if (Booster_Animation.FaseCooking_Move)
        Booster_Animation.FaseCooking_Move->SetLocalScale({newValue, newValue, newValue});
}

void UIManager::BoosterFastCookingFalse() {
    SetActive(Booster_Animation.FaseCooking_Move, false);
    Booster_Prompt_Close();
}
