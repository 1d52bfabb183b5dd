/*
 * Seats customers at the kitchen's four places, decides what each one orders, and gives seats back
 * after customers go. The start routine draws the limit of customers on screen, spreads the
 * level's customer total over its dishes as a shuffled queue, and raises canCreateNewCustomer
 * after a first wait. Update spends that flag on one customer in a random free seat; creating it
 * lowers the flag, and a gap routine raises it again below the limit. Vacated seats queue in
 * CustomerLeftIndex and reopen one at a time after a delay. With the flag down and the last
 * customer gone, Update ends play.
 */
#include "kitchen/CustomerHandler.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "kitchen/AccessVariables.h"
#include "kitchen/CustomerDown.h"
#include "kitchen/UIManagerInterface.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "shared/MainMenuInterface.h"
#include "shared/TutorialSteps.h"

namespace {

using LevelFinish = AccessVariables::LevelFinish;

// The base patience in seconds of every dish.
const std::map<int, float>& PatienceTable() {
    // Built once, on the first call. The rows group dishes by seconds for reading and are turned
    // round into dish to seconds: the row of 13 gives the entries 505, 624 and 275831, each with
    // 13.
    static const std::map<int, float> table = [] {
        const std::pair<float, std::vector<int>> rows[] = {
            {5, {14, 16, 29}},
            {11, {404, 5406}},
            {13, {505, 624, 275831}},
            {15, {918, 1210, 4738}},
            {16, {408, 2675, 262350}},
            {17, {1818, 44512}},
            {19, {412, 1575}},
            {20, {3498, 272727}},
            {21, {34736, 62519, 232083, 376105}},
            {22, {233411, 4039568}},
            {24, {790192}},
            {25, {127361, 297679, 375998}},
            {28, {87526, 518446, 745680}},
            {29, {31727393, 31738947}},
            {30, {734552}},
            {31, {63731}},
            {32, {141454, 289163}},
            {33, {490595}},
            {35, {8624304}},
            {36, {7858305, 8113768}},
            {38, {173233}},
            {39, {29398777, 29409483}},
        };
        std::map<int, float> t;
        for (const auto& [seconds, dishes] : rows)
            for (int dish : dishes) t[dish] = seconds;
        return t;
    }();
    return table;
}

// The figure's height offset by seat (rows) and template "Customer_1" to "Customer_6" (columns).
constexpr float kFigureOffsets[CustomerHandler::kSeats][CustomerHandler::kTemplates] = {
    {0, 0, 0, 0.32f, 0.22f, 0},
    {0.07f, 0, -0.07f, 0.11f, 0.08f, -0.07f},
    {-0.2f, -0.2f, -0.23f, 0.14f, 0.06f, -0.23f},
    {-0.19f, -0.24f, -0.21f, 0.2f, 0.14f, -0.21f},
};

// Without a UI manager no prompt counts as open, so the start routine's wait loop cannot hang on
// it.
bool PromptOpen() { return UIManagerInterface::Instance && UIManagerInterface::Instance->isPrompt; }

void ShowTutorial() {
    if (UIManagerInterface::Instance)
        UIManagerInterface::Instance->object().SendMessage(
            VELMORRA_METHOD(UIManagerInterface, TutorailHandler));
}

bool ValidSeat(int seat) { return seat >= 0 && seat < CustomerHandler::kSeats; }

}  // namespace

// Leaves `seconds` untouched for a dish outside the table.
bool CustomerHandler::BasePatience(int dishId, float& seconds) {
    const auto it = PatienceTable().find(dishId);
    if (it == PatienceTable().end()) return false;
    seconds = it->second;
    return true;
}

// The name has to match exactly. Seat 1 with "Customer_4" reads row 1, column 3 and gives 0.11; an
// unknown seat or name leaves `y` as it was.
bool CustomerHandler::FigureOffset(int seat, std::string_view templateName, float& y) {
    if (!ValidSeat(seat)) return false;
    for (int k = 0; k < kTemplates; ++k)
        if (templateName == "Customer_" + std::to_string(k + 1)) {
            y = kFigureOffsets[seat][k];
            return true;
        }
    return false;
}

void CustomerHandler::Awake() {
    CustPos = kSeatPlaces;
    Customers.assign(kSeats, nullptr);
    // In the tutorial every seat starts closed, and TutorialHandler opens the one it needs.
    availableSeatForCustomers.fill(!MainMenuInterface::isTutorial);
    canCreateNewCustomer = false;
    if (engine::Object* level = engine::Find("PositionController"))
        access_var = level->Get<AccessVariables>();
}

void CustomerHandler::Start() { StartCoroutine(OrderDistribution()); }

engine::Routine CustomerHandler::OrderDistribution() {
    shuffle_order_list.clear();
    order_list.clear();

    // Range leaves out its upper bound, so the limit is 1 or 2 up to level 20, 1 to 3 up to level
    // 50, and 3 or 4 beyond.
    const int level = AccessVariables::LevelValue;
    if (level <= 20)
        CustomerShownOnScreen = engine::Random::Range(1, 3);
    else if (level <= 50)
        CustomerShownOnScreen = engine::Random::Range(1, 4);
    else
        CustomerShownOnScreen = engine::Random::Range(3, 5);

    if (engine::Present(access_var, "CustomerHandler", "AccessVariables")) {
        const int n = static_cast<int>(access_var->No_Of_Orders.size());
        const int total = access_var->Total_Customer;
        // A level without order dishes has nothing to spread (its customers come without an order).
        if (n > 0) PlaceOrders(Split(total, n, total / n));
    }

    co_await engine::Seconds(kFirstWait);
    while (PromptOpen()) co_await engine::NextFrame();
    // Raised only now, so that Update finds the order queue filled when it creates the first
    // customer.
    canCreateNewCustomer = true;
    if (MainMenuInterface::isTutorial) ShowTutorial();
}

void CustomerHandler::PlaceOrders(const std::vector<int>& counts) {
    std::vector<int> list;
    // Counts {2, 1} for dishes {404, 624} give 404, 404, 624. The clamp matters because a negative
    // count cast to size_t would become enormous.
    for (std::size_t k = 0; k < counts.size() && k < access_var->No_Of_Orders.size(); ++k)
        list.insert(list.end(), static_cast<std::size_t>(std::max(0, counts[k])),
                    access_var->No_Of_Orders[k]);
    reshuffle(std::move(list));
    // The counts are kept beside the queue, which customers use up, so that WatchVideoRestart can
    // add the same batch again.
    order_list = counts;
}

// Gives every dish `min` and spreads the rest by random weights, the counts adding up to `budget`.
// Budget 10, n 3, min 3 leaves 1 to spread; weights 0.5, 0.25, 0.25 make the shares 0.25 each.
// Dish 1 rounds 0.75 to 1 and carries -0.75; dish 2 rounds 0 to 0; dish 0 takes the remaining 0.
// The result is 3, 4, 3.
std::vector<int> CustomerHandler::Split(int budget, int n, int min) {
    if (n <= 0) return {};
    std::vector<int> counts(static_cast<std::size_t>(n), min);
    int remainder = budget - n * min;
    std::vector<double> weights(static_cast<std::size_t>(n));
    double sum = 0;
    // Weights that sum to 0 give no shares: they are drawn again.
    while (!(sum > 0)) {
        sum = 0;
        for (double& w : weights) {
            w = engine::Random::NextDouble();
            sum += w;
        }
    }
    const double share = remainder / sum;
    double running = 0;
    for (int i = 0; i + 1 < n; ++i) {
        running += share * weights[static_cast<std::size_t>(i) + 1];
        const int a = engine::RoundToEven(running + 0.5);
        counts[static_cast<std::size_t>(i) + 1] = min + a;
        remainder -= a;
        // Carries the rounding error into the next share, so errors do not pile up.
        running -= a;
    }
    counts[0] = min + remainder;
    return counts;
}

void CustomerHandler::reshuffle(std::vector<int> list) {
    const int length = static_cast<int>(list.size());
    // A Fisher-Yates shuffle: each place swaps with itself or a later one, so placed entries are
    // not moved again.
    for (int i = 0; i < length; ++i) {
        const int j = engine::Random::Range(i, length);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
    shuffle_order_list = std::move(list);
}

void CustomerHandler::Update() {
    if (AccessVariables::isGamePlay && access_var) {
        // While the flag is up but no seat is free, the customer stays pending and the end of the
        // level is not tested.
        if (canCreateNewCustomer) {
            if (checkAvailableSeats()) {
                const int pick = engine::Random::Range(0, static_cast<int>(freeSeatIndex.size()));
                createCustomer(freeSeatIndex[static_cast<std::size_t>(pick)], TutoOrder_ID);
            }
        } else if (access_var->LastCustomerGone()) {
            // Play is switched off before the message, so later frames do not send it again.
            AccessVariables::SetGamePlay(false);
            if (UIManagerInterface::Instance)
                UIManagerInterface::Instance->object().SendMessage(
                    VELMORRA_METHOD(UIManagerInterface, waitGameover));
        }
    }

    // generationDelay allows one pending release at a time; the seat at the head must be dealt
    // with before the next one starts its delay.
    if (!generationDelay && !CustomerLeftIndex.empty()) {
        const int head = CustomerLeftIndex.front();
        if (!ValidSeat(head)) {
            CustomerLeftIndex.erase(CustomerLeftIndex.begin());
        } else if (!availableSeatForCustomers[static_cast<std::size_t>(head)]) {
            Invoke(VELMORRA_OWN(waitForDelay), kSeatRelease);
            generationDelay = true;
        }
    }
}

bool CustomerHandler::checkAvailableSeats() {
    freeSeatIndex.clear();
    for (int seat = 0; seat < kSeats; ++seat)
        if (availableSeatForCustomers[static_cast<std::size_t>(seat)]) freeSeatIndex.push_back(seat);
    return !freeSeatIndex.empty();
}

void CustomerHandler::createCustomer(int _seatIndex, int orderID) {
    // Lowered before the checks. Once the level's total is reached, no gap routine starts to raise
    // it again, which lets Update go on to its test for the last customer.
    canCreateNewCustomer = false;
    if (!engine::Present(access_var, "CustomerHandler", "AccessVariables") || !ValidSeat(_seatIndex)) return;
    AccessVariables& level = *access_var;
    if (level.Customer_Genrated >= level.Total_Customer) return;

    const auto seat = static_cast<std::size_t>(_seatIndex);
    availableSeatForCustomers[seat] = false;
    ++temp_CustomerShownOnScreen;
    StartCoroutine(VELMORRA_OWN(reactiveCustomerCreation));
    if (!freeSeatIndex.empty()) std::erase(freeSeatIndex, _seatIndex);

    const int k = engine::Random::Range(0, kTemplates);
    const engine::Ref<engine::Object>& pattern = customer_type[static_cast<std::size_t>(k)];
    if (!pattern) engine::Fail("the customer template " + std::to_string(k + 1) + " is missing");
    engine::Object& customer = world().Instantiate(*pattern, nullptr);
    customer.SetPosition(CustPos[seat]);
    customer.SetLocalRotation(0);
    // FigureOffset finds its column by this name, so it must be set before SetCustomer runs.
    customer.SetName("Customer_" + std::to_string(k + 1));

    ++level.Customer_Genrated;
    // In a timed level the total grows with each customer, so the check above does not run out: 0
    // of 5 becomes 1 of 6.
    if (level.Level_Finish == LevelFinish::Time_Based) ++level.Total_Customer;

    CustomerDown* down = customer.Get<CustomerDown>();
    if (down == nullptr)
        engine::Fail("the customer template " + std::to_string(k + 1) + " has no CustomerDown");
    down->PosID = kSeatServePositions[seat];
    // Without order dishes the customer keeps the order and wait time of its template.
    if (level.No_Of_Orders.empty()) return;

    if (level.Level_Finish == LevelFinish::Total_Customer_Based ||
        level.Level_Finish == LevelFinish::Time_Based) {
        // A forced order serves one customer and takes nothing from the queue; resetting it to 0
        // sends the next customer back to the queue.
        if (orderID != 0) {
            down->OrderID = orderID;
            TutoOrder_ID = 0;
        } else if (!shuffle_order_list.empty()) {
            down->OrderID = shuffle_order_list.front();
            // A timed level rotates the queue instead of using it up: 404, 624, 505 becomes 624,
            // 505, 404.
            if (level.Level_Finish == LevelFinish::Time_Based) shuffle_order_list.push_back(down->OrderID);
            shuffle_order_list.erase(shuffle_order_list.begin());
        }
    }
    // The base patience has to be in place before SetPatience adds the seconds for the dish's
    // steps, which it does only once.
    Customer_Waiting(down->OrderID, *down);
    down->Index = _seatIndex;
    SetCustomer(_seatIndex, customer);
    down->SetPatience();
}

engine::Routine CustomerHandler::reactiveCustomerCreation() {
    co_await engine::Seconds(kSpawnGap);
    // At the limit the flag stays down, and this routine does not try again.
    if (temp_CustomerShownOnScreen < CustomerShownOnScreen) canCreateNewCustomer = true;
}

void CustomerHandler::waitForDelay() {
    if (!CustomerLeftIndex.empty()) {
        // A seat that someone has taken since it was queued is not freed under them.
        const int head = CustomerLeftIndex.front();
        if (ValidSeat(head) && !SeatTaken(head))
            availableSeatForCustomers[static_cast<std::size_t>(head)] = true;
        // Dropped even when the seat was not freed; otherwise Update would schedule the same seat
        // again and hold up those behind it.
        CustomerLeftIndex.erase(CustomerLeftIndex.begin());
    }
    generationDelay = false;
}

void CustomerHandler::Customer_Waiting(int CO_id, CustomerDown& cust_down) const {
    float seconds = 0;
    // A dish without a table entry leaves the template's wait time standing.
    if (BasePatience(CO_id, seconds)) cust_down.Cust_Wait_time = seconds;
}

void CustomerHandler::SetCustomer(int index, engine::Object& customer) const {
    if (!ValidSeat(index)) return;
    CustomerDown* down = customer.Get<CustomerDown>();
    engine::Object* figure = down && down->Customer ? down->Customer.get() : nullptr;
    if (figure == nullptr) return;
    const float scale = kSeatScales[static_cast<std::size_t>(index)];
    figure->SetLocalScale({scale, scale, scale});
    float y = 0;
    if (FigureOffset(index, customer.name(), y)) figure->SetLocalPosition({0, y, 0});
}

void CustomerHandler::FreeSeat(int seat) {
    if (ValidSeat(seat) && !SeatTaken(seat)) availableSeatForCustomers[static_cast<std::size_t>(seat)] = true;
}

void CustomerHandler::FreeAllSeats() {
    for (int seat = 0; seat < kSeats; ++seat) FreeSeat(seat);
    CustomerLeftIndex.clear();
    CancelInvoke(VELMORRA_OWN(waitForDelay));
    // The cancelled call would have reset this; left true, it would stop Update from ever
    // scheduling another release.
    generationDelay = false;
}

// Goes by the customers present, not by the seat flags. One that has departed or is being
// destroyed no longer counts, so its seat can reopen while it fades out.
bool CustomerHandler::SeatTaken(int seat) const {
    for (engine::Object* o : world().FindAllWithTag("customer")) {
        const CustomerDown* down = o->Get<CustomerDown>();
        if (down != nullptr && down->Index == seat && !down->departed() && !o->destroying()) return true;
    }
    return false;
}

// Sets up the tutorial customer by level: a forced dish, in levels 1 and 2 a limit of one
// customer, and the step to show. It then opens the tutorial seat, which lets Update create the
// customer. Other levels return before any seat is touched.
void CustomerHandler::TutorialHandler() {
    switch (AccessVariables::LevelValue) {
        case 1:
            TutoOrder_ID = 404;
            CustomerShownOnScreen = 1;
            MainMenuInterface::SetTutorialStep(tutorial::kFirstOrderStep);
            break;
        case 2:
            TutoOrder_ID = 624;
            CustomerShownOnScreen = 1;
            MainMenuInterface::SetTutorialStep(tutorial::kViewRecipeStep);
            break;
        case 3:
            TutoOrder_ID = 624;
            MainMenuInterface::SetTutorialStep(tutorial::kLevel3CustomerStep);
            break;
        case 4:
            TutoOrder_ID = 412;
            break;
        case 9:
            if (engine::Present(access_var, "CustomerHandler", "AccessVariables") &&
                !access_var->No_Of_Orders.empty())
                TutoOrder_ID = access_var->No_Of_Orders.front();
            MainMenuInterface::SetTutorialStep(tutorial::kLevel9EndStep);
            break;
        default:
            return;
    }
    FreeSeat(kTutorialSeat);
    // Level 4 sets no step here and sends no tutorial message; the others send it a second later.
    if (AccessVariables::LevelValue != 4) Invoke(VELMORRA_OWN(TutoWait), 1);
}

void CustomerHandler::TutoWait() { ShowTutorial(); }

void CustomerHandler::WatchVideoRestart() {
    FreeAllSeats();
    if (engine::Present(access_var, "CustomerHandler", "AccessVariables")) {
        // Orders still queued are kept and the full batch is added to them: 2 left over and a
        // batch of 10 make 12. Calling reshuffle directly leaves order_list unchanged for another
        // restart.
        std::vector<int> list = shuffle_order_list;
        for (std::size_t k = 0; k < order_list.size() && k < access_var->No_Of_Orders.size(); ++k)
            list.insert(list.end(), static_cast<std::size_t>(std::max(0, order_list[k])),
                        access_var->No_Of_Orders[k]);
        reshuffle(std::move(list));
    }
    canCreateNewCustomer = true;
}

void CustomerHandler::CustomerRemove() {
    Customers.clear();
    // All customers are gathered before the first is destroyed, so the search is finished by then.
    // Seat flags and counters stay as they are.
    for (engine::Object* o : world().FindAllWithTag("customer")) Customers.emplace_back(o);
    for (const engine::Ref<engine::Object>& customer : Customers)
        if (customer) world().Destroy(*customer);
}
