#include "level/UIManager.h"

engine::Ref<UIManager> UIManager::Instance;

void UIManager::ResetStatics() { Instance.reset(); }

void UIManager::Awake() {
    Instance = this;
    isPrompt = false;
    IsBooterPrompt = false;
}

void UIManager::OnDestroy() {
    if (Instance == this) Instance.reset();
}
