#pragma once
// The store's snapping carousel, on the object whose scroll view shows the open list. The menu sets the
// item it centres on when the store opens in a forced mode (DynamicScrollViewInterface), and lays the
// list out.
//
// The carousel's scrolling, snapping and centre zone are built with the store; until then it keeps the
// count of the list it was given.
#include "platform/Object.h"
#include "store/DynamicScrollViewInterface.h"

class DynamicScrollView : public engine::Behaviour<DynamicScrollView, DynamicScrollViewInterface> {
public:
    int count = 0;  // the items of the list laid out last

    static void Bind(engine::Methods<DynamicScrollView>& m) {
        VELMORRA_BIND(m, DynamicScrollView, InitializeList1);
    }

    void InitializeList1(int items) override { count = items; }
};
