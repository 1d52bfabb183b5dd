/*
 * Builds each event as a name with its parameters and passes it to Send, the one way to the
 * service. Send asks StartService first, so the call that finds consent starts the service and
 * then sends its own event; nothing is queued for later.
 */
#include "ads/Event_Analytics.h"

#include <utility>

#include "ads/Consent.h"
#include "platform/World.h"

engine::Ref<Event_Analytics> Event_Analytics::instance;
void Event_Analytics::ResetStatics() { instance.reset(); }

// Consent is read only until the service has started; after that started_ answers at once, which
// also keeps the game-start event to one for this object.
bool Event_Analytics::StartService() {
    if (started_) return true;
    if (!ads::ConsentGiven()) return false;
    started_ = true;
    engine::Analytics::Service().GameStart();
    engine::Analytics::Service().SetPerformanceReporting(true);
    return true;
}

void Event_Analytics::Send(const engine::AnalyticsEvent& event) {
    if (StartService()) engine::Analytics::Service().CustomEvent(event);
}

engine::AnalyticsParameter Event_Analytics::Elapsed() {
    return {"time_elapsed", static_cast<float>(engine::Time::timeSinceLevelLoad())};
}

void Event_Analytics::Start() {
    // Set without a test, so the last object to start is the one the listeners log through.
    instance = this;
    StartService();
}

void Event_Analytics::OnScreenLoaded(const std::string& screen) { Scene_Change(screen); }

void Event_Analytics::Scene_Change(std::string scene_name) {
    Send({"Scene Change", {{"Scene Name", std::move(scene_name)}, Elapsed()}});
}

void Event_Analytics::Level_Start(int level, int mode) {
    Send({"Level Start", {{"level", level}, {"mode", mode}, Elapsed()}});
}

void Event_Analytics::Level_Win(int level, int coin) {
    Send({"Level Win", {{"level", level}, {"coin", coin}, Elapsed()}});
}

void Event_Analytics::Level_Failed(int level, int coin) {
    Send({"Level Failed", {{"level", level}, {"coin", coin}, Elapsed()}});
}

void Event_Analytics::Slot_Ads_ANDROID(std::string unitID) {
    Send({"Slot Ads Callback", {{"AdUnitID_ANDROID", std::move(unitID)}}});
}

void Event_Analytics::Slot_Ads_IOS(std::string unitID) {
    Send({"Slot Ads Callback", {{"AdUnitID_IOS", std::move(unitID)}}});
}
