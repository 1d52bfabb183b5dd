/*
 * Takes the game from its first screen to the menu, stopping at the privacy prompt while consent
 * is not stored. Awake prepares the consent key and hides the prompt, then Start launches
 * fill_bar, which waits and chooses the way. When the prompt is shown, Privacy_Accept_btn stores
 * the consent and PromptOutAnim loads the menu.
 */
#include "menu/quorvel_engine.h"

#include <exception>
#include <string>

#include "level/AdEngineInterface.h"
#include "platform/Animation.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/World.h"

bool quorvel_engine::isReset = false;
bool quorvel_engine::RateUs = false;

namespace {

constexpr char kConsentKey[] = "ispolicy_accept";
constexpr char kRateUsKey[] = "RateUs";
constexpr char kMenu[] = "MainMenu";

}  // namespace

void quorvel_engine::ResetStatics() {
    WatchVideo_Reward = 0;
    isReset = false;
    RateUs = false;
}

void quorvel_engine::SetReset(bool fresh) { isReset = fresh; }

void quorvel_engine::Awake() {
    world().DontDestroyOnLoad(object());
    SetReset(true);
    // Only an absent key is written, so a consent stored as 1 in an earlier run is kept.
    if (!engine::PlayerPrefs::HasKey(kConsentKey)) engine::PlayerPrefs::SetInt(kConsentKey, 0);
    if (PrivacyPolicy_Prompt) PrivacyPolicy_Prompt->SetActive(false);
}

void quorvel_engine::Start() {
    if (AdEngineInterface::_instance) AdEngineInterface::_instance->HideAds();
    // A stored 1 gives true and any other number false; with no key, 0 is stored and the static
    // keeps its value.
    if (engine::PlayerPrefs::HasKey(kRateUsKey))
        RateUs = engine::PlayerPrefs::GetInt(kRateUsKey, 0) == 1;
    else
        engine::PlayerPrefs::SetInt(kRateUsKey, 0);
    StartCoroutine(VELMORRA_OWN(fill_bar));
}

engine::Routine quorvel_engine::fill_bar() {
    co_await engine::Seconds(kSplashSeconds);
    // A platform without a splash view to hide (or one that refuses) does not stop the start.
    try {
        // A false result is only logged and a standard exception only warned about; both go on to
        // the consent check.
        if (!engine::Device::Get().HideSplashView())
            engine::Debug::Log("the platform has no splash view to hide");
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("hiding the splash view failed: ") + e.what());
    }
    if (engine::PlayerPrefs::GetInt(kConsentKey, 0) == 1)
        world().LoadScreen(kMenu);
    else if (PrivacyPolicy_Prompt)
        PrivacyPolicy_Prompt->SetActive(true);
}

void quorvel_engine::Privacy_Accept_btn() {
    // A second press while the prompt closes would load the menu a second time.
    if (accepting_) return;
    accepting_ = true;
    // Stored before the closing wait, so the consent does not depend on the clip or the coroutine
    // finishing.
    engine::PlayerPrefs::SetInt(kConsentKey, 1);
    if (PrivacyPolicy_Prompt && PrivacyPolicy_Prompt->childCount() > 0)
        if (auto* clips = PrivacyPolicy_Prompt->GetChild(0)->Get<engine::Animation>())
            clips->Play("Achivement_prompt_out");
    StartCoroutine(VELMORRA_OWN(PromptOutAnim), PrivacyPolicy_Prompt.get());
}

engine::Routine quorvel_engine::PromptOutAnim(engine::Ref<engine::Object> prompt) {
    co_await engine::Seconds(kPromptCloseSeconds);
    // The menu load below does not depend on the prompt, so it happens even when there is none to
    // hide.
    if (prompt) prompt->SetActive(false);
    accepting_ = false;
    world().LoadScreen(kMenu);
}
