/*
 * Runs one customer from appearing to leaving. Start shows the order and launches CustomerTimer,
 * which drains the patience until CustomerReturn; a tap goes through OnTap, which queues a serve,
 * uses the instant-serve booster or opens the recipe board. A queued serve comes back as
 * CustomerDestroy when the chef arrives, and BeginServe and FinishServe do the work it shares with
 * InstantServe. Each way out passes through Depart, whose departed_ flag lets a customer leave
 * once, although the object lives on while it fades out. ShowRecipe opens the same board from the
 * order bubble.
 */
#include "kitchen/CustomerDown.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "data/GameData.h"
#include "data/Wallet.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/ChefHandler.h"
#include "kitchen/CoinAnimation.h"
#include "kitchen/CustomerHandler.h"
#include "kitchen/CustomerSound.h"
#include "kitchen/PositionController.h"
#include "kitchen/RecipeHandlerInterface.h"
#include "kitchen/UIManagerInterface.h"
#include "platform/Animation.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "shared/MainMenuInterface.h"
#include "shared/SoundManagerInterface.h"
#include "shared/TutorialSteps.h"

// Shared by all customers: the name of the one whose recipe board was opened last, so that another
// one's departure leaves the board open.
std::string CustomerDown::Cus_Name;

void CustomerDown::ResetStatics() { Cus_Name.clear(); }

namespace {

constexpr char kFadeIn[] = "Customers_fade_in";
constexpr char kFadeOut[] = "Customers_fade_out";
constexpr char kBubblePictures[] = "BookImages/";
constexpr float kComboAddSeconds = 4;
constexpr int kFirstComboLevel = 3;
constexpr float kFarewellAbove = 30;

UIManagerInterface* Hud() {
    return UIManagerInterface::Instance ? UIManagerInterface::Instance.get() : nullptr;
}
bool PromptOpen() { return Hud() != nullptr && Hud()->isPrompt; }

void ShowTutorial() {
    if (UIManagerInterface* hud = Hud(); engine::Present(hud, "CustomerDown", "UIManager"))
        hud->object().SendMessage(VELMORRA_METHOD(UIManagerInterface, TutorailHandler));
}

// An entry of a table of decimal texts read as a whole number.
bool ReadAmount(const std::map<std::string, std::string>& table, int id, int& amount) {
    const auto it = table.find(std::to_string(id));
    if (it == table.end()) return false;
    const std::string& t = it->second;
    // from_chars must use up the whole text: "12" is accepted, "12a" and an empty entry are
    // refused. amount may have been written even then, so it counts only when the result is true.
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), amount);
    return error == std::errc() && end == t.data() + t.size();
}

void ClearHolder(engine::Ref<engine::Object>& holder) {
    if (!holder) return;
    if (auto* picture = holder->Get<engine::SpriteRenderer>()) {
        picture->sprite.clear();
        picture->SetEnabled(false);
    }
}

// A preparation path's tokens: the texts between its ",".
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> tokens;
    if (path.empty()) return tokens;
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find(',', start);
        // "3,7" gives "3" and "7", and "3," gives "3" and an empty token; an empty path gives no
        // token at all.
        tokens.push_back(path.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return tokens;
        start = end + 1;
    }
}

}  // namespace

// ---------------------------------------------------------------- appearance

void CustomerDown::Awake() {
    // The parts of this customer (a copy of a template refers to its own children only by name).
    Order1 = object().Find("Order");
    Waiting_Time = object().Find("Waiting_Time");
    Customer = object().Find("Customer");
    Cust_Sound = object().Get<CustomerSound>();
}

void CustomerDown::OnEnable() { PlayState(kFadeIn); }

void CustomerDown::PlayState(const char* state) const {
    if (auto* animator = object().Get<engine::Animator>())
        if (animator->HasState(state)) animator->Play(state);
}

// Fills in the references that are still unset, so it can be called at every entry point,
// including events that arrive before Start. The result covers the three objects that callers then
// use unchecked; gamedata, chandler and Coin_Anim may be missing and are tested where they are
// used.
bool CustomerDown::FindLevelObjects() {
    if (!gamedata)
        if (engine::Object* data = engine::Find("GameData")) gamedata = data->Get<GameData>();
    if (engine::Object* level = engine::Find("PositionController")) {
        if (!pc) pc = level->Get<PositionController>();
        if (!access_var) access_var = level->Get<AccessVariables>();
    }
    if (!chandler)
        if (engine::Object* spawner = engine::Find("CustomerController"))
            chandler = spawner->Get<CustomerHandler>();
    if (!ch)
        if (engine::Object* chef = engine::Find("chef")) ch = chef->Get<ChefHandler>();
    if (!Coin_Anim)
        if (engine::Object* coins = engine::Find("EarnCoinsPositions"))
            Coin_Anim = coins->Get<CoinAnimation>();
    const bool queue = engine::Present(pc, "CustomerDown", "PositionController");
    const bool chef = engine::Present(ch, "CustomerDown", "ChefHandler");
    return engine::Present(access_var, "CustomerDown", "AccessVariables") && queue && chef;
}

void CustomerDown::Start() {
    FindLevelObjects();
    if (departed_) return;  // served before it had even started
    if (Order1) {
        if (auto* picture = Order1->Get<engine::SpriteRenderer>())
            picture->sprite = kBubblePictures + std::to_string(OrderID);
        Order1->SetLocalScale({kBubbleScale, kBubbleScale, kBubbleScale});
    }
    if (engine::Object* tick = object().Child("Tick")) tick->SetActive(false);
    if (Cust_Sound) Cust_Sound->Hi_SoundPlay();
    StartCoroutine(VELMORRA_OWN(CustomerTimer));
}

void CustomerDown::FadeIn_Anim_Event() {
    if (!FindLevelObjects()) return;
    AccessVariables& level = *access_var;
    // With 10 customers due and 4 created, the text reads 6. When the last one has appeared, the
    // door half closes unless isShutter is already set.
    if (UIManagerInterface* hud = Hud(); engine::Present(hud, "CustomerDown", "UIManager"))
        if (hud->RemainingCust_Text)
            hud->RemainingCust_Text->text = std::to_string(level.Total_Customer - level.Customer_Genrated);
    if (level.Customer_Genrated == level.Total_Customer && !level.isShutter) level.KitchenDoorHalfClose();
}

void CustomerDown::Update() {
    UIManagerInterface* hud = Hud();
    if (!engine::Present(hud, "CustomerDown", "UIManager") || !hud->isTimeFinish) return;
    // The first customer to see the flag takes it down, so the hand is emptied once however many
    // customers are on screen.
    hud->isTimeFinish = false;
    Reset();
}

void CustomerDown::Reset() {
    if (!FindLevelObjects()) return;
    ch->RightHandValue = 0;
    ClearHolder(ch->RightHand);
}

// ---------------------------------------------------------------- patience

void CustomerDown::SetPatience() {
    // The time is added to what Cust_Wait_time already holds, so a second run would lengthen the
    // patience.
    if (patienceSet_) return;
    patienceSet_ = true;
    FindLevelObjects();
    std::string_view shape;
    if (engine::Present(access_var, "CustomerDown", "AccessVariables")) {
        const auto it = access_var->dict_Recipe.find(std::to_string(OrderID));
        if (it != access_var->dict_Recipe.end()) shape = it->second;
    }
    // The part before the first "_" picks the extra time: a shape "1_3" gives "1" and adds 20
    // seconds. A shape without "_" is compared whole, and a dish with no recipe entry adds
    // nothing.
    const std::string_view steps = shape.substr(0, shape.find('_'));
    if (steps == "0")
        Cust_Wait_time += 18;
    else if (steps == "1")
        Cust_Wait_time += 20;
    else if (steps == "2")
        Cust_Wait_time += 26;
    totaltime = Cust_Wait_time;
}

// What AnimationHanlder does, built into the step of the patience routine, which runs it every frame.
[[gnu::always_inline]] inline void CustomerDown::ShowPatience(float total, engine::Object* bar) {
    if (!(total > 0)) return;
    // With 6.5 of 26 seconds left, p is 25: the angry figure, the red bar and a complaint. The
    // percentage is also kept for the farewell in CustomerDestroy.
    const float p = Cust_Wait_time * 100 / total;
    Remaining_percentage = p;
    float emotion = 0;
    const std::string* look = nullptr;
    if (p > 70) {
        emotion = Smile_Anim;
        look = &Timer_Green;
    } else if (p > 30 && p < 70) {
        emotion = Sad_Anim;
        look = &Timer_Yellow;
    } else if (p < 30) {
        Complain(p);
        emotion = Angry_Anim;
        look = &Timer_Red;
    } else {
        return;  // exactly 70 or 30: nothing changes
    }
    auto learn = [this](engine::Animator& a) { emotionSlot_ = a.FloatSlot("Emotion"); };
    if (auto* animator = figureAnimator_.On(Customer.get(), learn))
        animator->SetFloatAt(emotionSlot_, emotion);
    if (auto* picture = barPicture_.On(bar)) picture->sprite = *look;
}

void CustomerDown::Complain(float p) {
    if (!Cust_Sound) return;
    Cust_Sound->Ohh_SoundPlay();
    if (p < 5) Cust_Sound->Angry_SoundPlay();
}

engine::Routine CustomerDown::CustomerTimer() {
    SetPatience();
    for (;;) {
        // Running out of patience ends the routine here; a serve ends it from outside through
        // BeginServe.
        if (Cust_Wait_time <= kLeaveAt) {
            CustomerReturn();
            co_return;
        }
        // An open prompt or a lesson stops the clock but not the routine, which goes on looking
        // once a frame.
        if (!PromptOpen() && !MainMenuInterface::isTutorial) {
            Cust_Wait_time -= engine::Time::deltaTime();
            engine::Object* bar = Waiting_Time.get();  // (looked at once a frame)
            if (bar && totaltime > 0) {
                engine::Vec3 scale = bar->localScale();
                scale.x = Cust_Wait_time / totaltime;
                bar->SetLocalScale(scale);
            }
            ShowPatience(totaltime, bar);
        }
        co_await engine::NextFrame();
    }
}

void CustomerDown::AnimationHanlder(float total) { ShowPatience(total, Waiting_Time.get()); }

// ---------------------------------------------------------------- taps

bool CustomerDown::HandHoldsOrder() const {
    return ch && (ch->RightHandValue == OrderID || ch->LeftHandValue == OrderID);
}

void CustomerDown::OnTap() {
    // A customer that has left is still on screen during its fade-out and can be tapped, so it is
    // refused first.
    if (departed_ || !FindLevelObjects()) return;
    if (pc->DelayInput || PromptOpen()) return;
    PlaySound("CustomerClick");
    if (HandHoldsOrder()) {
        // In a lesson the level and the step decide whether a serve may be queued, so
        // TutorialHandler takes over.
        if (MainMenuInterface::isTutorial) {
            TutorialHandler();
            return;
        }
        QueueServe();
        if (engine::Object* tick = object().Child("Tick")) tick->SetActive(true);
    } else if (access_var->isInstantServe) {
        InstantServe();
    } else {
        ShowRecipeBook();
    }
}

void CustomerDown::QueueServe() {
    engine::Object* walkTarget = pc->ServePosition(PosID);
    if (walkTarget == nullptr) return;
    pc->QueueTapTarget(*walkTarget, object());
    // ChefHandler::Arrive serves a queued customer only when this flag is up, so it is raised
    // after a walk target has been queued.
    isOrderServed = true;
}

void CustomerDown::TutorialHandler() {
    if (!FindLevelObjects()) return;
    const int level = AccessVariables::LevelValue;
    const int step = MainMenuInterface::tuto_Count;
    if (level == 1) {
        // Must be read before QueueServe, which puts this customer in the queue. A repeated tap
        // then finds it queued and does not free the seats again.
        const bool firstQueue = pc->isclick && !pc->IsQueued(object());
        QueueServe();
        if (firstQueue && engine::Present(chandler, "CustomerDown", "CustomerHandler"))
            chandler->FreeAllSeats();
    } else if (level == 2 && step == tutorial::kServeLevel2Step) {
        QueueServe();
        // Moving the step on makes a second tap do nothing here, and it is the step at which
        // TutorialHandler2 releases level 2.
        MainMenuInterface::SetTutorialStep(tutorial::kLevel2ServedStep);
    } else if (level == 3 && step == tutorial::kCookAloneStep) {
        QueueServe();
    }
}

void CustomerDown::ShowRecipeBook() {
    if (!FindLevelObjects()) return;
    // In a lesson the board opens where a step asks for it and where the player cooks alone; at any
    // other step it would cover what the lesson points at, with no way to close it.
    if (MainMenuInterface::isTutorial && MainMenuInterface::tuto_Count != tutorial::kViewRecipeStep &&
        MainMenuInterface::tuto_Count != tutorial::kCookAloneStep)
        return;
    UIManagerInterface* hud = Hud();
    if (!engine::Present(hud, "CustomerDown", "UIManager") || !hud->Recipe_Prompt) return;
    Cus_Name = object().name();
    hud->Recipe_Prompt->SetActive(true);
    if (auto* board = hud->Recipe_Prompt->Get<RecipeHandlerInterface>()) {
        const std::string dish = std::to_string(OrderID);
        const auto path = access_var->dict.find(dish);
        // A dish without a preparation path opens the board with an empty list.
        board->RecipeInitializeList(SplitPath(path == access_var->dict.end() ? std::string() : path->second),
                                    dish);
    }
    if (MainMenuInterface::isTutorial && MainMenuInterface::tuto_Count == tutorial::kViewRecipeStep) {
        MainMenuInterface::SetTutorialStep(tutorial::kRecipeBoardStep);
        ShowTutorial();
    }
}

void CustomerDown::HideRecipeBoardIfMine() const {
    if (Cus_Name != object().name()) return;
    if (UIManagerInterface* hud = Hud(); engine::Present(hud, "CustomerDown", "UIManager"))
        SetActive(hud->Recipe_Prompt, false);
}

// ---------------------------------------------------------------- serving and leaving

void CustomerDown::Depart() {
    // From here on taps, serves and the patience timeout all return early. The chef's queue loses
    // every entry for this customer, so no arrival tries to serve someone who is fading out.
    departed_ = true;
    isOrderServed = false;
    if (engine::Present(pc, "CustomerDown", "PositionController"))
        std::erase_if(pc->ServeCustomer,
                      [this](const engine::Ref<engine::Object>& c) { return c == &object(); });
    if (engine::Object* tick = object().Child("Tick")) tick->SetActive(false);
}

void CustomerDown::CustomerDestroy() {
    if (departed_ || !FindLevelObjects()) return;
    UIManagerInterface* hud = Hud();
    const int stored =
        engine::Present(gamedata, "CustomerDown", "GameData") ? gamedata->LoadTotalServe_Customer() : 0;
    if (engine::Present(hud, "CustomerDown", "UIManager")) hud->Total_serve_customers = stored;

    ChefHandler& chef = *ch;
    engine::Ref<engine::Object>* holder = nullptr;
    int* value = nullptr;
    // The right hand is looked at first, so with the dish in both hands the right one is emptied
    // and the left keeps its own. The pointers let the code below clear whichever hand it was.
    if (chef.RightHandValue == OrderID) {
        holder = &chef.RightHand;
        value = &chef.RightHandValue;
    } else if (chef.LeftHandValue == OrderID) {
        holder = &chef.LeftHand;
        value = &chef.LeftHandValue;
    }
    if (value == nullptr) {
        // The dish has left the hands: the customer waits on, unless the booster serves it.
        if (access_var->isInstantServe) InstantServe();
        if (Remaining_percentage > kFarewellAbove && Cust_Sound) Cust_Sound->Bye_SoundPlay();
        return;
    }

    BeginServe();
    *value = 0;
    ClearHolder(*holder);
    FinishServe(access_var->dict_Cost);
    if (Remaining_percentage > kFarewellAbove && Cust_Sound) Cust_Sound->Bye_SoundPlay();
}

void CustomerDown::InstantServe() {
    if (departed_ || !FindLevelObjects()) return;
    BeginServe();
    // The hands are not touched, and the price comes from dict_cost_temp instead of dict_Cost.
    FinishServe(access_var->dict_cost_temp);

    // One armed booster serves one customer.
    AccessVariables& level = *access_var;
    level.isInstantServe = false;
    if (UIManagerInterface* hud = Hud(); engine::Present(hud, "CustomerDown", "UIManager")) {
        SetActive(hud->InstaneServe_Active, false);
        // The shared prompt stays while another booster is still active.
        if (!level.isFastCooking && !level.isNeverBurn && !level.isDoubleProfit && !level.isInstantServe)
            SetActive(hud->BoosterActive_Prompt, false);
    }
}

void CustomerDown::BeginServe() {
    Depart();
    // Stopping the timer freezes Cust_Wait_time, from which Score_Bonus works out the tip.
    StopCoroutine(VELMORRA_OWN(CustomerTimer));
    const int served = engine::Present(gamedata, "CustomerDown", "GameData")
                           ? Wallet(*gamedata).Add(wallet::Counter::TotalServe_Customer)
                           : 1;
    if (UIManagerInterface* hud = Hud(); engine::Present(hud, "CustomerDown", "UIManager"))
        hud->Total_serve_customers = served;
}

void CustomerDown::FinishServe(const std::map<std::string, std::string>& prices) {
    int single = 0;
    const bool paid = ReadAmount(prices, OrderID, single);
    if (paid) {
        // Double profit applies to the price alone: a dish at 40 earns 80, while Score_Bonus and
        // the combo still count 40. A missing or unreadable price skips money, tip and combo, but
        // the rest of the departure goes on.
        const int amount = access_var->isDoubleProfit ? 2 * single : single;
        access_var->Recent_Goal += amount;
        if (UIManagerInterface* hud = Hud(); engine::Present(hud, "CustomerDown", "UIManager"))
            hud->TotalMoney += amount;
        Score_Bonus(single);
    }
    // Index counts seats from 0, while the coins are numbered from 1.
    if (engine::Present(Coin_Anim, "CustomerDown", "CoinAnimation"))
        Coin_Anim->CoinAnimationHandler(Index + 1);
    PlaySound("coincollect");
    ++access_var->Customer_Destroy;
    if (MainMenuInterface::isTutorial)
        TutorialHandler2();
    else
        LeftCustomerHandling();
    PlayState(kFadeOut);
    if (UIManagerInterface* hud = Hud(); engine::Present(hud, "CustomerDown", "UIManager"))
        hud->Cust_UpdateCoins();
    // A customer that paid nothing adds nothing to the combo.
    if (paid) ComboHandler(single);
    world().Destroy(object(), kFadeOutSeconds);
    HideRecipeBoardIfMine();
}

// Takes the share of patience left, in percent. The tests run from the top down, so 85 fails the
// first and gets 18; below 30 there is no tip.
int CustomerDown::TipPercent(float p) {
    if (p >= 90) return 20;
    if (p >= 80) return 18;
    if (p >= 70) return 16;
    if (p >= 60) return 14;
    if (p >= 50) return 12;
    if (p >= 40) return 10;
    if (p >= 30) return 8;
    return 0;
}

void CustomerDown::Score_Bonus(int cost) {
    if (!engine::Present(access_var, "CustomerDown", "AccessVariables")) return;
    // Worked out anew from the frozen wait time. A total of 0 counts as no patience left and so
    // gives no tip.
    const float left = totaltime > 0 ? Cust_Wait_time / totaltime * 100 : 0;
    const int percent = TipPercent(left);
    if (percent == 0) return;
    // The fraction is cut off: a price of 45 with 75 percent of the patience left earns 16
    // percent, 7.2, and so a tip of 7.
    const int tip = static_cast<int>(static_cast<float>(cost) * static_cast<float>(percent) / 100.0f);
    access_var->Tip += tip;
    access_var->Recent_Goal += tip;
    if (UIManagerInterface* hud = Hud(); engine::Present(hud, "CustomerDown", "UIManager"))
        hud->TotalMoney += tip;
}

void CustomerDown::ComboHandler(int price) {
    UIManagerInterface* hud = Hud();
    if (AccessVariables::LevelValue < kFirstComboLevel || !engine::Present(hud, "CustomerDown", "UIManager"))
        return;
    // The first serve opens the combo with its full starting time; each further one while it runs
    // adds 4 seconds and its undoubled price.
    if (!hud->iscombo) {
        hud->ComboTime = UIManagerInterface::kComboSeconds;
        ++hud->Combo_Customer;
        hud->ComboEarning = price;
        hud->ComboStart();
    } else {
        hud->ComboTime += kComboAddSeconds;
        PlaySound("ComboCount");
        ++hud->Combo_Customer;
        hud->ComboEarning += price;
    }
}

// Decides whether this seat opens at once or is parked in CustomerLeftIndex, by how many customers
// remain: none up to level 20, at most one up to level 50, and exactly two or none above that. At
// level 60 with four customers, the departures leave 3, 2, 1 and 0, so the second and the fourth
// free their seat and the others are parked.
void CustomerDown::LeftCustomerHandling() {
    if (!engine::Present(chandler, "CustomerDown", "CustomerHandler")) return;
    CustomerHandler& spawner = *chandler;
    if (spawner.temp_CustomerShownOnScreen > 0) --spawner.temp_CustomerShownOnScreen;
    const int n = spawner.temp_CustomerShownOnScreen;
    int& target = spawner.CustomerShownOnScreen;
    const int level = AccessVariables::LevelValue;
    bool freeNow = false;
    if (level <= 20) {
        freeNow = n == 0;
        // The target number on screen is raised on the same occasions and not lowered by any
        // branch; at level 10 it goes from 1 to 2.
        if (freeNow && target == 1) target = 2;
    } else if (level <= 50) {
        freeNow = n <= 1;
        if (freeNow && (target == 1 || target == 2)) target = 3;
    } else if (n == 0) {
        freeNow = true;
        if (target == 1 || target == 2) target = 3;
    } else if (n == 2) {
        freeNow = true;
        if (target <= 3) target = 4;
    }
    if (freeNow) {
        spawner.FreeSeat(Index);
        spawner.canCreateNewCustomer = true;
    } else {
        spawner.CustomerLeftIndex.push_back(Index);
    }
}

void CustomerDown::CustomerReturn() {
    if (departed_ || !FindLevelObjects()) return;
    Depart();
    UIManagerInterface* hud = Hud();
    // A lost customer uses up the combo's remaining time.
    if (engine::Present(hud, "CustomerDown", "UIManager") && hud->iscombo) hud->ComboTime = 0;
    if (engine::Present(gamedata, "CustomerDown", "GameData"))
        Wallet(*gamedata).Add(wallet::Counter::TotalLose_Customer);
    ++access_var->Customer_Destroy;
    if (MainMenuInterface::isTutorial)
        TutorialHandler2();
    else
        LeftCustomerHandling();
    // The walk queued toward this seat goes too.
    if (engine::Object* walkTarget = pc->ServePosition(PosID)) {
        auto& walks = pc->ServePos;
        // One entry is removed, the first for this seat; the rest of the chef's route keeps its
        // order.
        const auto it =
            std::find_if(walks.begin(), walks.end(),
                         [walkTarget](const engine::Ref<engine::Object>& w) { return w == walkTarget; });
        if (it != walks.end()) walks.erase(it);
    }
    PlayState(kFadeOut);
    // Lost_Customer counts losses alone, while Customer_Destroy above counts served and lost
    // customers alike.
    ++access_var->Lost_Customer;
    world().Destroy(object(), kFadeOutSeconds);
    HideRecipeBoardIfMine();
}

void CustomerDown::TutorialHandler2() {
    const int level = AccessVariables::LevelValue;
    const int step = MainMenuInterface::tuto_Count;
    // The lessons release the kitchen at these two points alone; at any other step a departure
    // changes neither seats nor steps here.
    const bool release = (level == 3 && step == tutorial::kCookAloneStep) ||
                         (level == 2 && step == tutorial::kLevel2ServedStep);
    if (!release) return;
    if (engine::Present(chandler, "CustomerDown", "CustomerHandler")) {
        CustomerHandler& spawner = *chandler;
        if (spawner.temp_CustomerShownOnScreen > 0) --spawner.temp_CustomerShownOnScreen;
        // Seats reopen when the last counted customer has gone, but the step below moves on
        // whether or not others remain.
        if (spawner.temp_CustomerShownOnScreen == 0) {
            if (spawner.CustomerShownOnScreen == 1) spawner.CustomerShownOnScreen = 2;
            spawner.FreeAllSeats();
            spawner.canCreateNewCustomer = true;
        }
    }
    if (level == 3) {
        MainMenuInterface::SetTutorialStep(tutorial::kComboBarStep);
        ShowTutorial();
    } else {
        MainMenuInterface::SetTutorialStep(tutorial::kLevel2EndStep);
    }
}

// ---------------------------------------------------------------- order bubble

void ShowRecipe::Start() {
    if (engine::Object* level = engine::Find("PositionController"))
        access_var = level->Get<AccessVariables>();
}

// Opens the board even when the dish is already in hand, unlike a tap on the customer.
void ShowRecipe::OnTap() {
    if (PromptOpen() || !engine::Present(access_var, "ShowRecipe", "AccessVariables")) return;
    engine::Object* above = object().parent();
    CustomerDown* down = above ? above->GetInParent<CustomerDown>() : nullptr;
    if (down == nullptr || down->departed()) return;
    orderID = down->OrderID;
    down->ShowRecipeBook();
}
