// The sprite catalogue against the game: every picture the kitchen asks for at every level is known,
// every food ID is pictured in every folder that pictures food, foods tell apart, every glyph is one
// colour glyph of the emoji font, and the catalogue's shapes and backed glyphs are drawn as they say.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/FoodID.h"
#include "data/GameData.h"
#include "data/KitchenLayout.h"
#include "data/LevelSetup.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/CustomerHandler.h"
#include "level/UIManager.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/SpriteCatalogue.h"
#include "screens/FirstScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/WorkStart.h"
#include "sdl/SdlTest.h"
#include "store/StoreHandler.h"
#include "support/HeadlessGame.h"

using engine::Vec2;
using sdl::Picture;
using testing_support::HeadlessGame;

namespace {

// Every sprite path named by a sprite renderer or image anywhere in the world, shown or hidden.
std::set<std::string> SpritePaths(engine::World& world) {
    std::set<std::string> paths;
    for (auto& root : world.roots()) {
        std::vector<engine::SpriteRenderer*> renderers;
        root->GetAllInChildren(renderers, true);
        for (auto* r : renderers) paths.insert(r->sprite);
        std::vector<engine::Image*> images;
        root->GetAllInChildren(images, true);
        for (auto* i : images) paths.insert(i->sprite);
    }
    paths.erase("");  // no picture
    return paths;
}

TEST(SpriteCatalogue, KnowsEveryPictureOfTheKitchenAtEveryLevel) {
    const sdl::SpriteCatalogue catalogue;
    std::map<std::string, int> unknown;  // path -> first level that asks for it
    size_t seen = 0;
    {
        HeadlessGame game;
        game.Load(screens::kRunStart);
        for (int level = 1; level <= 115; ++level) {
            AccessVariables::SetLevel(level);
            game.Load(screens::kWorkStart);
            game.Frames(3);
            std::set<std::string> paths = SpritePaths(game.world());
            seen += paths.size();
            for (const std::string& p : paths)
                if (!catalogue.Knows(p)) unknown.try_emplace(p, level);
        }
    }
    EXPECT_GT(seen, 115u * 10) << "the kitchen shows pictures";
    for (const auto& [path, level] : unknown)
        ADD_FAILURE() << "level " << level << " asks for the sprite \"" << path << "\", which has no picture";
}

// Every sprite path under an object, shown or hidden.
std::set<std::string> SpritePaths(engine::Object& root) {
    std::set<std::string> paths;
    std::vector<engine::SpriteRenderer*> renderers;
    root.GetAllInChildren(renderers, true);
    for (auto* r : renderers) paths.insert(r->sprite);
    std::vector<engine::Image*> images;
    root.GetAllInChildren(images, true);
    for (auto* i : images) paths.insert(i->sprite);
    paths.erase("");
    return paths;
}

TEST(SpriteCatalogue, KnowsEveryPictureOfTheHudPanelsShownOrNotAndOfTheMenu) {
    const sdl::SpriteCatalogue catalogue;
    {
        HeadlessGame game;
        game.Load(screens::kRunStart);
        AccessVariables::SetLevel(12);
        game.Load(screens::kWorkStart);
        game.Frame();
        engine::Object& canvas = game.Get("Canvas");
        // The panels that wait hidden for their moment, and the ones on show.
        for (const char* panel :
             {"LevelTask_Prompt", "LevelTask_Prompt2", "Pause_Prompt", "WatchVideo_Prompt", "LevelFailed",
              "LevelComplete", "Loading_Screen", "fill_bar", "ComboPrompt", "GameDetails", "Pause_btn",
              "Booster_Btn_Image", "Recipe_Prompt"}) {
            engine::Object* o = canvas.Find(panel);
            ASSERT_NE(o, nullptr) << panel;
            const std::set<std::string> paths = SpritePaths(*o);
            EXPECT_FALSE(paths.empty()) << panel << " shows pictures";
            for (const std::string& p : paths)
                EXPECT_TRUE(catalogue.Knows(p)) << panel << " asks for \"" << p << "\"";
        }
        EXPECT_FALSE(canvas.Find("LevelComplete")->activeSelf()) << "the walk reaches hidden panels";

        game.Load(screens::kMainMenu);
        game.Frame();
        const std::set<std::string> menu = SpritePaths(game.world());
        EXPECT_GE(menu.size(), 3u) << "the level buttons and their stars";
        for (const std::string& p : menu)
            EXPECT_TRUE(catalogue.Knows(p)) << "the menu asks for \"" << p << "\"";
    }
}

// The store on each of its tabs, with every item filled, of a player far into the game with machines
// and foods upgraded.
TEST(SpriteCatalogue, KnowsEveryPictureOfTheStoreOnEachTab) {
    const sdl::SpriteCatalogue catalogue;
    HeadlessGame game;
    game.prefs().SetInt("TotalLevel_Complete", 100);
    for (int machine : {101, 104, 103, 102}) {
        game.prefs().SetInt("LevelUtensil_" + std::to_string(machine), machine);
        game.prefs().SetInt("UtensilUpgrade_" + std::to_string(machine), machine % 3);
    }
    game.prefs().SetInt("FoodUpgradeLevel_3", 3);
    game.Load(screens::kRunStart);
    game.Load(screens::kMainMenu);
    game.Frame();
    engine::Object& prompt = *game.world().Find("Canvas")->Require<MainMenu>().MachineStore_Prompt;
    prompt.SetActive(true);
    auto& store = prompt.Require<StoreHandler>();
    std::set<std::string> unknown;
    auto look = [&] {
        game.Frames(30);
        for (const std::string& p : SpritePaths(prompt))
            if (!catalogue.Knows(p)) unknown.insert(p);
    };
    look();
    store.Primium_Btn();
    look();
    store.Food_Btn();
    look();
    store.Boosters_Btn();
    look();
    store.Cards_Btn();
    look();
    EXPECT_TRUE(unknown.empty()) << "the store asks for \"" << *unknown.begin() << "\"";
}

// Plays on, frame by frame, and gathers every picture asked for that the catalogue does not know: the
// ones the game sets while it plays (cards, held items, stars on the map) too.
class PictureWatch {
public:
    explicit PictureWatch(HeadlessGame& game) : game_(game) {}
    void Advance(double seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            game_.Frame();
            Look();
        }
    }
    void Look() {
        for (const std::string& p : SpritePaths(game_.world())) {
            seen_.insert(p);
            if (!catalogue_.Knows(p)) unknown_.insert(p);
        }
    }
    const std::set<std::string>& unknown() const { return unknown_; }
    bool Saw(const std::string& path) const { return seen_.count(path) != 0; }

private:
    HeadlessGame& game_;
    const sdl::SpriteCatalogue catalogue_;
    std::set<std::string> seen_, unknown_;
};

// Ends play now with these earnings, as when the last customer has gone.
void EndPlay(HeadlessGame& game, int earnings) {
    auto& level = game.Comp<AccessVariables>("PositionController");
    level.Recent_Goal = earnings;
    AccessVariables::isGamePlay = false;
    game.Comp<CustomerHandler>("CustomerController").canCreateNewCustomer = false;
    game.Comp<UIManager>("Canvas").GameOver();
}

void ClosePrompt(HeadlessGame& game) {
    for (const char* path :
         {"Canvas/LevelTask_Prompt/Panel/Play_Btn", "Canvas/LevelTask_Prompt2/Panel/Play_Btn"})
        if (game.Find(path)) game.Click(path);
}

TEST(SpriteCatalogue, KnowsEveryPictureTheGameShowsWhileItPlays) {
    {
        HeadlessGame game;
        PictureWatch watch(game);
        game.Load(screens::kRunStart);
        // Two levels won with three stars, the second with its reward cards, then home to the map with
        // the stars of the first (the second was never unlocked: it was played straight away).
        AccessVariables::SetLevel(1);
        game.Load(screens::kBlank);
        watch.Advance(2);
        ClosePrompt(game);
        watch.Advance(2);
        EndPlay(game, AccessVariables::Goal * 2);
        watch.Advance(10);
        MainMenu::isTutorial = false;  // the tutorial that the first win hands on to is not followed here
        AccessVariables::SetLevel(12);
        game.Load(screens::kBlank);
        watch.Advance(2);
        ClosePrompt(game);
        watch.Advance(8);  // customers come, order and wait
        EndPlay(game, AccessVariables::Goal * 2);
        watch.Advance(15);
        EXPECT_TRUE(game.Find("Canvas/LevelComplete/Panel/Cards/Card_1")) << "the reward cards show";
        game.Click("Canvas/LevelComplete/Panel/LevelComplete_Home_Btn");
        watch.Advance(6);
        EXPECT_TRUE(game.Find("Canvas/LevelScreen")) << "the menu";
        EXPECT_TRUE(watch.Saw("Map/FillStar"));
        // A level failed, with the continue offer declined.
        AccessVariables::SetLevel(5);
        game.Load(screens::kBlank);
        watch.Advance(2);
        ClosePrompt(game);
        watch.Advance(3);
        EndPlay(game, 0);
        watch.Advance(4);
        if (game.Find("Canvas/WatchVideo_Prompt/Panel/No_Btn")) {
            game.Click("Canvas/WatchVideo_Prompt/Panel/No_Btn");
            watch.Advance(4);
        }
        EXPECT_TRUE(game.Find("Canvas/LevelFailed")) << "the failed panel";
        for (const std::string& p : watch.unknown())
            ADD_FAILURE() << "the game asks for the sprite \"" << p << "\", which has no picture";
    }
}

// The ingredients: every stand's ID and every input below 100 of a recipe step.
std::set<int> Ingredients() {
    std::set<int> ids;
    for (const layout::KitchenObject& k : layout::KitchenObjects())
        if (k.kind == layout::ObjectKind::Stand) ids.insert(k.id);
    for (const recipes::FoodDish& d : recipes::Dishes())
        for (const recipes::FoodStep& s : d.steps)
            for (int in : s.inputs)
                if (in < 100) ids.insert(in);
    return ids;
}

std::set<int> Foods() {
    std::set<int> ids = Ingredients();
    for (const recipes::FoodDish& d : recipes::Dishes()) ids.insert(d.id);
    for (const recipes::IntermediateProduct& p : recipes::IntermediateProducts()) ids.insert(p.id);
    return ids;
}

std::vector<int> Machines() {
    std::vector<int> ids(level_table::kMachines.begin(), level_table::kMachines.end());
    ids.push_back(108);  // the storage shelf
    return ids;
}

TEST(SpriteCatalogue, PicturesEveryFoodMachineAndDishInTheFoldersThatNameThem) {
    const sdl::SpriteCatalogue c;
    EXPECT_EQ(Ingredients().size(), 27u);
    EXPECT_EQ(recipes::Dishes().size(), 46u);
    EXPECT_EQ(recipes::IntermediateProducts().size(), 26u);
    auto glyph = [&c](const std::string& path) {
        return c.Knows(path) && c.table().at(path).kind == Picture::Kind::Emoji;
    };
    for (int id : Foods())
        for (const char* folder : {"Food objects/", "Food Object Without Shadow/"}) {
            const std::string path = folder + std::to_string(id);
            EXPECT_TRUE(glyph(path)) << path;
            // A held item looks as it does on its stand, on the shelf and in a bubble.
            if (glyph(path)) {
                EXPECT_TRUE(c.table().at(path).LooksLike(c.table().at("Food objects/" + std::to_string(id))))
                    << path;
            }
        }
    for (const recipes::FoodDish& d : recipes::Dishes())
        EXPECT_TRUE(glyph("BookImages/" + std::to_string(d.id))) << d.id;
    for (int id : Machines())
        for (const char* folder :
             {"Food objects/", "UtensileUpgrade_1/", "UtensileUpgrade_2/", "UtensileUpgrade_3/"})
            EXPECT_TRUE(glyph(folder + std::to_string(id))) << folder << id;
    for (const char* path : {"Food objects/109(2)", "UtensileUpgrade_2/109(2)", "Burn Items/110",
                             "Food Object Without Shadow/110", "Boosters/Boosters_1001",
                             "Boosters/Boosters_1002", "Boosters/Boosters_1003", "Boosters/Boosters_1004"})
        EXPECT_TRUE(glyph(path)) << path;
    // In a hand or a bubble 110 is the burnt item; among the machines it is the toaster.
    EXPECT_TRUE(c.table().at("Food Object Without Shadow/110").LooksLike(c.table().at("Burn Items/110")));
    EXPECT_FALSE(c.table().at("Food objects/110").LooksLike(c.table().at("Burn Items/110")));
    // Each upgrade look of a machine is its own.
    for (int id : Machines()) {
        const std::string n = std::to_string(id);
        EXPECT_FALSE(c.table().at("Food objects/" + n).LooksLike(c.table().at("UtensileUpgrade_2/" + n)))
            << n;
        EXPECT_FALSE(c.table().at("UtensileUpgrade_2/" + n).LooksLike(c.table().at("UtensileUpgrade_3/" + n)))
            << n;
    }
}

TEST(SpriteCatalogue, EveryFoodAndMachineLooksDifferent) {
    const sdl::SpriteCatalogue c;
    const std::set<int> foods = Foods();
    std::vector<int> ids(foods.begin(), foods.end());
    for (int m : Machines())
        if (!foods.count(m)) ids.push_back(m);
    for (size_t i = 0; i < ids.size(); ++i)
        for (size_t j = i + 1; j < ids.size(); ++j) {
            const Picture& a = c.table().at("Food objects/" + std::to_string(ids[i]));
            const Picture& b = c.table().at("Food objects/" + std::to_string(ids[j]));
            EXPECT_FALSE(a.LooksLike(b)) << ids[i] << " and " << ids[j] << " look alike (" << a.glyph << ")";
        }
}

// The code points of a UTF-8 text.
std::vector<uint32_t> CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        uint32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n && i + static_cast<size_t>(k) < s.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

TEST(SpriteCatalogue, EveryGlyphIsOneColourGlyphOfTheEmojiFont) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(sdl::FontFiles{}.emoji.c_str(), sdl::FontFiles{}.emojiStrike);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    std::set<std::string> glyphs;
    const sdl::SpriteCatalogue catalogue;
    for (const auto& [path, picture] : catalogue.table())
        if (picture.kind != Picture::Kind::Panel) glyphs.insert(picture.glyph);
    int oneWide = 0, high = 0;
    ASSERT_EQ(TTF_SizeUTF8(font, "🍅", &oneWide, &high), 0);
    for (const std::string& g : glyphs) {
        for (uint32_t cp : CodePoints(g))
            if (cp != 0x200D && cp != 0xFE0F) {
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << g << " U+" << std::hex << cp;
            }
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, g.c_str(), {255, 255, 255, 255});
        ASSERT_NE(s, nullptr) << g;
        EXPECT_EQ(s->w, oneWide) << g << " is drawn as one glyph";
        // Drawn in white, a plain outline glyph is white ink only; a colour glyph has hues and shades.
        int painted = 0;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Uint8 r, gr, b, a;
                Uint32 px = static_cast<const Uint32*>(
                    s->pixels)[static_cast<size_t>(y) * (s->pitch / 4) + static_cast<size_t>(x)];
                SDL_GetRGBA(px, s->format, &r, &gr, &b, &a);
                if (a > 128 && (std::max({r, gr, b}) < 200 || std::abs(r - gr) > 40 || std::abs(gr - b) > 40))
                    ++painted;
            }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        EXPECT_GT(painted, 500) << g << " is drawn in colour";
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

// ---------------------------------------------------------------- drawn

using sdltest::Pixel;

TEST(SpriteCatalogue, ShapesAndPlatesAreDrawnAsTheySay) {
    auto window = sdltest::OpenDummyWindow();
    ASSERT_TRUE(window);
    struct Place {
        const char* sprite;
        Vec2 at;  // design pixels, origin bottom left
    };
    const Place places[] = {
        {"Food objects/87526", {200, 500}},     // a hamburger on its plate
        {"Kitchen/TimerFrame", {500, 500}},     // a ring
        {"Kitchen/TimerPointer", {800, 500}},   // a dial hand, upright
        {"Kitchen/TimerGreen", {1100, 500}},    // a disc
        {"Kitchen/Shutter", {300, 200}},        // slats
        {"UtensileUpgrade_3/102", {700, 200}},  // the water boiler on its gold housing
    };
    engine::World::RegisterScreen("CatalogueShapes", [&places](engine::World& w) {
        auto& canvas = w.Create("Canvas");
        canvas.Add<engine::Canvas>();
        canvas.Add<engine::RectTransform>().size = {1280, 720};
        for (const Place& p : places) {
            auto& o = w.Create(p.sprite, &canvas);
            o.SetLocalPosition({p.at.x - 640, p.at.y - 360, 0});
            o.Add<engine::RectTransform>().size = {200, 200};
            o.Add<engine::Image>().sprite = p.sprite;
        }
    });
    HeadlessGame game;
    window->Attach(game.world());
    game.Load("CatalogueShapes");
    game.Frame();
    int w = 0, h = 0;
    std::vector<uint8_t> rgba = window->Capture(game.world(), &w, &h);
    ASSERT_EQ(w, 1280);
    auto at = [&](Vec2 p) {
        const size_t i = (static_cast<size_t>(h - 1 - static_cast<int>(p.y)) * static_cast<size_t>(w) +
                          static_cast<size_t>(p.x)) *
                         4;
        return Pixel{rgba[i], rgba[i + 1], rgba[i + 2]};
    };
    const sdl::SpriteCatalogue c;
    auto colour = [&c](const char* path) { return c.table().at(path).color; };
    struct Case {
        int place;
        Vec2 offset;
        enum { Background, Own, Other } expect;
    };
    const Case cases[] = {
        {0, {0, 88}, Case::Own},          // the plate's edge
        {0, {0, 0}, Case::Other},         // the burger in the middle
        {0, {95, 95}, Case::Background},  // outside the round plate, in the square's corner
        {1, {0, 0}, Case::Background},    // the ring is hollow
        {1, {0, 95}, Case::Own},         {2, {0, 50}, Case::Own},  // the hand points up from the centre
        {2, {0, -50}, Case::Background}, {2, {50, 50}, Case::Background}, {3, {0, 0}, Case::Own},
        {3, {95, 95}, Case::Background}, {5, {0, 80}, Case::Own},  // the housing's edge
        {5, {0, 0}, Case::Other},                                  // the kettle
    };
    for (const Case& k : cases) {
        const Place& p = places[k.place];
        Pixel px = at(p.at + k.offset);
        const std::string where =
            std::string(p.sprite) + " at " + std::to_string(k.offset.x) + "," + std::to_string(k.offset.y);
        switch (k.expect) {
            case Case::Background:
                EXPECT_TRUE(px.IsBackground()) << where;
                break;
            case Case::Own:
                EXPECT_TRUE(px.Near(colour(p.sprite))) << where;
                break;
            case Case::Other:
                EXPECT_FALSE(px.IsBackground()) << where;
                EXPECT_FALSE(px.Near(colour(p.sprite))) << where;
                break;
        }
    }
    // The shutter's slats: darker rows between lighter ones down its middle.
    std::set<int> shades;
    for (int dy = -80; dy <= 80; ++dy)
        shades.insert(at(places[4].at + Vec2{0, static_cast<float>(dy)}).r / 16);
    EXPECT_GE(shades.size(), 2u);
    EXPECT_TRUE(window->catalogue().unknownPaths().empty());
}

}  // namespace
