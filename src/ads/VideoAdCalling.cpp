#include "ads/VideoAdCalling.h"

#include <string_view>
#include <vector>

#include "ads/AdEngine.h"
#include "level/UIManager.h"
#include "menu/MainMenu.h"
#include "menu/quorvel_engine.h"
#include "platform/Random.h"

void VideoAdCalling::ResetStatics() {
    configure = false;
    is_reward_btn = false;
}

namespace {

// Calls the named reward on the components of the object that have it; false when none has.
bool CallReward(engine::Object* receiver, std::string_view method) {
    if (receiver == nullptr) return false;
    std::vector<engine::Ref<engine::Component>> found;
    for (const auto& component : receiver->components())
        if (component->HasMethod(method)) found.emplace_back(component.get());
    for (const auto& component : found)
        if (component) component->Call(method);
    return !found.empty();
}

}  // namespace

void VideoAdCalling::Update() {
    configure = is_reward_btn;
    if (AdEngine::videoRewardReady) {
        AdEngine::videoRewardReady = false;
        RewardDeliver(0);
    }
}

void VideoAdCalling::onVideoAddCalling() {
    if (AdEngine::_instance) AdEngine::_instance->videoAd();
}

void VideoAdCalling::RewardDeliver(int /*amount*/) {
    const int purpose = quorvel_engine::WatchVideo_Reward;
    if (purpose < 1 || purpose > 6) return;
    quorvel_engine::WatchVideo_Reward = 0;
    UIManager* hud = object().Get<UIManager>();
    switch (purpose) {
        case 1:
            // The menu's video: 50 coins or one cap, as likely.
            if (auto* menu = object().Get<MainMenu>())
                menu->WatchVideo_Reward(engine::Random::Range(0, 2) == 1 ? 50 : 1);
            break;
        case 2:
            if (hud) hud->LevelComplete_WatchVideo_Reward();
            break;
        case 3:
            if (hud) hud->LevelFailed_WatchVideo_Reward();
            break;
        case 6:
            // The booster panel's own reward, on the panel the HUD holds.
            if (hud && hud->Booster_Prompt)
                CallReward(hud->Booster_Prompt.get(), "Booster_WatchVideo_Reward");
            break;
        default:
            // The store's rewards are paid by the store; on any other screen a reward is dropped.
            break;
    }
}
