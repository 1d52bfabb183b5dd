// The recipe board: what it shows for a customer's dish, row by row, and when it opens, closes and hides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/FoodID.h"
#include "kitchen/CustomerFixture.h"
#include "level/RecipeHandler.h"

namespace {

using kitchen_test::CustomerTest;

class RecipeBoardTest : public CustomerTest {
protected:
    // Level 60 is in play; nobody else is seated, and the board is filled for the dishes written in.
    void SetUp() override {
        CustomerTest::SetUp();
        PlayLevel(60);
        StopSpawning();
    }
    // A customer of the dish on a seat, with the dish's path written into the level.
    CustomerDown& SeatWith(int seat, int dish) {
        game.Comp<FoodID>("FoodID").FoodPreparation(dish, &game.Get("PositionController"));
        CustomerDown* old = OnSeat(seat);
        if (old) old->object().SetActive(false);
        return Seat(seat, dish);
    }
    RecipeHandler& Board() { return Hud().Recipe_Prompt->Require<RecipeHandler>(); }
    bool BoardShown() { return Hud().Recipe_Prompt->activeSelf(); }

    // What a row shows, as "inputs > machine > product" with the layout's name first; "-" for a
    // hidden row.
    std::string Row(int k) {
        RecipeHandler::Blocks& row = Board().block[static_cast<std::size_t>(k)];
        if (!row.Block->activeSelf()) return "-";
        struct Shown {
            const char* name;
            engine::Object* prompt;
            std::vector<engine::Ref<engine::Image>>* items;
            engine::Image *machine, *product;
        };
        const Shown layouts[] = {
            {"Set1", row.set1.Set1_Prompt.get(), &row.set1.Item, row.set1.Machine_Image.get(),
             row.set1.Recipe_Image.get()},
            {"Set2", row.set2.Set2_Prompt.get(), &row.set2.Item, row.set2.Machine_Image.get(),
             row.set2.Recipe_Image.get()},
            {"Set3", row.set3.Set3_Prompt.get(), &row.set3.Item, row.set3.Machine_Image.get(),
             row.set3.Recipe_Image.get()},
        };
        std::string out;
        for (const Shown& l : layouts) {
            if (!l.prompt->activeSelf()) continue;
            out += out.empty() ? "" : " AND ";
            out += std::string(l.name) + ":";
            for (auto& item : *l.items) out += " " + item->sprite;
            out += " > " + l.machine->sprite + " > " + l.product->sprite;
        }
        return out;
    }
};

TEST_F(RecipeBoardTest, ShowsEachStepOfTheDishInItsRow) {
    struct Case {
        int dish;
        std::string rows[3];
        const char* name;
    };
    const Case cases[] = {
        {404, {"Set1: Food objects/3 > Food objects/101 > Food objects/404", "-", "-"}, "FRIED\nEGG"},
        {412,
         {"Set2: Food objects/2 Food objects/1 > Food objects/103 > Food objects/412", "-", "-"},
         "GARDEN SALAD"},
        {4738,
         {"Set3: Food objects/16 Food objects/14 Food objects/15 > Food objects/103 > Food objects/4738", "-",
          "-"},
         "FRUIT CUT"},
        {44512,
         {"Set1: Food objects/3 > Food objects/101 > Food objects/404",
          "Set3: Food objects/404 Food objects/1 Food objects/10 > Food objects/107 > Food objects/44512",
          "-"},
         "FRIED EGG\nSANDWICH"},
        {141454,
         {"Set1: Food objects/4 > Food objects/101 > Food objects/505",
          "Set1: Food objects/7 > Food objects/101 > Food objects/808",
          "Set3: Food objects/505 Food objects/808 Food objects/8 > Food objects/107 > Food objects/141454"},
         "BACON\nHAMBURGER"},
        // A dish the board's own name table leaves out still gets its name.
        {173233,
         {"Set1: Food objects/3 > Food objects/102 > Food objects/408",
          "Set1: Food objects/10 > Food objects/110 > Food objects/1210",
          "Set2: Food objects/408 Food objects/1210 > Food objects/107 > Food objects/173233"},
         "EGG\nBENEDICT"},
    };
    for (const Case& k : cases) {
        CustomerDown& c = SeatWith(0, k.dish);
        TapCustomer(c);
        ASSERT_TRUE(BoardShown()) << k.dish;
        for (int r = 0; r < 3; ++r) EXPECT_EQ(Row(r), k.rows[r]) << k.dish << " row " << r;
        EXPECT_FALSE(Board().block_4->activeSelf()) << k.dish;
        EXPECT_EQ(Board().final_recipe->sprite, "BookImages/" + std::to_string(k.dish));
        EXPECT_EQ(Board().final_recipe_name->text, k.name);
        // A complete fill leaves the place in the step at its start.
        EXPECT_EQ(Board().index_, 0);
        EXPECT_EQ(Board().Item_Index, 0);
    }
}

TEST_F(RecipeBoardTest, ADishServedAsItIsShowsInTheSingleRow) {
    // After a three-step dish, so every row has something to hide.
    TapCustomer(SeatWith(0, 141454));
    for (int dish : {16, 14, 29}) {
        TapCustomer(SeatWith(1, dish));
        const std::string picture = "Food objects/" + std::to_string(dish);
        EXPECT_TRUE(Board().block_4->activeSelf()) << dish;
        EXPECT_EQ(Board().block_4_item->sprite, picture);
        EXPECT_EQ(Board().block_4_Recipe->sprite, picture);
        EXPECT_EQ(Board().final_recipe->sprite, "BookImages/" + std::to_string(dish));
        for (int r = 0; r < 3; ++r) EXPECT_EQ(Row(r), "-") << dish << " row " << r;
    }
    EXPECT_EQ(Board().final_recipe_name->text, "DONUT");
    // The next dish with steps hides the single row again.
    TapCustomer(SeatWith(2, 404));
    EXPECT_FALSE(Board().block_4->activeSelf());
    EXPECT_EQ(Row(0), "Set1: Food objects/3 > Food objects/101 > Food objects/404");
}

TEST_F(RecipeBoardTest, TheMachineShowsInThePictureOfItsUpgradeLevel) {
    const std::pair<int, const char*> levels[] = {{0, "Food objects/107"},
                                                  {1, "UtensileUpgrade_2/107"},
                                                  {2, "UtensileUpgrade_3/107"},
                                                  {3, "UtensileUpgrade_3/107"}};
    for (const auto& [level, picture] : levels) {
        game.prefs().SetInt("UtensilUpgrade_107", level);
        game.prefs().SetInt("UtensilUpgrade_101", 0);
        TapCustomer(SeatWith(0, 44512));
        EXPECT_EQ(Board().block[1].set3.Machine_Image->sprite, picture) << level;
        EXPECT_EQ(Board().block[0].set1.Machine_Image->sprite, "Food objects/101") << level;
        EXPECT_EQ(Board().MacUpgradeLevel, level);
    }
}

TEST_F(RecipeBoardTest, PicturesAreSizedByTheirFactor) {
    TapCustomer(SeatWith(0, 404));
    // Every sprite is 100 x 100 headless: 40 x 40 after the division, then 1 - 40 x factor / 10,000.
    const RecipeHandler::Set1& set = Board().block[0].set1;
    const std::pair<engine::Image*, float> sized[] = {
        {set.Item[0].get(), 0.62f}, {set.Machine_Image.get(), 0.76f}, {set.Recipe_Image.get(), 0.64f}};
    for (const auto& [image, scale] : sized) {
        EXPECT_NEAR(image->object().localScale().x, scale, 1e-5) << image->object().name();
        EXPECT_EQ(image->object().Require<engine::RectTransform>().size, (engine::Vec2{40, 40}));
    }
}

TEST_F(RecipeBoardTest, TheNamesAreTheDishesOwn) {
    // The board's name table; every other dish has its name from the catalogue too.
    const std::pair<int, const char*> names[] = {
        {14, "APPLE"},
        {16, "BANANA"},
        {29, "DONUT"},
        {404, "FRIED\nEGG"},
        {408, "POACHED\nEGG"},
        {412, "GARDEN SALAD"},
        {505, "BACON"},
        {624, "ROAST\nPOTATO"},
        {918, "TOMATO\nSOUP"},
        {1210, "TOAST"},
        {1575, "APPLE SAUCE"},
        {1818, "SAUSAGE"},
        {2675, "CAPRESE\nSALAD"},
        {3498, "CEREAL\nMILK"},
        {4738, "FRUIT CUT"},
        {5406, "CAESAR\nSALAD"},
        {34736, "BRUSCHETTA"},
        {44512, "FRIED EGG\nSANDWICH"},
        {62519, "AMERICAN\nFRIES"},
        {63731, "HASH BROWN"},
        {87526, "HAMBURGER"},
        {127361, "INDIANA\nOMLETTE"},
        {141454, "BACON\nHAMBURGER"},
    };
    RecipeHandler& board = Board();
    for (const auto& [dish, name] : names) {
        board.Recipe_name(dish);
        EXPECT_EQ(board.final_recipe_name->text, name) << dish;
    }
    for (const recipes::FoodDish& dish : recipes::Dishes()) {
        board.Recipe_name(dish.id);
        EXPECT_EQ(board.final_recipe_name->text, dish.boardName) << dish.id;
    }
    // Anything else leaves the name as it is.
    for (int other : {0, 3, 309, 101, -404}) {
        board.Recipe_name(other);
        EXPECT_EQ(board.final_recipe_name->text, recipes::Dishes().back().boardName) << other;
    }
}

TEST_F(RecipeBoardTest, AFaultyPathShowsWhatItCanAndReachesPastNoRow) {
    RecipeHandler& board = Board();
    Level().dict_Recipe["404"] = "0_1";
    // Cut short after the input: the next fill starts afresh.
    board.RecipeInitializeList({"3", "M"}, "404");
    board.RecipeInitializeList({"3", "M", "101", "=", "404"}, "404");
    EXPECT_EQ(Row(0), "Set1: Food objects/3 > Food objects/101 > Food objects/404");
    // A shape that claims more steps than rows, a step of four inputs, a shape that is no number, and a
    // dish without a shape.
    for (const char* shape : {"5_1_1_1_1_1_1", "0_4", "x_1", ""}) {
        Level().dict_Recipe["404"] = shape;
        std::vector<std::string> tokens;
        for (int n = 0; n < 8; ++n)
            for (const char* t : {"3", "M", "101", "=", "404", "|"}) tokens.push_back(t);
        board.RecipeInitializeList(tokens, "404");
    }
    Level().dict_Recipe["404"] = "0_4";
    board.RecipeInitializeList({"3", "M", "101", "=", "404"}, "404");
    EXPECT_TRUE(board.block[0].Block->activeSelf()) << "its row shows, without a layout";
    EXPECT_EQ(Row(0), "");
    Level().dict_Recipe.erase("404");
    board.RecipeInitializeList({"3", "M", "101", "=", "404"}, "404");
    EXPECT_EQ(Row(0), "-");
}

// ---------------------------------------------------------------- opening, closing, hiding

TEST_F(RecipeBoardTest, TheBubbleOpensTheBoardForItsCustomerAndTheCloseButtonHidesIt) {
    CustomerDown& egg = SeatWith(0, 404);
    CustomerDown& salad = SeatWith(1, 412);
    TapBubble(salad);
    ASSERT_TRUE(BoardShown());
    EXPECT_EQ(CustomerDown::Cus_Name, salad.object().name());
    EXPECT_EQ(Board().final_recipe_name->text, "GARDEN SALAD");
    // The board does not stop play: the patience goes on, the other customer's bubble and the customer
    // answer taps, and tapping another customer shows that one's dish.
    EXPECT_FALSE(Hud().isPrompt);
    const float left = salad.Cust_Wait_time;
    game.Advance(0.5);
    EXPECT_LT(salad.Cust_Wait_time, left);
    TapCustomer(egg);
    EXPECT_EQ(CustomerDown::Cus_Name, egg.object().name());
    EXPECT_EQ(Board().final_recipe_name->text, "FRIED\nEGG");

    game.Tap("Canvas/Recipe_Prompt/Close_Btn");
    EXPECT_FALSE(BoardShown());
    TapBubble(egg);
    EXPECT_TRUE(BoardShown());
}

TEST_F(RecipeBoardTest, TheBoardHidesWhenTheCustomerWhoseDishItShowsLeaves) {
    for (bool byBubble : {false, true}) {
        CustomerDown& mine = SeatWith(0, 404);
        CustomerDown& other = SeatWith(1, 412);
        if (byBubble)
            TapBubble(mine);
        else
            TapCustomer(mine);
        ASSERT_TRUE(BoardShown());
        // Another customer going leaves it.
        other.Cust_Wait_time = 0.01f;
        game.AdvanceUntil([&] { return other.departed(); }, 2);
        ASSERT_TRUE(other.departed());
        EXPECT_TRUE(BoardShown()) << byBubble;
        mine.Cust_Wait_time = 0.01f;
        game.AdvanceUntil([&] { return mine.departed(); }, 2);
        EXPECT_FALSE(BoardShown()) << byBubble;
        game.Advance(1);  // the fade-outs
    }
}

TEST_F(RecipeBoardTest, TheBubbleAtTheTutorialsStep20MovesItOn) {
    CustomerDown& c = SeatWith(0, 624);
    MainMenu::BeginTutorial(20);
    TapBubble(c);
    EXPECT_TRUE(BoardShown());
    EXPECT_EQ(MainMenu::tuto_Count, 21);
    EXPECT_EQ(Probe().tutorialSteps.back(), 21);
    MainMenu::isTutorial = false;
}

}  // namespace
