#include "screens/AdObjects.h"

#include "ads/AdsManager.h"
#include "ads/Event_Analytics.h"
#include "platform/World.h"

namespace screens {

void AddAdObjects(engine::World& world) {
    auto& wrapper = world.Create("AdsManager");
    world.DontDestroyOnLoad(wrapper);
    wrapper.Add<SlotAds::AdsManager>();
    auto& analytics = world.Create("Analytics");
    world.DontDestroyOnLoad(analytics);
    analytics.Add<Event_Analytics>();
}

}  // namespace screens
