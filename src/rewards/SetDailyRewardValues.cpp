/*
 * Runs one reward card from its set-up to its claim. Awake finds the card's parts and wires its
 * button, and Start uses those parts to show the amount and item it draws for reward_type, which
 * has to be set by then. A press goes to Choose_Btn, which hides the sibling cards, adds the
 * reward to the wallet through Grant and, in Claim, plays the clip, stores the day and ticks the
 * calendar. AnimationFinish then flies the amount to its target and brings up the prompt's close
 * button. Quantity, booster_ and ingredient_ carry the drawn reward from Start to Grant.
 */
#include "rewards/SetDailyRewardValues.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

#include "data/GameData.h"
#include "data/LocalDate.h"
#include "data/StoreCatalogue.h"
#include "data/UnlockItems.h"
#include "data/Wallet.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "platform/Animation.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "rewards/DailyRewards.h"

namespace {

// The booster of an id written in decimal ("1002"), or none.
const store_catalogue::BoosterRow* BoosterOf(std::string_view id) {
    // Two checks make the match exact: the number must use up the whole text, so "1002x" finds
    // nothing, and the row's id must print back as the same text, so "01002" finds nothing either.
    // An empty id already fails in from_chars.
    int n = 0;
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), n);
    if (ec != std::errc{} || end != id.data() + id.size()) return nullptr;
    const store_catalogue::BoosterRow* row = store_catalogue::FindBooster(n);
    return row && std::to_string(row->id) == id ? row : nullptr;
}

// Adds to a booster's stock or cards, by the key it is stored under.
void AddHeld(Wallet& w, const char* key, int amount) {
    if (const auto counter = wallet::CounterOf(key)) w.Add(*counter, amount);
}

// The card's own part of that name, anywhere under it.
engine::Object* Named(engine::Object& o, std::string_view name) {
    // Depth first: a child is tested before its own children and the first match wins, so a name
    // used twice under the card gives the earlier one. The card itself isn't tested.
    for (const auto& child : o.children()) {
        if (child->name() == name) return child.get();
        if (engine::Object* found = Named(*child, name)) return found;
    }
    return nullptr;
}

template <class T>
engine::Ref<T> Part(engine::Object& card, const char* name) {
    // A missing part gives an empty reference, which the methods below test before use, so a
    // template may leave parts out.
    engine::Object* o = Named(card, name);
    return o ? engine::Ref<T>(o->Get<T>()) : engine::Ref<T>();
}

// The icon of an ingredient or a card at its sprite's size, then made smaller by its kind's factor.
void ShrinkIcon(engine::Image& icon, float factor) {
    engine::RectTransform* r = engine::SetArtSize(icon);
    if (!r) return;
    // The factors passed in are negative, and a larger picture shrinks more: a longer side of 64
    // with factor -80 gives 1 - 0.512 = 0.488.
    const float m = std::max(r->size.x, r->size.y);
    const float s = 1 + m * factor / 100 / 100;
    icon.object().SetLocalScale({s, s, s});
}

// The share of its circle that a card's picture fills.
constexpr float kPictureInCircle = 0.8f;

}  // namespace

void SetDailyRewardValues::FitPictureToCircle() {
    if (Card_Base || !ID || !BG) return;
    const auto* picture = ID->object().Get<engine::RectTransform>();
    const auto* circle = BG->Get<engine::RectTransform>();
    if (!picture || !circle) return;
    const float side = std::max(picture->size.x, picture->size.y);
    // The scale of Reward_Item is divided out so that the picture ends at the wanted size on the
    // card. With a picture side of 100, a circle of 150 at scale 1 and a holder scale of 0.5, fill
    // is 120 and s is 120 / 50 = 2.4, and 100 * 2.4 * 0.5 is 120 again.
    const float holder = Reward_Item ? std::abs(Reward_Item->localScale().x) : 1;
    if (side <= 0 || holder <= 0) return;
    const float fill =
        kPictureInCircle * std::min(circle->size.x, circle->size.y) * std::abs(BG->localScale().x);
    const float s = fill / (side * holder);
    ID->object().SetLocalScale({s, s, s});
}

void SetDailyRewardValues::Awake() {
    engine::Object& card = object();
    ID = Part<engine::Image>(card, "ID");
    Card_Base = Part<engine::Image>(card, "Card_Base");
    Quantity_Text = Part<engine::Text>(card, "Quantity_Text");
    Name = Part<engine::Text>(card, "Name");
    ChooseBtn = Named(card, "ChooseBtn");
    BG = Named(card, "BG");
    Reward_Item = Named(card, "Reward_Item");
    if (ChooseBtn)
        if (auto* button = ChooseBtn->Get<engine::Button>()) {
            // Cleared first so that one press runs Choose_Btn once, on this card.
            button->RemoveAllListeners();
            button->AddListener(card, VELMORRA_OWN(Choose_Btn));
        }
}

void SetDailyRewardValues::Start() {
    if (engine::Object* canvas = engine::Find("Canvas")) {
        unlock_item = canvas->Get<UnlockItems>();
        mainmenu = canvas->Get<MainMenu>();
    }
    if (engine::Object* o = engine::Find("GameData")) gamedata = o->Get<GameData>();
    dailyreward = object().GetInParent<DailyRewards>();
    Current_Day = engine::PlayerPrefs::GetInt("Current_Day", 0);

    const auto ingredient = [this] {
        const std::vector<int> none;
        const std::vector<int>& ids = engine::Present(unlock_item, "SetDailyRewardValues", "UnlockItems")
                                          ? unlock_item->Unlock_FoodID
                                          : none;
        index = engine::Random::Range(0, static_cast<int>(ids.size()));
        // With no unlocked ingredient the id is 0, which ItemId turns into an empty text that
        // Grant skips.
        ingredient_ = index < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(index)] : 0;
    };
    const auto booster = [this] {
        const auto& ids = MainMenu::Boosters_List;
        // The first and the last entry of Boosters_List are never offered. With fewer than three
        // entries nothing lies between them, and booster_ becomes empty.
        index = engine::Random::Range(1, static_cast<int>(ids.size()) - 1);
        booster_ =
            index >= 1 && index + 1 < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(index)] : "";
    };
    const auto cardBase = [this] {
        const int base = engine::Random::Range(1, 5);
        if (Card_Base) Card_Base->sprite = "Cards/" + std::to_string(base);
    };

    std::string icon, label;
    float shrink = 0;
    switch (reward_type) {
        case RewardType::Coins:
            Quantity = engine::Random::Range(50, 150);
            icon = "Coins/3";
            label = " COIN";
            break;
        case RewardType::Gems:
            Quantity = engine::Random::Range(1, 5);
            icon = "Coins/pair_of_cap";
            label = " CAP";
            break;
        case RewardType::Primium_cards:
            Quantity = engine::Random::Range(1, 10);
            ingredient();
            cardBase();
            icon = "Food objects/" + std::to_string(ingredient_);
            label = " PREMIUM CARDS";
            shrink = -80;
            break;
        case RewardType::Primium:
            Quantity = engine::Random::Range(1, 3);
            ingredient();
            icon = "Food objects/" + std::to_string(ingredient_);
            label = " PREMIUM";
            shrink = -70;
            break;
        case RewardType::Booster:
            Quantity = engine::Random::Range(1, 3);
            booster();
            icon = "Boosters/Boosters_" + booster_;
            label = " BOOSTER";
            break;
        case RewardType::Booster_Cards:
            Quantity = engine::Random::Range(1, 10);
            booster();
            cardBase();
            icon = "Boosters/Boosters_" + booster_;
            label = " BOOSTER CARDS";
            shrink = -50;
            break;
        case RewardType::Null:
            return;
    }
    if (ID) {
        ID->sprite = icon;
        if (shrink != 0)
            ShrinkIcon(*ID, shrink);
        else
            ID->SetNativeSize();
        // Has to come after the sizing above: it reads the picture's size and, on a card without a
        // Card_Base, replaces the scale just set.
        FitPictureToCircle();
    }
    if (Quantity_Text) Quantity_Text->text = "+" + std::to_string(Quantity);
    if (Name) Name->text = std::to_string(Quantity) + label;
}

std::string SetDailyRewardValues::ItemId() const {
    // An empty result also marks a draw that found no item, for which Grant adds nothing.
    switch (reward_type) {
        case RewardType::Primium_cards:
        case RewardType::Primium:
            return ingredient_ ? std::to_string(ingredient_) : "";
        case RewardType::Booster:
        case RewardType::Booster_Cards:
            return booster_;
        default:
            return "";
    }
}

void SetDailyRewardValues::Choose_Btn() {
    PlaySound("Reward");
    engine::Object* parent = object().parent();
    if (!parent) return;
    for (int k = 0; k < parent->childCount(); ++k) {
        engine::Object& card = *parent->GetChild(k);
        // Siblings are told apart by name, so the cards need different names. The object test
        // below keeps the grant to this very card.
        if (card.name() != object().name()) {
            card.SetActive(false);
            continue;
        }
        if (&card != &object()) continue;
        // Hidden before the grant so that the card can't be pressed again while its clip plays.
        if (ChooseBtn) ChooseBtn->SetActive(false);
        Grant();
        Claim();
    }
}

void SetDailyRewardValues::Grant() {
    if (!engine::Present(gamedata, "SetDailyRewardValues", "GameData")) return;
    Wallet w(*gamedata);
    const int n = Quantity;
    const std::string id = ItemId();
    switch (reward_type) {
        case RewardType::Coins:
            // Coins and gems each raise two counters: the balance and a separate total for daily
            // rewards.
            w.AddCoins(n);
            w.Add(Wallet::Counter::TotalDailyReward_Coins, n);
            break;
        case RewardType::Gems:
            w.AddGems(n);
            w.Add(Wallet::Counter::TotalDailyReward_Gems, n);
            break;
        case RewardType::Primium_cards:
            if (!id.empty()) w.AddCards(id, n);
            break;
        case RewardType::Primium:
            if (!id.empty()) w.AddPrimium(id, n);
            break;
        case RewardType::Booster:
            if (const auto* row = BoosterOf(id)) AddHeld(w, row->stockKey, n);
            break;
        case RewardType::Booster_Cards:
            if (const auto* row = BoosterOf(id)) AddHeld(w, row->cardKey, n);
            break;
        case RewardType::Null:
            break;
    }
}

void SetDailyRewardValues::Claim() {
    if (auto* clips = object().Get<engine::Animation>()) clips->Play();
    const engine::DeviceServices& device = engine::Device::Get();
    // Stored before the calendar is looked at, so that a prompt without one still records the
    // claim.
    engine::PlayerPrefs::SetString("LastClaimDate", localdate::EncodeDay(localdate::Today(device), device));

    // CalendarIndex returns 0 for an empty calendar, so that case must be ruled out before dayset
    // is indexed.
    if (!engine::Present(dailyreward, "SetDailyRewardValues", "DailyRewards") || dailyreward->dayset.empty())
        return;
    const auto k = static_cast<size_t>(dailyreward->CalendarIndex(Current_Day));
    engine::Ref<engine::Image> tick = dailyreward->dayset[k].Tick_Image;
    if (!tick) return;
    tick->object().SetActive(true);
    tick->SetFillAmount(0);
    engine::Tween::Value(object(), 0, 1, 1)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate([tick](float v) {
            // The image may be gone while the tween is still running, so its reference is tested
            // at each step.
            if (tick) tick->SetFillAmount(v);
        })
        .OnComplete([tick] {
            if (tick) tick->SetFillAmount(1);
        });
}

void SetDailyRewardValues::AnimationFinish() {
    if (!Quantity_Text || !engine::Present(mainmenu, "SetDailyRewardValues", "MainMenu")) return;
    engine::Object& amount = Quantity_Text->object();
    // The store button is the target for kinds other than coins and gems, and for those two when
    // their counter text is missing.
    engine::Object* target = mainmenu->Store_Btn_Image.get();
    if (reward_type == RewardType::Coins && mainmenu->Coin_Text) target = &mainmenu->Coin_Text->object();
    if (reward_type == RewardType::Gems && mainmenu->Gems_Text) target = &mainmenu->Gems_Text->object();

    engine::Tween::ScaleTo(amount, {2, 2, 2}, 0.5f).SetEase(engine::Ease::InOutCubic);
    if (target)
        engine::Tween::MoveTo(amount, target->position(), 1).Delay(0.06f).SetEase(engine::Ease::InOutCubic);
    engine::Ref<engine::Object> shown(amount);
    // Runs alongside the move, both with a delay of 0.06 and a length of 1, so the amount is
    // hidden as it arrives. With no target it shrinks in place, and the close button still
    // appears.
    engine::Tween::Value(object(), 2, 1.5f, 1)
        .Delay(0.06f)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate([shown](float v) {
            if (shown) shown->SetLocalScale({v, v, v});
        })
        .OnComplete([this, shown] {
            if (shown) shown->SetActive(false);
            if (engine::Present(mainmenu, "SetDailyRewardValues", "MainMenu")) {
                if (reward_type == RewardType::Coins) mainmenu->UpdateCoins();
                if (reward_type == RewardType::Gems) mainmenu->UpdateGems();
            }
            if (engine::Present(dailyreward, "SetDailyRewardValues", "DailyRewards") && dailyreward->Close)
                dailyreward->Close->SetActive(true);
        });
}
