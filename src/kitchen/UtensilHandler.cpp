/*
 * Runs one cooking machine from the tap to the product in the chef's hand. On arrival
 * UtensilStateStart compares both hands with tempString, the inputs still wanted, and then
 * collects the product, deposits an input or gives one back. The last input of a recipe leads to
 * CompleteRecipe, which settles the product's ID, cost and cooking time, and to
 * WaitForItemPrepare, which cooks it and may start the burning. Filter holds the recipes still
 * possible; BackupTempString, BackupTempStringNoSorting and depositCosts_ describe the inputs
 * inside and must change together.
 */
#include "kitchen/UtensilHandler.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>

#include "data/FoodPreparationTimings.h"
#include "data/GameData.h"
#include "data/Items_Price.h"
#include "data/Wallet.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/ChefHandler.h"
#include "kitchen/ItemsTimerHandler.h"
#include "kitchen/PositionController.h"
#include "kitchen/UIManagerInterface.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "shared/MainMenuInterface.h"
#include "shared/SoundManagerInterface.h"
#include "shared/TutorialSteps.h"

namespace machine {

std::string FoodPicture(std::string_view id) { return "Food Object Without Shadow/" + std::string(id); }
std::string FoodPicture(int id) { return FoodPicture(std::to_string(id)); }

// On a machine not listed here BurnStart returns before it starts the burn routine, so the ready
// product waits until it is collected.
bool Burns(int machineId) {
    switch (machineId) {
        case 101:
        case 102:
        case 104:
        case 109:
        case 110:
        case 111:
            return true;
        default:
            return false;
    }
}

bool BurnDelay(int upgradeLevel, float& seconds) {
    // A negative level leaves seconds as the caller had it; levels above 2 burn as slowly as level
    // 2.
    if (upgradeLevel < 0) return false;
    seconds = upgradeLevel == 0 ? 8.0f : upgradeLevel == 1 ? 10.0f : 12.0f;
    return true;
}

std::string_view CookingState(int upgradeLevel) {
    if (upgradeLevel < 0) return {};
    return upgradeLevel == 0 ? "Level_1" : upgradeLevel == 1 ? "Level_2" : "Level_3";
}

bool ParseId(std::string_view text, int& value) {
    if (text.empty() || (text.size() > 1 && text.front() == '0')) return false;
    int parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // std::from_chars accepts a minus sign, so negative numbers need their own test. value is
    // written only on success, and callers rely on the default they set before the call.
    if (error != std::errc() || end != text.data() + text.size() || parsed < 0) return false;
    value = parsed;
    return true;
}

bool PictureId(std::string_view picture, int& id) {
    // Only the part after the last slash counts: "Food Object Without Shadow/404" gives 404, while
    // a picture such as "Food objects/109(2)" gives no ID.
    const std::size_t slash = picture.rfind('/');
    return ParseId(slash == std::string_view::npos ? picture : picture.substr(slash + 1), id);
}

// "1_2_404" gives "1", "2" and "404"; an empty recipe gives one empty ID. The views point into the
// caller's text, which must outlive the result.
std::vector<std::string_view> RecipeIds(std::string_view recipe) {
    std::vector<std::string_view> ids;
    while (true) {
        const std::size_t cut = recipe.find('_');
        ids.push_back(recipe.substr(0, cut));
        if (cut == std::string_view::npos) return ids;
        recipe.remove_prefix(cut + 1);
    }
}

}  // namespace machine

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// Calls f with each ID of a recipe string, in order.
template <class F>
void ForEachId(std::string_view recipe, F&& f) {
    while (true) {
        const std::size_t cut = recipe.find('_');
        f(recipe.substr(0, cut));
        if (cut == std::string_view::npos) return;
        recipe.remove_prefix(cut + 1);
    }
}

// Compares whole IDs, so "1" is not found in "12_3" as a plain text search would find it.
bool HoldsId(std::string_view recipe, std::string_view id) {
    bool holds = false;
    ForEachId(recipe, [&](std::string_view t) { holds = holds || t == id; });
    return holds;
}

void RemoveFirst(std::vector<std::string>& list, std::string_view entry) {
    auto it = std::find(list.begin(), list.end(), entry);
    if (it != list.end()) list.erase(it);
}

// An item cost kept as decimal text; false when there is none (or it is not a number).
bool RecordedCost(const AccessVariables& level, const std::string& id, int& cost) {
    auto it = level.dict_Cost.find(id);
    // With no entry for the ID, cost keeps the value the caller gave it.
    if (it == level.dict_Cost.end()) return false;
    const std::string& text = it->second;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cost);
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Debug::LogError("the item cost of " + id + " is not a number: \"" + text + "\"");
        return false;
    }
    return true;
}

bool PromptOpen() { return UIManagerInterface::Instance && UIManagerInterface::Instance->isPrompt; }
bool BoosterPanelOpen() {
    return UIManagerInterface::Instance && UIManagerInterface::Instance->IsBooterPrompt;
}

// The raw ingredients that have a seconds field on the machines.
bool TimedRawIngredient(int id) {
    // 12 and 24 lie outside these ranges, so Assign_Item_Cost adds neither their seconds nor their
    // list price in its first branch and passes them on to its later ones.
    return (id >= 1 && id <= 11) || (id >= 13 && id <= 23) || (id >= 25 && id <= 27);
}

// The intermediate products that have a seconds field on the machines.
bool TimedIntermediate(int id) {
    static constexpr int kTimed[] = {309,  404,  408,   505,   618,   630,   721,    808,   1210,
                                     1260, 2730, 2142,  2310,  2442,  2448,  2862,   3498,  7062,
                                     7169, 7597, 38841, 77804, 78016, 82925, 291076, 291182};
    return std::find(std::begin(kTimed), std::end(kTimed), id) != std::end(kTimed);
}

// The bubble's icon places and sizes by the number of icons shown.
struct IconPlace {
    float x, y, sx, sy;
};
// The row is the number of icons less one, the column the icon's child index; with two icons shown
// the second row is used, and its last two places stay unread.
constexpr IconPlace kIconPlaces[4][4] = {
    {{0.01f, 0, 0.62f, 0.62f}},
    {{0.15f, 0.11f, 1, 1}, {-0.1312f, -0.11f, 1, 1}},
    {{-0.128f, 0.14f, 0.35f, 0.35f}, {-0.0312f, -0.129f, 1.03f, 1.03f}, {0.182f, 0.105f, 0.58f, 0.74f}},
    {{-0.128f, 0.15f, 0.35f, 0.35f},
     {-0.126f, -0.119f, 1.03f, 1.03f},
     {0.185f, 0.105f, 0.58f, 0.74f},
     {0.165f, -0.14f, 0.3f, 0.3f}},
};

void Show(engine::SpriteRenderer* picture, bool shown) {
    if (picture) picture->SetEnabled(shown);
}

}  // namespace

// ---- Creation, frame and tap ----

void UtensilHandler::Start() {
    // Stays 0 when the name is no machine ID, since ParseId leaves its output alone on failure.
    // Product IDs, tap IDs, the service charge and the burn rule all depend on this number.
    machineId_ = 0;
    if (!machine::ParseId(object().name(), machineId_))
        engine::Debug::LogError("the machine \"" + object().name() + "\" is not named by a machine ID");
    const std::string name = object().name();

    // 1. The objects the machine works with.
    if (engine::Object* g = engine::Find("GameData")) {
        gamedata = g->Get<GameData>();
        if (engine::Object* p = g->Child("ItemPrice")) itemPrice = p->Get<Items_Price>();
    }
    if (engine::Object* p = engine::Find("PositionController")) {
        pc = p->Get<PositionController>();
        access_var = p->Get<AccessVariables>();
    }
    foodtimings = object().Get<FoodPreparationTimings>();
    if (engine::Object* c = engine::Find("chef")) ch = c->Get<ChefHandler>();
    if (engine::Object* r = engine::Find("Canvas/ItemsTimer/" + name)) ring_ = r->Get<ItemsTimerHandler>();
    sound_ = object().Get<engine::AudioSource>();
    tick_ = object().Child("Tick");
    if (!Rect) Rect = object().Child("Rect");

    // 2. The cooking animation waits for the first cook.
    m_Animator = object().Get<engine::Animator>();
    if (m_Animator) m_Animator->SetEnabled(false);

    // 3. Bubble hidden, machine shown, no tick.
    HideBubble();
    Show(Own(), true);
    if (tick_) tick_->SetActive(false);

    // 4. and 5. The machine level and its pictures.
    UpgradeLevel =
        engine::Present(gamedata, "UtensilHandler", "GameData") ? gamedata->LoadUtensil_Upgrade(name) : 0;
    // Picks the picture by UpgradeLevel, so the level has to be loaded first.
    ShowIdlePicture();
    if (Machine_Sprite) {
        if (auto* picture = Machine_Sprite->Get<engine::SpriteRenderer>())
            picture->sprite = ItemSprites[static_cast<std::size_t>(std::clamp(UpgradeLevel, 0, 2))];
    }

    // 6. and 7.
    MachineService_Charge();
    CardHandler_List();
}

void UtensilHandler::Update() {
    SetSoundVolume(!AccessVariables::isGamePause && AccessVariables::isGamePlay ? 0.6f : 0.0f);
}

void UtensilHandler::OnTap() { RecipeClicked(); }

void UtensilHandler::RecipeClicked() {
    // The input lock and an open prompt swallow the tap before the tutorial sees it, so a blocked
    // tap cannot move the lesson on.
    if ((engine::Present(pc, "UtensilHandler", "PositionController") && pc->DelayInput) || PromptOpen())
        return;
    if (MainMenuInterface::isTutorial) {
        TutorialHandler();
        return;
    }
    QueueWalk();
    if (tick_) tick_->SetActive(true);
}

void UtensilHandler::QueueWalk() const {
    if (!engine::Present(pc, "UtensilHandler", "PositionController")) return;
    if (engine::Object* target = pc->ServePosition(PosID)) {
        pc->QueueTapTarget(*target, machineId_);
    } else {
        engine::Debug::LogWarning("no serve position " + std::to_string(PosID) + " for the machine " +
                                  object().name());
    }
}

void UtensilHandler::MachineService_Charge() {
    ServiceCharge = 0;
    if (engine::Present(itemPrice, "UtensilHandler", "Items_Price"))
        if (const int* charge = itemPrice->ChargeOf(machineId_)) ServiceCharge = *charge;
}

void UtensilHandler::CardHandler_List() {
    if (!engine::Present(access_var, "UtensilHandler", "AccessVariables")) return;
    std::vector<std::string>& cards = access_var->Card_List;
    // Collects the raw ingredients of this machine's recipes in the level's shared list, each ID
    // once. From "1_2_404" it adds 1 and 2; 404 is left out because values of 100 and more are not
    // raw ingredients.
    for (const std::string& recipe : ItemIsThisForNot) {
        ForEachId(recipe, [&cards](std::string_view id) {
            int value = 0;
            auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
            if (error == std::errc() && end == id.data() + id.size() && value < 100 && !Contains(cards, id))
                cards.emplace_back(id);
        });
    }
}

// ---- Hands ----

int& UtensilHandler::HandValue(Hand h) const {
    // Returns a reference into the chef, so assigning to it changes what he holds. ch must be set;
    // UtensilStateStart leaves early without a chef, which covers the deposit and collection steps
    // it calls.
    return h == Hand::Right ? ch->RightHandValue : ch->LeftHandValue;
}

int& UtensilHandler::HandCost(Hand h) const {
    return h == Hand::Right ? ch->RightHand_ItemCost : ch->LeftHand_ItemCost;
}

engine::SpriteRenderer* UtensilHandler::Holder(Hand h) const {
    const engine::Ref<engine::Object>& holder = h == Hand::Right ? ch->RightHand : ch->LeftHand;
    return holder ? holder->Get<engine::SpriteRenderer>() : nullptr;
}

void UtensilHandler::ShowHeld(Hand h, const std::string& picture) const {
    if (engine::SpriteRenderer* holder = Holder(h)) {
        holder->sprite = picture;
        holder->SetEnabled(true);
    }
}

void UtensilHandler::ClearHeld(Hand h) const {
    if (engine::SpriteRenderer* holder = Holder(h)) {
        holder->sprite.clear();
        holder->SetEnabled(false);
    }
}

bool UtensilHandler::Fits(Hand h) const {
    const int value = HandValue(h);
    if (value == 0) return false;
    const std::string text = std::to_string(value);
    // An input the machine already holds is refused: it stays in the hand.
    return Contains(tempString, text) && !Contains(BackupTempString, text);
}

bool UtensilHandler::AlreadyHeld(Hand h) const {
    const int value = HandValue(h);
    if (value == 0) return false;
    const std::string text = std::to_string(value);
    return Contains(tempString, text) && Contains(BackupTempString, text);
}

// ---- The arrival ----

void UtensilHandler::UtensilStateStart(int avoid) {
    // 0 begins a new arrival and clears its record. The calls made from Deposit and Collect pass
    // 1: they look at the hands again within the same arrival, keep the record made so far and may
    // not take anything back.
    if (avoid == 0) {
        ForVibrate = 0;
        heldInputRefused_ = false;
    }
    // Leaves before the feedback at the end, so arriving at a cooking machine is not reported as a
    // wrong move.
    if (isPrepare) return;
    if (!ch) {
        engine::Debug::LogWarning("the machine " + object().name() + " has no chef to work with");
        return;
    }

    // Which hand is tried first. HandOrderAfterTakeBack may put the left hand first, so that an
    // input just given back does not go straight in again.
    const Hand first = ToggleSwitch ? Hand::Right : Hand::Left;
    const Hand second = ToggleSwitch ? Hand::Left : Hand::Right;

    // Narrowing on arrival.
    if (tempString.empty()) {
        // The first hand's item has precedence. With the recipes "1_2" and "3_4", 1 in the first
        // hand and 3 in the second, the first pass keeps "1_2"; no candidate holds 3, so the
        // second pass leaves the choice as it is.
        for (Hand h : {first, second}) {
            if (HandValue(h) == 0) continue;
            TempStringValue_Assign(std::to_string(HandValue(h)));
            // 1 and 2 only say that a hand held something. Deposits set 3 or 4, collections 5 or 6
            // and a take-back 7, so a final value of 2 or less means that nothing was moved.
            if (avoid == 0) ForVibrate = h == Hand::Right ? 1 : 2;
        }
    }

    if (!UtensilContainList.empty()) {
        auto collect = [&](Hand h) {
            ForVibrate = h == Hand::Right ? 5 : 6;
            // The burn routine has to end before the product leaves. In an exchange the next
            // product enters the list at once, and the old routine would wake up and burn that
            // one.
            StopCoroutine(VELMORRA_OWN(WaitForItemBurn));
            MachineTimeStop();
            ToggleSwitch = true;
            if (h == Hand::Right) {
                FillRightHand1();
            } else {
                FillLeftHand1();
            }
        };
        const auto needed = [&](Hand h) { return Contains(tempString, std::to_string(HandValue(h))); };
        // An empty hand simply receives the product, while a hand with a wanted input exchanges
        // it. The right hand is considered first for both; if both hands hold items of no use, the
        // product stays and the wrong-move feedback follows.
        if (ch->RightHandValue == 0 || needed(Hand::Right)) {
            collect(Hand::Right);
        } else if (needed(Hand::Left) || ch->LeftHandValue == 0) {
            collect(Hand::Left);
        }
    } else {
        for (Hand h : {first, second})
            if (AlreadyHeld(h)) heldInputRefused_ = true;
        bool deposited = false;
        for (Hand h : {first, second}) {
            if (!Fits(h)) continue;
            ForVibrate = h == Hand::Right ? 3 : 4;
            // Narrows to the recipes that use this very input before it goes in. Deposit reads the
            // length of tempString afterwards, and a length of 1 has to mean that this input is
            // the last one missing.
            TempStringValue_Assign(std::to_string(HandValue(h)));
            if (h == Hand::Right) {
                FreeRightHand1();
            } else {
                FreeLeftHand1();
            }
            deposited = true;
            // One deposit for each pass, because it changes the lists Fits reads. Deposit itself
            // starts another pass for the left hand.
            break;
        }
        // Only a new arrival that could put nothing in gives an input back; a repeated pass with
        // avoid 1 would otherwise undo the deposit made just before it.
        if (!deposited && !BackupTempString.empty() && avoid == 0) TakeBack();
    }

    if (ForVibrate <= 2 || (avoid == 0 && heldInputRefused_)) WrongMoveFeedback();
}

void UtensilHandler::WrongMoveFeedback() const {
    // The vibration setting governs the sound as well, so with vibration off a wrong move is
    // silent.
    if (SoundManagerInterface::Vibration != 1) return;
    PlaySound("WrongMove");
    engine::Device::Get().Vibrate();
}

// ---- Narrowing ----

void UtensilHandler::TempStringValue_Assign(const std::string& h) {
    // Once per accepted recipe string. A pass that finds no candidates takes those that hold h; a pass
    // with candidates (also the one that has just found them) keeps those that hold h, if any, and lists
    // the IDs they still need.
    for (std::size_t pass = 0; pass < ItemIsThisForNot.size(); ++pass) {
        // With the recipes "1_2" and "1_3" and h equal to 1, both become candidates. If no recipe
        // holds h, Filter stays empty and tempString is left as it was.
        if (Filter.empty()) {
            for (const std::string& r : ItemIsThisForNot)
                if (HoldsId(r, h) && !Contains(Filter, r)) Filter.push_back(r);
            for (const std::string& r : Filter)
                ForEachId(r, [this](std::string_view t) {
                    if (!Contains(tempString, t)) tempString.emplace_back(t);
                });
        }
        if (!Filter.empty()) {
            tempString.clear();
            for (const std::string& r : Filter)
                if (HoldsId(r, h) && !Contains(temp_filter, r)) temp_filter.push_back(r);
            // When no candidate holds h the candidates stay as they were, so an unsuitable item
            // cannot wipe out the recipe already begun.
            if (!temp_filter.empty()) {
                Filter.clear();
                for (const std::string& r : temp_filter)
                    if (!Contains(Filter, r)) Filter.push_back(r);
                temp_filter.clear();
            }
            // Lists what the candidates want, less what is already inside. With 1 inside and h
            // equal to 2, only "1_2" of "1_2" and "1_3" remains and tempString becomes just 2,
            // which marks the final input.
            for (const std::string& r : Filter)
                ForEachId(r, [this](std::string_view t) {
                    if (!Contains(tempString, t) &&
                        (BackupTempString.empty() || !Contains(BackupTempString, t)))
                        tempString.emplace_back(t);
                });
        }
    }
}

// ---- Deposit ----

void UtensilHandler::FreeRightHand1() { Deposit(Hand::Right); }
void UtensilHandler::FreeLeftHand1() { Deposit(Hand::Left); }

void UtensilHandler::RecordDeposit(const std::string& input, int cost) {
    // An input counts once, as CompleteRecipe adds the ID of each entry to the product's sum.
    if (Contains(BackupTempString, input)) return;
    // The costs stand beside the deposits in deposit order, whoever else has changed those lists.
    depositCosts_.resize(BackupTempStringNoSorting.size());
    BackupTempString.push_back(input);
    BackupTempStringNoSorting.push_back(input);
    depositCosts_.push_back(cost);
}

void UtensilHandler::Deposit(Hand h) {
    const std::string v = std::to_string(HandValue(h));
    ClearHeld(h);
    // CompleteRecipe adds the inputs' costs and the service charge onto this shared total, so it
    // must start from zero.
    if (engine::Present(access_var, "UtensilHandler", "AccessVariables")) access_var->Total_Item_Cost = 0;
    // Taken before the lists change: 1 means that only this input was missing, and the recipe is
    // complete.
    const std::size_t n = tempString.size();
    RecordDeposit(v, HandCost(h));
    if (n == 1) {
        CompleteRecipe();
        StartCoroutine(VELMORRA_OWN(WaitForItemPrepare));
    } else {
        RemoveFirst(tempString, v);
        Show(BubblePicture(), true);
        // Drawn before the sort below, so the input just added takes the last icon. At the next
        // deposit the icons are drawn again from the list in its sorted order.
        for (std::size_t i = 0; i < BackupTempString.size() && i < machine::kIconCount; ++i) {
            if (engine::SpriteRenderer* icon = Icon(static_cast<int>(i))) {
                icon->sprite = machine::FoodPicture(BackupTempString[i]);
                icon->SetEnabled(true);
            }
        }
        std::sort(BackupTempString.begin(), BackupTempString.end());
        SetPositionOfItems(static_cast<int>(BackupTempString.size()));
        // Gives the left hand its turn in the same arrival. The right hand still reads its old
        // value here, but that input is now inside and gone from tempString, so Fits passes over
        // it. The hand is cleared only after this call returns.
        if (h == Hand::Right) UtensilStateStart(1);
    }
    HandValue(h) = 0;
    HandCost(h) = 0;
}

// ---- Completion ----

void UtensilHandler::CompleteRecipe() {
    long long s = 0;
    for (const std::string& d : BackupTempString) {
        int id = 0;
        // An entry that is not a number adds neither cost nor time and does not count towards the
        // product.
        if (!machine::ParseId(d, id)) continue;
        Assign_Item_Cost(id);
        s += id;
    }
    // Set before the cooking routine starts, so the passes that follow in this arrival return at
    // once and put nothing more in.
    isPrepare = true;
    if (engine::Present(access_var, "UtensilHandler", "AccessVariables"))
        access_var->Total_Item_Cost += ServiceCharge;
    // The product ID is the machine ID times one more than the sum of the inputs: 1 and 2 in
    // machine 101 give 101 + 3 * 101 = 404. Deposit order does not matter. The sum is kept in 64
    // bits so that products fed into further machines cannot overflow before the range check.
    const long long product = machineId_ + s * machineId_;
    if (product > std::numeric_limits<int>::max())
        engine::Debug::LogError("the product of the machine " + object().name() + " is out of range");
    // A product that does not fit an int is held at the largest int after the error is logged.
    const int p = static_cast<int>(std::min<long long>(product, std::numeric_limits<int>::max()));
    // Goes to the back. In an exchange the old product is still at the front, and HandOver takes
    // that one.
    UtensilContainList.push_back(p);
    if (engine::Present(access_var, "UtensilHandler", "AccessVariables"))
        access_var->dict_Cost.try_emplace(std::to_string(p), std::to_string(access_var->Total_Item_Cost));
    // The inputs are used up. Emptying all five lists together lets the next arrival choose freely
    // among the recipes.
    tempString.clear();
    BackupTempString.clear();
    BackupTempStringNoSorting.clear();
    depositCosts_.clear();
    Filter.clear();
}

// Adds one input's share to ProcessingTime and to the level's running cost. A raw ingredient
// brings its own seconds and list price, grilled bread a price but no time, and anything else is
// handled as a prepared product in RW_MaterialTime.
void UtensilHandler::Assign_Item_Cost(int d) {
    int* total = engine::Present(access_var, "UtensilHandler", "AccessVariables")
                     ? &access_var->Total_Item_Cost
                     : nullptr;
    if (TimedRawIngredient(d)) {
        const float t = foodtimings ? foodtimings->SecondsOf(d) : 0.0f;
        const bool premium = engine::Present(gamedata, "UtensilHandler", "GameData") &&
                             std::find(gamedata->No_Of_Premium_Ingredients_added.begin(),
                                       gamedata->No_Of_Premium_Ingredients_added.end(),
                                       d) != gamedata->No_Of_Premium_Ingredients_added.end();
        // A premium ingredient cooks in a tenth less time: 5 seconds become 4.5. The price is not
        // affected.
        ProcessingTime += premium ? t - t * 10.0f / 100.0f : t;
        if (total && engine::Present(itemPrice, "UtensilHandler", "Items_Price"))
            if (const int* price = itemPrice->PriceOf(d)) *total += *price;
    } else if (d == AccessVariables::Grilled_bread) {
        if (total && engine::Present(itemPrice, "UtensilHandler", "Items_Price"))
            *total += itemPrice->Grilled_bread_Price;
    } else {
        RW_MaterialTime(d);
    }
}

void UtensilHandler::RW_MaterialTime(int d) {
    // An intermediate product outside the timed list adds no seconds, but its recorded cost still
    // counts.
    if (TimedIntermediate(d) && foodtimings) ProcessingTime += foodtimings->SecondsOf(d);
    int cost = 0;
    if (engine::Present(access_var, "UtensilHandler", "AccessVariables") &&
        RecordedCost(*access_var, std::to_string(d), cost))
        access_var->Total_Item_Cost += cost;
}

// ---- Collection and exchange ----

void UtensilHandler::FillRightHand1() { Collect(Hand::Right); }
void UtensilHandler::FillLeftHand1() { Collect(Hand::Left); }

void UtensilHandler::HandOver(Hand h) {
    // Reads the front of the list, so a product must be waiting. isBurn chooses the picture and
    // the cost and is cleared here, which keeps it from marking the next product as burnt.
    const int p = UtensilContainList.front();
    const bool burnt = isBurn;
    if (isBurn) {
        ShowHeld(h, machine::kBurntPicture);
        isBurn = false;
    } else {
        ShowHeld(h, machine::FoodPicture(p));
    }
    HandValue(h) = p;
    int cost = 0;
    // A burnt item carries the cost of the product it was.
    if (burnt) {
        ch->itemcost = burntItemCost_;
    } else if (engine::Present(access_var, "UtensilHandler", "AccessVariables") &&
               RecordedCost(*access_var, std::to_string(p), cost)) {
        ch->itemcost = cost;
    }
    HandCost(h) = ch->itemcost;
    UtensilContainList.erase(UtensilContainList.begin());
}

void UtensilHandler::Collect(Hand h) {
    if (HandValue(h) == 0) {
        HandOver(h);
        MachineTimeStop();
        ShowIdlePicture();
        HideBubble();
        // The machine is empty now, so an input in the left hand can go in during the same
        // arrival. The right hand already shows its new content if it took the product.
        UtensilStateStart(1);
        return;
    }
    // Exchange: the machine takes the fitting input and gives the product.
    const std::string v = std::to_string(HandValue(h));
    if (engine::Present(access_var, "UtensilHandler", "AccessVariables")) access_var->Total_Item_Cost = 0;
    const std::size_t n = tempString.size();
    // Must come before HandOver, which overwrites the hand's value and cost with those of the
    // product.
    RecordDeposit(v, HandCost(h));
    if (n == 1) {
        // Runs before HandOver, so for a moment the list holds both products. With 303 waiting in
        // machine 101 and the recipe "2", a hand with 2 adds a second 303 behind, receives the
        // first and leaves the new one cooking.
        CompleteRecipe();
        HandOver(h);
        StartCoroutine(VELMORRA_OWN(WaitForItemPrepare));
    } else {
        RemoveFirst(tempString, v);
        HandOver(h);
        Show(BubblePicture(), true);
        // The bubble was showing the old product, so only the icon for the input just added is
        // set; it was appended last and the sort has yet to run.
        const int last = static_cast<int>(BackupTempString.size()) - 1;
        if (engine::SpriteRenderer* icon = last < machine::kIconCount ? Icon(last) : nullptr) {
            icon->sprite = machine::FoodPicture(v);
            icon->SetEnabled(true);
        }
        std::sort(BackupTempString.begin(), BackupTempString.end());
        SetPositionOfItems(static_cast<int>(BackupTempString.size()));
    }
    if (h == Hand::Right) UtensilStateStart(1);
}

// ---- Take-back ----

void UtensilHandler::TakeBack() {
    // The return comes first because everything after it depends on what is left inside and on the
    // hand recorded in LastSwitching.
    CheckWhichIDUtensilItemMatch();
    if (ToggleSwitch) ForVibrate = 7;
    // One input left inside can belong to more recipes than the pair did. With "1_2_4" and 2
    // remaining, this makes 1 and 4 the wanted inputs.
    if (BackupTempString.size() == 1) TempStringValue_Assign(BackupTempString.front());
    HandOrderAfterTakeBack();
}

void UtensilHandler::ReturnInput(Hand h, const std::string& input, int cost, const char* label) {
    int id = 0;
    machine::ParseId(input, id);
    HandValue(h) = id;
    LastSwitching = label;
    // The input goes back with the cost it came with.
    ch->itemcost = cost;
    HandCost(h) = ch->itemcost;
    ShowHeld(h, machine::FoodPicture(input));
}

// The lists must not be empty. The front of the unsorted list and its cost leave together, while
// the sorted list is searched by value, because the same input may stand elsewhere in it.
void UtensilHandler::RemoveFirstDeposit() {
    const std::string first = BackupTempStringNoSorting.front();
    BackupTempStringNoSorting.erase(BackupTempStringNoSorting.begin());
    if (!depositCosts_.empty()) depositCosts_.erase(depositCosts_.begin());
    RemoveFirst(BackupTempString, first);
}

void UtensilHandler::CheckWhichIDUtensilItemMatch() {
    if (BackupTempStringNoSorting.empty() || !engine::Present(ch, "UtensilHandler", "ChefHandler")) return;
    const std::size_t k = BackupTempStringNoSorting.size();
    // Brings the costs to one for each input; a missing cost counts as 0, which keeps the index
    // reads below within the list.
    depositCosts_.resize(k);
    // Copies, not references: the lists are emptied or shortened below while the input is still
    // needed.
    const std::string f = BackupTempStringNoSorting[0];
    const int fCost = depositCosts_[0];
    const bool rightEmpty = ch->RightHandValue == 0;
    const bool leftEmpty = ch->LeftHandValue == 0;
    const std::string right = std::to_string(ch->RightHandValue);
    const std::string left = std::to_string(ch->LeftHandValue);

    auto emptyMachine = [&] {
        BackupTempStringNoSorting.clear();
        BackupTempString.clear();
        depositCosts_.clear();
        tempString.clear();
    };
    auto hideIconNamed = [&](int i) {
        // Finds the icon by its picture, since after the sort an input's place in the list need
        // not match the order of deposit.
        engine::SpriteRenderer* icon = Icon(i);
        if (icon && icon->sprite == machine::FoodPicture(f)) icon->SetEnabled(false);
    };

    // A single input goes back to a free hand, the right one first, and leaves the machine empty.
    // With both hands full it stays inside.
    if (k == 1) {
        if (rightEmpty && leftEmpty) {
            ReturnInput(Hand::Right, f, fCost, "Null");
        } else if (rightEmpty) {
            ReturnInput(Hand::Right, f, fCost, "Right");
        } else if (leftEmpty) {
            ReturnInput(Hand::Left, f, fCost, "Left");
        } else {
            return;
        }
        emptyMachine();
        HideBubble();
        Filter.clear();
        return;
    }

    const std::string s = BackupTempStringNoSorting[1];
    // An empty hand reads "0" here, which matches no deposit because Fits refuses a value of 0.
    const bool oneIsHeld = f == right || f == left || s == right || s == left;
    if (k == 2 && !oneIsHeld) {
        // With two inputs and both hands free, the earlier goes to the right hand and the later to
        // the left; otherwise one input returns and the other stays.
        if (rightEmpty && leftEmpty) {
            const int sCost = depositCosts_[1];
            ReturnInput(Hand::Right, f, fCost, "Null");
            ReturnInput(Hand::Left, s, sCost, "Null");
            emptyMachine();
            Show(BubblePicture(), false);
            Show(Icon(0), false);
            Show(Icon(1), false);
            Filter.clear();
        } else if (rightEmpty) {
            ReturnInput(Hand::Right, f, fCost, "Right");
            Show(BubblePicture(), true);
            hideIconNamed(0);
            hideIconNamed(1);
            // The returned input is wanted again, so the chef can put it back on a later arrival.
            tempString.push_back(f);
            RemoveFirstDeposit();
            // Dropped so that TakeBack rebuilds the candidates from the whole recipe list for the
            // input that remains, not from those narrowed for the pair.
            Filter.clear();
        } else if (leftEmpty) {
            ReturnInput(Hand::Left, f, fCost, "Left");
            tempString.push_back(f);
            Show(BubblePicture(), true);
            hideIconNamed(0);
            hideIconNamed(1);
            RemoveFirstDeposit();
            Filter.clear();
        }
        return;
    }

    // Three or more inputs, or a pair of which a hand already holds one, come back one at a time,
    // the earliest first. Filter is kept here, so the recipe begun goes on.
    if (rightEmpty) {
        ReturnInput(Hand::Right, f, fCost, "Right");
    } else if (leftEmpty) {
        ReturnInput(Hand::Left, f, fCost, "Left");
    } else {
        return;
    }
    tempString.push_back(f);
    Show(BubblePicture(), true);
    Show(Icon(0), false);
    Show(Icon(1), true);
    RemoveFirstDeposit();
    SetPositionOfItems(static_cast<int>(BackupTempString.size()));
}

// Decides which hand the next arrival tries first, from the hand that received the input. "Null"
// means that both hands were free, and then the right hand leads.
void UtensilHandler::HandOrderAfterTakeBack() {
    auto clearAll = [&] {
        tempString.clear();
        BackupTempString.clear();
        BackupTempStringNoSorting.clear();
        depositCosts_.clear();
        Filter.clear();
    };
    if (LastSwitching == "Null") {
        ToggleSwitch = true;
    } else if (LastSwitching == "Right") {
        if (!tempString.empty()) {
            // The right hand has just received its input, so the left goes first if its item is
            // wanted; otherwise the returned input would be the one to go in.
            ToggleSwitch = !Contains(tempString, std::to_string(ch->LeftHandValue));
        } else {
            if (ch->LeftHandValue != 0) {
                // A trial only: it asks whether the left item starts a recipe. With 1 back in the
                // right hand, 3 in the left and the recipe "3_4", Filter is filled and the left
                // hand goes first next time. clearAll then removes the trial's lists.
                TempStringValue_Assign(std::to_string(ch->LeftHandValue));
                ToggleSwitch = Filter.empty();
            } else {
                ToggleSwitch = true;
            }
            clearAll();
        }
    } else {
        if (!tempString.empty()) {
            // The same rule for the other side: the left hand received the input, so the right one
            // leads if its item is wanted.
            ToggleSwitch = Contains(tempString, std::to_string(ch->RightHandValue));
        } else {
            if (ch->RightHandValue != 0) TempStringValue_Assign(std::to_string(ch->RightHandValue));
            ToggleSwitch = true;
            clearAll();
        }
    }
}

void UtensilHandler::StringSorting(const std::vector<std::string>& list) {
    std::vector<int> numbers;
    for (const std::string& entry : list) {
        int value = 0;
        auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
        if (error == std::errc() && end == entry.data() + entry.size()) numbers.push_back(value);
    }
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 0; i < numbers.size() && i < BackupTempString.size(); ++i)
        BackupTempString[i] = std::to_string(numbers[i]);
}

// ---- Pictures ----

engine::SpriteRenderer* UtensilHandler::Own() const { return object().Get<engine::SpriteRenderer>(); }

engine::SpriteRenderer* UtensilHandler::BubblePicture() const {
    return Rect ? Rect->Get<engine::SpriteRenderer>() : nullptr;
}

engine::SpriteRenderer* UtensilHandler::Icon(int i) const {
    if (!Rect || i < 0 || i >= Rect->childCount()) return nullptr;
    return Rect->GetChild(i)->Get<engine::SpriteRenderer>();
}

void UtensilHandler::ShowIdlePicture() const {
    engine::SpriteRenderer* own = Own();
    if (!own) return;
    if (machineId_ == AccessVariables::WaffleMachine) {
        own->sprite = UpgradeLevel == 0 ? "Food objects/109(2)" : "UtensileUpgrade_2/109(2)";
    } else if (UpgradeLevel >= 0 && UpgradeLevel < static_cast<int>(ItemSprites.size())) {
        own->sprite = ItemSprites[static_cast<std::size_t>(UpgradeLevel)];
    } else {
        // A stored level beyond the pictures shows the nearest one.
        own->sprite = ItemSprites[static_cast<std::size_t>(std::clamp(UpgradeLevel, 0, 2))];
    }
}

void UtensilHandler::HideBubble() const {
    Show(BubblePicture(), false);
    for (int i = 0; i < machine::kIconCount; ++i) Show(Icon(i), false);
}

void UtensilHandler::ShowCookingParts(bool shown) const {
    // Every child other than the tick and the bubble counts as a cooking part, so a child added to
    // the machine appears only while it cooks unless it is excepted here.
    for (const auto& child : object().children())
        if (child->name() != "Tick" && child->name() != "Rect") child->SetActive(shown);
}

void UtensilHandler::SetSoundVolume(float volume) const {
    // Asked every frame; the volume changes only as the game pauses or plays on.
    if (engine::AudioSource* sound = sound_.get(); sound != nullptr && sound->volume() != volume)
        sound->SetVolume(volume);
}

void UtensilHandler::SetPositionOfItems(int length) {
    if (length < 1 || length > 4) return;
    for (int i = 0; i < length; ++i) {
        // A bubble with fewer children than icons asked for places those it has and stops.
        if (!Rect || i >= Rect->childCount()) return;
        const IconPlace& place = kIconPlaces[length - 1][i];
        engine::Object* icon = Rect->GetChild(i);
        icon->SetLocalPosition({place.x, place.y, 0});
        icon->SetLocalScale({place.sx, place.sy, 1});
    }
}

// ---- Cooking and burning ----

void UtensilHandler::ReduceProcessingTime() {
    // The level is loaded again for each cook. Of 10 seconds level 1 leaves 8 and level 2 leaves
    // 4; other levels leave the time unchanged.
    const int level = engine::Present(gamedata, "UtensilHandler", "GameData")
                          ? gamedata->LoadUtensil_Upgrade(object().name())
                          : 0;
    const float t = ProcessingTime;
    if (level == 1) {
        ProcessingTime = t + t * 20.0f / -100.0f;
    } else if (level == 2) {
        ProcessingTime = t + t * 60.0f / -100.0f;
    }
}

void UtensilHandler::MachineTimeStart(float time) {
    if (!engine::Present(ring_, "UtensilHandler", "ItemsTimerHandler")) return;
    // Written before the start, as the ring's routine takes this value for its full length.
    ring_->Timer = time;
    ring_->TimerStart();
}

void UtensilHandler::MachineTimeStop() {
    if (!engine::Present(ring_, "UtensilHandler", "ItemsTimerHandler")) return;
    ring_->Timer = 0;
    ring_->TimerStop();
}

engine::Routine UtensilHandler::WaitForItemPrepare() {
    if (MainMenuInterface::isTutorial) TutorialHandler2();
    MachineTimeStop();
    ReduceProcessingTime();
    ProcessingTime_temp = ProcessingTime;
    // The total has moved to the countdown, so the next recipe adds its inputs up from zero.
    ProcessingTime = 0;
    if (engine::Present(access_var, "UtensilHandler", "AccessVariables") && access_var->isFastCooking)
        ProcessingTime_temp = ProcessingTime_temp * 10.0f / 100.0f;
    if (engine::Present(ring_, "UtensilHandler", "ItemsTimerHandler"))
        if (auto* image = ring_->object().Get<engine::Image>()) image->sprite = TimerGreen;
    MachineTimeStart(ProcessingTime_temp);
    ShowCookingParts(true);
    if (m_Animator) {
        m_Animator->SetEnabled(true);
        const std::string_view state = machine::CookingState(UpgradeLevel);
        // The state is checked first, because a machine need not have a cooking animation for its
        // level; the animator then keeps the state it has.
        if (!state.empty() && m_Animator->HasState(state)) m_Animator->Play(state);
    }
    if (SoundManagerInterface::sfx == 1 && sound_) sound_->Play();
    HideBubble();
    // The cooking parts stand in for the machine's own picture until the product is ready.
    Show(Own(), false);

    while (ProcessingTime_temp > 0) {
        // (Every frame: the animator is looked at once.)
        engine::Animator* animator = m_Animator.get();
        // A pause, the end of play or an open booster panel freezes the cook: the animation stops,
        // the sound goes silent and no time is taken off, so it resumes where it stood.
        if (BoosterPanelOpen() || AccessVariables::isGamePause || !AccessVariables::isGamePlay) {
            if (animator) animator->speed = 0;
            SetSoundVolume(0);
        } else {
            ProcessingTime_temp -= engine::Time::deltaTime();
            if (animator) animator->speed = 1;
            SetSoundVolume(0.6f);
        }
        co_await engine::NextFrame();
    }

    // Ready.
    PlaySound("ItemReady");
    if (m_Animator) m_Animator->SetEnabled(false);
    if (sound_) sound_->Stop();
    ShowIdlePicture();
    ShowCookingParts(false);
    Show(Own(), true);
    Show(BubblePicture(), true);
    // The list is checked because the icon needs the product at its front.
    if (engine::SpriteRenderer* icon = Icon(0); icon && !UtensilContainList.empty()) {
        icon->sprite = machine::FoodPicture(UtensilContainList.front());
        icon->SetEnabled(true);
    }
    SetPositionOfItems(1);
    BurnStart();
    if (MainMenuInterface::isTutorial &&
        (MainMenuInterface::tuto_Count == tutorial::kFryingStep ||
         (MainMenuInterface::tuto_Count == tutorial::kBakingStep && machineId_ == AccessVariables::Oven)))
        TutorialHandler3();
    // Opens the machine to arrivals again. It comes last, after the bubble, the burn routine and
    // the tutorial step are set up.
    isPrepare = false;
}

void UtensilHandler::BurnStart() {
    if ((engine::Present(access_var, "UtensilHandler", "AccessVariables") && access_var->isNeverBurn) ||
        !machine::Burns(machineId_))
        return;
    if (MainMenuInterface::isTutorial && MainMenuInterface::tuto_Count >= tutorial::kFollowMeStep &&
        MainMenuInterface::tuto_Count <= tutorial::kBakedStep && machineId_ == AccessVariables::Pan) {
        // In these lesson steps the pan burns its item almost at once. WaitForItemBurn repeats the
        // same test to shorten its first wait, so the two conditions have to change together.
        burntime = 0.3f;
        StartCoroutine(VELMORRA_OWN(WaitForItemBurn));
        return;
    }
    // In the other tutorial steps before the chef cooks alone, a ready product does not burn.
    if (MainMenuInterface::isTutorial && MainMenuInterface::tuto_Count < tutorial::kCookAloneStep) return;
    machine::BurnDelay(UpgradeLevel, burntime);
    StartCoroutine(VELMORRA_OWN(WaitForItemBurn));
}

engine::Routine UtensilHandler::WaitForItemBurn() {
    PlaySound("Burn");
    if (MainMenuInterface::isTutorial && MainMenuInterface::tuto_Count >= tutorial::kFollowMeStep &&
        MainMenuInterface::tuto_Count <= tutorial::kBakedStep && machineId_ == AccessVariables::Pan) {
        co_await engine::NextFrame();
    } else {
        // A delay before the warning ring appears. At level 1 the product burns 12 seconds after
        // it is ready: these 2, then 10 with the red ring.
        co_await engine::Seconds(2);
    }
    if (engine::Present(ring_, "UtensilHandler", "ItemsTimerHandler"))
        if (auto* image = ring_->object().Get<engine::Image>()) image->sprite = TimeRed;
    MachineTimeStart(burntime);
    // This wait, not the ring, decides when the item burns; the ring only displays the same
    // length.
    co_await engine::Seconds(burntime);
    // Nothing is left to burn if the list was emptied during the wait.
    if (UtensilContainList.empty()) co_return;
    isBurn = true;
    if (engine::Present(access_var, "UtensilHandler", "AccessVariables")) {
        access_var->isDishBurn = true;
        // Read while the list still holds the product's ID, because the cost is recorded under it.
        // HandOver later gives this cost to the hand with the burnt item.
        RecordedCost(*access_var, std::to_string(UtensilContainList.front()), burntItemCost_);
    }
    if (engine::Present(gamedata, "UtensilHandler", "GameData"))
        Wallet(*gamedata).Add(wallet::Counter::TotalBurn_Dishes);
    // The burnt item takes the product's place instead of emptying the list, so it still has to be
    // collected before the machine can take inputs for a new recipe.
    UtensilContainList.front() = machine::kBurntItem;
    if (engine::SpriteRenderer* icon = Icon(0)) icon->sprite = machine::kBurntPicture;
}

// ---- Tutorial ----

void UtensilHandler::ShowTutorial() const {
    // The HUD shows the tutorial step that MainMenu::tuto_Count holds.
    if (UIManagerInterface::Instance)
        UIManagerInterface::Instance->object().SendMessage(
            VELMORRA_METHOD(UIManagerInterface, TutorailHandler));
}

void UtensilHandler::TutorialHandler() {
    using namespace tutorial;
    const int step = MainMenuInterface::tuto_Count;
    const int id = machineId_;
    switch (AccessVariables::LevelValue) {
        case 1:
            // Taps before the lesson reaches the pan are dropped. From then on a tap queues the
            // walk, but only two of the steps move the lesson forward.
            if (step < kTapPanStep) return;
            QueueWalk();
            if (step == kTapPanStep) {
                MainMenuInterface::SetTutorialStep(kEggToPanStep);
            } else if (step == kFriedStep) {
                MainMenuInterface::SetTutorialStep(kServeFirstStep);
            }
            return;
        case 2: {
            // Keyed by step and machine, with the next step as the value. A pair that is not
            // listed leaves both the queue and the lesson untouched, so only the machine the
            // lesson asks for responds.
            static const std::map<std::pair<int, int>, int> kSteps = {
                {{kTapPanLevel2Step, AccessVariables::Pan}, kTapOvenStep},
                {{kTapOvenStep, AccessVariables::Oven}, kBakingStep},
                {{kBakedStep, AccessVariables::Oven}, kBurntStep},
                {{kBurntStep, AccessVariables::Pan}, kTrashStep}};
            auto it = kSteps.find({step, id});
            if (it == kSteps.end()) return;
            QueueWalk();
            MainMenuInterface::SetTutorialStep(it->second);
            return;
        }
        case 3:
            QueueWalk();
            return;
        case 4:
            // Only the chopping board responds, and only in these two steps; the HUD is then told
            // to show the next one.
            if (id != AccessVariables::ChoppingBoard || (step != kTomatoToBoardStep && step != kTakeBackStep))
                return;
            QueueWalk();
            MainMenuInterface::NextTutorialStep();
            ShowTutorial();
            return;
        default:
            return;
    }
}

void UtensilHandler::TutorialHandler2() {
    // Called at the start of each tutorial cook, but only the first level has a step for it.
    if (AccessVariables::LevelValue != 1) return;
    MainMenuInterface::SetTutorialStep(tutorial::kFryingStep);
    ShowTutorial();
}

void UtensilHandler::TutorialHandler3() {
    // The caller has already checked that the step is frying, or baking at the oven. Level 2 moves
    // on only from baking, while level 1 moves to its fried step.
    if (AccessVariables::LevelValue == 2 && MainMenuInterface::tuto_Count == tutorial::kBakingStep) {
        MainMenuInterface::SetTutorialStep(tutorial::kBakedStep);
        ShowTutorial();
    } else if (AccessVariables::LevelValue == 1) {
        MainMenuInterface::SetTutorialStep(tutorial::kFriedStep);
        ShowTutorial();
    }
}
