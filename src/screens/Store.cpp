#include "screens/Store.h"

#include <string>
#include <utility>
#include <vector>

#include "menu/MainMenu.h"
#include "platform/Animation.h"
#include "platform/RectMask.h"
#include "platform/ScrollRect.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/UiParts.h"
#include "store/ColliderTest.h"
#include "store/DynamicScrollView.h"
#include "store/MachinePurchased.h"
#include "store/StoreDescHandler.h"
#include "store/StoreHandler.h"

namespace screens {
namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using ui::Element;
using ui::Icon;
using ui::Label;
using ui::Picture;

// The panel, from the top: the title with the balances, the tab row, the row of the new-machine banner
// (empty but in that mode), the scroll view of the items, the description.
constexpr Vec2 kPanel{1000, 640};
constexpr float kTitleY = 280, kTabsY = 70, kBannerY = 148;
constexpr Vec2 kBanner{1000, 48};
// The scroll view's size and height in the panel, between the banner's row and the description, and the
// items' size; items stand DynamicScrollView::kPitch apart, so a centred item (at scale 1) clears its
// neighbours (at 0.8).
constexpr Vec2 kView{900, 300};
constexpr float kStripY = -34;
constexpr Vec2 kItem{124, 284};
// Within an item: the top of its foot strip, the picture's height, and the holders that enlarge the
// picture and shrink the currency icon.
constexpr float kFootTop = -84, kArtY = 56;
constexpr float kItemArtScale = 2.1f, kCurrencyScale = 0.55f;
// Pictures of a description sit in a holder that enlarges them (the catalogue sizes them for a smaller
// strip).
constexpr float kArtScale = 2.5f;
constexpr float kDescY = -248;
// The centre zone with an item's collider (90 wide at scale 1) catches an item whose centre is within
// 66 units of the middle (75 once it has grown): at rest there is always one, and an arrow's step of an
// item takes the centred item out of it.
constexpr Vec2 kZone{60, 200}, kItemCollider{90, 200};

Object& Button(engine::World& w, Object& parent, std::string name, Vec3 place, Vec2 size, std::string caption,
               Object& receiver, engine::MethodName handler, int fontSize = 24) {
    return ui::Button(w, parent, std::move(name), place, size, std::move(caption), receiver, handler, {},
                      fontSize);
}

// A small prompt of the store: a shade over the whole store and its box "BG".
Object& SmallPrompt(engine::World& w, Object& panel, const char* name, Vec2 size) {
    return ui::Prompt(w, panel, name, size, "BG", kPanel);
}

// The icon on a prompt's card: shown at its picture's own size (that of the pictures on the strip's
// items), in a holder that fits it to the card.
engine::Image& CardIcon(engine::World& w, Object& bg) {
    Object& holder = Element(w, bg, "Icon", {0, 20, 0}, {40, 40});
    holder.SetLocalScale({0.5f, 0.5f, 1});
    return Icon(w, holder, "CardIcon_Image", "", {0, 0, 0}, {40, 40});
}

// The back of the description's bars.
constexpr engine::Color kBarBack{0.1f, 0.1f, 0.15f, 1};

// A bar of the description: the next level pale, the current level over it.
void Bars(engine::World& w, Object& desc, const char* name, float y, engine::Ref<engine::Image>& next,
          engine::Ref<engine::Image>& current, engine::Ref<engine::Text>& percent,
          engine::Ref<engine::Text>& info, const char* caption) {
    Label(w, desc, std::string(name) + "_Name", {-150, y, 0}, {120, 30}, caption, 20);
    percent = &Label(w, desc, std::string(name) + "_Percentage_Text", {-60, y, 0}, {70, 30}, "", 20);
    Picture(w, desc, std::string(name) + "_Back", "Store/Bar", {110, y, 0}, {240, 18}).color = kBarBack;
    auto& n = Picture(w, desc, std::string(name) + "_ProgressBar1", "Store/Bar", {110, y, 0}, {240, 18});
    n.color = {0.55f, 0.85f, 0.55f, 0.6f};
    n.fillMethod = engine::Image::Fill::Horizontal;
    n.raycastTarget = false;
    auto& c = Picture(w, desc, std::string(name) + "_ProgressBar2", "Store/Bar", {110, y, 0}, {240, 18});
    c.color = {0.2f, 0.8f, 0.3f, 1};
    c.fillMethod = engine::Image::Fill::Horizontal;
    c.raycastTarget = false;
    next = &n;
    current = &c;
    info = &Label(w, desc, std::string(name) + "_BarInfo", {270, y, 0}, {60, 30}, "", 20);
}

StoreDescHandler& DescPanel(engine::World& w, Object& panel, const char* name, engine::Ref<Object>& field) {
    Object& desc = Picture(w, panel, name, "HUD/Notebook", {0, kDescY, 0}, {900, 116}, false).object();
    desc.Get<engine::Image>()->raycastTarget = false;
    field = &desc;
    return desc.Add<StoreDescHandler>();
}

// The description of a machine's or a food's upgrade: its picture, enlarged, and the level it has reached.
StoreDescHandler& UpgradeDescPanel(engine::World& w, Object& panel, const char* name,
                                   engine::Ref<Object>& field) {
    StoreDescHandler& d = DescPanel(w, panel, name, field);
    Object& o = d.object();
    Object& art = Element(w, o, "Art", {-370, 0, 0}, {100, 100});
    art.SetLocalScale({kArtScale, kArtScale, 1});
    d.MachineImage = &Icon(w, art, "MachineImage", "", {0, 0, 0}, {40, 40});
    Label(w, o, "Level", {-250, 30, 0}, {90, 30}, "LEVEL", 20);
    d.UpgradedLevel_Text = &Label(w, o, "UpgradedLevel_Text", {-250, -10, 0}, {90, 40}, "", 32);
    return d;
}

void BuildDescriptions(engine::World& w, Object& panel, StoreHandler& store) {
    {
        auto& d = UpgradeDescPanel(w, panel, "Utensil_Desc", store.Utensil_Desc);
        Object& o = d.object();
        Bars(w, o, "Profit", 22, d.Profit_ProgressBar1, d.Profit_ProgressBar2, d.Profit_Percentage_Text,
             d.Profit_BarInfo, "PROFIT");
        Bars(w, o, "Time", -22, d.Time_ProgressBar1, d.Time_ProgressBar2, d.Time_Percentage_Text,
             d.Time_BarInfo, "TIME");
    }
    {
        auto& d = UpgradeDescPanel(w, panel, "Food_Desc", store.Food_Desc);
        Object& o = d.object();
        Bars(w, o, "Profit", 0, d.Profit_ProgressBar1, d.Profit_ProgressBar2, d.Profit_Percentage_Text,
             d.Profit_BarInfo, "PROFIT");
    }
    {
        auto& d = DescPanel(w, panel, "Primium_Booster_Desc", store.Primium_Booster_Desc);
        Object& o = d.object();
        d.CardImage = &Icon(w, o, "CardImage", "Cards/1", {-370, 0, 0}, {64, 96});
        Object& icon = Element(w, o, "Icon", {-370, 0, 0}, {40, 40});
        icon.SetLocalScale({1.2f, 1.2f, 1});
        d.CardIcon = &Icon(w, icon, "CardIcon", "", {0, 0, 0}, {40, 40});
        Label(w, o, "Times", {-290, 0, 0}, {40, 40}, "x", 28);
        d.UpgradedLevel_Text = &Label(w, o, "UpgradedLevel_Text", {-245, 0, 0}, {60, 40}, "", 30);
        Label(w, o, "Equals", {-195, 0, 0}, {40, 40}, "=", 28);
        Object& art = Element(w, o, "Art", {-140, 0, 0}, {100, 100});
        art.SetLocalScale({kArtScale, kArtScale, 1});
        d.MachineImage = &Icon(w, art, "MachineImage", "", {0, 0, 0}, {40, 40});
        d.Desc_Text = &Label(w, o, "Desc_Text", {170, 0, 0}, {480, 100}, "", 22);
    }
    {
        auto& d = DescPanel(w, panel, "Card_Coin_Desc", store.Card_Coin_Desc);
        d.Desc_Text = &Label(w, d.object(), "Desc_Text", {0, 0, 0}, {840, 100}, "", 24);
    }
}

// One store item of a list, drawn from the top: its name, its picture, what is owned of it, its price and
// its buy button; the strip at its foot holds the lock badge of a locked item or, on the premium and
// booster tabs, the card row that slides out from under the item while it is centred.
Object& BuildItem(engine::World& w, Object& list, StoreHandler::Store tab, const char* prefix, int k,
                  float x) {
    Object& o = Element(w, list, prefix + std::to_string(k), {x, 0, 0}, kItem);
    o.SetLocalScale({0.8f, 0.8f, 1});
    auto& item = o.Add<MachinePurchased>();
    auto& shadow = Picture(w, o, "Shadow", "Store/Shadow", {0, 0, 0}, {kItem.x + 14, kItem.y + 14}, false);
    shadow.raycastTarget = false;
    item.Shadow = &shadow.object();
    Icon(w, o, "Back", "HUD/Panel", {0, 0, 0}, kItem);
    const bool sub = tab == StoreHandler::Store_Primium || tab == StoreHandler::Store_Boosters;
    if (sub) {
        // The card row: the card, with what it converts into drawn on it, and the cards owned under it,
        // the cards one conversion takes and the convert button. Off centre (the sub-panel at the height
        // 22) it lies under the cover; centred (at -47) it shows in the foot strip. The cards one
        // conversion takes stand apart from the convert button, so that a lesson's ring round the button
        // leaves them whole.
        Object& subPrompt = Element(w, o, "SubPrompt", {0, 22, 0}, {kItem.x, 60});
        item.SubPrompt = &subPrompt;
        item.CardImage = &Icon(w, subPrompt, "CardImage", "Cards/1", {-44, -55, 0}, {24, 32});
        Icon(w, item.CardImage->object(), "CardIcon", "", {0, 0, 0}, {18, 18});
        item.totalCard_Text = &Label(w, subPrompt, "totalCard_Text", {-44, -82, 0}, {48, 20}, "0", 14);
        item.AddCards_Text = &Label(w, subPrompt, "AddCards_Text", {-14, -55, 0}, {32, 24}, "", 14);
        Button(w, subPrompt, "Convert_Btn", {38, -55, 0}, {40, 32}, "GO", o,
               VELMORRA_METHOD(MachinePurchased, Card_Convert1_Btn), 15);
        // The cover: the item above its foot strip. It takes the taps there, so nothing under it reacts.
        Picture(w, o, "Cover", "HUD/Panel", {0, (kItem.y / 2 + kFootTop) / 2, 0},
                {kItem.x, kItem.y / 2 - kFootTop});
        Object& glow = Icon(w, o, "Glow", "Store/Glow", {0, kArtY, 0}, {84, 84}).object();
        auto& clips = glow.Add<engine::Animation>();
        engine::AnimClip pulse = ui::ScaleClip("Glow", 0.8f, 0.9f, 1.1f);
        pulse.loop = true;
        clips.AddClip(pulse, true);
        item.Glow = &glow;
    }
    item.Machine_Name = &Label(w, o, "Machine_Name", {0, 121, 0}, {kItem.x - 6, 38}, "", 15);
    Object& art = Element(w, o, "Art", {0, kArtY, 0}, {40, 40});
    art.SetLocalScale({kItemArtScale, kItemArtScale, 1});
    item.Machine_Image = &Icon(w, art, "Machine_Image", "", {0, 0, 0}, {40, 40});
    // What is owned: the premium ingredient's or booster's stock, or the cards of the cards tab.
    if (sub || tab == StoreHandler::Store_Cards) {
        Label(w, o, "Owned", {-20, 0, 0}, {72, 24}, "OWNED", 13);
        auto& count =
            Label(w, o, sub ? "TotalBooster_Text" : "totalCard_Text", {36, 0, 0}, {44, 24}, "0", 16);
        (sub ? item.TotalBooster_Text : item.totalCard_Text) = &count;
    }
    // The currency sits in a holder that shows its 48-unit icon (the cap's own size) at 26.
    Object& currency = Element(w, o, "Currency", {-32, -28, 0}, {48, 48});
    currency.SetLocalScale({kCurrencyScale, kCurrencyScale, 1});
    item.Currency_Image = &Icon(w, currency, "Currency_Image", item.Sprite_Coin, {0, 0, 0}, {48, 48});
    item.PriceText = &Label(w, o, "PriceText", {14, -28, 0}, {76, 28}, "", 18);
    Object& buy = Element(w, o, "Buy_Btn", {0, -62, 0}, {100, 34});
    Picture(w, buy, "Face", "HUD/Button", {0, 0, 0}, {100, 34});
    Label(w, buy, "Text", {0, 0, 0}, {100, 34}, tab == StoreHandler::Store_Utensil ? "GET" : "BUY", 18);
    buy.Add<engine::Button>().AddListener(o, VELMORRA_METHOD(MachinePurchased, Buy1_Btn));
    item.Buy_button = &buy;
    // The dim overlay over all of it: a tap centres the item.
    Object& dim = Picture(w, o, "Locked", "HUD/Dim", {0, 0, 0}, kItem).object();
    dim.Add<engine::Button>().AddListener(o, VELMORRA_METHOD(MachinePurchased, Locked_Btn));
    item.Locked = &dim;
    // The lock badge, in the foot strip over the dim overlay: the rest of the item still shows.
    Object& lock = Element(w, o, "Lock", {0, (kFootTop - kItem.y / 2) / 2, 0}, {kItem.x - 6, 50}, false);
    Icon(w, lock, "Icon", "Store/Lock", {-42, 0, 0}, {30, 30});
    item.Lock = &lock;
    item.Lock_Text = &Label(w, lock, "Lock_Text", {14, 0, 0}, {86, 46}, "", 13);
    auto& collider = o.Add<engine::Collider2D>();
    collider.size = kItemCollider;
    o.Add<ColliderTest>();
    return o;
}

}  // namespace

void BuildStoreButtonPulse(engine::World& /*w*/, Object& button) {
    auto& pulse = button.Add<engine::Animator>();
    engine::AnimClip clip = ui::ScaleClip("Pulse", 0.6f, 1, 1.08f);
    clip.loop = true;
    pulse.AddState(clip);
    button.Add<StoreAnimation>();
    if (auto* b = button.Get<engine::Button>())
        b->AddListener(button, VELMORRA_METHOD(StoreAnimation, btn_clicked));
}

float StoreListWidth(int entries) {
    // The strip's ends are the centred positions of items 1 and n - 2, (n - 3) pitches apart.
    return kView.x + DynamicScrollView::kPitch * static_cast<float>(entries - 3);
}

void BuildStorePrompt(engine::World& w, Object& canvas, MainMenu& hub) {
    MainMenu::UpdateMachineList();
    Object& prompt = ui::ClipPrompt(w, canvas, "MachineStore_Prompt", kPanel, "Store_prompt_anim_In",
                                    "Store_prompt_anim_out");
    hub.MachineStore_Prompt = &prompt;
    Object& panel = ui::PromptPanel(prompt);
    auto& store = prompt.Add<StoreHandler>();
    Label(w, panel, "Title", {0, kTitleY, 0}, {400, 56}, "STORE", 40);
    Icon(w, panel, "Coin", "HUD/Coin", {-450, kTitleY, 0}, {40, 40});
    store.TotalCoins = &Label(w, panel, "TotalCoins", {-375, kTitleY, 0}, {110, 44}, "0", 28);
    Icon(w, panel, "Gem", "Store/Gem", {-290, kTitleY, 0}, {40, 40});
    store.TotalGems = &Label(w, panel, "TotalGems", {-225, kTitleY, 0}, {90, 44}, "0", 28);
    ui::CloseButton(w, panel, kPanel, canvas, VELMORRA_METHOD(MainMenu, MachineStorePrompt_Close_Btn));

    // The tabs, at the height 139.2 of their row: the pressed one grows a little.
    store.PromptDown = ui::ScaleClip("PromptDown", 0.15f, 1, StoreHandler::kPressedTab);
    store.PromptUp = ui::ScaleClip("PromptUp", 0.15f, StoreHandler::kPressedTab, 1);
    Object& tabs = Element(w, panel, "Tabs", {0, kTabsY, 0}, {1000, 80});
    const struct {
        const char* name;
        const char* caption;
        engine::MethodName handler;
        const char* idle;
        engine::Ref<Object>* field;
    } tabRows[] = {
        {"Utensil_Btn1", "MACHINES", VELMORRA_METHOD(StoreHandler, Utensil_Btn), "Utensil_button",
         &store.Utensil_Btn1},
        {"Primimum_Btn1", "PREMIUM", VELMORRA_METHOD(StoreHandler, Primium_Btn), "Premium_button",
         &store.Primimum_Btn1},
        {"Food_Btn1", "FOOD", VELMORRA_METHOD(StoreHandler, Food_Btn), "Food_button", &store.Food_Btn1},
        {"Booster_Btn1", "BOOSTERS", VELMORRA_METHOD(StoreHandler, Boosters_Btn), "Booster_button",
         &store.Booster_Btn1},
        {"Cards_Btn1", "CARDS", VELMORRA_METHOD(StoreHandler, Cards_Btn), "Cards_button", &store.Cards_Btn1}};
    float tabX = -360;
    for (const auto& t : tabRows) {
        Object& tab = Button(w, tabs, t.name, {tabX, StoreHandler::kTabHeight, 0}, {170, 50}, t.caption,
                             prompt, t.handler, 22);
        auto& clips = tab.Add<engine::Animation>();
        clips.AddClip(ui::ScaleClip(t.idle, 0.2f, 1, 1), true);
        *t.field = &tab;
        tabX += 180;
    }
    // The banner of new-machine mode, in a row of its own under the tabs: it covers none of them.
    Object& banner =
        Picture(w, panel, "PromptLocked", "Store/Banner", {0, kBannerY, 0}, kBanner, false).object();
    Label(w, banner, "Text", {0, 0, 0}, {900, kBanner.y}, "GET THE MACHINE FOR THE NEXT LEVEL", 26);
    store.PromptLocked = &banner;

    // The carousel: the scroll view, clipped, with the five lists and the centre zone.
    Object& carousel = Picture(w, panel, "Carousel", "", {0, kStripY, 0}, kView).object();
    carousel.Get<engine::Image>()->color = {1, 1, 1, 0};
    carousel.Add<engine::RectMask>();
    auto& scroll = carousel.Add<engine::ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    auto& dyn = carousel.Add<DynamicScrollView>();
    store.dynascrooll = &dyn;
    scroll.AddEndDragListener(carousel, VELMORRA_METHOD(DynamicScrollView, SetScrollPosition));
    const struct {
        const char* name;
        StoreHandler::Store tab;
        const char* prefix;
        engine::Ref<Object>* field;
    } lists[] = {{"MachineStore_List", StoreHandler::Store_Utensil, "Machine_", &store.MachineStore_List},
                 {"PremimumStore_List", StoreHandler::Store_Primium, "Primimum_", &store.PremimumStore_List},
                 {"FoodStore_List", StoreHandler::Store_Food, "Food_", &store.FoodStore_List},
                 {"BoosterStore_List", StoreHandler::Store_Boosters, "Booster_", &store.BoosterStore_List},
                 {"CardsStore_List", StoreHandler::Store_Cards, "Cards_", &store.CardsStore_List}};
    for (const auto& l : lists) {
        const int n = l.tab == StoreHandler::Store_Utensil ? static_cast<int>(MainMenu::MachineID.size())
                      : l.tab == StoreHandler::Store_Boosters
                          ? static_cast<int>(MainMenu::Boosters_List.size())
                          : static_cast<int>(MainMenu::FoodID_List.size());
        const float width = StoreListWidth(n);
        Object& list = Element(w, carousel, l.name, {0, 0, 0}, {width, kView.y}, false);
        // The pivot puts item 1 in the middle at the strip's upper end, half the view from its edge.
        auto* rect = list.Get<engine::RectTransform>();
        rect->pivot = {(width / 2 + DynamicScrollView::kOffset) / width, 0.5f};
        const float half = (width - kView.x) / 2;
        // The list's x that puts item k in the middle; item k stands at its negative.
        auto centred = [half](int k) {
            return half + DynamicScrollView::kOffset -
                   (static_cast<float>(k) - 1) * DynamicScrollView::kPitch;
        };
        // A strip rests with an item in the middle: the premium tab, which opens where it was left, first
        // opens on its second item, where the other tabs always open.
        list.SetLocalPosition({centred(2), 0, 0});
        for (int k = 0; k < n; ++k) {
            Object& item = BuildItem(w, list, l.tab, l.prefix, k, -centred(k));
            // The pictures of premium and booster items name their ingredient or booster, shown on the
            // item and on its card, and the card's base (a premium card's by its price in caps); a
            // booster item carries its price on its label, which its fill leaves as it stands.
            auto& purchase = item.Require<MachinePurchased>();
            auto show = [&purchase](const std::string& picture, std::string card) {
                purchase.Machine_Image->sprite = picture;
                purchase.CardImage->object().Child("CardIcon")->Require<engine::Image>().sprite = picture;
                purchase.CardImage->sprite = std::move(card);
            };
            const std::size_t at = static_cast<std::size_t>(k);
            if (l.tab == StoreHandler::Store_Primium &&
                MachinePurchased::FindIngredient(MainMenu::FoodID_List[at])) {
                const int id = MainMenu::FoodID_List[at];
                show(StoreDescHandler::IngredientSprite(id),
                     "Cards/" + std::to_string(MachinePurchased::FindIngredient(id)->premiumPrice));
            }
            if (l.tab == StoreHandler::Store_Boosters && k > 0 && k + 1 < n) {
                show("Boosters/Boosters_" + MainMenu::Boosters_List[at], "Cards/4");
                if (const auto* row = MachinePurchased::FindBooster(std::stoi(MainMenu::Boosters_List[at])))
                    purchase.PriceText->text = std::to_string(row->price);
            }
        }
        *l.field = &list;
    }
    Object& zone = Element(w, carousel, "CentreZone", {0, 0, 0}, kZone);
    auto& trigger = zone.Add<engine::Collider2D>();
    trigger.size = kZone;
    trigger.isTrigger = true;
    Button(w, panel, "Prev_Btn", {475, kStripY, 0}, {44, 90}, ">", carousel,
           VELMORRA_METHOD(DynamicScrollView, Prev_Btn), 30);
    Button(w, panel, "Next_Btn", {-475, kStripY, 0}, {44, 90}, "<", carousel,
           VELMORRA_METHOD(DynamicScrollView, Next_Btn), 30);

    BuildDescriptions(w, panel, store);
    store.ProductAdd_Text = &Label(w, panel, "ProductAdd_Text", {0, 0, 0}, {60, 30}, "+1", 24).object();
    store.ProductAdd_Text->SetActive(false);
    store.ProductAdd_Text1 = &Label(w, panel, "ProductAdd_Text1", {0, 0, 0}, {60, 30}, "+10", 24).object();
    store.ProductAdd_Text1->SetActive(false);

    // The store's own prompts come last: each covers all of the store, its close button too.
    {
        Object& p = SmallPrompt(w, panel, "Confirmation_Prompt", {460, 300});
        Object& bg = *p.Child("BG");
        store.confirmation.Confirmation_Prompt = &p;
        store.confirmation.Prompt_Title = &Label(w, bg, "Prompt_Title", {0, 100, 0}, {420, 50}, "", 30);
        store.confirmation.Currency_Image =
            &Icon(w, bg, "Currency_Image", "HUD/Coin", {-50, 20, 0}, {40, 40});
        store.confirmation.Price_Text = &Label(w, bg, "Price_Text", {30, 20, 0}, {120, 44}, "", 30);
        Button(w, bg, "Buy_Btn", {-100, -90, 0}, {170, 60}, "YES", prompt,
               VELMORRA_METHOD(StoreHandler, Confirm_Buy_Btn), 26);
        Button(w, bg, "Close_Btn", {100, -90, 0}, {170, 60}, "NO", prompt,
               VELMORRA_METHOD(StoreHandler, Confirmation_Prompt_Close), 26);
    }
    {
        Object& p = SmallPrompt(w, panel, "CurrencyPurchase_Prompt", {560, 320});
        Object& bg = *p.Child("BG");
        store.currencypurchase.CurrencyPurchase_Prompt = &p;
        store.currencypurchase.Prompt_Title = &Label(w, bg, "Prompt_Title", {0, 110, 0}, {500, 50}, "", 30);
        store.currencypurchase.Currency_Image =
            &Icon(w, bg, "Currency_Image", "HUD/Coin", {0, 30, 0}, {56, 56});
        // The watch-video button with its film on the left and its offer in one line beside it; the
        // close button mirrors it, or stands in the middle alone.
        Object& video = Button(w, bg, "WatchVideo_Btn", {-135, -90, 0}, {260, 70}, "", prompt,
                               VELMORRA_METHOD(StoreHandler, Store_WatchVideo_Btn), 18);
        Icon(w, video, "Icon", "Menu/Video", {-104, 0, 0}, {36, 36});
        Object& caption = *video.Child("Text");
        caption.SetLocalPosition({20, 0, 0});
        caption.Get<engine::RectTransform>()->size = {206, 70};
        store.currencypurchase.WatchVideo_Btn_Image = &video;
        store.currencypurchase.WatchVideo_Text = caption.Get<engine::Text>();
        store.currencypurchase.Close_Btn =
            &Button(w, bg, "Close_Btn", {135, -90, 0}, {200, 70}, "CLOSE", prompt,
                    VELMORRA_METHOD(StoreHandler, CurrencyPuchase_Prompt_Close), 24);
    }
    {
        Object& p = SmallPrompt(w, panel, "CardPurchase_Prompt", {460, 320});
        Object& bg = *p.Child("BG");
        store.cardpurchase.CardPurchase_Prompt = &p;
        store.cardpurchase.PromptTitle = &Label(w, bg, "PromptTitle", {0, 110, 0}, {420, 50}, "", 28);
        store.cardpurchase.Card_Image = &Icon(w, bg, "Card_Image", "Cards/1", {0, 20, 0}, {64, 96});
        store.cardpurchase.CardIcon_Image = &CardIcon(w, bg);
        Button(w, bg, "Get_Btn", {-100, -100, 0}, {170, 60}, "GET", prompt,
               VELMORRA_METHOD(StoreHandler, CardPuchase_Get_Btn), 24);
        Button(w, bg, "Close_Btn", {100, -100, 0}, {170, 60}, "CLOSE", prompt,
               VELMORRA_METHOD(StoreHandler, CardPuchase_Prompt_Close), 24);
    }
    {
        Object& p = SmallPrompt(w, panel, "CardConfirmation_Prompt", {460, 320});
        Object& bg = *p.Child("BG");
        store.cardconfirmation.CardConfirmation_Prompt = &p;
        store.cardconfirmation.Prompt_Title = &Label(w, bg, "Prompt_Title", {0, 110, 0}, {420, 50}, "", 28);
        store.cardconfirmation.Card_Image = &Icon(w, bg, "Card_Image", "Cards/1", {0, 20, 0}, {64, 96});
        store.cardconfirmation.CardIcon_Image = &CardIcon(w, bg);
        Button(w, bg, "Convert_Btn", {-100, -100, 0}, {170, 60}, "CONVERT", prompt,
               VELMORRA_METHOD(StoreHandler, CardConfirm_Buy_Btn), 24);
        Button(w, bg, "Close_Btn", {100, -100, 0}, {170, 60}, "CLOSE", prompt,
               VELMORRA_METHOD(StoreHandler, CardConfirmation_Prompt_Close), 24);
    }
    {
        Object& p = SmallPrompt(w, panel, "BoosterPurchase_Prompt", {460, 260});
        Object& bg = *p.Child("BG");
        store.BoosterPurchase_Prompt = &p;
        Label(w, bg, "Text", {0, 40, 0}, {420, 90}, "Not enough cards.", 28);
        Button(w, bg, "Close_Btn", {0, -80, 0}, {170, 60}, "CLOSE", prompt,
               VELMORRA_METHOD(StoreHandler, BoosterPurchase_Prompt_Close), 24);
    }
}

}  // namespace screens
