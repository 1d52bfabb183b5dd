#include "ads/AdLoading.h"

engine::Ref<AdLoading> AdLoading::instance;

void AdLoading::Start() {
    if (instance) return;
    instance = this;
    AdLoadingInterface::instance = this;
}

void AdLoading::OnDestroy() {
    if (instance != this) return;
    instance.reset();
    AdLoadingInterface::instance.reset();
}

void AdLoading::SorryOk() {
    if (SorryPrompt) SorryPrompt->SetActive(false);
}
