#pragma once
// The achievements list: a vertical scroll view whose grid holds the items "Achivement_1" ..
// "Achivement_18". Each time it is enabled it tells each item its achievement, and shortly after it
// moves the grid to the first item with a tier to claim (or keeps the place it found last time), within
// the scroll view's ends.
#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/ScrollRect.h"

class GameData;

class AchivementScrollView : public engine::Behaviour<AchivementScrollView> {
public:
    engine::Ref<engine::Object> engine;  // the start-up object; not used
    int noOfItems = 18;
    engine::Ref<engine::Object> item;  // not used
    engine::Ref<engine::Object> gridLayout;
    float cellHeight = 140, spacingY = 10;  // the grid's cells
    engine::Ref<engine::Object> scrollContent;
    engine::Ref<GameData> gamedata;
    engine::Ref<engine::ScrollRect> scrollRect;
    int Index = 0;

    static void Bind(engine::Methods<AchivementScrollView>& m) {
        VELMORRA_BIND(m, AchivementScrollView, SetScrollNewPosition);
    }

    void OnEnable() override;
    void InitializeList(int noOfitem);
    void InitializeNewItem(const std::string& name, int i);
    void SetAchivement(engine::Object& item, int i);
    void SetScrollNewPosition();

    // Operations of the list that no screen uses: every item removed; the content's height for the
    // grid's items; the grid placed for the content's height; one more item (achievement 21) added at
    // the end with a glide to the bottom; and that glide of the vertical normalised position.
    void ClearOldElement();
    void SetContentHeight();
    void SetScrollPos();
    void AddNewElement();
    engine::Routine MoveTowardsTarget(float time, float from, float target);
};
