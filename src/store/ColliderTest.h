#pragma once
// A store item's part in the carousel's centre zone: entering the zone zooms the item in, lifts its dim
// overlay (unless locked), slides its sub-panel down and plays its glow, and shows the description panel
// for it; leaving zooms it out and puts the overlay back. While the item stays in the zone its zoom keeps
// running (the scale stops a few float steps short of 1) and refreshes the description every frame, so a
// purchase or conversion shows at once.
#include "platform/Object.h"

class MainMenu;
class StoreHandler;
class MachinePurchased;

class ColliderTest : public engine::Behaviour<ColliderTest> {
public:
    static constexpr float kInScale = 1, kOutScale = 0.8f;
    static constexpr float kZoomIn = 4, kZoomOut = 5, kSubRate = 4;
    static constexpr float kSubIn = -47, kSubOut = 20, kSubArrival = 0.5f;

    int count = 0;  // 1 zooming in, -1 zooming out, 0 at rest
    engine::Vec3 target{kOutScale, kOutScale, kOutScale};
    engine::Vec3 SubPrompt_Target;
    engine::Ref<StoreHandler> storehandler;
    engine::Ref<MainMenu> mainmenu;

    static void Bind(engine::Methods<ColliderTest>& m) {
        VELMORRA_BIND(m, ColliderTest, ZoomIn_ZoomOut);
        VELMORRA_BIND(m, ColliderTest, SubPrompt);
    }

    void Start() override;
    void OnTriggerEnter(engine::Component& other) override;
    void OnTriggerExit(engine::Component& other) override;

    engine::Routine ZoomIn_ZoomOut();
    engine::Routine SubPrompt();
    // Shows the description panel of the open tab for this item.
    void ShowDescription();

private:
    MachinePurchased* Item() const;
    StoreHandler* Store();
    void Restart(engine::MethodName routine);
    // On the booster and premium tabs an unlocked item's sub-panel slides in (or out) and its glow plays
    // (or stops).
    void SlideSubPanel(MachinePurchased& item, const StoreHandler& store, bool in);
};
