#pragma once
// One customer (a copy of one of the six customer templates). For now it holds what the tap queue and the
// chef need of it; the customers themselves come with the customers.
#include "platform/Object.h"

class CustomerDown : public engine::Behaviour<CustomerDown> {
public:
    bool isOrderServed = false;
    int OrderID = 0, Index = 0, PosID = 0;
    virtual void CustomerDestroy() {}
};
