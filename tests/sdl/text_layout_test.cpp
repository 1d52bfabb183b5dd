// The drawn text of the kitchen screen's prompts and panels, each opened as the game opens it and drawn
// in the window: no text overlaps another text or an icon, each stays on its panel or button, and a
// title is one line that fits its rectangle (see PanelLayout.h). The task prompts of both finish modes
// with and without premium ingredients, the pause prompt, the continue offer, the failed panel, the
// results with their stars, sparkles and reward cards, the booster panel with each row open and each
// info prompt, the purchase-failed prompt with and without its video, the loading screen, the recipe
// board for every dish, and the HUD over the kitchen with everything it can show at once.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/FoodID.h"
#include "level/BoosterHandler.h"
#include "level/LevelFixture.h"
#include "level/LoadingScreenGamePlay.h"
#include "level/RecipeHandler.h"
#include "sdl/PanelLayout.h"
#include "sdl/SdlTest.h"

namespace {

using sdltest::ExpectTidyPanel;

constexpr int kCountedLevel = 12;  // customers counted, goal 140
constexpr int kTimedLevel = 46;
constexpr int kBoosterLevel = 10;
const std::string kBoosterPanel = "Canvas/Booster_Prompt/Panel/";
const char* const kBoosters[] = {"NeverBurn", "DoubleProfit", "FastCooking", "InstantServe"};

class TextLayout : public level_test::LevelTest {
protected:
    void SetUp() override {
        window = sdltest::OpenDummyWindow();
        ASSERT_TRUE(window);
        window->Attach(game.world());
        LevelTest::SetUp();
    }

    // Checks the open panel at the path, once its opening clip has played.
    std::vector<sdltest::Drawn> Check(const std::string& path, const sdltest::Titles& titles = {}) {
        game.Advance(0.7);
        engine::Object* root = game.Find(path);
        if (root == nullptr) {
            ADD_FAILURE() << path << " is not open";
            return {};
        }
        SCOPED_TRACE(path);
        return ExpectTidyPanel(*window, game.world(), *root, titles);
    }

    std::unique_ptr<sdl::Window> window;
};

TEST_F(TextLayout, TaskPromptsOfEachFinishModeWithAndWithoutPremiumIngredients) {
    for (int level : {1, kCountedLevel, kTimedLevel}) {
        SCOPED_TRACE(level);
        Play(level);
        Check("Canvas/LevelTask_Prompt2");
    }
    for (int count = 1; count <= 5; ++count) {
        SCOPED_TRACE(std::to_string(count) + " premium ingredients");
        std::vector<int> premium;
        for (int id = 1; id <= count; ++id) {
            game.prefs().SetInt("Primium_" + std::to_string(id), 1);
            premium.push_back(id);
        }
        Data().No_Of_Premium_Ingredients_added = premium;
        Play(count % 2 ? kCountedLevel : kTimedLevel);
        Check("Canvas/LevelTask_Prompt");
    }
}

TEST_F(TextLayout, PausePromptAndTheLoadingScreenBehindItsMenuButton) {
    InPlay(kCountedLevel);
    game.Click("Canvas/Pause_btn");
    Check("Canvas/Pause_Prompt", {{"Panel/Title"}});
    game.Click("Canvas/Pause_Prompt/Panel/MainMenu_Btn");
    game.Frame();
    engine::Object* loading = game.Find("Canvas/Loading_Screen");
    ASSERT_NE(loading, nullptr);
    // Each of its tips.
    for (std::string_view tip : LoadingScreenGamePlay::kTips) {
        SCOPED_TRACE(tip);
        loading->Require<LoadingScreenGamePlay>().LoadingText->text = std::string(tip);
        ExpectTidyPanel(*window, game.world(), *loading);
    }
}

TEST_F(TextLayout, ContinueOfferThenTheFailedPanel) {
    Data().SaveTutorial_Level(2, true);
    InPlay(kCountedLevel);
    CustomersGone(1);
    Check("Canvas/WatchVideo_Prompt");
    game.Click("Canvas/WatchVideo_Prompt/Panel/No_Btn");
    game.AdvanceUntil([this] { return Hud().LevelFailed->activeSelf(); }, 5);
    Check("Canvas/LevelFailed", {{"Panel/Title"}});
    // Each of its hints.
    std::set<std::string> hints;
    for (int draw = 0; draw < 200 && hints.size() < 6; ++draw) {
        Hud().SetLevelFailedHint();
        if (!hints.insert(Hud().levelFailed_Hint->text).second) continue;
        SCOPED_TRACE(Hud().levelFailed_Hint->text);
        ExpectTidyPanel(*window, game.world(), game.Get("Canvas/LevelFailed"), {{"Panel/Title"}});
    }
    EXPECT_EQ(hints.size(), 6u);
}

TEST_F(TextLayout, ResultsWithTheirStarsSparklesAndCards) {
    VideoAdCallingInterface::configure = true;
    struct Case {
        int level;
        int earnings;
    };
    // One star and one card; three stars and four or five draws; level 1, which draws no cards; a level
    // of three figures.
    for (const Case& c :
         {Case{kCountedLevel, 150}, Case{kCountedLevel, 400}, Case{1, 60}, Case{115, 99999}}) {
        SCOPED_TRACE(c.level);
        Win(c.level, c.earnings);
        const std::vector<sdltest::Drawn> drawn =
            Check("Canvas/LevelComplete", {{"Panel/LevelComplete_Text1", "Panel/LevelComplete_Text2"}});
        // The panel was drawn whole: its title, number, rows, stars and sparkles.
        int sparkles = 0;
        for (const sdltest::Drawn& d : drawn)
            sparkles += d.object->name() == "LevelComplete_Particle_Continue";
        EXPECT_GE(sparkles, 3);
        EXPECT_TRUE(Hud().LevelComplete_Star_1->activeSelf());
    }
}

TEST_F(TextLayout, BoosterPanelWithEachRowOpenEachInfoAndThePurchaseFailedPrompt) {
    InPlay(kBoosterLevel);
    game.Click("Canvas/Booster_Btn_Image");
    Check("Canvas/Booster_Prompt", {{"Panel/Title"}});
    // Nothing to pay with: the purchase fails, with a video offered or none.
    game.prefs().SetInt("TotalCoin", 0);
    game.prefs().SetInt("TotalGems", 0);
    for (bool video : {true, false}) {
        SCOPED_TRACE(video ? "with the video" : "without the video");
        VideoAdCallingInterface::configure = video;
        game.Click(kBoosterPanel + "NeverBurn");
        game.Click(kBoosterPanel + "NeverBurn/SubPrompt/Buy_btn");
        Check("Canvas/PurchaseFail_prompt", {{"Panel/Title"}});
        game.Click("Canvas/PurchaseFail_prompt/Panel/Close_Btn");
        game.Advance(0.7);
    }
    // Each row open with its price, then with its use once bought, and its info.
    game.prefs().SetInt("TotalCoin", 100000);
    game.prefs().SetInt("TotalGems", 1000);
    for (const char* booster : kBoosters) {
        SCOPED_TRACE(booster);
        const std::string row = kBoosterPanel + booster;
        game.Click(row);
        ASSERT_NE(game.Find(row + "/SubPrompt/Buy_btn"), nullptr);
        Check("Canvas/Booster_Prompt", {{"Panel/Title"}});
        game.Click(row + "/SubPrompt/Buy_btn");
        game.Click(row);
        ASSERT_NE(game.Find(row + "/SubPrompt/Use_btn"), nullptr);
        Check("Canvas/Booster_Prompt", {{"Panel/Title"}});
        game.Click(row + "/Info_Btn");
        Check(kBoosterPanel + "Info_Prompt", {{"Info_Title"}});
        game.Click(kBoosterPanel + "Info_Prompt/Close_Btn");
    }
}

TEST_F(TextLayout, RecipeBoardForEveryDish) {
    InPlay(kCountedLevel);
    engine::Object& board = *Hud().Recipe_Prompt;
    auto& handler = board.Require<RecipeHandler>();
    for (const recipes::FoodDish& dish : recipes::Dishes()) {
        SCOPED_TRACE(dish.id);
        game.Comp<FoodID>("FoodID").FoodPreparation(dish.id, &game.Get("PositionController"));
        std::vector<std::string> tokens;
        std::string path = Level().dict.at(std::to_string(dish.id));
        for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
            end = path.find(',', start);
            tokens.push_back(path.substr(start, end == std::string::npos ? end : end - start));
        }
        board.SetActive(true);
        handler.RecipeInitializeList(tokens, std::to_string(dish.id));
        ExpectTidyPanel(*window, game.world(), board);
    }
}

TEST_F(TextLayout, HudOverTheKitchenWithEverythingItShows) {
    for (int level : {kCountedLevel, kTimedLevel}) {
        SCOPED_TRACE(level);
        InPlay(level);
        UIManager& hud = Hud();
        // The combo bar with its coin, the three stars and every running booster's icon.
        hud.Combo_Customer = 12;
        hud.ComboStart();
        for (engine::Ref<engine::Object>* o :
             {&hud.star1, &hud.star2, &hud.star3, &hud.BoosterActive_Prompt, &hud.NeverBurn_Active,
              &hud.DoubleProfit_Active, &hud.FastCooking_Active, &hud.InstaneServe_Active})
            (*o)->SetActive(true);
        hud.fill_bar->SetFillAmount(1);
        hud.Total_Coin_Text->text = "123456";
        game.Frame();
        ExpectTidyPanel(*window, game.world(), game.Get("Canvas"));
    }
}

}  // namespace
