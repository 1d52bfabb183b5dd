#pragma once
// The analytics events, from a persistent object of the first screen: "Scene Change" for every screen
// loaded, "Slot Ads Callback" for every SlotNetwork request and callback (the SlotNetwork listeners log
// through Event_Analytics::instance), and level events that no screen sends. Every event but the SlotNetwork
// ones carries "time_elapsed", the seconds since the current screen was loaded.
//
// Nothing is recorded before the player's consent (the stored "ispolicy_accept"): the analytics service
// starts (its game-start event, performance reporting on) with the first event after consent, and events
// before it are dropped.
#include <string>
#include <vector>

#include "platform/Analytics.h"
#include "platform/Object.h"

class Event_Analytics : public engine::Behaviour<Event_Analytics> {
public:
    // The instance the SlotNetwork listeners log through; set at its start step.
    static engine::Ref<Event_Analytics> instance;
    static void ResetStatics();

    // Becomes the instance; with consent stored, starts the analytics service.
    void Start() override;
    // Every screen loaded, the first one included.
    void OnScreenLoaded(const std::string& screen) override;

    void Scene_Change(std::string scene_name);
    void Level_Start(int level, int mode);
    void Level_Win(int level, int coin);
    void Level_Failed(int level, int coin);
    void Slot_Ads_ANDROID(std::string unitID);
    void Slot_Ads_IOS(std::string unitID);

private:
    // Starts the service once consent is given; whether it runs.
    bool StartService();
    // Sends an event when the service runs.
    void Send(const engine::AnalyticsEvent& event);
    static engine::AnalyticsParameter Elapsed();
    bool started_ = false;
};
