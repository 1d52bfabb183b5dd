// The store in the window: the new-machine banner on the panel, clear of everything else of the store;
// every prompt of it drawn tidily over the dimmed store, its close button included, the shortage prompt's
// offer on one line and its close button in the middle when it stands alone; the centred item of every tab
// with its controls whole, apart and reached by a tap, a locked one with its badge beside the rest; and one
// picture for each currency wherever the menu and the store show it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdEngine.h"
#include "ads/VideoAdCalling.h"
#include "sdl/PanelLayout.h"
#include "sdl/PromptLook.h"
#include "sdl/SdlTest.h"
#include "store/StoreFixture.h"
#include "support/MapPlayer.h"

namespace {

using S = StoreHandler;
using sdltest::Drawn;
using sdltest::ExpectTidyPanel;
using store_test::kPanel;

class StoreWindow : public store_test::StoreTest {
protected:
    void SetUp() override {
        window = sdltest::OpenDummyWindow();
        ASSERT_TRUE(window);
        window->Attach(game().world());
    }
    void TearDown() override {
        if (window)
            for (const std::string& p : window->catalogue().unknownPaths())
                ADD_FAILURE() << "no picture for the sprite \"" << p << "\"";
    }
    // A new save, drawn in the same window.
    void Fresh() {
        NewRun();
        window->Attach(game().world());
    }
    // What the next frame draws of the whole store.
    std::vector<Drawn> DrawStore() {
        return sdltest::DrawPanel(*window, game().world(), game().Get(store_test::kStore));
    }
    static const Drawn* DrawnOf(const std::vector<Drawn>& drawn, const engine::Object& o) {
        for (const Drawn& d : drawn)
            if (d.object == &o) return &d;
        return nullptr;
    }
    static float Width(const engine::Rect& r) { return r.max.x - r.min.x; }
    static float MiddleX(const engine::Rect& r) { return (r.min.x + r.max.x) / 2; }

    std::unique_ptr<sdl::Window> window;
};

// ---------------------------------------------------------------- the prompts

TEST_F(StoreWindow, EveryPromptOfTheStoreIsDrawnTidily) {
    struct Case {
        const char* what;
        const char* tab;
        S::Store store;
        int k;
        int coins, caps, cards;  // the cards owned of the item's ingredient, or booster
        bool video;              // a rewarded video can be had
        bool convert;            // the item's convert button, else its buy button
        const char* prompt;
        const char* title;    // the path of its title below the prompt
        const char* caption;  // the watch-video button's offer, "" when it is not offered
    };
    const Case cases[] = {
        {"buy the oven", "Utensil", S::Store_Utensil, 2, 2000, 0, 0, false, false, "Confirmation_Prompt",
         "BG/Prompt_Title", ""},
        {"upgrade the egg", "Food", S::Store_Food, 1, 2000, 0, 0, false, false, "Confirmation_Prompt",
         "BG/Prompt_Title", ""},
        {"a premium egg for caps", "Primimum", S::Store_Primium, 1, 0, 5, 0, false, false,
         "Confirmation_Prompt", "BG/Prompt_Title", ""},
        {"coins short, with a video", "Cards", S::Store_Cards, 1, 100, 0, 0, true, false,
         "CurrencyPurchase_Prompt", "BG/Prompt_Title", "GET REMAIN COINS."},
        {"caps short, with a video", "Primimum", S::Store_Primium, 1, 0, 0, 0, true, false,
         "CurrencyPurchase_Prompt", "BG/Prompt_Title", "Add 2 CAPS."},
        {"a cap short on the booster tab", "Booster", S::Store_Boosters, 2, 0, 0, 0, true, false,
         "CurrencyPurchase_Prompt", "BG/Prompt_Title", "Add 1 CAP."},
        {"coins short, no video", "Utensil", S::Store_Utensil, 2, 0, 0, 0, false, false,
         "CurrencyPurchase_Prompt", "BG/Prompt_Title", ""},
        {"too few cards", "Primimum", S::Store_Primium, 1, 0, 0, 10, false, true, "CardPurchase_Prompt",
         "BG/PromptTitle", ""},
        {"enough cards", "Primimum", S::Store_Primium, 1, 0, 0, 40, false, true, "CardConfirmation_Prompt",
         "BG/Prompt_Title", ""},
        {"too few booster cards", "Booster", S::Store_Boosters, 1, 0, 0, 0, false, true,
         "BoosterPurchase_Prompt", "BG/Text", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Own(104);
        game().prefs().SetInt("3", c.cards);  // the egg's cards
        game().prefs().SetInt("NeverBurnCards", c.cards);
        OnTheMap(40, c.coins, c.caps);
        if (!c.video) AdEngine::_instance->SetEnabled(false);
        VideoAdCalling::is_reward_btn = c.video;
        game().Frames(2);
        TapCentredItem(c.tab, c.store, c.k, c.convert);
        const std::string path = Prompt(c.prompt);
        ASSERT_TRUE(Shown(path));
        engine::Object& prompt = game().Get(path);
        sdltest::Titles titles{{c.title}};
        const bool offered = c.caption[0] != '\0';
        if (offered) titles.push_back({"BG/WatchVideo_Btn/Text"});
        // It dims the whole store under it, the store's close button too, and its box is solid.
        sdltest::ExpectSolidPromptOverDimmedScreen(*window, game().world(), prompt, "BG",
                                                   &game().Get(kPanel));
        const std::vector<Drawn> drawn = ExpectTidyPanel(*window, game().world(), prompt, titles);
        if (std::string(c.prompt) != "CurrencyPurchase_Prompt") continue;
        // The offer on one line; the close button beside it, or in the middle alone.
        const Drawn* bg = DrawnOf(drawn, *prompt.Child("BG"));
        const Drawn* close = DrawnOf(drawn, *prompt.Find("BG/Close_Btn"));
        const engine::Object* videoButton = prompt.Find("BG/WatchVideo_Btn");
        ASSERT_TRUE(bg && close);
        EXPECT_EQ(videoButton && videoButton->activeInHierarchy(), offered);
        if (!offered) {
            EXPECT_NEAR(MiddleX(close->box), MiddleX(bg->box), 1) << "CLOSE alone stands in the middle";
            continue;
        }
        EXPECT_EQ(Text(path + "/BG/WatchVideo_Btn/Text"), c.caption);
        const Drawn* video = DrawnOf(drawn, *videoButton);
        ASSERT_NE(video, nullptr);
        EXPECT_NEAR(MiddleX(close->box) - MiddleX(bg->box), MiddleX(bg->box) - MiddleX(video->box), 1)
            << "the two buttons stand either side of the middle";
        EXPECT_FALSE(sdltest::Overlapping(close->box, video->box));
    }
}

// ---------------------------------------------------------------- the new-machine banner

TEST_F(StoreWindow, TheNewMachineBannerLiesOnThePanelAndCoversNothingOfTheStore) {
    OnTheMap(10, 450);
    testing_support::ChooseOnMap(game(), 8);  // the water boiler's level, the boiler not owned
    game().Tap("Canvas/MachineBuy_Prompt/Panel/GetIt_Btn");
    game().Advance(1);  // the store's opening clip and the machine tab's press
    engine::Object& store = game().Get(store_test::kStore);
    engine::Object& panel = game().Get(kPanel);
    engine::Object& banner = game().Get(std::string(kPanel) + "/PromptLocked");
    ASSERT_TRUE(banner.activeInHierarchy());
    const std::vector<Drawn> drawn = DrawStore();
    const Drawn* ribbon = DrawnOf(drawn, banner);
    const Drawn* back = DrawnOf(drawn, panel);
    ASSERT_TRUE(ribbon && back);
    EXPECT_TRUE(sdltest::Holds(back->box, ribbon->box)) << "the banner lies on the panel";
    int others = 0;
    for (const Drawn& d : drawn) {
        if (d.object == &store || d.object == &panel || sdltest::IsWithin(*d.object, banner)) continue;
        ++others;
        EXPECT_FALSE(sdltest::Overlapping(d.box, ribbon->box))
            << "the banner covers " << sdltest::Describe(d, panel);
    }
    EXPECT_GT(others, 50) << "the tabs, the title, the items and the description are drawn";
    SCOPED_TRACE("the banner's text");
    ExpectTidyPanel(*window, game().world(), banner, {{"Text"}});
}

// ---------------------------------------------------------------- the centred item

// The control's face as drawn: the button's own picture, or its first picture below it.
const Drawn* FaceOf(const std::vector<Drawn>& drawn, const engine::Object& control) {
    for (const Drawn& d : drawn)
        if (d.kind == Drawn::Kind::Picture && sdltest::IsWithin(*d.object, control)) return &d;
    return nullptr;
}

TEST_F(StoreWindow, TheCentredItemsControlsAreWholeApartAndReachedByATapOnEveryTab) {
    struct Case {
        const char* tab;
        S::Store store;
        int k;
        int levelsWon;
        bool locked;
        std::vector<const char*> controls;  // below the item
    };
    const std::vector<Case> cases = {
        {"Utensil", S::Store_Utensil, 2, 40, false, {"Buy_Btn"}},  // the oven, owned
        {"Utensil", S::Store_Utensil, 4, 40, true, {"Buy_Btn"}},   // the boiler, not owned
        {"Primimum", S::Store_Primium, 1, 40, false, {"Buy_Btn", "SubPrompt/Convert_Btn"}},
        {"Primimum", S::Store_Primium, 20, 40, true, {"Buy_Btn"}},  // spaghetti, from level 82
        {"Food", S::Store_Food, 2, 40, false, {"Buy_Btn"}},
        {"Food", S::Store_Food, 21, 40, true, {"Buy_Btn"}},
        {"Booster", S::Store_Boosters, 2, 40, false, {"Buy_Btn", "SubPrompt/Convert_Btn"}},
        {"Booster", S::Store_Boosters, 3, 5, true, {"Buy_Btn"}},  // boosters wait for level 8
        {"Cards", S::Store_Cards, 3, 40, false, {"Buy_Btn"}},
        {"Cards", S::Store_Cards, 22, 40, true, {"Buy_Btn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + std::to_string(c.k));
        Fresh();
        Own(104);
        OnTheMap(c.levelsWon, 100000, 100);
        OpenStore();
        if (c.store != S::Store_Utensil) OpenTab(c.tab);
        Carousel().SetItem_in_Center(c.k);
        game().Advance(1.5);
        engine::Object& item = game().Get(Item(c.store, c.k));
        ASSERT_EQ(ItemOf(c.store, c.k).islocked, c.locked);
        const std::vector<Drawn> drawn = DrawStore();
        const Drawn* back = FaceOf(drawn, *item.Child("Back"));
        ASSERT_TRUE(back);
        if (!c.locked) {
            SCOPED_TRACE("the item's texts");
            ExpectTidyPanel(*window, game().world(), item);
        }
        // Each control whole (not cut by the strip's edges), inside the item, nothing drawn over it, and
        // a tap near any of its corners reaches it.
        for (const char* path : c.controls) {
            SCOPED_TRACE(path);
            engine::Object& control = *item.Find(path);
            const Drawn* face = FaceOf(drawn, control);
            ASSERT_NE(face, nullptr) << "not drawn";
            EXPECT_NEAR(Width(face->box), Width(face->frame), 0.5f) << "cut off by the strip's edge";
            EXPECT_TRUE(sdltest::Holds(back->box, face->box)) << "outside its item";
            bool after = false;
            for (const Drawn& d : drawn) {
                if (&d == face) after = true;
                if (!after || sdltest::IsWithin(*d.object, control)) continue;
                // A locked item stays dimmed while centred.
                if (c.locked && d.object == item.Child("Locked")) continue;
                if (sdltest::Overlapping(d.box, face->box))
                    ADD_FAILURE() << sdltest::Describe(d, item) << " is drawn over it";
            }
            if (c.locked) continue;  // the dim overlay takes a locked item's taps
            const engine::Rect& b = face->box;
            for (const engine::Vec2 at :
                 {engine::Vec2{b.min.x + 3, b.min.y + 3}, engine::Vec2{b.max.x - 3, b.min.y + 3},
                  engine::Vec2{b.min.x + 3, b.max.y - 3}, engine::Vec2{b.max.x - 3, b.max.y - 3}}) {
                engine::Object* hit = game().world().ui().UIHit(at);
                EXPECT_TRUE(hit && sdltest::IsWithin(*hit, control))
                    << "a tap at (" << at.x << ", " << at.y << ") reaches "
                    << (hit ? sdltest::PathBelow(*hit, item) : std::string("nothing"));
            }
        }
        // A locked item shows its badge beside its name, picture, price and buy button.
        engine::Object& lock = *item.Child("Lock");
        EXPECT_EQ(lock.activeSelf(), c.locked);
        if (!c.locked) continue;
        const Drawn* badge = DrawnOf(drawn, *lock.Child("Lock_Text"));
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(sdltest::Holds(back->box, badge->box));
        for (const char* part : {"Machine_Name", "Art/Machine_Image", "PriceText", "Buy_Btn/Text"}) {
            const Drawn* d = DrawnOf(drawn, *item.Find(part));
            ASSERT_NE(d, nullptr) << part << " is not drawn";
            for (const Drawn& l : drawn)
                if (sdltest::IsWithin(*l.object, lock) && sdltest::Overlapping(l.box, d->box))
                    ADD_FAILURE() << sdltest::Describe(l, item) << " hides " << part;
        }
        {
            SCOPED_TRACE("the lock badge");
            ExpectTidyPanel(*window, game().world(), lock);
        }
    }
}

// ---------------------------------------------------------------- the pictures

// Every item of every tab, centred in turn by the arrows as a player steps through the strip, with its
// card row slid out and, on the premium and booster tabs, the conversion prompt its convert button opens:
// every picture the store draws names a sprite of the catalogue, and each card shows what it converts
// into, as the item does.
TEST_F(StoreWindow, EveryItemAndCardRowOfEveryTabShowsPicturesOfTheCatalogue) {
    OnTheMap(100, 100000, 100);
    // Cards enough to convert every ingredient and booster.
    for (int id = 1; id <= 29; ++id) game().prefs().SetInt(std::to_string(id), 100);
    for (const char* key : {"NeverBurnCards", "InstantServeCards", "DoubleProfitCards", "FastCookingCards"})
        game().prefs().SetInt(key, 100);
    OpenStore();
    const sdl::SpriteCatalogue& catalogue = window->catalogue();
    auto glyphOf = [&](const std::string& path) { return window->catalogue().Resolve(path).glyph; };
    // Every picture drawn under `root` names a sprite the catalogue knows; returns what was drawn.
    auto expectKnown = [&](const engine::Object& root) {
        const std::vector<Drawn> drawn = DrawStore();
        for (const Drawn& d : drawn)
            if (d.kind == Drawn::Kind::Picture && sdltest::IsWithin(*d.object, root) &&
                (d.what.empty() || !catalogue.Knows(d.what)))
                ADD_FAILURE() << sdltest::Describe(d, root) << " is drawn from the sprite \"" << d.what
                              << "\", which the catalogue does not know";
        return drawn;
    };
    // The emoji drawn inside the box of a card, if any.
    auto onCard = [](const std::vector<Drawn>& drawn, const Drawn& card) -> const Drawn* {
        for (const Drawn& d : drawn)
            if (d.glyph && &d != &card && sdltest::Holds(card.box, d.box)) return &d;
        return nullptr;
    };
    const struct {
        const char* tab;
        S::Store store;
        int items;  // the real items, between the list's two ends
        bool cards;
    } tabs[] = {{"Utensil", S::Store_Utensil, 11, false},
                {"Primimum", S::Store_Primium, 27, true},
                {"Food", S::Store_Food, 27, false},
                {"Booster", S::Store_Boosters, 4, true},
                {"Cards", S::Store_Cards, 27, false}};
    bool blueberry = false;
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        game().Tap(std::string(kPanel) + "/Tabs/" + t.tab + "_Btn1");
        game().Advance(0.5);
        // Back to the strip's first item: one step back for each item, taken while the strip glides.
        for (int i = 0; i < t.items; ++i) game().Tap(std::string(kPanel) + "/Next_Btn");
        game().Advance(2);
        engine::Object& list = game().Get(ListOf(t.store));
        std::vector<const engine::Object*> centred;
        for (int i = 0; i < t.items; ++i) {
            // The item zoomed in.
            engine::Object* item = nullptr;
            for (const auto& child : list.children())
                if (child->activeSelf() && (!item || child->localScale().x > item->localScale().x))
                    item = child.get();
            ASSERT_NE(item, nullptr);
            SCOPED_TRACE(item->name());
            centred.push_back(item);
            const std::vector<Drawn> drawn = expectKnown(game().Get(store_test::kStore));
            if (t.cards) {
                // The card in the row shows the item's ingredient or booster.
                const Drawn* art = DrawnOf(drawn, *item->Find("Art/Machine_Image"));
                const Drawn* card = DrawnOf(drawn, *item->Find("SubPrompt/CardImage"));
                ASSERT_TRUE(art && card) << "the item's picture and its card are drawn";
                const Drawn* icon = onCard(drawn, *card);
                ASSERT_NE(icon, nullptr) << "the card in the row is blank";
                EXPECT_EQ(glyphOf(icon->what), glyphOf(art->what)) << "the card shows " << icon->what;
                if (item->Find("Machine_Name")->Require<engine::Text>().text == "Blueberry") {
                    blueberry = true;
                    EXPECT_EQ(glyphOf(icon->what), "🫐");
                }
                // Its convert button opens the conversion prompt, whose card shows the same.
                game().Tap(ListOf(t.store) + "/" + item->name() + "/SubPrompt/Convert_Btn");
                game().Advance(0.5);
                const std::string prompt = Prompt("CardConfirmation_Prompt");
                ASSERT_TRUE(Shown(prompt));
                const std::vector<Drawn> asked = expectKnown(game().Get(prompt));
                const Drawn* promptCard = DrawnOf(asked, *game().Find(prompt + "/BG/Card_Image"));
                ASSERT_NE(promptCard, nullptr);
                const Drawn* promptIcon = onCard(asked, *promptCard);
                ASSERT_NE(promptIcon, nullptr) << "the prompt's card is blank";
                EXPECT_EQ(glyphOf(promptIcon->what), glyphOf(art->what));
                game().Tap(prompt + "/BG/Close_Btn");
                game().Advance(0.5);
            }
            game().Tap(std::string(kPanel) + "/Prev_Btn");
            game().Advance(1.5);
        }
        // Each step centred the next item, from the first to the last.
        ASSERT_EQ(centred.size(), static_cast<size_t>(t.items));
        for (int i = 0; i < t.items; ++i) EXPECT_EQ(centred[i], list.GetChild(i + 1));
    }
    EXPECT_TRUE(blueberry) << "the premium tab offers the blueberry";
    EXPECT_TRUE(catalogue.unknownPaths().empty());
}

// ---------------------------------------------------------------- the currencies

TEST_F(StoreWindow, EachCurrencyHasOnePictureInTheMenuBarAndTheStore) {
    Own(104);
    OnTheMap(40, 100, 0);
    AdEngine::_instance->SetEnabled(false);
    VideoAdCalling::is_reward_btn = false;
    game().Frames(2);
    OpenStore();
    auto sprite = [&](const std::string& path) { return game().Comp<engine::Image>(path).sprite; };
    std::vector<std::string> coins{sprite("Canvas/Setting_Prompt/Coin_Image"),
                                   sprite(std::string(kPanel) + "/Coin"),
                                   sprite(Item(S::Store_Utensil, 2) + "/Currency/Currency_Image")};
    std::vector<std::string> caps{sprite("Canvas/Setting_Prompt/Gems_Image"),
                                  sprite(std::string(kPanel) + "/Gem")};
    // What the store's prompts show for a price in caps and a shortage of caps.
    OpenTab("Primimum");
    caps.push_back(sprite(Item(S::Store_Primium, 1) + "/Currency/Currency_Image"));
    game().Click(Item(S::Store_Primium, 1) + "/Buy_Btn");
    caps.push_back(sprite(Prompt("CurrencyPurchase_Prompt/BG/Currency_Image")));
    game().Click(Prompt("CurrencyPurchase_Prompt/BG/Close_Btn"));
    OpenTab("Booster");
    caps.push_back(sprite(Item(S::Store_Boosters, 2) + "/Currency/Currency_Image"));
    game().prefs().SetInt("TotalGems", 5);
    game().Click(Item(S::Store_Boosters, 2) + "/Buy_Btn");
    caps.push_back(sprite(Prompt("Confirmation_Prompt/BG/Currency_Image")));
    for (const auto* kind : {&coins, &caps}) {
        const sdl::Picture& first = window->catalogue().Resolve(kind->front());
        for (const std::string& path : *kind)
            EXPECT_TRUE(window->catalogue().Resolve(path).LooksLike(first))
                << "\"" << path << "\" is drawn unlike \"" << kind->front() << "\"";
    }
    EXPECT_FALSE(
        window->catalogue().Resolve(coins.front()).LooksLike(window->catalogue().Resolve(caps.front())));
}

}  // namespace
