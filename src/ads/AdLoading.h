#pragma once
// The ad prompts, on a persistent object of the first screen: the loading prompt of a rewarded video,
// the sorry prompt when no video can be had, and the loading prompt of an interstitial
// (AdLoadingInterface), switched on and off by the ad manager's five events while the holder is enabled.
// The menu's back key reads the first two and closes the sorry prompt.
//
// LoadingAd is the 15-second bar of a loading prompt: it starts from 0 each time its prompt opens, runs on
// the game's scaled time (it stands still in a paused level) and closes the prompt when it is full.
#include "level/AdLoadingInterface.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/UI.h"

class AdLoading : public engine::Behaviour<AdLoading, AdLoadingInterface> {
public:
    // The first ad-prompt holder that started; empty until one has.
    static engine::Ref<AdLoading> instance;
    static void ResetStatics() {
        instance.reset();
        AdLoadingInterface::instance.reset();
    }

    static void Bind(engine::Methods<AdLoading>& m) {
        VELMORRA_BIND(m, AdLoading, SorryOk);
        VELMORRA_BIND(m, AdLoading, EnableAdPrompt);
        VELMORRA_BIND(m, AdLoading, DisableAdPrompt);
        VELMORRA_BIND(m, AdLoading, EnableSorryPrompt);
        VELMORRA_BIND(m, AdLoading, EnableInterAdPrompt);
        VELMORRA_BIND(m, AdLoading, DisableInterAdPrompt);
    }

    // Kept across screen loads; the first one is the instance.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void EnableAdPrompt();
    void DisableAdPrompt();
    void EnableSorryPrompt();
    // Only while the device has a connection.
    void EnableInterAdPrompt();
    void DisableInterAdPrompt();
    void SorryOk() override;

private:
    engine::Subscription subscriptions_[5] = {};
};

class LoadingAd : public engine::Behaviour<LoadingAd> {
public:
    static void Bind(engine::Methods<LoadingAd>& m) { VELMORRA_BIND(m, LoadingAd, Start1); }

    // The bar and its percentage label.
    engine::Ref<engine::Image> loading;
    engine::Ref<engine::Text> PERCENTAGE;
    // The bar's length in seconds; 15 again each time the prompt opens.
    float startTime = 15;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Starts the bar without setting its length again.
    void Start1();
    engine::Routine loadAd();

private:
    engine::RoutineHandle routine_;
};
