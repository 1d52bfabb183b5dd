#include "ads/VideoAdCalling.h"

#include <string_view>
#include <vector>

#include "ads/AdEngine.h"
#include "data/Wallet.h"
#include "level/UIManager.h"
#include "menu/MainMenu.h"
#include "menu/quorvel_engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "store/StoreHandler.h"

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
    // Never in the frame whose network callback marked it.
    if (AdEngine::videoRewardReady && world().frameCount() > AdEngine::videoRewardFrame) {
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
    MainMenu* menu = object().Get<MainMenu>();
    switch (purpose) {
        case 1:
            // The menu's video: 50 coins or one cap, as likely.
            if (menu) menu->WatchVideo_Reward(engine::Random::Range(0, 2) == 1 ? 50 : 1);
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
        case 4:
        case 5:
            // The store's top-ups, on the store the menu holds.
            if (menu && menu->MachineStore_Prompt)
                if (auto* store = menu->MachineStore_Prompt->Get<StoreHandler>())
                    store->Store_WatchVideo_Reward(purpose == 4 ? "Coin" : "Gem");
            break;
        default:
            break;
    }
}

void VideoAdCalling::videoOkyBtn() {
    engine::PlayerPrefs::SetInt("Total_money",
                                wallet::Sum(engine::PlayerPrefs::GetInt("Total_money", 0), amountForVideo));
    amountForVideo = 0;
}
