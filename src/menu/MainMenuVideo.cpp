// The menu's video offer (the level screen's button, the exit prompt's button and the free-video offer
// after the daily reward), the reward of a watched video with its flight to the counter, the settings
// drop-down with its three toggles, and the privacy view.
#include <string>

#include "data/GameData.h"
#include "data/Wallet.h"
#include "level/VideoAdCallingInterface.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "menu/quorvel_engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace {

// The stored setting; an absent key means on.
int StoredSetting(const char* key) { return engine::PlayerPrefs::GetInt(key, 1); }

// The menu's video, asked for through the rewarded-video caller on the hub's object.
void AskForVideo(engine::Object& hub) {
    quorvel_engine::SetVideoPurpose(1);
    auto* caller = hub.Get<VideoAdCallingInterface>();
    MainMenu* menu = hub.Get<MainMenu>();
    if (!engine::Present(caller, "MainMenu", "VideoAdCalling") || menu == nullptr) return;
    // The menu's video: 50 coins or one cap, as likely.
    caller->AskVideo([menu = engine::Ref<MainMenu>(menu)] {
        if (menu) menu->WatchVideo_Reward(engine::Random::Range(0, 2) == 1 ? 50 : 1);
    });
}

}  // namespace

// ---------------------------------------------------------------- asking for a video

void MainMenu::LevelScreen_WatchVideo_Btn() { AskForVideo(object()); }

void MainMenu::watch_video_called() {
    if (!VideoAdCallingInterface::is_reward_btn) return;
    SetActive(watch_video_prompt, true);
    PlayClip(watch_video_prompt, "Machine_buy_prompt_anim_In");
}

void MainMenu::watch_now_btn() {
    SetActive(watch_video_prompt, false);
    AskForVideo(object());
}

void MainMenu::close_watch_video() { ClosePrompt(watch_video_prompt, "Machine_buy_prompt_anim_out"); }

// ---------------------------------------------------------------- the reward

void MainMenu::WatchVideo_Reward(int reward) {
    SetActive(WatchVideoReward_Prompt, true);
    if (WatchVideoReward_Prompt && WatchVideoReward_Prompt->childCount() > 0)
        if (auto* show = WatchVideoReward_Prompt->GetChild(0)->Get<engine::Animator>())
            show->Play("watch_video");
    SetSprite(WatchVideoReward_currency, reward == 1 ? WV_Reward_Cap : WV_Reward_Coin);
    if (WatchVideoReward_Text) {
        WatchVideoReward_Text->text = "+" + std::to_string(reward);
        WatchVideoReward_Text->object().SetLocalPosition({0, 0, 0});
        WatchVideoReward_Text->object().SetLocalScale({1, 1, 1});
    }
    rewardClaimed_ = false;
}

void MainMenu::WatchVideoReward_Claim_Btn() {
    // One reward, one payment: the prompt stays open for the flight, and presses during it pay nothing.
    if (rewardClaimed_) return;
    rewardClaimed_ = true;
    if (WatchVideoReward_Prompt && WatchVideoReward_Prompt->childCount() > 0)
        if (auto* show = WatchVideoReward_Prompt->GetChild(0)->Get<engine::Animator>())
            show->Play("watch_video_fade_out");
    rewardIsCap_ = WatchVideoReward_currency && WatchVideoReward_currency->sprite == WV_Reward_Cap;
    engine::Object* target = nullptr;
    if (engine::Present(gamedata, "MainMenu", "GameData")) {
        if (rewardIsCap_) {
            Wallet(*gamedata).AddGems(1);
            if (Gems_Text) target = &Gems_Text->object();
        } else {
            Wallet(*gamedata).AddCoins(50);
            if (Coin_Text) target = &Coin_Text->object();
        }
    }
    RewardAdd(target);
}

void MainMenu::RewardAdd(engine::Object* target) {
    if (!WatchVideoReward_Text || target == nullptr) {
        CardAdded();
        return;
    }
    engine::Object& text = WatchVideoReward_Text->object();
    engine::Tween::ScaleTo(text, {2, 2, 2}, 0.5f).SetEase(engine::Ease::InOutCubic);
    engine::Tween::MoveTo(text, target->position(), 0.5f).Delay(0.5f).SetEase(engine::Ease::InOutCubic);
    engine::Tween::Value(object(), 2, 0.1f, 0.7f)
        .Delay(0.5f)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate(object(), VELMORRA_OWN(CardUpdatePOS))
        .OnComplete(object(), VELMORRA_OWN(CardAdded));
}

void MainMenu::CardUpdatePOS(float value) {
    if (WatchVideoReward_Text) WatchVideoReward_Text->object().SetLocalScale({value, value, value});
}

void MainMenu::CardAdded() {
    SetActive(WatchVideoReward_Prompt, false);
    if (rewardIsCap_)
        UpdateGems();
    else
        UpdateCoins();
}

// ---------------------------------------------------------------- settings

void MainMenu::SetSettingIcons() {
    const int music = StoredSetting("music");
    if (music == 1) SetSprite(SoundOn_Off, SoundOn);
    if (music == 0) SetSprite(SoundOn_Off, SoundOff);
    const int sfx = StoredSetting("SFX");
    if (sfx == 1) SetSprite(SFXOn_Off, SfxOn);
    if (sfx == 0) SetSprite(SFXOn_Off, SfxOff);
    SetSprite(VibrationOn_Off, StoredSetting("Vibration") == 1 ? Vibration_On : Vibration_Off);
}

void MainMenu::Setting_Btn() {
    if (isTutorial) return;
    PlaySound("Button");
    engine::Ref<engine::Object> dropDown(Setting_Prompt ? Setting_Prompt->Child("BG") : nullptr);
    if (count != 0) {
        SetActive(dropDown, false);
        count = 0;
    } else {
        SetActive(dropDown, true);
        count = 1;
    }
}

namespace {

// Flips a stored 1 to 0 and a 0 to 1, in the sound manager's setting and its key, and sets the icon;
// any other stored value changes nothing. True when it flipped.
bool Flip(const char* key, const engine::Ref<engine::Image>& icon, const std::string& on,
          const std::string& off) {
    const int stored = StoredSetting(key);
    if (stored != 0 && stored != 1) return false;
    const int setting = stored == 1 ? 0 : 1;
    SoundManager::SetSetting(key, setting);
    engine::PlayerPrefs::SetInt(key, setting);
    SetSprite(icon, setting == 1 ? on : off);
    return true;
}

}  // namespace

void MainMenu::Music_Btn() {
    Flip("music", SoundOn_Off, SoundOn, SoundOff);
    if (SoundManager::instance) SoundManager::instance->ManageBGM();
}

void MainMenu::SFX_Btn() { Flip("SFX", SFXOn_Off, SfxOn, SfxOff); }

void MainMenu::Vibration_Btn() { Flip("Vibration", VibrationOn_Off, Vibration_On, Vibration_Off); }

// ---------------------------------------------------------------- privacy view

void MainMenu::Privacy_Open_Btn() {
    HideAds();
    SetActive(PrivacyPolicy_Prompt, true);
    PlaySound("PromptIncoming");
    PlayClip(PrivacyPolicy_Prompt, "Achivement_prompt_in");
}

void MainMenu::Privacy_Close_Btn() { ClosePrivacy(true); }

void MainMenu::ClosePrivacy(bool withClip) {
    HideAds();
    PlaySound("PromptOutgoing");
    if (withClip) {
        PlayClip(PrivacyPolicy_Prompt, "Achivement_prompt_out");
        Invoke(VELMORRA_OWN(Privacy_Close), 0.4f);
    } else {
        Privacy_Close();
    }
}

void MainMenu::Privacy_Close() { SetActive(PrivacyPolicy_Prompt, false); }
