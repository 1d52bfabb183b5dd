#pragma once
// The ad prompts, on a persistent object of the first screen: the loading prompt of a rewarded video,
// the sorry prompt when no video can be had, and the loading prompt of an interstitial
// (AdLoadingInterface). The menu's back key reads the first two and closes the sorry prompt.
//
// The prompts' switching on the ad manager's events and their loading bars are built with the ads;
// until then no screen makes them and no holder exists.
#include "ads/AdLoadingInterface.h"
#include "platform/Object.h"

class AdLoading : public engine::Behaviour<AdLoading, AdLoadingInterface> {
public:
    // The first ad-prompt holder that started; empty until one has.
    static engine::Ref<AdLoading> instance;
    static void ResetStatics() {
        instance.reset();
        AdLoadingInterface::instance.reset();
    }

    static void Bind(engine::Methods<AdLoading>& m) { VELMORRA_BIND(m, AdLoading, SorryOk); }

    void Start() override;
    void OnDestroy() override;
    void SorryOk() override;
};
