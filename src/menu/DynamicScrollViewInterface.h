#pragma once
// What the menu needs of the store's carousel above it: the item to centre on when the store opens in a
// forced mode, and the call that lays a list out. DynamicScrollView (store/) derives from this class.
#include "platform/Object.h"

class DynamicScrollViewInterface : public engine::Component {
public:
    int temp = 0;  // the list index to centre on

    // Lays out a list of this many items.
    virtual void InitializeList1(int items) = 0;
};
