#pragma once
// One customer of the kitchen: a copy of a customer template, tagged "customer", seated by the customer
// spawner with its dish, seat and serve position. It shows its order, counts its patience down (standing
// still while a prompt is open or a tutorial runs) with a bar and a face, and reacts to taps: a tap while
// a hand holds its dish queues it for serving, a tap with the Instant Serve booster armed serves it at
// once, any other tap opens the recipe board for its dish. Served, it pays the dish's item cost (its list
// price when instant-served), doubled with Double Profit, plus a tip by the patience left, and feeds the
// combo from level 3; out of patience it leaves unserved. A customer serves or leaves once: once gone it
// takes no taps and cannot be queued or served again, and fades out before it is destroyed.
#include <map>
#include <string>

#include "kitchen/FoundComponent.h"
#include "platform/Object.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine
class PositionController;
class AccessVariables;
class ChefHandler;
class CustomerHandler;
class CoinAnimation;
class CustomerSound;
class GameData;

class CustomerDown : public engine::Behaviour<CustomerDown> {
public:
    // Seconds from a customer's going to its destruction; the patience left at which it leaves.
    static constexpr float kFadeOutSeconds = 0.8f;
    static constexpr float kLeaveAt = 0.2f;
    // The order bubble's scale.
    static constexpr float kBubbleScale = 0.6f;

    engine::Ref<PositionController> pc;
    engine::Ref<AccessVariables> access_var;
    int PosID = 0;  // the serve position of the seat
    engine::Ref<ChefHandler> ch;
    int OrderID = 0;                     // the ordered dish
    engine::Ref<engine::Object> Order1;  // the order bubble
    int Index = 0;                       // the seat, 0 to 3
    engine::Ref<CustomerHandler> chandler;
    bool isOrderServed = false;                // queued for serving at the chef's next arrival
    engine::Ref<engine::Object> Waiting_Time;  // the patience bar
    float totaltime = 0;                       // the full patience in seconds
    float Cust_Wait_time = 0;                  // the patience left in seconds
    engine::Ref<engine::Object> Customer;      // the figure, with an animator whose "Emotion" sets the face
    std::string Timer_Green, Timer_Yellow, Timer_Red;  // the patience bar's looks
    engine::Ref<CoinAnimation> Coin_Anim;
    engine::Ref<GameData> gamedata;
    float Smile_Anim = 1, Sad_Anim = 2, Angry_Anim = 3;
    engine::Ref<CustomerSound> Cust_Sound;
    float Remaining_percentage = 0;  // the patience left, in percent
    // The object name of the customer whose recipe board a customer tap opened last.
    static std::string Cus_Name;
    // Brings the statics back to their values at program start.
    static void ResetStatics();

    static void Bind(engine::Methods<CustomerDown>& m) {
        VELMORRA_BIND(m, CustomerDown, CustomerTimer);
        VELMORRA_BIND(m, CustomerDown, FadeIn_Anim_Event);
        VELMORRA_BIND(m, CustomerDown, CustomerDestroy);
        VELMORRA_BIND(m, CustomerDown, InstantServe);
        VELMORRA_BIND(m, CustomerDown, CustomerReturn);
        VELMORRA_BIND(m, CustomerDown, ShowRecipeBook);
        VELMORRA_BIND(m, CustomerDown, Reset);
    }

    // Creation step: the children the customer is made of.
    void Awake() override;
    // Plays the fade-in.
    void OnEnable() override;
    // Shows the order and starts the patience.
    void Start() override;
    // Clears the HUD's time-out flag, emptying the chef's right hand.
    void Update() override;
    void OnTap() override;

    // Served on the chef's arrival: pays for the dish in a hand and empties that hand.
    virtual void CustomerDestroy();
    // Served without a dish, by the Instant Serve booster: pays the dish's list price.
    void InstantServe();
    // The tip on a single payment, by the patience left.
    void Score_Bonus(int cost);
    // The combo hand-off of a single payment (from level 3).
    void ComboHandler(int price);
    // The spawner's rule for the seat of a customer that has gone.
    void LeftCustomerHandling();
    // Leaves unserved.
    void CustomerReturn();
    // The tutorial's serve tap, and its departure in place of the spawner's rule.
    void TutorialHandler();
    void TutorialHandler2();
    // Opens the recipe board for the order and fills it from the dish's preparation path; the tutorial's
    // step 20 moves on.
    void ShowRecipeBook();
    // The face and the bar's look for the share of patience left.
    void AnimationHanlder(float totaltime);
    engine::Routine CustomerTimer();
    // Empties the chef's right hand.
    void Reset();
    void FadeIn_Anim_Event();

    // The full patience: the base patience plus 18, 20 or 26 seconds by the dish's number of steps. Set
    // once, when the customer is seated (or at the start of its patience, whichever comes first).
    void SetPatience();
    // The customer has been served or has left.
    bool departed() const { return departed_; }
    // The tip percentage for the patience left, in percent.
    static int TipPercent(float patienceLeft);

private:
    bool FindLevelObjects();
    // Marks the customer gone: no more taps, out of the serve queue.
    void Depart();
    // The start of every serve: the customer leaves the queue and its routine, and the count of served
    // customers goes up by one.
    void BeginServe();
    // The rest of it: the dish's price in `prices` paid (twice under Double Profit) with its tip, then
    // coin, counts, seat, fade-out, coins and combo.
    void FinishServe(const std::map<std::string, std::string>& prices);
    void QueueServe();
    bool HandHoldsOrder() const;
    void HideRecipeBoardIfMine() const;
    void PlayState(const char* state) const;
    // The face and the bar's look, the bar being the patience bar (Waiting_Time) or none.
    void ShowPatience(float total, engine::Object* bar);
    // The voices of a customer whose patience runs low.
    [[gnu::noinline]] void Complain(float patienceLeft);

    bool departed_ = false;
    bool patienceSet_ = false;
    // What the patience step sets every frame: the figure's face and the bar's picture.
    FoundComponent<engine::Animator> figureAnimator_;
    int emotionSlot_ = -1;  // the place of the figure animator's "Emotion"
    FoundComponent<engine::SpriteRenderer> barPicture_;
};

// The order bubble's tap target inside a customer: unless a prompt is open, does what a tap on that
// customer does when no hand holds its dish: opens the recipe board for it.
class ShowRecipe : public engine::Behaviour<ShowRecipe> {
public:
    engine::Ref<AccessVariables> access_var;
    int orderID = 0;

    void Start() override;
    void OnTap() override;
};
