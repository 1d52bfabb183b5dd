// The recipe catalogue: dishes, their preparation paths, list prices and step shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/FoodID.h"

namespace {

using recipes::FoodDish;
using recipes::PriceSource;
using TextMap = std::map<std::string, std::string>;

// The run from 1 to 29 leaves out 12 and 28, and the unknown-ID test further down uses those two
// as IDs of nothing. kBasePrices has the same keys; an ingredient added here but not there makes
// its price lookup throw.
const std::set<int> kIngredients = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 15,
                                    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29};
// 108 is left out although kBaseCharges lists it with a charge of 0. A step on 108 would therefore
// find a charge but still fail the machine check in the path rule test.
const std::set<int> kCookingMachines = {101, 102, 103, 104, 105, 106, 107, 109, 110, 111};

// The price list at its base values, before any upgrade or premium raise.
const std::map<int, int> kBasePrices = {{1, 4},   {2, 3},   {3, 5},   {4, 14},  {5, 1},   {6, 2},   {7, 15},
                                        {8, 5},   {9, 3},   {10, 2},  {11, 21}, {13, 5},  {14, 12}, {15, 4},
                                        {16, 3},  {17, 13}, {18, 6},  {19, 8},  {20, 16}, {21, 4},  {22, 10},
                                        {23, 10}, {24, 10}, {25, 12}, {26, 7},  {27, 7},  {29, 6}};
const std::map<int, int> kBaseCharges = {{101, 10}, {102, 12}, {103, 12}, {104, 10}, {105, 15}, {106, 14},
                                         {107, 14}, {108, 0},  {109, 16}, {110, 16}, {111, 18}};

// Both tables are taken by value and copied into the lambdas, so a PriceSource stays valid after
// the caller changes or drops its map. at() throws for an ID that is not in the table, so a lookup
// the test did not plan for fails the test instead of counting as 0.
PriceSource FromTables(std::map<int, int> prices, std::map<int, int> charges) {
    return {[prices](int id) { return prices.at(id); }, [charges](int id) { return charges.at(id); }};
}

// The ingredient price comes first and the machine charge second. Both are functions from int to
// int, so swapping them would still compile.
PriceSource BasePrices() { return FromTables(kBasePrices, kBaseCharges); }

// Prices with no two values alike, so a price taken from the wrong ingredient or machine shows.
int DistinctPrice(int id) { return 1000 + 37 * id; }
// Machine 101 gives 8 and 111 gives 78, while the cheapest ingredient costs 1037 under
// DistinctPrice. A charge can therefore never equal a price either.
int DistinctCharge(int id) { return 7 * (id - 100) + 1; }
PriceSource DistinctPrices() { return {DistinctPrice, DistinctCharge}; }

// Holds the three maps that one FoodPreparation call fills: the path, the list price and the step
// shape. Each is keyed by the dish ID written as text, and the price is text too.
struct Written {
    TextMap dict;
    TextMap dict_cost_temp;
    TextMap dict_Recipe;
    // True only when none of the three maps got an entry, so a dish that is written only in part
    // does not count as empty.
    bool Empty() const { return dict.empty() && dict_cost_temp.empty() && dict_Recipe.empty(); }
};

// Each call starts with a new FoodID and empty maps. Entries for a dish that is already in the
// maps are kept, so sharing them between calls would hide the result of a second price list.
Written Prepare(int dish, const PriceSource& prices) {
    FoodID food;
    Written out;
    food.FoodPreparation(dish, prices, out.dict, out.dict_cost_temp, out.dict_Recipe);
    return out;
}

// A preparation path read back the way the recipe board reads it: split on ",", then IDs and the marks
// "_", "M", "=" and "|" in turn.
struct PathStep {
    // Ingredients or products of earlier steps, in the order the path names them. The order
    // matters when steps are compared, although the product ID depends only on the sum.
    std::vector<int> inputs;
    int machine = 0;  // 0: the pseudo-step of a dish served raw
    int product = 0;
};

// Turns a path into its steps, or returns nullopt if anything in the text does not fit the
// grammar. A returned vector has at least one step, which ShapeOf and the calls to front() and
// back() rely on.
std::optional<std::vector<PathStep>> ParsePath(const std::string& path) {
    std::vector<std::string> tokens;
    // The loop ends at the last comma, after the rest of the text has been stored. An empty path
    // gives one empty token, and a trailing comma gives an empty last token; both make the parse
    // fail later on.
    for (std::string::size_type from = 0;;) {
        const auto comma = path.find(',', from);
        // Passing npos as the length takes everything up to the end, which handles the last token
        // without a special case.
        tokens.push_back(path.substr(from, comma == std::string::npos ? comma : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    // Shared read position of the two lambdas below. Each moves it only on success, so a failed
    // attempt leaves the token for the next one to try.
    std::size_t i = 0;
    // Reads one ID without sign or leading zero, so "0" is refused as well and a parsed machine
    // can never be mistaken for the 0 of a raw dish.
    const auto id = [&](int& out) {
        if (i >= tokens.size()) return false;
        const std::string& t = tokens[i];
        // The empty test has to come before front(). Nine digits reach at most 999999999, which
        // fits an int, so std::stoi below cannot throw for range.
        if (t.empty() || t.size() > 9 || t.front() == '0' ||
            !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return false;
        }
        out = std::stoi(t);
        ++i;
        return true;
    };
    // Consumes the token only if it is exactly the given mark. That lets the loops below use it as
    // their condition: a token that does not match ends the loop and is still there for the next
    // check.
    const auto mark = [&](std::string_view m) {
        if (i >= tokens.size() || tokens[i] != m) return false;
        ++i;
        return true;
    };
    std::vector<PathStep> steps;
    // A cooked step needs at least five tokens, as in "3,M,101,=,404", so three tokens with "=" in
    // the middle can only be a dish served raw. Its machine keeps the default 0.
    if (tokens.size() == 3 && tokens[1] == "=") {
        PathStep raw;
        raw.inputs.resize(1);
        if (!id(raw.inputs[0]) || !mark("=") || !id(raw.product)) return std::nullopt;
        return std::vector<PathStep>{raw};
    }
    // The body runs at least once, and each "|" demands another full step.
    // "5,M,103,=,618,|,618,M,101,=,62519" gives two steps, while a path that stops after "|" fails
    // at the first id() of the missing step.
    do {
        PathStep step;
        int input = 0;
        if (!id(input)) return std::nullopt;
        step.inputs.push_back(input);
        // Reads the further inputs of the same step: "2,_,1,M,103,=,412" stores 2 first, then 1,
        // and stops at "M". The parser sets no upper limit; the limit of three inputs is checked
        // in the path rule test.
        while (mark("_")) {
            if (!id(input)) return std::nullopt;
            step.inputs.push_back(input);
        }
        if (!mark("M") || !id(step.machine) || !mark("=") || !id(step.product)) return std::nullopt;
        steps.push_back(step);
    } while (mark("|"));
    // Tokens left after the last complete step mean the path as a whole is malformed, even if its
    // beginning could be read.
    if (i != tokens.size()) return std::nullopt;
    return steps;
}

// What the path tells: the step shape and the list price at the given prices.
std::string ShapeOf(const std::vector<PathStep>& steps) {
    if (steps.size() == 1 && steps[0].machine == 0) return "0_1";
    std::string shape = std::to_string(steps.size() - 1);
    for (const PathStep& step : steps) shape += "_" + std::to_string(step.inputs.size());
    return shape;
}

// Adds the charge of every step, so a machine used twice is paid twice, and the price of every raw
// ingredient. The sum is a long long so that large test prices do not overflow it.
long long PriceOf(const std::vector<PathStep>& steps, int (*price)(int), int (*charge)(int)) {
    // Without this case the pseudo-machine 0 would be charged: DistinctCharge(0) is -699, and a
    // table lookup would throw.
    if (steps.size() == 1 && steps[0].machine == 0) return price(steps[0].inputs[0]);
    long long sum = 0;
    for (const PathStep& step : steps) {
        sum += charge(step.machine);
        for (const int input : step.inputs) {
            // An intermediate product adds nothing here because its own step has already been
            // paid. For 44512 at base prices, step one costs 10 + 5 = 15 and step two 14 + 4 + 2 =
            // 20, with nothing for 404, which makes 35.
            if (kIngredients.count(input) != 0) sum += price(input);
        }
    }
    return sum;
}

// The catalogue as the recipe board and Instant Serve see it at the base price list.
struct DishCase {
    int id;
    const char* path;
    const char* shape;
    int basePrice;
};

// A cooked dish's ID is the last machine times one plus the sum of its inputs: 412 is 103 * (1 + 2
// + 1). The sum does not fix the order of the inputs, so the path text here is what pins it. A
// changed base price or charge means updating basePrice in each row that uses it.
const DishCase kDishes[] = {
    {14, "14,=,14", "0_1", 12},
    {16, "16,=,16", "0_1", 3},
    {29, "29,=,29", "0_1", 6},
    {404, "3,M,101,=,404", "0_1", 15},
    {408, "3,M,102,=,408", "0_1", 17},
    {412, "2,_,1,M,103,=,412", "0_2", 19},
    {505, "4,M,101,=,505", "0_1", 24},
    {624, "5,M,104,=,624", "0_1", 11},
    {918, "2,_,6,M,102,=,918", "0_2", 17},
    {1210, "10,M,110,=,1210", "0_1", 18},
    {1575, "14,M,105,=,1575", "0_1", 27},
    {1818, "17,M,101,=,1818", "0_1", 23},
    {2675, "2,_,22,M,107,=,2675", "0_2", 27},
    {3498, "19,_,13,M,106,=,3498", "0_2", 27},
    {4738, "16,_,14,_,15,M,103,=,4738", "0_3", 31},
    {5406, "1,_,24,_,25,M,106,=,5406", "0_3", 40},
    {34736, "2,M,103,=,309,|,24,_,309,M,104,=,34736", "1_1_2", 35},
    {44512, "3,M,101,=,404,|,404,_,1,_,10,M,107,=,44512", "1_1_3", 35},
    {62519, "5,M,103,=,618,|,618,M,101,=,62519", "1_1_1", 23},
    {63731, "5,M,105,=,630,|,630,M,101,=,63731", "1_1_1", 26},
    {87526, "7,M,101,=,808,|,808,_,1,_,8,M,107,=,87526", "1_1_3", 48},
    {127361, "3,_,6,_,2,M,105,=,1260,|,1260,M,101,=,127361", "1_3_1", 35},
    {141454, "4,M,101,=,505,|,7,M,101,=,808,|,505,_,808,_,8,M,107,=,141454", "2_1_1_3", 68},
    {173233, "3,M,102,=,408,|,10,M,110,=,1210,|,408,_,1210,M,107,=,173233", "2_1_1_2", 49},
    {232083, "20,M,102,=,2142,|,2142,_,26,M,107,=,232083", "1_1_2", 49},
    {233411, "3,_,18,M,105,=,2310,|,2310,M,101,=,233411", "1_2_1", 36},
    {262350, "23,M,102,=,2448,|,2448,_,26,M,106,=,262350", "1_1_2", 43},
    {272727, "23,M,102,=,2448,|,2,_,6,_,2448,M,111,=,272727", "1_1_3", 45},
    {275831, "13,_,3,_,9,M,105,=,2730,|,2730,M,101,=,275831", "1_3_1", 38},
    {289163, "3,_,13,_,10,M,106,=,2862,|,2862,M,101,=,289163", "1_3_1", 36},
    {297679, "13,_,3,_,9,M,105,=,2730,|,2730,M,109,=,297679", "1_3_1", 44},
    {375998, "19,_,13,M,106,=,3498,|,3498,_,15,M,107,=,375998", "1_2_2", 45},
    {376105, "19,_,13,M,106,=,3498,|,3498,_,16,M,107,=,376105", "1_2_2", 44},
    {490595, "20,M,102,=,2142,|,21,M,111,=,2442,|,2142,_,2442,M,107,=,490595", "2_1_1_2", 64},
    {518446, "23,M,102,=,2448,|,21,M,111,=,2442,|,2448,_,2442,M,106,=,518446", "2_1_1_2", 58},
    {734552, "27,_,21,_,17,M,107,=,7062,|,7062,M,104,=,734552", "1_3_1", 48},
    {745680, "27,_,17,_,22,M,107,=,7169,|,7169,M,104,=,745680", "1_3_1", 54},
    {790192, "27,_,21,_,22,M,107,=,7597,|,7597,M,104,=,790192", "1_3_1", 45},
    {4039568, "2,M,103,=,309,|,309,_,27,_,26,M,107,=,38841,|,38841,M,104,=,4039568", "2_1_3_1", 53},
    {7858305, "6,M,103,=,721,|,721,_,9,_,3,M,106,=,77804,|,77804,M,101,=,7858305", "2_1_3_1", 46},
    {8113768, "6,M,103,=,721,|,721,_,11,_,3,M,106,=,78016,|,78016,M,104,=,8113768", "2_1_3_1", 64},
    {8624304, "6,M,103,=,721,|,27,_,721,_,26,M,107,=,82925,|,82925,M,104,=,8624304", "2_1_3_1", 52},
    {29398777, "13,_,3,_,9,M,105,=,2730,|,2730,_,15,M,106,=,291076,|,291076,M,101,=,29398777", "2_3_2_1", 56},
    {29409483, "13,_,3,_,9,M,105,=,2730,|,16,_,2730,M,106,=,291182,|,291182,M,101,=,29409483", "2_3_2_1", 55},
    {31727393, "13,_,3,_,9,M,105,=,2730,|,2730,_,15,M,106,=,291076,|,291076,M,109,=,31727393", "2_3_2_1", 62},
    {31738947, "13,_,3,_,9,M,105,=,2730,|,16,_,2730,M,106,=,291182,|,291182,M,109,=,31738947", "2_3_2_1", 61},
};

// Whole maps are compared, so an additional key fails as surely as a wrong value.
TEST(RecipeCatalogue, EveryDishWritesItsPathPriceAndShapeAtBasePrices) {
    // Catches a dish added to the catalogue without a row here, which the loop over kDishes alone
    // would not notice.
    ASSERT_EQ(recipes::Dishes().size(), std::size(kDishes));
    for (const DishCase& c : kDishes) {
        SCOPED_TRACE(c.id);
        const Written out = Prepare(c.id, BasePrices());
        const std::string key = std::to_string(c.id);
        EXPECT_EQ(out.dict, (TextMap{{key, c.path}}));
        EXPECT_EQ(out.dict_cost_temp, (TextMap{{key, std::to_string(c.basePrice)}}));
        EXPECT_EQ(out.dict_Recipe, (TextMap{{key, c.shape}}));
    }
}

// Checks the written paths against the rules of the catalogue instead of against fixed text, so a
// table row and a catalogue entry that share the same mistake still fail.
TEST(RecipeCatalogue, EveryPathFollowsTheProductRuleAndTheLimits) {
    for (const DishCase& c : kDishes) {
        SCOPED_TRACE(c.id);
        const Written out = Prepare(c.id, BasePrices());
        const std::optional<std::vector<PathStep>> steps = ParsePath(out.dict.at(std::to_string(c.id)));
        // An assertion rather than an expectation, because the lines below dereference the result.
        // It leaves the whole test, so later dishes are not checked once one path cannot be read.
        ASSERT_TRUE(steps.has_value());
        ASSERT_LE(steps->size(), 3u);
        EXPECT_EQ(steps->back().product, c.id);
        if (steps->front().machine == 0) {  // served raw: its own ID on both sides
            EXPECT_EQ(steps->front().inputs, std::vector<int>{c.id});
            EXPECT_TRUE(kIngredients.count(c.id) != 0);
            // The product rule does not hold for raw dishes: with machine 0 it would give 0
            // instead of the dish's own ID.
            continue;
        }
        // A product goes in only after its own step has been checked, so a step can take neither
        // its own product nor that of a later step.
        std::set<int> madeEarlier;
        for (const PathStep& step : *steps) {
            EXPECT_TRUE(kCookingMachines.count(step.machine) != 0) << step.machine;
            EXPECT_GE(step.inputs.size(), 1u);
            EXPECT_LE(step.inputs.size(), 3u);
            long long sum = 0;
            for (const int input : step.inputs) {
                sum += input;
                // An input is a raw ingredient or the product of an earlier step of the same dish.
                EXPECT_TRUE(kIngredients.count(input) != 0 || madeEarlier.count(input) != 0) << input;
            }
            // For 34736 the first step gives 103 * (1 + 2) = 309, and the second gives 104 * (1 +
            // 24 + 309) = 34736.
            EXPECT_EQ(step.product, step.machine * (1 + sum));
            madeEarlier.insert(step.product);
        }
    }
}

// The expected price and shape are worked out from the path that the same call wrote, so the three
// outputs must agree with each other. Fried egg, for example, must cost 1111 + 8 = 1119 here.
TEST(RecipeCatalogue, PriceAndShapeFollowFromThePathAtAnyPrices) {
    for (const DishCase& c : kDishes) {
        SCOPED_TRACE(c.id);
        const Written out = Prepare(c.id, DistinctPrices());
        const std::string key = std::to_string(c.id);
        const std::optional<std::vector<PathStep>> steps = ParsePath(out.dict.at(key));
        ASSERT_TRUE(steps.has_value());
        EXPECT_EQ(out.dict_Recipe.at(key), ShapeOf(*steps));
        EXPECT_EQ(out.dict_cost_temp.at(key), std::to_string(PriceOf(*steps, DistinctPrice, DistinctCharge)));
    }
}

TEST(RecipeCatalogue, ListPriceFollowsTheCurrentPrices) {
    // Egg at food level 1 costs 9 after a full repricing.
    std::map<int, int> upgraded = kBasePrices;
    // Only the egg changes, so the fried egg goes from 5 + 10 = 15 to 9 + 10 = 19.
    upgraded[3] = 9;
    EXPECT_EQ(Prepare(FoodID::Fried_egg, FromTables(upgraded, kBaseCharges)).dict_cost_temp.at("404"), "19");

    // The bacon hamburger is cooked on the Pan twice and pays its charge twice.
    std::map<int, int> charges = kBaseCharges;
    // Both uses of machine 101 rise by 5, which takes the price from 68 to 78. A charge counted
    // once per machine instead of once per step would miss this.
    charges[101] += 5;
    EXPECT_EQ(Prepare(FoodID::Bacon_hamburger, FromTables(kBasePrices, charges)).dict_cost_temp.at("141454"),
              "78");

    // A raw-served dish costs its ingredient and no machine.
    std::map<int, int> apple = kBasePrices;
    apple[14] = 19;
    // The charge table is empty, so asking for any machine's charge would throw and fail the test.
    EXPECT_EQ(Prepare(FoodID::Apple, FromTables(apple, {})).dict_cost_temp.at("14"), "19");

    // The minestrone pays the Sauce Pan's charge.
    charges = kBaseCharges;
    // The charges were reset just before, so the raise on 101 no longer counts. The price moves
    // from 45 to 45 - 18 + 50 = 77.
    charges[111] = 50;
    EXPECT_EQ(Prepare(FoodID::Minestrone_Soup, FromTables(kBasePrices, charges)).dict_cost_temp.at("272727"),
              "77");
}

// The price must stop at INT_MAX instead of wrapping to a negative or small number.
TEST(RecipeCatalogue, ListPriceStaysAtTheIntLimitWhenPricesRunAway) {
    const PriceSource huge = {[](int) { return INT_MAX; }, [](int) { return INT_MAX; }};
    // This dish adds up seven values, three charges and four ingredients, so the limit is passed
    // several times over.
    EXPECT_EQ(Prepare(FoodID::Blueberry_waffels, huge).dict_cost_temp.at("31727393"),
              std::to_string(INT_MAX));
    // A raw dish has a single price, so this covers the exact limit with nothing added to it.
    EXPECT_EQ(Prepare(FoodID::Donut, huge).dict_cost_temp.at("29"), std::to_string(INT_MAX));
}

TEST(RecipeCatalogue, AnIdThatIsNoDishWritesNothing) {
    // Intermediate products that are no dish, ingredients that are not served raw, and IDs of nothing.
    for (const int id : {2730, 309, 291182, 3, 15, 12, 28, 0, -1, 108, 31738948, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(id);
        FoodID food;
        // Marker values in the scratch fields. They must survive the call, which shows that an
        // unknown ID is turned away before these fields are cleared or written.
        food.Temp_Value = "earlier";
        food.cost = 7;
        Written out;
        food.FoodPreparation(id, BasePrices(), out.dict, out.dict_cost_temp, out.dict_Recipe);
        EXPECT_TRUE(out.Empty());
        EXPECT_EQ(food.Temp_Value, "earlier");
        EXPECT_EQ(food.cost, 7);
    }
}

TEST(RecipeCatalogue, ADishPreparedTwiceKeepsItsFirstEntries) {
    FoodID food;
    Written out;
    food.FoodPreparation(FoodID::Fried_egg, BasePrices(), out.dict, out.dict_cost_temp, out.dict_Recipe);
    // These prices would give 1119 for the fried egg, so an overwritten entry could not pass for
    // the 15 of the first call.
    food.FoodPreparation(FoodID::Fried_egg, DistinctPrices(), out.dict, out.dict_cost_temp, out.dict_Recipe);
    food.FoodPreparation(FoodID::Toast, BasePrices(), out.dict, out.dict_cost_temp, out.dict_Recipe);
    EXPECT_EQ(out.dict_cost_temp, (TextMap{{"404", "15"}, {"1210", "18"}}));
    EXPECT_EQ(out.dict.size(), 2u);
    EXPECT_EQ(out.dict_Recipe.size(), 2u);
    // The scratch fields hold the last dish built.
    EXPECT_EQ(food.Temp_Value, "10,M,110,=,1210");
    // Toast costs 2 + 16 = 18, and the fried egg's cost from before is not added to it.
    EXPECT_EQ(food.cost, 18);
}

// The separators are changeable members of each object, and the path has to be built from their
// current values.
TEST(RecipeCatalogue, PathUsesTheSeparatorsOfTheObject) {
    FoodID food;
    // The commas are part of each separator. They are what makes the finished path split into
    // single IDs and marks in ParsePath.
    EXPECT_EQ(food.Line_Separator, ",|,");
    EXPECT_EQ(food.Plus, ",_,");
    EXPECT_EQ(food.Machine, ",M,");
    EXPECT_EQ(food.Ready, ",=,");
    food.Plus = ",+,";
    food.Line_Separator = ",/,";
    // This is the object's own Prepare, not the helper above. Machine and Ready keep their
    // defaults, so only the two changed marks differ in the text. It is compared as text because
    // ParsePath knows only the default marks.
    EXPECT_EQ(food.Prepare(FoodID::Hamburger, BasePrices())->path,
              "7,M,101,=,808,/,808,+,1,+,8,M,107,=,87526");
}

// Which dishes take each intermediate product as an input.
const std::map<int, std::set<int>> kIntermediateUsers = {
    {309, {34736, 4039568}},
    {404, {44512}},
    {408, {173233}},
    {505, {141454}},
    {618, {62519}},
    {630, {63731}},
    {721, {7858305, 8113768, 8624304}},
    {808, {87526, 141454}},
    {1210, {173233}},
    {1260, {127361}},
    {2142, {232083, 490595}},
    {2310, {233411}},
    {2442, {490595, 518446}},
    {2448, {262350, 272727, 518446}},
    {2730, {275831, 297679, 29398777, 29409483, 31727393, 31738947}},
    {2862, {289163}},
    {3498, {375998, 376105}},
    {7062, {734552}},
    {7169, {745680}},
    {7597, {790192}},
    {38841, {4039568}},
    {77804, {7858305}},
    {78016, {8113768}},
    {82925, {8624304}},
    {291076, {29398777, 31727393}},
    {291182, {29409483, 31738947}},
};

// Compares the list of intermediate products with the steps inside the dishes, in both directions:
// each product has exactly the expected users, and each product that a step takes is expected.
TEST(RecipeCatalogue, IntermediateProductsAreMadeAlikeWhereverTheyAreUsed) {
    const auto& products = recipes::IntermediateProducts();
    ASSERT_EQ(products.size(), 26u);
    ASSERT_EQ(kIntermediateUsers.size(), 26u);
    for (const recipes::IntermediateProduct& product : products) {
        SCOPED_TRACE(product.id);
        long long sum = 0;
        for (const int input : product.step.inputs) sum += input;
        // Intermediate products follow the same ID rule as dishes: 808 is 101 * (1 + 7).
        EXPECT_EQ(product.id, product.step.machine * (1 + sum));
        EXPECT_EQ(product.step.product, product.id);
        // Also a dish exactly when the catalogue has a dish of that ID.
        EXPECT_EQ(!product.dish.empty(), recipes::FindDish(product.id) != nullptr);

        // Collected from the dishes' own steps. Being a set, it holds a dish once even if several
        // of its steps take the product.
        std::set<int> users;
        for (const FoodDish& dish : recipes::Dishes()) {
            for (const recipes::FoodStep& step : dish.steps) {
                if (std::count(step.inputs.begin(), step.inputs.end(), product.id) != 0)
                    users.insert(dish.id);
                // Made the same way (same machine, same inputs in the same order) in every dish.
                if (step.product == product.id && step.product != dish.id) {
                    // A step that finishes the dish itself, such as 404 in dish 404, is not
                    // compared here; only uses on the way to another dish are.
                    EXPECT_EQ(step.machine, product.step.machine) << dish.id;
                    EXPECT_EQ(step.inputs, product.step.inputs) << dish.id;
                }
            }
        }
        EXPECT_EQ(users, kIntermediateUsers.at(product.id));
    }
    // Every product that a later step takes is one of the 26.
    for (const FoodDish& dish : recipes::Dishes()) {
        for (const recipes::FoodStep& step : dish.steps) {
            for (const int input : step.inputs) {
                // Ingredient IDs end at 29, while the smallest machine number is 101 and a product
                // is a multiple of its machine, so 100 separates the two kinds.
                if (input < 100) continue;
                EXPECT_TRUE(kIntermediateUsers.count(input) != 0) << dish.id << " takes " << input;
            }
        }
    }
}

TEST(RecipeCatalogue, ConstantsHoldTheirIds) {
    // The string_view keys refer to string literals, which live as long as the program, so the map
    // does not need to own them.
    const std::map<std::string_view, int> dishConstants = {
        {"Apple", FoodID::Apple},
        {"Banana", FoodID::Banana},
        {"Donut", FoodID::Donut},
        {"Fried_egg", FoodID::Fried_egg},
        {"Poached_egg", FoodID::Poached_egg},
        {"Garden_salad", FoodID::Garden_salad},
        {"Bacon", FoodID::Bacon},
        {"Roast_potato", FoodID::Roast_potato},
        {"Tomato_soup", FoodID::Tomato_soup},
        {"Toast", FoodID::Toast},
        {"Apple_sauce", FoodID::Apple_sauce},
        {"Sausage", FoodID::Sausage},
        {"Caprese_Salad", FoodID::Caprese_Salad},
        {"Cereal_and_milk", FoodID::Cereal_and_milk},
        {"Fruit_cup", FoodID::Fruit_cup},
        {"Caesar_Salad", FoodID::Caesar_Salad},
        {"Bruschetta", FoodID::Bruschetta},
        {"Fried_egg_sandwich", FoodID::Fried_egg_sandwich},
        {"American_fries", FoodID::American_fries},
        {"Hash_brown", FoodID::Hash_brown},
        {"Hamburger", FoodID::Hamburger},
        {"Indiana_omelette", FoodID::Indiana_omelette},
        {"Bacon_hamburger", FoodID::Bacon_hamburger},
        {"Egg_benedict", FoodID::Egg_benedict},
        {"Spaghetti_with_Pesto", FoodID::Spaghetti_with_Pesto},
        {"Cheese_Omelette", FoodID::Cheese_Omelette},
        {"Penne_with_pesto", FoodID::Penne_with_pesto},
        {"Minestrone_Soup", FoodID::Minestrone_Soup},
        {"Pan_cakes", FoodID::Pan_cakes},
        {"French_Toast", FoodID::French_Toast},
        {"Waffles", FoodID::Waffles},
        {"Cereal_and_Bluebaries", FoodID::Cereal_and_Bluebaries},
        {"Cereal_and_banana", FoodID::Cereal_and_banana},
        {"Spaghetti_with_Marinara_Sauce", FoodID::Spaghetti_with_Marinara_Sauce},
        {"Penne_with_Marinara_Sauce", FoodID::Penne_with_Marinara_Sauce},
        {"Pepperoni_Pizza", FoodID::Pepperoni_Pizza},
        {"calzone", FoodID::calzone},
        {"Cheese_Pizza", FoodID::Cheese_Pizza},
        {"Pizza_Margherita", FoodID::Pizza_Margherita},
        {"Onion_rings", FoodID::Onion_rings},
        {"Meat_loaf", FoodID::Meat_loaf},
        {"Pizza_Genovese", FoodID::Pizza_Genovese},
        {"Blueberry_pancakes", FoodID::Blueberry_pancakes},
        {"Banana_Pancakes", FoodID::Banana_Pancakes},
        {"Blueberry_waffels", FoodID::Blueberry_waffels},
        {"Banana_Waffles", FoodID::Banana_Waffles}};
    // A map silently drops a repeated key, so the count also shows a name that was entered twice.
    ASSERT_EQ(dishConstants.size(), 46u);
    for (const FoodDish& dish : recipes::Dishes()) {
        // at() throws when a dish carries a constant name that is not in the list, so a new dish
        // needs a line above and a higher count.
        EXPECT_EQ(dishConstants.at(dish.constant), dish.id) << dish.constant;
    }
    const std::map<std::string_view, int> productConstants = {
        {"Rw_Bruschetta", FoodID::Rw_Bruschetta},
        {"Rw_Fried_EggSandwich", FoodID::Rw_Fried_EggSandwich},
        {"Rw_Egg_Benedict1", FoodID::Rw_Egg_Benedict1},
        {"Rw_American_fries", FoodID::Rw_American_fries},
        {"Rw_HashBrown1", FoodID::Rw_HashBrown1},
        {"Rw_Onion_Ring1", FoodID::Rw_Onion_Ring1},
        {"Rw_Hamburger", FoodID::Rw_Hamburger},
        {"Rw_Egg_Benedict2", FoodID::Rw_Egg_Benedict2},
        {"Rw_Indian_Omlette", FoodID::Rw_Indian_Omlette},
        {"Rw_Spaghati_Marinara1", FoodID::Rw_Spaghati_Marinara1},
        {"Rw_Cheese_Omlette", FoodID::Rw_Cheese_Omlette},
        {"Rw_Spaghati_Marinara2", FoodID::Rw_Spaghati_Marinara2},
        {"Rw_MineStoneSoup", FoodID::Rw_MineStoneSoup},
        {"Rw_Waffle", FoodID::Rw_Waffle},
        {"Rw_FrenchToast", FoodID::Rw_FrenchToast},
        {"Rw_Cereal_Blueberry", FoodID::Rw_Cereal_Blueberry},
        {"Rw_PepproniPizza", FoodID::Rw_PepproniPizza},
        {"Rw_Calzone", FoodID::Rw_Calzone},
        {"Rw_CheesePizza", FoodID::Rw_CheesePizza},
        {"Rw_Pizza_Margherita2", FoodID::Rw_Pizza_Margherita2},
        {"Rw_Onion_Ring2", FoodID::Rw_Onion_Ring2},
        {"Rw_Meat_Loaf2", FoodID::Rw_Meat_Loaf2},
        {"Rw_Pizza_Genovese2", FoodID::Rw_Pizza_Genovese2},
        {"Rw_Blueberry_Waffle2", FoodID::Rw_Blueberry_Waffle2},
        {"Rw_Banana_Waffle2", FoodID::Rw_Banana_Waffle2}};
    // One fewer than the 26 intermediate products, because the fried bacon is listed under its
    // dish constant alone.
    ASSERT_EQ(productConstants.size(), 25u);
    for (const recipes::IntermediateProduct& product : recipes::IntermediateProducts()) {
        if (product.constant.empty()) {
            EXPECT_EQ(product.id, FoodID::Bacon);  // the fried bacon has only its dish constant
            continue;
        }
        EXPECT_EQ(productConstants.at(product.constant), product.id) << product.constant;
    }
}

TEST(RecipeCatalogue, BoardNamesKeepTheirSpellingAndLineBreaks) {
    const std::map<int, std::string_view> names = {
        {FoodID::Fruit_cup, "FRUIT CUT"},
        {FoodID::Indiana_omelette, "INDIANA\nOMLETTE"},
        {FoodID::Pizza_Margherita, "PIZZA\nMARGHERITTA"},
        {FoodID::Spaghetti_with_Marinara_Sauce, "SPAGHETTI WITH\nMARINARA SAUCE"},
        {FoodID::Apple, "APPLE"}};
    // Names are compared character by character, so a changed spelling or a moved line break
    // fails. FindDish returns a null pointer for an ID that is no dish, so only dish IDs belong in
    // this map.
    for (const auto& [id, name] : names) EXPECT_EQ(recipes::FindDish(id)->boardName, name) << id;
}

}  // namespace
