#pragma once
// The ad manager's companions that live for the whole run: the SlotNetwork wrapper on "AdsManager", the
// analytics on "Analytics", and the ad prompts (AdLoading) on the canvas "AdCanvas", drawn over every
// screen: "AdLoadingPrompt" and "AdInterLoadingPrompt" (each with its bar, AdPanel/AdLoadingBar and
// AdPanel/AdPercentage) and "AdSorryPrompt" (AdPanel/SorryOk_Btn). Made with the first screen's
// persistent objects.
#include "platform/WorldFwd.h"

namespace screens {
void AddAdObjects(engine::World& world);
}  // namespace screens
