#pragma once
// The customer spawner, on the kitchen object "CustomerController". It owns the four seats, spreads the
// level's customers over its order dishes and shuffles them, decides how many customers may be present
// at once and when the next one comes, seats each new customer (a copy of one of the six customer
// templates) with its dish and base patience, frees the seats customers leave, and ends a customer-count
// level once every customer is gone. It also seats the tutorial's scripted customers, reopens the seats
// after the continue-by-video reward and removes every customer at the time-out.
#include <array>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

class AccessVariables;
class CustomerDown;

class CustomerHandler : public engine::Behaviour<CustomerHandler> {
public:
    static constexpr int kSeats = 4;
    static constexpr int kTemplates = 6;
    // Seconds between a customer's arrival and the next spawn permission, and before a queued seat is
    // freed; seconds before the first customer comes.
    static constexpr float kSpawnGap = 6;
    static constexpr float kSeatRelease = 6;
    static constexpr float kFirstWait = 3;
    // The seat the tutorial's scripted customers sit on.
    static constexpr int kTutorialSeat = 2;

    // The seats: their places, the serve position of each (the chef's walk target when its customer is
    // tapped) and the uniform scale of the figure sitting there.
    static constexpr std::array<engine::Vec3, kSeats> kSeatPlaces = {
        {{-3.97f, -0.12f, 0}, {-5.37f, -0.55f, 0}, {-6.89f, -1.09f, 0}, {-8.5f, -1.76f, 0}}};
    static constexpr std::array<int, kSeats> kSeatServePositions = {12, 13, 14, 11};
    static constexpr std::array<float, kSeats> kSeatScales = {0.75f, 0.8f, 0.85f, 0.9f};

    // The customer templates, "Customer_1" to "Customer_6".
    std::array<engine::Ref<engine::Object>, kTemplates> customer_type;
    std::array<engine::Vec3, kSeats> CustPos{};
    engine::Ref<AccessVariables> access_var;
    // How many customers each order dish gets, in the order of the level's order dishes.
    std::vector<int> order_list;
    // One dish per customer still to come; a ring in a time-based level.
    std::vector<int> shuffle_order_list;
    // True while the seat is free.
    std::array<bool, kSeats> availableSeatForCustomers{};
    // A new customer may come at the next frame.
    bool canCreateNewCustomer = false;
    // The customers found by CustomerRemove.
    std::vector<engine::Ref<engine::Object>> Customers;
    // Seats left by a customer and not freed yet, oldest first.
    std::vector<int> CustomerLeftIndex;
    // A delayed seat release is scheduled.
    bool generationDelay = false;
    // How many customers may be present at once, and how many are.
    int CustomerShownOnScreen = 0;
    int temp_CustomerShownOnScreen = 0;
    // The free seats found by the last checkAvailableSeats, ascending.
    std::vector<int> freeSeatIndex;
    // The tutorial's scripted order for the next customer; 0 when there is none.
    int TutoOrder_ID = 0;

    static void Bind(engine::Methods<CustomerHandler>& m) {
        VELMORRA_BIND(m, CustomerHandler, waitForDelay);
        VELMORRA_BIND(m, CustomerHandler, TutoWait);
        VELMORRA_BIND(m, CustomerHandler, reactiveCustomerCreation);
        VELMORRA_BIND(m, CustomerHandler, TutorialHandler);
        VELMORRA_BIND(m, CustomerHandler, WatchVideoRestart);
        VELMORRA_BIND(m, CustomerHandler, CustomerRemove);
    }

    // Creation step: the seats (all taken while a tutorial runs), the level state.
    void Awake() override;
    // Start step: the order distribution, then customers may come once no prompt is open.
    void Start() override;
    void Update() override;

    bool checkAvailableSeats();
    // Seats one customer; an orderID of 0 takes the next dish of the shuffled order list.
    void createCustomer(int _seatIndex, int orderID);
    engine::Routine reactiveCustomerCreation();
    // Frees the seat at the head of the seat release queue.
    void waitForDelay();
    // The base patience of a dish; other dishes leave the customer's patience as it was.
    void Customer_Waiting(int CO_id, CustomerDown& cust_down) const;
    // The figure's scale and offset for a seat and the customer's template name.
    void SetCustomer(int index, engine::Object& customer) const;
    // Spreads budget customers over n dishes, each getting at least min.
    static std::vector<int> Split(int budget, int n, int min);
    // Shuffles the list and keeps it as the shuffled order list.
    void reshuffle(std::vector<int> list);

    // The tutorial's scripted order for the next customer.
    void TutorialHandler();
    void TutoWait();
    // After the continue-by-video reward: the seats reopen and the whole distribution comes again.
    void WatchVideoRestart();
    // At the time-out: every customer goes.
    void CustomerRemove();

    // The base patience of a dish in seconds; false for a dish the table does not know.
    static bool BasePatience(int dishId, float& seconds);
    // The figure's height offset for a seat and template name; false for a name outside the table.
    static bool FigureOffset(int seat, std::string_view templateName, float& y);

    // Seats released by the departure rule and the tutorial: a seat a present customer sits on is never
    // freed, and freeing every seat also empties the seat release queue.
    void FreeSeat(int seat);
    void FreeAllSeats();
    // Whether a customer that has not left sits on the seat.
    bool SeatTaken(int seat) const;

private:
    engine::Routine OrderDistribution();
    void PlaceOrders(const std::vector<int>& counts);
};
