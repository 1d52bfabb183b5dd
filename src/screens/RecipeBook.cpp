/*
 * Builds the recipe book as a tree of objects and hands references to its parts to one Book, which
 * works them afterwards. BuildBook makes the hidden root and its Book first, since the tabs, the
 * page corners and the lesson are all wired to it. Left pages carry a dish's name group and right
 * pages its preparation; the turning faces carry a second set of both, so a page in mid-turn has
 * its own contents. The order of book_content::kDishes ties name pictures to preparations. At run
 * time BookNameLabel writes the names and BookPageCorner passes presses and releases to the Book.
 */
#include "screens/RecipeBook.h"

#include <string>
#include <utility>

#include "data/FoodID.h"
#include "level/LessonPointer.h"
#include "menu/Book.h"
#include "menu/BookContent.h"
#include "menu/MainMenu.h"
#include "platform/Animation.h"
#include "platform/RectMask.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/UiParts.h"

namespace screens {
namespace {

using namespace ui;

constexpr Vec2 kHolder{900, 560};
// Length of the fade that brings in the lesson's box.
constexpr float kBoxSeconds = 0.3f;
// The book's rectangle and its pages (pivot at the bottom left, at the places the flips put them back).
constexpr Vec3 kPanelPlace{0, -10, 0};
constexpr Vec2 kPanelSize{600, 332};
// Two pages side by side fill the panel's 600. kPageCentre is half of this size, so the two have
// to change together.
constexpr Vec2 kPageSize{300, 332};
// Inside a page, from its bottom left corner.
constexpr Vec3 kPageCentre{150, 166, 0};

// A name picture carries the dish's name as text: it writes the name of the dish its sprite names, each
// frame and at once after each flip (a jump's flips come after the frame's updates, and a name a frame
// late would stand beside the next dish's picture).
class BookNameLabel : public engine::Behaviour<BookNameLabel> {
public:
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> label;
    void Update() override { Refresh(); }
    void Refresh() {
        // Leaves early while the sprite is the one last written, so the per-frame call costs one
        // string comparison. The references are tested before shown_ is set, so a label wired up
        // later still gets its text.
        if (!picture || !label || picture->sprite == shown_) return;
        shown_ = picture->sprite;
        // The dish's id is what follows the last slash: a sprite "Names/12" gives "12", and a
        // sprite without a slash is taken whole.
        const std::size_t slash = shown_.rfind('/');
        const std::string id = slash == std::string::npos ? shown_ : shown_.substr(slash + 1);
        const recipes::FoodDish* dish = nullptr;
        // Only digits, and at most nine of them, reach std::stoi: 999999999 still fits an int, so
        // the conversion can't throw. Other names, such as a picture that stands for no dish,
        // leave dish null.
        if (!id.empty() && id.find_first_not_of("0123456789") == std::string::npos && id.size() < 10)
            dish = recipes::FindDish(std::stoi(id));
        // A null dish clears the label, so the last dish's name doesn't stay over a picture that
        // has none.
        label->text = dish ? std::string(dish->boardName) : std::string();
    }

private:
    // The sprite the label was last written for, kept whole with its path.
    std::string shown_;
};

// A page corner: a press there starts dragging its page, the release lets go.
class BookPageCorner : public engine::Behaviour<BookPageCorner> {
public:
    engine::Ref<Book> book;
    // Which page this corner drags; BuildBook sets it for each of the two corners.
    bool right = true;
    bool OnPointerDown(const engine::PointerEvent&) override {
        if (!book) return false;
        if (right)
            book->OnMouseDragRightPage();
        else
            book->OnMouseDragLeftPage();
        // The press counts as taken only when there is a book to drag.
        return true;
    }
    bool OnPointerUp(const engine::PointerEvent&) override {
        // The release goes to the Book whichever corner it came from, since the Book knows the
        // drag and the corner keeps no state of it.
        if (book) book->OnMouseRelease();
        return book.get() != nullptr;
    }
};

// Makes one page or turning face. With the pivot in the lower left corner, a place given here is
// that corner's place, and whatever lies on the page counts from it too; this is why PageIcon and
// BuildRecipes add kPageCentre.
engine::Image& Page(engine::World& w, Object& parent, std::string name, std::string sprite, Vec3 place,
                    bool active = true) {
    engine::Image& page = ui::Icon(w, parent, std::move(name), std::move(sprite), place, kPageSize, active);
    page.object().Require<engine::RectTransform>().pivot = {0, 0};
    return page;
}

// Takes a place counted from the page's middle and turns it into one from its corner: the header's
// {0, 136} becomes {150, 302} on a page 332 high.
engine::Ref<engine::Image> PageIcon(engine::World& w, Object& page, std::string name, std::string sprite,
                                    Vec3 fromCentre, Vec2 size) {
    return &ui::Icon(w, page, std::move(name), std::move(sprite), kPageCentre + fromCentre, size);
}

// A left page's group: header, name picture (with its text), dish picture, footer, coming-soon picture.
struct NameGroup {
    engine::Ref<engine::Image> header, name, icon, footer, comingSoon;
    engine::Ref<BookNameLabel> writer;
};
// The prefix keeps the names of the two groups apart, "LeftNext_" on the open page and "Right_" on
// the turning face. The name and dish pictures start without a sprite, and the writer sits on the
// name picture's own object.
NameGroup BuildNameGroup(engine::World& w, Object& page, const std::string& prefix) {
    NameGroup g;
    g.header = PageIcon(w, page, prefix + "Header", "Book/Header", {0, 136, 0}, {250, 22});
    g.name = PageIcon(w, page, prefix + "Name", "", {0, 88, 0}, {250, 64});
    auto& text = ui::Label(w, g.name->object(), "Text", {0, 0, 0}, {240, 64}, "", 24);
    text.color = {0.36f, 0.20f, 0.08f, 1};
    auto& writer = g.name->object().Add<BookNameLabel>();
    writer.picture = g.name;
    writer.label = &text;
    g.writer = &writer;
    g.icon = PageIcon(w, page, prefix + "RecipeIcon", "", {0, -20, 0}, {140, 140});
    g.footer = PageIcon(w, page, prefix + "Footer", "Book/Footer", {0, -136, 0}, {250, 16});
    g.comingSoon = PageIcon(w, page, prefix + "ComingSoon", "", {0, 0, 0}, {200, 200});
    // Hidden at first, because it covers the middle of the page where the dish picture stands.
    g.comingSoon->object().SetActive(false);
    return g;
}

// One spread's preparation on a right page: a row per step, the inputs with a plus between each two, an
// arrow, the machine, an arrow, the product; a dish served as it is shows its item and itself.
void BuildPreparation(engine::World& w, Object& recipes, int spread) {
    // The holder is made hidden and before any test below, so each spread has its child even when
    // nothing can be drawn on it, and the children's order stays that of the spreads.
    Object& holder =
        ui::Element(w, recipes, "Recipe_" + std::to_string(spread + 1), {0, 0, 0}, kPageSize, false);
    // Spreads past the last dish alternate between two pictures by their parity: with 20 dishes,
    // spread 20 takes the first and spread 21 the second.
    if (spread >= static_cast<int>(book_content::kDishes.size())) {
        const std::string_view soon = book_content::kComingSoon[static_cast<std::size_t>(spread) % 2];
        ui::Icon(w, holder, "ComingSoon", std::string(soon), {0, 30, 0}, {120, 120});
        ui::Label(w, holder, "Text", {0, -80, 0}, {260, 50}, "COMING SOON", 26).color = {0.36f, 0.20f, 0.08f,
                                                                                         1};
        return;
    }
    const int id = book_content::kDishes[static_cast<std::size_t>(spread)];
    const recipes::FoodDish* dish = recipes::FindDish(id);
    // An id that no dish has leaves the holder empty.
    if (dish == nullptr) return;
    // Distance between the middles of neighbouring slots; the widest icon is 32, so neighbours all
    // but touch.
    constexpr float kSlot = 31;
    // Places a row so that its slots, which run right from its origin, come out centred on the
    // page. Seven slots start at -31 * 6 / 2 = -93 and end at 93. Rows stand 80 apart from 80
    // down, so three steps take 80, 0 and -80.
    auto row = [&](int k, int count) -> Object& {
        const float y = 80 - 80.0f * static_cast<float>(k);
        Object& r = ui::Element(w, holder, "Step_" + std::to_string(k + 1), {0, y, 0}, {280, 60});
        r.SetLocalPosition({-kSlot * static_cast<float>(count - 1) / 2, y, 0});
        return r;
    };
    // Slots count from 0 at the row's origin, while the object names count from 1.
    auto icon = [&](Object& r, int slot, std::string sprite, float size) {
        ui::Icon(w, r, "Slot_" + std::to_string(slot + 1), std::move(sprite),
                 {kSlot * static_cast<float>(slot), 0, 0}, {size, size});
    };
    if (dish->RawServed()) {
        Object& r = row(0, 3);
        icon(r, 0, "Food objects/" + std::to_string(id), 30);
        icon(r, 1, "HUD/Arrow", 20);
        icon(r, 2, "Food objects/" + std::to_string(id), 30);
        return;
    }
    for (std::size_t k = 0; k < dish->steps.size(); ++k) {
        const recipes::FoodStep& step = dish->steps[k];
        // Inputs with a plus between each two take 2n - 1 slots, and the arrow, machine, arrow and
        // product four more. Two inputs give 3 + 4 = 7; three give 9, which spans 8 * 31 + 30 =
        // 278 of the row's 280. The count has to match the icons placed below, or the row stands
        // off centre.
        const int count = static_cast<int>(step.inputs.size()) * 2 - 1 + 4;
        Object& r = row(static_cast<int>(k), count);
        int slot = 0;
        for (std::size_t n = 0; n < step.inputs.size(); ++n) {
            if (n > 0) icon(r, slot++, "HUD/Plus", 18);
            icon(r, slot++, "Food objects/" + std::to_string(step.inputs[n]), 30);
        }
        icon(r, slot++, "HUD/Arrow", 18);
        icon(r, slot++, "Food objects/" + std::to_string(step.machine), 32);
        icon(r, slot++, "HUD/Arrow", 18);
        // The product takes the last slot, count - 1, so slot needs no further step.
        icon(r, slot, "Food objects/" + std::to_string(step.product), 30);
    }
}

// Adds one holder per spread, in spread order. It is called for two pages, which gives the open
// right page and the turning left face a full set each.
Object& BuildRecipes(engine::World& w, Object& page) {
    Object& recipes = ui::Element(w, page, "Recipe", kPageCentre, kPageSize);
    for (int spread = 0; spread < book_content::kPageCount / 2; ++spread)
        BuildPreparation(w, recipes, spread);
    return recipes;
}

// A clipping rectangle of the curl: it cuts what lies under it to its turned rectangle, and shows no
// picture of its own.
engine::Ref<engine::Image> Clip(engine::World& w, Object& panel, std::string name) {
    engine::Image& clip = ui::Icon(w, panel, std::move(name), "", {0, 0, 0}, kPageSize);
    // Only the image is switched off, not its object, so the mask added next and the children
    // below it go on working.
    clip.SetEnabled(false);
    clip.object().Add<engine::RectMask>();
    return &clip;
}

// Makes the five bookmark tabs. The arrays run side by side, so entry k - 1 of each belongs to tab
// k; a change of order in one needs the same in the others. All tabs start in the blue picture and
// the text colour of a tab not chosen.
void BuildTabs(engine::World& w, Object& pages, Book& book) {
    const char* second[] = {"1", "2", "3", "4", "SOON"};
    engine::Ref<engine::Image>* tabs[] = {&book.Mode_1, &book.Mode_2, &book.Mode_3, &book.Mode_4,
                                          &book.Mode_5};
    const engine::MethodName methods[] = {
        VELMORRA_METHOD(Book, Moide_1_Btn), VELMORRA_METHOD(Book, Moide_2_Btn),
        VELMORRA_METHOD(Book, Moide_3_Btn), VELMORRA_METHOD(Book, Moide_4_Btn),
        VELMORRA_METHOD(Book, Moide_5_Btn)};
    // Along the book's top edge; the lesson's last arrow points at the third from above its right.
    const float x[] = {-300, -140, 30, 190, 320};
    for (int k = 1; k <= 5; ++k) {
        const Vec3 place{x[k - 1], 202, 0};
        engine::Image& tab =
            ui::Picture(w, pages, "Mode_" + std::to_string(k), "Book/TabBlue", place, {110, 56});
        // The handler is called by name on the object that carries the Book, not on the tab.
        tab.object().Add<engine::Button>().AddListener(book.object(), methods[k - 1]);
        *tabs[k - 1] = &tab;
        engine::Text& t1 = ui::Label(w, tab.object(), "Text1", {0, 10, 0}, {100, 24}, "ZONE", 16);
        engine::Text& t2 = ui::Label(w, tab.object(), "Text2", {0, -10, 0}, {100, 26}, second[k - 1], 20);
        for (engine::Text* t : {&t1, &t2}) t->color = Book::kOtherText;
        // TabText counts tabs and their two lines from 1, and gives back a place to store the
        // reference in.
        book.TabText(k, 1) = &t1;
        book.TabText(k, 2) = &t2;
    }
}

// Builds the lesson hidden, with its box and arrow hidden as well, so showing the prompt alone
// shows neither.
void BuildTutorial(engine::World& w, Object& root, Book& book) {
    Object& prompt = ui::Element(w, root, "BookTutorial_Prompt", {0, 0, 0}, kScreen, false);
    book.Tutorial_Prompt = &prompt;
    engine::Image& box = ui::Icon(w, prompt, "Tutorial_Box", "HUD/Panel", {0, -250, 0}, {640, 80}, false);
    auto& clips = box.object().Add<engine::Animation>();
    // The box fades in with each step.
    for (const char* name : {"Box_left_to_right", "Box_right_to_left"}) {
        engine::AnimClip clip;
        clip.name = name;
        clip.length = kBoxSeconds;
        clip.fade = std::make_pair(0.0f, 1.0f);
        clips.AddClip(std::move(clip));
    }
    book.Tutorial_Box = &clips;
    book.TutoText = &ui::Label(w, box.object(), "TutoText", {0, 0, 0}, {620, 70}, "", 24);
    book.Tutorial_Arrow =
        &ui::Icon(w, prompt, "Tutorial_Arrow", "HUD/Arrow", {0, 0, 0}, {70, 70}, false).object();
    // The arrow is put on what each step names, and the box clear of it.
    auto& pointer = prompt.Add<lesson::Pointer>();
    // The pointer gets the same arrow and box objects as the Book, so both act on one pair.
    pointer.arrow = book.Tutorial_Arrow;
    pointer.box = &box.object();
}

}  // namespace

Object& BuildBook(engine::World& w, Object& canvas) {
    Object& root = ui::Picture(w, canvas, "RecipeBook", "HUD/Dim", {0, 0, 0}, kScreen, false).object();
    auto& book = root.Add<Book>();
    Object& holder = ui::Element(w, root, "Book", {0, 0, 0}, kHolder);
    Object& pages = ui::Element(w, holder, "Pages", {0, 0, 0}, kHolder);
    auto& clips = pages.Add<engine::Animation>();
    engine::AnimClip in = ui::ScaleClip("Book_Prompt_In", kClipSeconds, 0.6f, 1);
    // The event stands at the clip's very end; it has to move along if the clip's length changes.
    in.events.push_back({kClipSeconds, "BookAnimation_Complete"});
    clips.AddClip(std::move(in), true);
    clips.AddClip(ui::ScaleClip("Book_Prompt_out", kClipSeconds, 1, 0.6f));
    pages.Add<Book_Event>().book = &book;

    // The pages' pictures: odd pages are left pages, even pages right pages.
    for (int n = 0; n < book_content::kPageCount; ++n)
        book.bookPages.push_back(n % 2 ? "Book/PageLeft" : "Book/PageRight");
    book.background = "Book/Background";
    book.backgroundRight = "Book/BackgroundRight";
    book.BookFlat_Left = "Book/FlatLeft";
    book.BookFlat_Right = "Book/FlatRight";
    // The names go in the order of kDishes, the same order BuildPreparation reads by spread; the
    // coming-soon pictures follow from index kDishes.size() on.
    for (int id : book_content::kDishes)
        book.RecipeName.push_back(std::string(book_content::kNamePictures) + std::to_string(id));
    for (std::string_view soon : book_content::kComingSoon) book.RecipeName.emplace_back(soon);
    book.Mode_Red = "Book/TabRed";
    book.Mode_Blue = "Book/TabBlue";

    // The two halves overlap by 8 in the middle (324 wide at 158 either side) and reach 20 past
    // the pages at the outer edges, so the body shows as a rim. They are made before the panel to
    // lie under it.
    book.LeftBase = &ui::Icon(w, pages, "LeftBase", book.BookFlat_Left, {-158, -10, 0}, {324, 360});
    book.RightBase = &ui::Icon(w, pages, "RightBase", book.BookFlat_Right, {158, -10, 0}, {324, 360});

    Object& panel = ui::Element(w, pages, "BookPanel", kPanelPlace, kPanelSize);
    book.BookPanel = &panel.Require<engine::RectTransform>();
    // The state at page 0: the background on the left, the first page on the right. Left and Right
    // are the turning faces and stay hidden until a flip.
    engine::Image& leftNext = Page(w, panel, "LeftNext", book.background, Book::kLeftNextRest);
    engine::Image& rightNext = Page(w, panel, "RightNext", book.bookPages[0], Book::kRightNextRest);
    engine::Image& left = Page(w, panel, "Left", book.bookPages[0], Book::kRightNextRest, false);
    engine::Image& right = Page(w, panel, "Right", book.bookPages[1], Book::kRightNextRest, false);
    book.LeftNext = &leftNext;
    book.RightNext = &rightNext;
    book.Left = &left;
    book.Right = &right;
    // What lies on a turning face (its names, its preparation, the fold's shadow) stays on the page.
    left.object().Add<engine::RectMask>();
    right.object().Add<engine::RectMask>();
    const NameGroup open = BuildNameGroup(w, leftNext.object(), "LeftNext_");
    book.LeftNext_Header = open.header;
    book.LeftNext_Name = open.name;
    book.LeftNext_RecipeIcon = open.icon;
    book.LeftNext_Footer = open.footer;
    book.CommingSoonLeftNextPage = open.comingSoon;
    // The turning right face takes a left page's group because it is the back of the page: its
    // first picture is bookPages[1], a left page.
    const NameGroup turning = BuildNameGroup(w, right.object(), "Right_");
    book.Right_Header = turning.header;
    book.Right_Name = turning.name;
    book.Right_RecipeIcon = turning.icon;
    book.Right_Footer = turning.footer;
    book.CommingSoonRightPage = turning.comingSoon;
    // The callback holds its own copies of both references and tests each before use. It refreshes
    // both labels, as a flip can change either picture.
    book.OnFlip.push_back([left = open.writer, right = turning.writer] {
        for (const engine::Ref<BookNameLabel>& writer : {left, right})
            if (writer) writer->Refresh();
    });
    BuildRecipes(w, rightNext.object());
    // The turning left face shows a right page, starting with bookPages[0], so it needs the
    // preparations too.
    BuildRecipes(w, left.object());

    book.NextPageClip = Clip(w, panel, "NextPageClip");
    book.ClippingPlane = Clip(w, panel, "ClippingPlane");
    // Both shadows hang under ClippingPlane and are cut by it. Their pivots lie on opposite edges,
    // right for Shadow and left for ShadowLTR, a little above the bottom: 0.15 of 332 is about 50.
    for (auto [field, name, pivot] : {std::tuple{&book.Shadow, "Shadow", Vec2{1, 0.15f}},
                                      std::tuple{&book.ShadowLTR, "ShadowLTR", Vec2{0, 0.12f}}}) {
        engine::Image& shadow =
            ui::Icon(w, book.ClippingPlane->object(), name, "Book/Shadow", {0, 0, 0}, kPageSize, false);
        shadow.object().Require<engine::RectTransform>().pivot = pivot;
        *field = &shadow;
    }
    // The corners a drag starts from: the lower outer corner of each page.
    for (auto [name, x, isRight] :
         {std::tuple{"LeftCorner", -245.0f, false}, std::tuple{"RightCorner", 245.0f, true}}) {
        // At 245 and 110 wide, a corner covers 190 to 300 across and -166 to -86 down, which ends
        // exactly at the panel's edges. It is made after the pages to lie over them, and its zero
        // alpha leaves them visible.
        engine::Image& corner = ui::Picture(w, panel, name, "", {x, -126, 0}, {110, 80});
        corner.color = {1, 1, 1, 0};
        auto& drag = corner.object().Add<BookPageCorner>();
        drag.book = &book;
        drag.right = isRight;
    }

    BuildTabs(w, pages, book);
    engine::Object& close = ui::Picture(w, pages, "Close_Btn", "HUD/Close", {430, 240, 0}, {48, 48}).object();
    // The close handler is looked up on the canvas, so the canvas has to carry the MainMenu.
    close.Add<engine::Button>().AddListener(canvas, VELMORRA_METHOD(MainMenu, BookClose));
    // Comes last so that the lesson lies over the book, its tabs and its close button.
    BuildTutorial(w, root, book);
    return root;
}

}  // namespace screens
