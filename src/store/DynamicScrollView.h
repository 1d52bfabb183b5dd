#pragma once
// The store's snapping carousel, on the scroll view that shows the open tab's list: it binds the open list
// to the scroll view, opens each tab on a fixed item, steps left and right with the arrow buttons, centres
// a tapped item, and once a drag has come to rest glides to the item in the centre zone (the first and
// the last item are jumped to at once). An arrow steps one whole item on from the item the strip is
// heading for, so taps that come while it still glides each count, and it reaches every real item.
//
// Item k of a list is centred with the content's local x at (W - V) / 2 + 41 - (k - 1) * 125, W being the
// width of the list's rectangle and V the scroll view's (the store's screen lays the lists out so).
#include "menu/DynamicScrollViewInterface.h"
#include "platform/Object.h"
#include "platform/ScrollRect.h"
#include "platform/UI.h"

class MainMenu;
class StoreHandler;

class DynamicScrollView : public engine::Behaviour<DynamicScrollView, DynamicScrollViewInterface> {
public:
    static constexpr float kPitch = 125, kOffset = 41;
    static constexpr float kCentredScale = 0.85f;
    static constexpr float kRest = 0.5f;   // units moved in 0.01 s that still count as at rest
    static constexpr float kArrival = 2;   // units from the target that count as there
    static constexpr float kMoveRate = 5;  // of the remaining way per second

    engine::Ref<MainMenu> mainmenu;
    engine::Ref<engine::RectTransform> scrollContent;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Object> Parent;
    engine::Vec3 Target, Target1, prev_pos, cur_pos;

    static void Bind(engine::Methods<DynamicScrollView>& m) {
        VELMORRA_BIND(m, DynamicScrollView, InitializeList1);
        VELMORRA_BIND(m, DynamicScrollView, SetScrollPos);
        VELMORRA_BIND(m, DynamicScrollView, SetScrollPosition);
        VELMORRA_BIND(m, DynamicScrollView, Prev_Btn);
        VELMORRA_BIND(m, DynamicScrollView, Next_Btn);
        VELMORRA_BIND(m, DynamicScrollView, ListItemClicked);
        VELMORRA_BIND(m, DynamicScrollView, SetItem_in_Center);
        VELMORRA_BIND(m, DynamicScrollView, Test);
        VELMORRA_BIND(m, DynamicScrollView, SetScroll);
        VELMORRA_BIND(m, DynamicScrollView, ScrollingStart);
    }

    void Awake() override;

    // Binds the open tab's list (the argument is not used) and puts it at its opening item.
    void InitializeList1(int noOfMachine) override;
    void SetScrollPos();
    // Waits for the strip to rest, then centres the item in the centre zone.
    void SetScrollPosition();
    void Prev_Btn();
    void Next_Btn();
    void ListItemClicked(engine::Object* item);
    void SetItem_in_Center(int i);

    engine::Routine Test();
    engine::Routine SetScroll();
    engine::Routine ScrollingStart();

    // The content's local x that centres list index i.
    float CentreX(int i) const;
    engine::Vec3 ContentPosition() const;

private:
    StoreHandler* Store() const;
    void SetContent(engine::Vec3 p);
    float HalfRange() const;  // (W - V) / 2
    int ChildCount() const;
    void Centre(int i);
    // The real item the strip rests on, or is on its way to.
    int HeadingItem() const;
    // An arrow's step: one item on from HeadingItem, never past the first or the last real item.
    void Step(int by);
    void StopMoves();

    engine::RoutineHandle stepping_, centring_;
};
