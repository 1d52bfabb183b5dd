#pragma once
// What the HUD and the menu need of the ad prompts above them: the holder of the prompts, the loading
// prompt of a rewarded video and the sorry prompt, which the menu's back key reads and closes. AdLoading
// (ads/) derives from this class.
#include "platform/Object.h"

class AdLoadingInterface : public engine::Component {
public:
    // The first ad-prompt holder that started; empty until one has. The same object as
    // AdLoading.instance.
    inline static engine::Ref<AdLoadingInterface> instance;

    engine::Ref<engine::Object> LoadingPrompt;
    engine::Ref<engine::Object> SorryPrompt;
    engine::Ref<engine::Object> InterLoadingPrompt;

    // The sorry prompt's button: the prompt closes.
    virtual void SorryOk() = 0;
};
