#include "platform/sdl/SpriteCatalogue.h"

#include <string>

#include "platform/Log.h"

namespace sdl {
namespace {

using engine::Color;
using Shape = Picture::Shape;

// ---------------------------------------------------------------- the food

// The ingredients, drawn as their glyph alone. Apple, banana and donut are served as they are.
struct Glyph {
    int id;
    const char* glyph;
};
constexpr Glyph kIngredients[] = {
    {1, "🥬"}, {2, "🍅"},     {3, "🥚"},  {4, "🥓"}, {5, "🥔"},  {6, "🧅"},  {7, "🥩"},
    {8, "🥯"}, {9, "🌾"},     {10, "🍞"},    {11, "🍖"},   {13, "🥛"}, {14, "🍎"},    {15, "🫐"},
    {16, "🍌"},   {17, "🌭"}, {18, "🧀"}, {19, "🌽"},   {20, "🍝"},    {21, "🥫"}, {22, "🧈"},
    {23, "🍜"},   {24, "🥖"}, {25, "🫒"}, {26, "🌿"},   {27, "🫓"}, {29, "🍩"},
};

// A product on its way to a dish sits on a square tray of the colour of the machine that makes it, so
// chopped potato (chopping board) and grated potato (mixing machine) tell apart.
Color TrayOf(int machine) {
    switch (machine) {
        case 101:
            return {1.0f, 0.76f, 0.50f, 1};  // pan: orange
        case 102:
            return {0.62f, 0.88f, 0.98f, 1};  // water boiler: cyan
        case 103:
            return {0.86f, 0.70f, 0.50f, 1};  // chopping board: wood
        case 105:
            return {0.66f, 0.70f, 1.0f, 1};  // mixing machine: blue
        case 106:
            return {0.84f, 0.72f, 1.0f, 1};  // mixing bowl: lavender
        case 107:
            return {1.0f, 0.72f, 0.82f, 1};  // mixing board: pink
        case 111:
            return {1.0f, 0.58f, 0.52f, 1};  // sauce pan: red
        default:
            return {0.85f, 0.85f, 0.85f, 1};
    }
}
struct Product {
    int id;
    const char* glyph;
    int machine;
};
constexpr Product kProducts[] = {
    {309, "🍅", 103},      {618, "🥔", 103},  {630, "🥔", 105}, {721, "🧅", 103},
    {808, "🥩", 101},   {1260, "🥚", 105}, {2142, "🍝", 102},   {2310, "🧀", 105},
    {2442, "🥫", 111},  {2448, "🍜", 102},    {2730, "🌾", 105},   {2862, "🍞", 106},
    {7062, "🌭", 107},  {7169, "🥟", 107}, {7597, "🍕", 107},   {38841, "🍅", 107},
    {77804, "🧅", 106}, {78016, "🍖", 106},   {82925, "🌿", 107},  {291076, "🫐", 106},
    {291182, "🍌", 106},
};

// A dish comes on a round plate; dishes that share a glyph differ in the plate's colour (the pesto
// dishes green, the marinara ones red, the blueberry ones blue, the banana ones yellow).
enum class Plate { White, Red, Green, Yellow, Blue, Gold };
Color PlateColor(Plate p) {
    switch (p) {
        case Plate::White:
            return {0.98f, 0.98f, 0.96f, 1};
        case Plate::Red:
            return {1.0f, 0.62f, 0.58f, 1};
        case Plate::Green:
            return {0.70f, 0.92f, 0.62f, 1};
        case Plate::Yellow:
            return {1.0f, 0.93f, 0.52f, 1};
        case Plate::Blue:
            return {0.66f, 0.80f, 1.0f, 1};
        case Plate::Gold:
            return {1.0f, 0.78f, 0.42f, 1};
    }
    return {1, 1, 1, 1};
}
struct Dish {
    int id;
    const char* glyph;
    Plate plate;
};
constexpr Dish kDishes[] = {
    {404, "🍳", Plate::White},           // fried egg
    {408, "🥚", Plate::White},        // poached egg
    {412, "🥗", Plate::White},        // garden salad
    {505, "🥓", Plate::White},        // bacon
    {624, "🍠", Plate::White},           // roast potato
    {918, "🍲", Plate::Red},             // tomato soup
    {1210, "🍞", Plate::White},          // toast
    {1575, "🍏", Plate::White},          // apple sauce
    {1818, "🌭", Plate::White},       // sausage
    {2675, "🍅", Plate::White},          // caprese salad
    {3498, "🥣", Plate::White},       // cereal and milk
    {4738, "🍇", Plate::White},          // fruit cup
    {5406, "🥬", Plate::White},       // caesar salad
    {34736, "🥖", Plate::White},      // bruschetta
    {44512, "🥪", Plate::White},      // fried egg sandwich
    {62519, "🍟", Plate::White},         // american fries
    {63731, "🥔", Plate::White},      // hash brown
    {87526, "🍔", Plate::White},         // hamburger
    {127361, "🌯", Plate::White},     // indiana omelette
    {141454, "🍔", Plate::Red},          // bacon hamburger
    {173233, "🍳", Plate::Yellow},       // egg benedict
    {232083, "🍝", Plate::Green},        // spaghetti with pesto
    {233411, "🌮", Plate::White},     // cheese omelette
    {262350, "🍜", Plate::Green},        // penne with pesto
    {272727, "🍲", Plate::Green},        // minestrone soup
    {275831, "🥞", Plate::White},     // pancakes
    {289163, "🍞", Plate::Gold},         // french toast
    {297679, "🧇", Plate::White},     // waffles
    {375998, "🥣", Plate::Blue},      // cereal and blueberries
    {376105, "🥣", Plate::Yellow},    // cereal and banana
    {490595, "🍝", Plate::Red},          // spaghetti with marinara sauce
    {518446, "🍜", Plate::Red},          // penne with marinara sauce
    {734552, "🍕", Plate::Red},          // pepperoni pizza
    {745680, "🥟", Plate::White},     // calzone
    {790192, "🍕", Plate::Yellow},       // cheese pizza
    {4039568, "🍕", Plate::White},       // pizza margherita
    {7858305, "🧅", Plate::Gold},     // onion rings
    {8113768, "🍖", Plate::White},       // meat loaf
    {8624304, "🍕", Plate::Green},       // pizza genovese
    {29398777, "🥞", Plate::Blue},    // blueberry pancakes
    {29409483, "🥞", Plate::Yellow},  // banana pancakes
    {31727393, "🧇", Plate::Blue},    // blueberry waffles
    {31738947, "🧇", Plate::Yellow},  // banana waffles
};
constexpr int kRawServed[] = {14, 16, 29};

// The burnt item: a flame on a charred plate.
constexpr int kBurnt = 110;
Picture BurntLook() { return Picture::EmojiOn("🔥", {0.30f, 0.26f, 0.24f, 1}, Shape::Round); }

constexpr const char* kFoodFamilies[] = {"Food objects/", "Food Object Without Shadow/",
                                         "Food Object Without Shadow 1/"};

// ---------------------------------------------------------------- machines and boosters

constexpr Glyph kMachines[] = {
    {101, "🥘"},  // pan
    {102, "🫖"},  // water boiler
    {103, "🔪"},     // chopping board
    {104, "♨"},     // oven
    {105, "🌀"},     // mixing machine
    {106, "🥣"},  // mixing bowl
    {107, "🪵"},  // mixing board
    {108, "🧺"},  // storage shelf
    {109, "🧇"},  // waffle machine
    {110, "🍞"},     // toaster
    {111, "🫕"},  // sauce pan
};
// The machine's housing by the folder of its upgrade look.
struct Housing {
    const char* family;
    Color color;
};
constexpr Housing kHousings[] = {
    {"Food objects/", {0.70f, 0.75f, 0.82f, 1}},       // as bought: steel
    {"UtensileUpgrade_1/", {0.86f, 0.62f, 0.40f, 1}},  // bronze
    {"UtensileUpgrade_2/", {0.90f, 0.93f, 0.98f, 1}},  // silver
    {"UtensileUpgrade_3/", {1.0f, 0.80f, 0.30f, 1}},   // gold
};

constexpr Glyph kBoosters[] = {
    {1001, "🛎"},  // instant serve
    {1002, "🧯"},  // never burn
    {1003, "⚡"},     // fast cooking
    {1004, "💰"},     // double profit
};

// ---------------------------------------------------------------- people

constexpr const char* kCustomerFaces[] = {"👩", "👨", "👵", "👴", "👧", "🧔"};
constexpr const char* kChefPoses[] = {"Char_Pos_Front",    "Char_Pos_Back",      "Char_Pos_Right",
                                      "Char_Pos_Left",     "Char_Pos_Left_Up",   "Char_Pos_Left_Down",
                                      "Char_Pos_Right_Up", "Char_Pos_Right_Down"};

// ---------------------------------------------------------------- the kitchen and the HUD

struct Floor {
    const char* band;
    Color color;
};
constexpr Floor kBackgrounds[] = {
    {"Level_1_13", {0.93f, 0.86f, 0.74f, 1}},   {"Level_14_27", {0.78f, 0.90f, 0.82f, 1}},
    {"Level_28_40", {0.78f, 0.86f, 0.95f, 1}},  {"Level_41_59", {0.98f, 0.80f, 0.70f, 1}},
    {"Level_60_79", {0.86f, 0.80f, 0.94f, 1}},  {"Level_80_96", {0.90f, 0.84f, 0.62f, 1}},
    {"Level_97_115", {0.74f, 0.78f, 0.84f, 1}},
};

constexpr Color kDark{0.18f, 0.20f, 0.24f, 1};
constexpr Color kGreen{0.30f, 0.78f, 0.35f, 1};
constexpr Color kYellow{0.98f, 0.80f, 0.20f, 1};
constexpr Color kRed{0.90f, 0.25f, 0.20f, 1};

std::string Id(int id) { return std::to_string(id); }

}  // namespace

Picture Picture::Emoji(std::string glyph, engine::Vec2 nativeSize) {
    Picture p;
    p.kind = Kind::Emoji;
    p.glyph = std::move(glyph);
    p.nativeSize = nativeSize;
    return p;
}

Picture Picture::EmojiOn(std::string glyph, engine::Color panel, Shape shape, engine::Vec2 nativeSize) {
    Picture p = Emoji(std::move(glyph), nativeSize);
    p.backed = true;
    p.color = panel;
    p.shape = shape;
    return p;
}

Picture Picture::Scatter(std::string glyph, engine::Vec2 nativeSize) {
    Picture p = Emoji(std::move(glyph), nativeSize);
    p.kind = Kind::Scatter;
    return p;
}

Picture Picture::Panel(engine::Color color, engine::Vec2 nativeSize) {
    return Shaped(Shape::Rounded, color, nativeSize);
}

Picture Picture::Shaped(Shape shape, engine::Color color, engine::Vec2 nativeSize) {
    Picture p;
    p.kind = Kind::Panel;
    p.color = color;
    p.shape = shape;
    p.nativeSize = nativeSize;
    return p;
}

bool Picture::LooksLike(const Picture& o) const {
    if (kind != o.kind) return false;
    if (kind != Kind::Panel && (glyph != o.glyph || backed != o.backed)) return false;
    if (kind != Kind::Panel && !backed) return true;
    return shape == o.shape && color == o.color;
}

SpriteCatalogue::SpriteCatalogue() { AddBuiltIn(); }

void SpriteCatalogue::AddBuiltIn() {
    // Food, in every folder that pictures it by ID.
    for (const char* family : kFoodFamilies) {
        const std::string f = family;
        for (const Glyph& g : kIngredients) Add(f + Id(g.id), Picture::Emoji(g.glyph));
        for (const Product& p : kProducts)
            Add(f + Id(p.id), Picture::EmojiOn(p.glyph, TrayOf(p.machine), Shape::Rounded));
        for (const Dish& d : kDishes)
            Add(f + Id(d.id), Picture::EmojiOn(d.glyph, PlateColor(d.plate), Shape::Round));
    }
    // What a customer orders, in the order bubble and the recipe book.
    for (const Dish& d : kDishes) Add("BookImages/" + Id(d.id), table_.at("Food objects/" + Id(d.id)));
    for (int id : kRawServed) Add("BookImages/" + Id(id), table_.at("Food objects/" + Id(id)));
    // The recipe book: a dish's name picture is a paper ribbon (the book writes the name on it), the
    // pages are paper, the body leather; the coming-soon pictures, tabs, header and footer, the fold's
    // shadow.
    const Picture ribbon = Picture::Shaped(Shape::Rounded, {0.98f, 0.85f, 0.55f, 1}, {250, 64});
    for (const Dish& d : kDishes) Add("BookNames/" + Id(d.id), ribbon);
    for (int id : kRawServed) Add("BookNames/" + Id(id), ribbon);
    Add("Book/PageLeft", Picture::Shaped(Shape::Flat, {0.99f, 0.96f, 0.88f, 1}, {300, 332}));
    Add("Book/PageRight", Picture::Shaped(Shape::Flat, {0.97f, 0.93f, 0.83f, 1}, {300, 332}));
    Add("Book/Background", Picture::Shaped(Shape::Flat, {0.90f, 0.86f, 0.76f, 1}, {300, 332}));
    Add("Book/BackgroundRight", Picture::Shaped(Shape::Flat, {0.88f, 0.84f, 0.74f, 1}, {300, 332}));
    Add("Book/FlatLeft", Picture::Shaped(Shape::Rounded, {0.48f, 0.25f, 0.12f, 1}, {324, 360}));
    Add("Book/FlatRight", Picture::Shaped(Shape::Rounded, {0.48f, 0.25f, 0.12f, 1}, {324, 360}));
    Add("Book/Header", Picture::Shaped(Shape::Round, {0.80f, 0.42f, 0.20f, 1}, {250, 22}));
    Add("Book/Footer", Picture::Shaped(Shape::Round, {0.80f, 0.42f, 0.20f, 0.6f}, {250, 16}));
    Add("Book/Shadow", Picture::Shaped(Shape::Flat, {0, 0, 0, 0.12f}, {300, 332}));
    Add("Book/TabRed", Picture::Shaped(Shape::Rounded, {0.85f, 0.16f, 0.20f, 1}, {110, 56}));
    Add("Book/TabBlue", Picture::Shaped(Shape::Rounded, {0.62f, 0.88f, 0.95f, 1}, {110, 56}));
    Add("Book/ComingSoon_1", Picture::Emoji("🔜", {120, 120}));
    Add("Book/ComingSoon_2", Picture::Emoji("🍽", {120, 120}));
    // The burnt item. Its ID is the toaster's too: under "Food objects/" that is the toaster, in the
    // folders of held and cooked items it is the burnt item.
    Add("Burn Items/" + Id(kBurnt), BurntLook());
    for (const char* family : kFoodFamilies)
        if (std::string_view(family) != "Food objects/") Add(family + Id(kBurnt), BurntLook());

    // The machines in their upgrade looks; a name with "(2)" is the same machine.
    for (const Housing& h : kHousings)
        for (const Glyph& m : kMachines) {
            Picture look = Picture::EmojiOn(m.glyph, h.color, Shape::Rounded, {120, 100});
            Add(h.family + Id(m.id), look);
            Add(h.family + Id(m.id) + "(2)", look);
        }
    for (const Glyph& b : kBoosters) Add("Boosters/Boosters_" + Id(b.id), Picture::Emoji(b.glyph));

    // People.
    for (int k = 1; k <= 6; ++k)
        Add("Customers/Customer_" + Id(k), Picture::Emoji(kCustomerFaces[k - 1], {120, 160}));
    for (const char* pose : kChefPoses)
        Add(std::string("Chef/") + pose, Picture::Emoji("🧑‍🍳", {120, 190}));
    Add("Chef/Char_Pos_Win", Picture::Emoji("🕺", {120, 190}));
    Add("Chef/Hand", Picture::Shaped(Shape::Round, {1.0f, 0.82f, 0.66f, 1}, {30, 30}));

    // The kitchen.
    for (const Floor& b : kBackgrounds)
        Add(std::string("Backgrounds/") + b.band, Picture::Shaped(Shape::Floor, b.color, {1280, 720}));
    Add("Kitchen/Sunlight", Picture::Shaped(Shape::Flat, {1.0f, 0.93f, 0.60f, 0.30f}, {520, 460}));
    Add("Kitchen/Shutter", Picture::Shaped(Shape::Slats, {0.62f, 0.66f, 0.72f, 1}, {520, 460}));
    Add("Kitchen/Bubble", Picture::Shaped(Shape::Rounded, {1, 1, 1, 0.95f}, {80, 80}));
    Add("Kitchen/Dustbin", Picture::EmojiOn("🗑", {0.62f, 0.66f, 0.68f, 1}, Shape::Round, {90, 90}));
    Add("Kitchen/Tick", Picture::Emoji("✅", {40, 40}));
    Add("Kitchen/Shine", Picture::Scatter("✨"));
    Add("Kitchen/ItemUnlock", Picture::Emoji("🆕", {50, 30}));
    Add("Kitchen/Steam", Picture::Emoji("💨", {60, 50}));
    Add("Kitchen/Coin", Picture::Emoji("🪙", {50, 50}));
    // A machine's timer ring: its state colour under a pale sector that runs down, a frame and a hand.
    Add("Kitchen/TimerGreen", Picture::Shaped(Shape::Round, kGreen, {54, 54}));
    Add("Kitchen/TimerRed", Picture::Shaped(Shape::Round, kRed, {54, 54}));
    Add("Kitchen/TimerFill", Picture::Shaped(Shape::Round, {1, 1, 1, 0.7f}, {54, 54}));
    Add("Kitchen/TimerFrame", Picture::Shaped(Shape::Ring, kDark, {54, 54}));
    Add("Kitchen/TimerPointer", Picture::Shaped(Shape::Needle, kDark, {54, 54}));
    // A customer's patience bar.
    Add("Kitchen/PatienceGreen", Picture::Shaped(Shape::Round, kGreen, {100, 12}));
    Add("Kitchen/PatienceYellow", Picture::Shaped(Shape::Round, kYellow, {100, 12}));
    Add("Kitchen/PatienceRed", Picture::Shaped(Shape::Round, kRed, {100, 12}));

    // The HUD. Its labels are white: panels and buttons are dark or strong enough to carry them.
    Add("HUD/Coin", Picture::Emoji("🪙", {48, 48}));
    Add("HUD/InstantServe", Picture::Emoji("🛎", {64, 64}));
    Add("HUD/Booster", Picture::Emoji("🚀", {64, 64}));
    Add("HUD/Customers", Picture::Emoji("👥", {40, 40}));
    Add("HUD/Clock", Picture::Emoji("⏰", {40, 40}));
    Add("HUD/LostCustomers", Picture::Emoji("🚶", {40, 40}));
    Add("HUD/Star", Picture::Emoji("⭐", {80, 80}));
    Add("HUD/Sparkle", Picture::Scatter("✨", {120, 120}));
    Add("HUD/Confetti", Picture::Scatter("🎊", {700, 200}));
    Add("HUD/RecipeBoard", Picture::Shaped(Shape::Rounded, {0.20f, 0.32f, 0.26f, 0.97f}, {640, 420}));
    Add("HUD/Arrow", Picture::Emoji("➡️", {40, 40}));
    Add("HUD/Plus", Picture::Emoji("➕", {40, 40}));
    Add("HUD/Close", Picture::Emoji("❌", {48, 48}));
    // Prompts and boxes: solid, so that nothing behind them shows through.
    Add("HUD/Panel", Picture::Shaped(Shape::Rounded, {0.22f, 0.27f, 0.38f, 1}, {640, 440}));
    Add("HUD/Notebook", Picture::Shaped(Shape::Rounded, {0.62f, 0.42f, 0.18f, 1}, {420, 90}));
    Add("HUD/Button", Picture::Shaped(Shape::Rounded, {0.95f, 0.55f, 0.15f, 1}, {180, 64}));
    Add("HUD/Card", Picture::Shaped(Shape::Rounded, {0.35f, 0.55f, 0.95f, 1}, {64, 96}));
    Add("HUD/Divider", Picture::Shaped(Shape::Flat, {1, 1, 1, 0.5f}, {4, 60}));
    Add("HUD/Dim", Picture::Shaped(Shape::Flat, {0, 0, 0, 0.55f}, {1280, 720}));
    Add("HUD/Loading", Picture::Shaped(Shape::Flat, {0.12f, 0.14f, 0.20f, 1}, {1280, 720}));
    Add("HUD/StarBar", Picture::Shaped(Shape::Round, {1.0f, 0.78f, 0.20f, 1}, {260, 22}));
    Add("HUD/ComboBar", Picture::Shaped(Shape::Round, {1.0f, 0.45f, 0.25f, 1}, {220, 16}));
    Add("HUD/LoadingBar", Picture::Shaped(Shape::Round, kGreen, {640, 28}));

    // The menu: its backgrounds, the bar with its buttons and counters, the drop-down and its toggles
    // (a toggle is on over green, off over grey), the prompts' pictures and the tutorial's pointer.
    constexpr Color kOrange{0.95f, 0.55f, 0.15f, 1};
    constexpr Color kGrey{0.45f, 0.48f, 0.52f, 1};
    constexpr Color kBlue{0.30f, 0.50f, 0.85f, 1};
    Add("Menu/Map", Picture::Shaped(Shape::Flat, {0.22f, 0.40f, 0.33f, 1}, {1280, 720}));
    Add("Menu/TitleBackground", Picture::Shaped(Shape::Flat, {0.14f, 0.26f, 0.42f, 1}, {1280, 720}));
    Add("Menu/StoryBackground", Picture::Shaped(Shape::Flat, {0.24f, 0.19f, 0.32f, 1}, {1280, 720}));
    Add("Menu/Bar", Picture::Shaped(Shape::Flat, {0.08f, 0.10f, 0.16f, 0.88f}, {1280, 84}));
    Add("Menu/DropDown", Picture::Shaped(Shape::Rounded, {0.16f, 0.19f, 0.27f, 0.97f}, {260, 310}));
    Add("Menu/Book", Picture::Shaped(Shape::Rounded, {0.50f, 0.32f, 0.18f, 0.98f}, {900, 560}));
    Add("Menu/Cap", Picture::Emoji("🧢", {48, 48}));
    Add("Menu/Trophy", Picture::EmojiOn("🏆", kOrange, Shape::Round, {60, 60}));
    Add("Menu/Leaderboard", Picture::EmojiOn("📊", kOrange, Shape::Round, {60, 60}));
    Add("Menu/Settings", Picture::EmojiOn("⚙", kOrange, Shape::Round, {60, 60}));
    Add("Menu/Badge", Picture::Shaped(Shape::Round, kRed, {30, 30}));
    Add("Menu/MusicOn", Picture::EmojiOn("🎵", kGreen, Shape::Round, {44, 44}));
    Add("Menu/MusicOff", Picture::EmojiOn("🔇", kGrey, Shape::Round, {44, 44}));
    Add("Menu/SfxOn", Picture::EmojiOn("🔊", kGreen, Shape::Round, {44, 44}));
    Add("Menu/SfxOff", Picture::EmojiOn("🔈", kGrey, Shape::Round, {44, 44}));
    Add("Menu/VibrationOn", Picture::EmojiOn("📳", kGreen, Shape::Round, {44, 44}));
    Add("Menu/VibrationOff", Picture::EmojiOn("📴", kGrey, Shape::Round, {44, 44}));
    Add("Menu/Privacy", Picture::EmojiOn("🔒", kBlue, Shape::Round, {44, 44}));
    Add("Menu/Video", Picture::Emoji("🎬", {40, 40}));
    Add("Menu/StarEmpty", Picture::Shaped(Shape::Round, {0.35f, 0.37f, 0.42f, 1}, {70, 70}));
    Add("Menu/Arrow", Picture::Emoji("👇", {80, 80}));
    Add("Menu/Highlight", Picture::Shaped(Shape::Ring, {1.0f, 0.95f, 0.55f, 0.9f}, {160, 160}));
    // The store: the cap that prices are paid in (the store names it "Gem"; it is the menu bar's cap, one
    // picture for the one currency), the fully-upgraded face of a buy button, the lock badge, the
    // centred item's shadow and glow, the banner of new-machine mode and the description's bars (flat,
    // in the colour each bar gives it). Its cards are the card bases below.
    Add("Store/Gem", table_.at("Menu/Cap"));
    Add("Store/FullUpgrade", Picture::Shaped(Shape::Rounded, kGreen, {96, 40}));
    Add("Store/Lock", Picture::EmojiOn("🔒", kGrey, Shape::Rounded, {104, 80}));
    Add("Store/Shadow", Picture::Shaped(Shape::Rounded, {1.0f, 0.95f, 0.55f, 0.9f}, {130, 250}));
    Add("Store/Glow", Picture::Shaped(Shape::Ring, {1.0f, 0.95f, 0.55f, 0.9f}, {100, 100}));
    Add("Store/Banner", Picture::Shaped(Shape::Flat, {0.75f, 0.20f, 0.20f, 0.92f}, {1000, 56}));
    Add("Store/Bar", Picture::Shaped(Shape::Flat, {1, 1, 1, 1}, {240, 18}));
    // The machine-buy prompt's machines, large.
    for (const Glyph& m : kMachines)
        Add("MachineBuy/" + Id(m.id),
            Picture::EmojiOn(m.glyph, kHousings[0].color, Shape::Rounded, {300, 250}));

    // The story's pictures.
    Add("Story/Van", Picture::Emoji("🚐", {280, 210}));
    Add("Story/Sun", Picture::Emoji("☀", {120, 120}));
    Add("Story/Couple", Picture::Emoji("👫", {220, 220}));
    Add("Story/Surprise", Picture::Emoji("❗", {80, 80}));
    Add("Story/Basket", Picture::Emoji("🧺", {220, 220}));
    Add("Story/Baby", Picture::Emoji("👶", {130, 130}));
    Add("Story/House", Picture::Emoji("🏠", {260, 260}));
    Add("Story/Family", Picture::Emoji("👨‍👩‍👧", {300, 260}));
    Add("Story/Girl", Picture::Emoji("👧", {170, 170}));
    Add("Story/Cooking", Picture::Emoji("🍳", {150, 150}));
    Add("Story/Clock", Picture::Emoji("🕰", {200, 200}));
    Add("Story/Leaves", Picture::Emoji("🍂", {200, 200}));
    Add("Story/Rain", Picture::Emoji("🌧", {160, 160}));
    Add("Story/Chef", Picture::Emoji("👩‍🍳", {240, 240}));
    Add("Story/Sparkle", Picture::Scatter("✨", {700, 320}));
    Add("Story/Clouds", Picture::Scatter("⛅", {700, 90}));

    // The rate-us prompt and its feedback form.
    Add("RateUs/Button", Picture::EmojiOn("⭐", kOrange, Shape::Round, {60, 60}));
    Add("RateUs/Star", Picture::Shaped(Shape::Round, {0.35f, 0.37f, 0.42f, 1}, {76, 76}));
    Add("RateUs/StarFill", Picture::Emoji("⭐", {76, 76}));
    Add("RateUs/Field", Picture::Shaped(Shape::Rounded, {0.97f, 0.96f, 0.92f, 1}, {660, 220}));

    // The seasonal gift screen.
    Add("Santa/Background", Picture::Shaped(Shape::Flat, {0.10f, 0.16f, 0.34f, 1}, {1280, 720}));
    Add("Santa/Ornament", Picture::Emoji("🌟", {110, 110}));
    Add("Santa/Bell", Picture::Emoji("🔔", {64, 64}));
    Add("Santa/Santa", Picture::Emoji("🎅", {300, 300}));
    Add("Santa/Box", Picture::Emoji("🎁", {220, 220}));
    Add("Santa/BoxOpen", Picture::Emoji("📦", {220, 220}));
    Add("Santa/Gift", Picture::Emoji("💰", {130, 130}));

    // The level map.
    Add("Map/LevelLocked", Picture::Shaped(Shape::Rounded, {0.45f, 0.48f, 0.52f, 1}, {48, 48}));
    Add("Map/LevelUnlocked", Picture::Shaped(Shape::Rounded, {0.95f, 0.55f, 0.15f, 1}, {48, 48}));
    Add("Map/FillStar", Picture::Emoji("⭐", {16, 16}));
    Add("Map/UnFillStar", Picture::Shaped(Shape::Round, {0.35f, 0.37f, 0.42f, 1}, {16, 16}));
    Add("Map/LevelUnlocked_Pressed", Picture::Shaped(Shape::Rounded, {0.75f, 0.40f, 0.08f, 1}, {48, 48}));
    Add("Map/Road", Picture::Shaped(Shape::Flat, {0.32f, 0.32f, 0.36f, 1}, {6058, 70}));
    Add("Map/Van", Picture::Emoji("🚚", {110, 80}));
    {
        const char* buildings[] = {"🏠", "🏪", "🏢", "🏬", "🏡", "🏨", "🏫", "🏦"};
        for (int b = 0; b < 8; ++b)
            Add("Map/Building_" + std::to_string(b + 1), Picture::Emoji(buildings[b], {96, 96}));
    }
    // The level detail prompt: the number's digits, the judging panels' icons and the premium slots.
    {
        const char* digits[] = {"0️⃣", "1️⃣", "2️⃣", "3️⃣", "4️⃣",
                                "5️⃣", "6️⃣", "7️⃣", "8️⃣", "9️⃣"};
        for (int d = 0; d < 10; ++d) Add("Levels/" + std::to_string(d), Picture::Emoji(digits[d], {44, 44}));
    }
    Add("Menu/Customers", Picture::Emoji("🧑", {52, 52}));
    Add("Menu/Time", Picture::Emoji("⏱", {52, 52}));
    Add("Menu/CustomersLost", Picture::Emoji("😞", {52, 52}));
    Add("Menu/Slot", Picture::Shaped(Shape::Rounded, {0.97f, 0.94f, 0.86f, 1}, {62, 62}));
    Add("Menu/Plus", Picture::EmojiOn("➕", {0.30f, 0.70f, 0.35f, 1}, Shape::Round, {26, 26}));
    Add("Menu/Tick", Picture::Emoji("✅", {26, 26}));

    // The achievements list and the daily reward.
    Add("Achievements/Item", Picture::Shaped(Shape::Rounded, {0.16f, 0.20f, 0.29f, 0.98f}, {900, 140}));
    Add("Achievements/StarFill", Picture::Emoji("⭐", {34, 34}));
    Add("Achievements/StarUnfill", Picture::Shaped(Shape::Round, {0.35f, 0.37f, 0.42f, 1}, {34, 34}));
    Add("Achievements/BarFrame", Picture::Shaped(Shape::Round, {0.08f, 0.10f, 0.16f, 1}, {420, 20}));
    Add("Achievements/Bar", Picture::Shaped(Shape::Round, kGreen, {420, 20}));
    Add("Achievements/Reward", Picture::Shaped(Shape::Rounded, {0.10f, 0.13f, 0.20f, 1}, {150, 64}));
    Add("Daily/Card", Picture::Shaped(Shape::Rounded, {0.93f, 0.86f, 0.72f, 1}, {72, 100}));
    Add("Daily/CardShine", Picture::Shaped(Shape::Round, {1.0f, 0.95f, 0.70f, 1}, {60, 60}));
    Add("Daily/Day", Picture::Shaped(Shape::Rounded, {0.16f, 0.20f, 0.29f, 1}, {96, 64}));
    Add("Daily/Tick", Picture::Emoji("✅", {40, 40}));
    const char* const digits[] = {"0️⃣", "1️⃣", "2️⃣", "3️⃣", "4️⃣",
                                  "5️⃣", "6️⃣", "7️⃣", "8️⃣", "9️⃣"};
    for (int d = 0; d <= 9; ++d) Add("Days/" + std::to_string(d), Picture::Emoji(digits[d], {36, 44}));
    // The card bases, bronze, silver, gold and ruby: a card of the daily reward or the store is one of
    // them with its ingredient or booster drawn on it.
    const engine::Color bases[] = {{0.80f, 0.50f, 0.25f, 1},
                                   {0.75f, 0.78f, 0.82f, 1},
                                   {0.95f, 0.78f, 0.25f, 1},
                                   {0.80f, 0.22f, 0.30f, 1}};
    for (int b = 1; b <= 4; ++b)
        Add("Cards/" + std::to_string(b), Picture::Shaped(Shape::Rounded, bases[b - 1], {44, 60}));
    Add("Coins/3", Picture::Emoji("💰", {100, 100}));
    Add("Coins/pair_of_cap", Picture::Emoji("🧢", {100, 100}));
}

void SpriteCatalogue::Add(std::string path, Picture picture) { table_[std::move(path)] = std::move(picture); }

void SpriteCatalogue::AddFamily(std::string_view prefix,
                                std::initializer_list<std::pair<std::string_view, std::string_view>> glyphs) {
    for (auto& [id, glyph] : glyphs)
        Add(std::string(prefix) + "/" + std::string(id), Picture::Emoji(std::string(glyph)));
}

const Picture& SpriteCatalogue::Resolve(std::string_view path) {
    auto it = table_.find(path);
    if (it != table_.end()) return it->second;
    if (unknown_.insert(std::string(path)).second)
        engine::Debug::LogWarning("no picture for the sprite \"" + std::string(path) +
                                  "\"; drawn as a panel");
    return UnknownPanel();
}

bool SpriteCatalogue::Knows(std::string_view path) const { return table_.find(path) != table_.end(); }

const Picture& SpriteCatalogue::UnknownPanel() {
    static const Picture panel = Picture::Panel({0.93f, 0.86f, 0.72f, 1});
    return panel;
}

}  // namespace sdl
