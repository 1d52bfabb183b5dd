/*
 * Runs a recipe book whose drags, tweens, bookmark jumps and lesson share one even page number,
 * currentPage. A drag method dresses the turning faces, then Update moves the point f towards the
 * pointer and redraws the fold. Release picks a tween forward or back, and a completed one ends in
 * Flip, which moves the page number by 2 and lays the pages flat. A bookmark jump repeats that
 * tween and flip until it reaches its target. Start must come before any drawing because it
 * computes the fold's geometry. The flags pageDragging, isturnclip and ispageTurn keep these
 * movements apart.
 */
#include "menu/Book.h"

#include <algorithm>
#include <type_traits>

#include "data/PlayerPrefsX.h"
#include "level/AdEngineInterface.h"
#include "level/LessonPointer.h"
#include "menu/SoundManager.h"
#include "platform/Prefs.h"
#include "platform/World.h"

// The running copy of the stored flag. Start loads it, or sets and stores it when nothing is
// stored yet; BookmarkTab clears both when the lesson ends.
bool Book::isBookTutorial = false;

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr char kTutorialKey[] = "isBookTutorial";
constexpr char kDishPictures[] = "BookImages/";

// The last part of a sprite's path: the sprite's own name.
std::string_view SpriteName(std::string_view path) {
    // "a/b/Soup" gives "Soup"; a path without a slash is returned whole. The result is a view into
    // the argument, so it must not outlive that string.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Takes a reference to an object or to a component; for a component it switches the whole object
// that carries it. An empty reference is skipped, so callers need no test of their own.
template <class T>
void Show(const engine::Ref<T>& c, bool active) {
    if (!c) return;
    if constexpr (std::is_same_v<T, engine::Object>)
        c->SetActive(active);
    else
        c->object().SetActive(active);
}

engine::Object* ObjectOf(const engine::Ref<engine::Image>& image) {
    return image ? &image->object() : nullptr;
}

void SetPivot(const engine::Ref<engine::Image>& image, Vec2 pivot) {
    if (image)
        if (auto* rect = image->object().Get<engine::RectTransform>()) rect->pivot = pivot;
}

// Turns an object to a rotation about the view axis in world terms.
void SetWorldRotation(engine::Object& o, float degrees) {
    // The parent's turn is taken off: 90 degrees wanted under a parent at 30 gives a local 60. The
    // parent must therefore have its final rotation before this is called.
    o.SetLocalRotation(degrees - (o.parent() ? o.parent()->rotation() : 0));
}

// Puts an image's object under another object, keeping its place on the screen.
void PutUnder(const engine::Ref<engine::Image>& image, engine::Object* parent) {
    if (image && parent) image->object().SetParent(parent, true);
}

// Makes an object the first among its siblings: drawn beneath them.
void FirstAmongSiblings(engine::Object& o) { o.SetAsFirstSibling(); }

void SetLook(const engine::Ref<engine::Text>& label, engine::Color text, engine::Color outline) {
    if (!label) return;
    label->color = text;
    label->outline = true;
    label->outlineColor = outline;
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void Book::OnEnable() {
    currentPage = 0;
    ispageTurn = false;
    isBookmark_Clicked = false;
    if (!started_) return;
    // Opened again: the first spread and its tab, drawn at once, and nothing left of a turn or a drag
    // that closing the book cut short (its routines ended with it).
    pageDragging = false;
    LayFlat();
    SetRecipeName(currentPage);
    if (Current_Mode != Mode_1) SwitchTab(1);
}

void Book::Start() {
    started_ = true;
    Show(Left, false);
    Show(Right, false);
    UpdateSprites();
    CalcCurlCriticalPoints();

    if (RightNext) RightNext_Recipe = RightNext->object().Child("Recipe");
    if (Left) Left_Recipe = Left->object().Child("Recipe");
    SetRecipeName(currentPage);

    Current_Mode = Mode_1;
    if (Current_Mode) Current_Mode->sprite = Mode_Red;
    Current_Text1 = Mode1_Text1;
    Current_Text2 = Mode1_Text2;
    for (const engine::Ref<engine::Text>* label : {&Current_Text1, &Current_Text2})
        if (*label) (*label)->color = kCurrentText;

    Show(Tutorial_Prompt, false);
    if (engine::PlayerPrefs::HasKey(kTutorialKey)) {
        SetBookTutorial(PlayerPrefsX::GetBool(kTutorialKey));
        Banner(true);
    } else {
        SetBookTutorial(true);
        PlayerPrefsX::SetBool(kTutorialKey, true);
        Banner(false);
    }
}

void Book::Update() {
    if (pageDragging && interactable) UpdateBook();
}

float Book::Height() const { return BookPanel ? BookPanel->size.y : 0; }

void Book::Banner(bool on) const {
    if (AdEngineInterface* ads = AdEngineInterface::_instance.get()) {
        if (on)
            ads->UnHideAds();
        else
            ads->HideAds();
    }
}

// ---------------------------------------------------------------- recipe pictures

void Book::ShowPageName(int pageno, const engine::Ref<engine::Image>& name,
                        const engine::Ref<engine::Image>& icon, const engine::Ref<engine::Image>& header,
                        const engine::Ref<engine::Image>& footer,
                        const engine::Ref<engine::Image>& comingSoon) {
    // Two pages share one entry, so pages 10 and 11 both give spread 5. The sign of pageno is
    // tested as well because -1 / 2 rounds to 0 and would pass as the first spread.
    const std::size_t spread = static_cast<std::size_t>(pageno / 2);
    const engine::Ref<engine::Image>* group[] = {&name, &icon, &header, &footer};
    if (pageno < 0 || spread >= RecipeName.size()) {
        // Past the last spread: the page shows its background only.
        Show(comingSoon, false);
        for (const engine::Ref<engine::Image>* image : group) Show(*image, false);
        return;
    }
    const std::string& entry = RecipeName[spread];
    // Pages 92 to 95, which are spreads 46 and 47, take the other branch: a single announcement
    // picture replaces the name, icon, header and footer.
    if (pageno < kComingSoonPage || pageno >= kComingSoonPage + 4) {
        Show(comingSoon, false);
        for (const engine::Ref<engine::Image>* image : group) Show(*image, true);
        if (name) name->sprite = entry;
        // The dish picture is found by the name picture's own name: an entry "Names/Soup" leads to
        // "BookImages/Soup".
        if (icon) icon->sprite = kDishPictures + std::string(SpriteName(entry));
    } else {
        Show(comingSoon, true);
        if (comingSoon) comingSoon->sprite = entry;
        for (const engine::Ref<engine::Image>* image : group) Show(*image, false);
        if (name) name->sprite = entry;
        if (icon) icon->sprite = entry;
    }
}

void Book::ShowRecipeChild(const engine::Ref<engine::Object>& recipes, engine::Ref<engine::Object>& shown,
                           int spread) {
    // Only the child remembered in `shown` is hidden, so preparations must be switched through
    // here. Clearing the reference first leaves nothing remembered when the spread is out of
    // range.
    if (shown) shown->SetActive(false);
    shown.reset();
    // A spread past the last one shows no preparation.
    if (!recipes || spread < 0 || spread >= recipes->childCount()) return;
    engine::Object* child = recipes->GetChild(spread);
    child->SetActive(true);
    shown = child;
}

void Book::SetRecipeName(int index) {
    if (index < 0 || index > TotalPageCount()) return;
    ShowPageName(index, LeftNext_Name, LeftNext_RecipeIcon, LeftNext_Header, LeftNext_Footer,
                 CommingSoonLeftNextPage);
    ShowRecipeChild(RightNext_Recipe, RightNext_Recipe_Current, index / 2);
}

void Book::SetComoningPage_RecipeName(int pageno) {
    // Pages 0 and 1 are refused because no turn to the left brings the first spread onto this
    // face; it then keeps what it showed before.
    if (pageno <= 1 || pageno > TotalPageCount()) return;
    ShowPageName(pageno, Right_Name, Right_RecipeIcon, Right_Header, Right_Footer, CommingSoonRightPage);
}

void Book::SetComoningPageLTR_RecipeName(int pageno) {
    if (pageno < 0) return;
    ShowPageName(pageno, LeftNext_Name, LeftNext_RecipeIcon, LeftNext_Header, LeftNext_Footer,
                 CommingSoonLeftNextPage);
}

void Book::SetComimgPage_Recipe(int pageno) {
    if (pageno < 0) return;
    // Takes the odd, right-hand number of a spread. With page 10 open, a turn to the left passes
    // 11 and gets spread 5, the open one; a turn to the right passes 9 and gets spread 4.
    ShowRecipeChild(Left_Recipe, Left_Recipe_Current, (pageno - 1) / 2);
}

void Book::SetRTLRecipe(int pageno) {
    if (pageno > TotalPageCount()) return;
    // While page 10 turns to the left this receives 13 and shows spread 6 beneath it; a turn that
    // falls back passes 11 and restores spread 5. On the last of 96 pages, 94 + 3 is past the
    // count and the preparation stays as it is.
    ShowRecipeChild(RightNext_Recipe, RightNext_Recipe_Current, pageno > 0 ? (pageno - 1) / 2 : 0);
}

// ---------------------------------------------------------------- tabs and jumps

int Book::ZoneOf(int page) {
    // Both ends of a zone belong to it. On a page outside the zones the result is 0, and
    // SetModeTag then leaves the current tab alone.
    for (std::size_t k = 0; k < kZones.size(); ++k)
        if (page >= kZones[k].first && page <= kZones[k].last) return static_cast<int>(k) + 1;
    return 0;
}

engine::Ref<engine::Image>& Book::Tab(int k) {
    // Returns the member itself, not a copy, so it can be compared with Current_Mode. Numbers
    // outside 1 to 5 are clamped to the nearest tab.
    engine::Ref<engine::Image>* tabs[] = {&Mode_1, &Mode_2, &Mode_3, &Mode_4, &Mode_5};
    return *tabs[std::clamp(k, 1, 5) - 1];
}

engine::Ref<engine::Text>& Book::TabText(int k, int line) {
    engine::Ref<engine::Text>* labels[5][2] = {{&Mode1_Text1, &Mode1_Text2},
                                               {&Mode2_Text1, &Mode2_Text2},
                                               {&Mode3_Text1, &Mode3_Text2},
                                               {&Mode4_Text1, &Mode4_Text2},
                                               {&Mode5_Text1, &Mode5_Text2}};
    return *labels[std::clamp(k, 1, 5) - 1][std::clamp(line, 1, 2) - 1];
}

void Book::SwitchTab(int tab) {
    // Expects a tab other than the current one. The previous labels are coloured last, so
    // switching to the same tab would leave its labels in the look of the others; OnEnable,
    // SetModeTag and BookmarkTab all test for this first.
    Prev_Mode = Current_Mode;
    Current_Mode = Tab(tab);
    if (Current_Mode) Current_Mode->sprite = Mode_Red;
    if (Prev_Mode && Prev_Mode != Current_Mode) Prev_Mode->sprite = Mode_Blue;
    Prev_Text1 = Current_Text1;
    Prev_Text2 = Current_Text2;
    Current_Text1 = TabText(tab, 1);
    Current_Text2 = TabText(tab, 2);
    SetLook(Current_Text1, kCurrentText, kCurrentOutline);
    SetLook(Current_Text2, kCurrentText, kCurrentOutline);
    SetLook(Prev_Text1, kOtherText, kOtherOutline);
    SetLook(Prev_Text2, kOtherText, kOtherOutline);
}

void Book::SetModeTag() {
    const int zone = ZoneOf(currentPage);
    if (zone != 0 && Tab(zone) != Current_Mode) SwitchTab(zone);
}

void Book::BookmarkTab(int tab) {
    // During the lesson, bookmarks wait for step 3. A second jump is refused while one runs, since
    // both would share Target and currentPage.
    if ((isBookTutorial && BookTuto != 3) || Tab(tab) == Current_Mode || ispageTurn) return;
    PlaySound("PageChange");
    // Must be set before PageTurn starts. TweenTo takes its step time from it, and Flip leaves the
    // tab alone while it is set, so the zones passed on the way don't change the tab chosen here.
    isBookmark_Clicked = true;
    SwitchTab(tab);
    Target = kZones[static_cast<std::size_t>(tab) - 1].target;
    StartCoroutine(VELMORRA_OWN(PageTurn));
    if (tab >= 2 && isBookTutorial) {
        Show(Tutorial_Prompt, false);
        SetBookTutorial(false);
        PlayerPrefsX::SetBool(kTutorialKey, false);
    }
}

engine::Routine Book::PageTurn() {
    // A backward jump lands 4 pages further on than the table says: from page 60, the first tab's
    // -4 becomes 0 and the second tab's 26 becomes 30.
    if (Target < currentPage) Target += 4;
    // A jump ends on a page that flips reach: an even page of a spread that exists.
    const int last = std::max(0, TotalPageCount() - 2);
    // With 96 pages the limit is 94. The target must be even because each flip moves by 2: with an
    // odd target such as 27 the loop would swing between 26 and 28 and not end.
    Target = std::clamp(Target - Target % 2, 0, last);
    while (currentPage != Target) {
        PlaySound("PageTurn");
        ispageTurn = true;
        // The direction is chosen before each turn because both TweenForward and Flip act on
        // `mode`.
        mode = Target < currentPage ? FlipMode::LeftToRight : FlipMode::RightToLeft;
        const int before = currentPage;
        TweenForward();
        co_await engine::Seconds(kJumpPageSeconds);
        if (currentPage == before) break;  // nothing more to turn
    }
    ispageTurn = false;
    isBookmark_Clicked = false;
}

void Book::BookTutorial() {
    // Step 0 means the lesson has not begun, and nothing is shown for it. Steps 1 to 3 use entries
    // 0 to 2 of the table.
    if (!isBookTutorial || BookTuto < 1 || BookTuto > static_cast<int>(kTutorial.size())) return;
    const TutorialStep& step = kTutorial[static_cast<std::size_t>(BookTuto) - 1];
    Show(Tutorial_Prompt, true);
    Show(Tutorial_Box, true);
    Show(Tutorial_Arrow, true);
    // The arrow goes on what the step names, and the box rests clear of it.
    if (auto* pointer = Tutorial_Prompt ? Tutorial_Prompt->Get<lesson::Pointer>() : nullptr) {
        engine::Object* box = Tutorial_Box ? &Tutorial_Box->object() : nullptr;
        if (box && !boxHomeKnown_) {
            // Remembered once, before the box is first moved; otherwise a later step would take
            // the previous step's resting place for the box's home.
            boxHome_ = box->localPosition();
            boxHomeKnown_ = true;
        }
        const engine::Vec3 rest = pointer->Point(step.target, boxHome_);
        if (box) box->SetLocalPosition(rest);
    }
    if (Tutorial_Box && Tutorial_Box->HasClip(step.clip)) Tutorial_Box->Play(step.clip);
    if (TutoText) TutoText->text = std::string(step.text);
}

void Book_Event::BookAnimation_Complete() {
    // Reads the stored flag, not the running copy. Until this sets step 1, a pending lesson holds
    // back both drags and the bookmarks, because BookTuto is still 0.
    if (!engine::Present(book, "Book_Event", "Book") || !PlayerPrefsX::GetBool("isBookTutorial")) return;
    book->BookTuto = 1;
    book->BookTutorial();
}

// ---------------------------------------------------------------- geometry

Vec3 Book::transformPoint(Vec3 world) const {
    if (!BookPanel) return {world.x, world.y, 0};
    const Vec3 local = BookPanel->object().InverseTransformPoint(world);
    return {local.x, local.y, 0};
}

Vec3 Book::PanelToWorld(Vec3 local) const {
    return BookPanel ? BookPanel->object().TransformPoint(local) : local;
}

page_curl::Geometry Book::geometry() const {
    page_curl::Geometry g;
    g.sb = sb;
    g.st = st;
    g.ebr = ebr;
    g.ebl = ebl;
    g.radius1 = radius1;
    g.radius2 = radius2;
    // The clip size has no field of its own, so it is read back from the clipping image, whose
    // rectangle CalcCurlCriticalPoints has set.
    if (ClippingPlane)
        if (auto* rect = ClippingPlane->object().Get<engine::RectTransform>()) g.clipSize = rect->size;
    return g;
}

void Book::CalcCurlCriticalPoints() {
    if (!BookPanel) return;
    // World units per unit of the book's rectangle: the canvas's scale and that of everything above the
    // rectangle (the opening clip scales the book while it starts).
    const float s = std::abs(BookPanel->object().lossyScale().x);
    // Computed once, from Start. The results go into fields so that drawing the fold and deciding
    // a release work from the same points.
    const page_curl::Geometry g = page_curl::Compute(BookPanel->size, s, BookPanel->object().position(),
                                                     [this](Vec3 w) { return transformPoint(w); });
    sb = g.sb;
    st = g.st;
    ebr = g.ebr;
    ebl = g.ebl;
    radius1 = g.radius1;
    radius2 = g.radius2;
    for (const engine::Ref<engine::Image>* image : {&ClippingPlane, &Shadow, &ShadowLTR, &NextPageClip})
        if (*image)
            if (auto* rect = (*image)->object().Get<engine::RectTransform>()) rect->size = g.clipSize;
}

Vec3 Book::Calc_C_Position(Vec3 followLocation) {
    f = followLocation;
    return page_curl::CornerPosition(geometry(), followLocation);
}

float Book::Calc_T0_T1_Angle(Vec3 corner, Vec3 bookCorner, Vec3& t1) const {
    return page_curl::FoldAngle(geometry(), corner, bookCorner, t1);
}

float Book::normalizeT1X(float t1, Vec3 corner, Vec3 spineBottom) const {
    return page_curl::NormalizeT1X(t1, corner, spineBottom);
}

Vec3 Book::PointerInPanel() const {
    Vec2 local;
    // When the pointer can't be mapped into the panel, the answer is the last point f, so the page
    // stays where it is instead of jumping.
    if (!BookPanel || !world().ui().ScreenPointToLocalPointInRectangle(
                          *BookPanel, world().input().pointerPosition(), local))
        return f;
    return {local.x, local.y, 0};
}

// ---------------------------------------------------------------- drawing the curl

void Book::UpdateBook() {
    const Vec3 p = PointerInPanel();
    // The page covers a share of the remaining distance each frame: 0.02 s gives a fifth of it.
    // From 0.1 s upwards the share is capped at 1, so a slow frame reaches the pointer but doesn't
    // overshoot it.
    const float k = std::clamp(world().deltaTime() * 10, 0.0f, 1.0f);
    f = f + (p - f) * k;
    if (mode == FlipMode::LeftToRight)
        UpdateBookLTRToPoint(f);
    else
        UpdateBookRTLToPoint(f);
}

void Book::UpdateBookRTLToPoint(Vec3 followLocation) {
    mode = FlipMode::RightToLeft;
    // Stored before the test for missing images, because TweenTo adds its next step to f.
    f = followLocation;
    if (!BookPanel || !ClippingPlane || !NextPageClip) return;
    engine::Object& panel = BookPanel->object();
    engine::Object& plane = ClippingPlane->object();
    if (Shadow) {
        // Reset under the clipping image, the shadow is carried along when that image is moved to
        // the fold. It goes under the page at the end, keeping the place it gained.
        PutUnder(Shadow, &plane);
        Shadow->object().SetLocalPosition({0, 0, 0});
        Shadow->object().SetLocalRotation(0);
    }
    PutUnder(Right, &plane);
    SetComimgPage_Recipe(currentPage + 1);
    SetComoningPage_RecipeName(currentPage + 2);
    // The page beneath leaves the clip before the clip is moved, or it would be dragged along.
    // Once the clip is in place it is put back with its place on the screen unchanged, so only the
    // visible cut-out changes.
    PutUnder(RightNext, &panel);

    c = Calc_C_Position(followLocation);
    // On the last spread, a corner dragged past the middle lets go by itself.
    if (pageDragging && currentPage >= TotalPageCount() - 2 && followLocation.x > 100 &&
        followLocation.x < 140) {
        OnMouseRelease();
        // OnMouseRelease may refuse, for instance while `istest` is set; the drag then goes on and
        // is drawn below.
        if (!pageDragging) return;  // the tween has drawn it
    }
    Vec3 t1;
    const float angle = Calc_T0_T1_Angle(c, ebr, t1);
    SetPivot(ClippingPlane, {1, 0.15f});
    const float clip = page_curl::ClipRotation(FlipMode::RightToLeft, angle);
    // The clipping image is placed before the page: the page is its child, so moving the parent
    // later would shift a page already set on its corner.
    SetWorldRotation(plane, panel.rotation() + clip);
    plane.SetPosition(PanelToWorld(t1));
    if (Right) {
        Right->object().SetPosition(PanelToWorld(c));
        SetWorldRotation(Right->object(),
                         panel.rotation() + page_curl::PageRotation(FlipMode::RightToLeft, c, t1));
    }
    SetWorldRotation(NextPageClip->object(), plane.rotation());
    NextPageClip->object().SetPosition(plane.position());
    PutUnder(RightNext, &NextPageClip->object());
    SetRTLRecipe(currentPage + 3);
    if (Right) PutUnder(Shadow, &Right->object());
}

void Book::UpdateBookLTRToPoint(Vec3 followLocation) {
    mode = FlipMode::LeftToRight;
    f = followLocation;
    if (!BookPanel || !ClippingPlane || !NextPageClip) return;
    engine::Object& panel = BookPanel->object();
    engine::Object& plane = ClippingPlane->object();
    if (ShadowLTR) {
        PutUnder(ShadowLTR, &plane);
        ShadowLTR->object().SetLocalPosition({0, 0, 0});
        ShadowLTR->object().SetLocalRotation(0);
    }
    PutUnder(Left, &plane);
    PutUnder(LeftNext, &panel);
    // With page 10 open, the turning sheet carries the name of spread 5 on one face and the
    // preparation of spread 4 on the other, while the name of spread 4 appears beneath.
    SetComoningPage_RecipeName(currentPage);
    SetComimgPage_Recipe(currentPage - 1);
    SetComoningPageLTR_RecipeName(currentPage - 2);

    c = Calc_C_Position(followLocation);
    Vec3 t1;
    const float angle = Calc_T0_T1_Angle(c, ebl, t1);
    // As in the other direction, the clip is moved first, then the page is set on its corner, and
    // last the page beneath goes back under its clip.
    SetWorldRotation(plane, panel.rotation() + page_curl::ClipRotation(FlipMode::LeftToRight, angle));
    plane.SetPosition(PanelToWorld(t1));
    if (Left) {
        Left->object().SetPosition(PanelToWorld(c));
        SetWorldRotation(Left->object(),
                         panel.rotation() + page_curl::PageRotation(FlipMode::LeftToRight, c, t1));
    }
    SetWorldRotation(NextPageClip->object(), plane.rotation());
    NextPageClip->object().SetPosition(plane.position());
    PutUnder(LeftNext, &NextPageClip->object());
    if (Left) PutUnder(ShadowLTR, &Left->object());
}

// ---------------------------------------------------------------- dragging

void Book::OnMouseDragRightPage() {
    // In the lesson this drag belongs to step 1 and the left page's to step 2. While a tween still
    // runs, isturnclip refuses a new drag that would change f and the pages under it.
    if ((isBookTutorial && BookTuto != 1) || ispageTurn || !interactable || isturnclip) return;
    DragRightPageToPoint(PointerInPanel());
}

void Book::OnMouseDragLeftPage() {
    if ((isBookTutorial && BookTuto != 2) || ispageTurn || !interactable || isturnclip) return;
    DragLeftPageToPoint(PointerInPanel());
}

const std::string& Book::PageOr(int page, const std::string& missing) const {
    // The result may refer to `missing` itself, so pass a string that lives on, such as the
    // background members, and not a temporary.
    return page >= 0 && page < TotalPageCount() ? bookPages[static_cast<std::size_t>(page)] : missing;
}

void Book::DragRightPageToPoint(Vec3 point) {
    PlaySound("PageTurn");
    if (currentPage < 0) currentPage = 0;
    for (int k = 1; k <= 5; ++k) Show(Tab(k), true);
    Show(NextPageClip, true);
    Show(LeftNext, true);
    if (RightNext) {
        RightNext->color = engine::Color::white();
        for (const auto& child : RightNext->object().children()) child->SetActive(true);
    }
    Show(Right, false);
    if (RightBase) RightBase->sprite = BookFlat_Right;
    Show(LeftBase, true);
    if (LeftBase) LeftBase->sprite = BookFlat_Left;
    // The book body and tabs above are shown even when there is no page to turn, as in a book
    // without pages.
    if (currentPage >= TotalPageCount()) return;

    pageDragging = true;
    mode = FlipMode::RightToLeft;
    f = point;
    SetPivot(NextPageClip, {0, 0.12f});
    SetPivot(ClippingPlane, {1, 0.12f});
    const Vec3 rightPage = RightNext ? RightNext->object().position() : Vec3{};
    if (Left) {
        engine::Object& o = Left->object();
        o.SetActive(true);
        SetPivot(Left, {0, 0});
        o.SetPosition(rightPage);
        SetWorldRotation(o, 0);
        // With page 10 open, the turning sheet gets pages 10 and 11 as its faces and page 12 lies
        // beneath. Numbers past the end fall back to a background.
        Left->sprite = PageOr(currentPage, background);
        FirstAmongSiblings(o);
    }
    if (Right) {
        engine::Object& o = Right->object();
        o.SetActive(true);
        o.SetPosition(rightPage);
        SetWorldRotation(o, 0);
        Right->sprite = PageOr(currentPage + 1, backgroundRight);
    }
    if (RightNext) RightNext->sprite = PageOr(currentPage + 2, backgroundRight);
    if (engine::Object* o = ObjectOf(LeftNext)) FirstAmongSiblings(*o);
    if (enableShadowEffect) Show(Shadow, true);
    // Draws the first fold at once, without waiting for the next Update.
    UpdateBookRTLToPoint(f);
}

void Book::DragLeftPageToPoint(Vec3 point) {
    PlaySound("PageTurn");
    // The first spread has nothing before it, so no drag begins and the release that follows finds
    // nothing to do in ReleasePage.
    if (currentPage <= 0) return;
    pageDragging = true;
    mode = FlipMode::LeftToRight;
    f = point;
    SetPivot(NextPageClip, {1, 0.12f});
    SetPivot(ClippingPlane, {0, 0.12f});
    const Vec3 leftPage = LeftNext ? LeftNext->object().position() : Vec3{};
    if (Right) {
        engine::Object& o = Right->object();
        o.SetActive(true);
        o.SetPosition(leftPage);
        // With page 10 open, the faces are pages 9 and 8 and page 7 lies beneath. With page 2 open
        // they are pages 1 and 0, and the background lies beneath.
        Right->sprite = PageOr(currentPage - 1, background);
        SetWorldRotation(o, 0);
        FirstAmongSiblings(o);
    }
    if (Left) {
        engine::Object& o = Left->object();
        o.SetActive(true);
        SetPivot(Left, {1.049f, 0});
        o.SetPosition(leftPage);
        SetWorldRotation(o, 0);
        Left->sprite = currentPage < 2 ? background : PageOr(currentPage - 2, background);
    }
    if (LeftNext) LeftNext->sprite = currentPage <= 2 ? background : PageOr(currentPage - 3, background);
    if (engine::Object* o = ObjectOf(RightNext)) FirstAmongSiblings(*o);
    if (enableShadowEffect) Show(ShadowLTR, true);
    UpdateBookLTRToPoint(f);
}

void Book::OnMouseRelease() {
    if (istest || ispageTurn || !interactable) return;
    ReleasePage();
    Invoke(VELMORRA_OWN(SetModeTag), kModeTagDelay);
}

void Book::ReleasePage() {
    if (!pageDragging) return;
    // Cleared before the tween starts, because the tween draws through the same methods: on the
    // last spread UpdateBookRTLToPoint would otherwise release the page again.
    pageDragging = false;
    // Judged by the corner as drawn, c, and not by the pointer's point f.
    if (page_curl::CompletesTurn(mode, c, geometry()))
        TweenForward();
    else
        TweenBack();
}

// ---------------------------------------------------------------- tweens and flips

void Book::TweenForward() {
    // The corner travels on to the far side: a turn to the right ends at the right corner ebr, a
    // turn to the left at ebl. TweenBack uses the same two points the other way round.
    if (mode == FlipMode::LeftToRight)
        StartCoroutine(TweenTo(ebr, kTweenSeconds, [this] { Flip(); }));
    else
        StartCoroutine(TweenTo(ebl, kTweenSeconds, [this] { Flip(); }));
}

void Book::TweenBack() {
    engine::Object* panel = BookPanel ? &BookPanel->object() : nullptr;
    if (mode == FlipMode::RightToLeft) {
        // A turn that falls back leaves currentPage alone, so UpdateSprites and the recipe calls
        // can restore from it what the drag had overwritten. The panel pointer is held until the
        // tween ends.
        StartCoroutine(TweenTo(ebr, kTweenSeconds, [this, panel] {
            UpdateSprites();
            PutUnder(RightNext, panel);
            PutUnder(Right, panel);
            isturnclip = false;
            Show(Left, false);
            Show(Right, false);
            pageDragging = false;
            SetComoningPage_RecipeName(currentPage);
            SetRTLRecipe(currentPage + 1);
        }));
    } else {
        StartCoroutine(TweenTo(ebl, kTweenSeconds, [this, panel] {
            UpdateSprites();
            PutUnder(LeftNext, panel);
            PutUnder(Left, panel);
            isturnclip = false;
            Show(Left, false);
            Show(Right, false);
            pageDragging = false;
            SetComoningPageLTR_RecipeName(currentPage);
        }));
    }
}

engine::Routine Book::TweenTo(Vec3 to, float duration, std::function<void()> onFinish) {
    time = isBookmark_Clicked ? kBookmarkStepSeconds : kDragStepSeconds;
    isturnclip = true;
    const int steps = std::max(1, page_curl::TweenSteps(duration, time));
    // Starts from f, the point being followed. The drawing methods store each new point in f, so
    // adding the same d moves evenly towards the goal.
    const Vec3 d = (to - f) * (1.0f / static_cast<float>(steps));
    for (int i = 0;; ++i) {
        // The last step calls onFinish instead of drawing: 6 steps draw five folds and finish on
        // the sixth, while a single step finishes at once with no fold drawn or wait.
        if (i >= steps - 1) {
            if (onFinish) onFinish();
            co_return;
        }
        if (mode == FlipMode::RightToLeft)
            UpdateBookRTLToPoint(f + d);
        else
            UpdateBookLTRToPoint(f + d);
        co_await engine::Seconds(time);
    }
}

void Book::Flip() {
    if (mode == FlipMode::RightToLeft) {
        // The last spread stays the last.
        if (currentPage <= TotalPageCount() - 3) currentPage += 2;
        SetRecipeName(currentPage);
        if (isBookTutorial && BookTuto == 1) {
            BookTuto = 2;
            BookTutorial();
        }
    } else {
        if (currentPage > 1) {
            currentPage -= 2;
            SetRecipeName(currentPage);
        }
        if (isBookTutorial && BookTuto == 2) {
            BookTuto = 3;
            BookTutorial();
        }
    }
    // Comes after the page number has changed, since UpdateSprites picks the two open pages from
    // it.
    LayFlat();
    // A page turned by hand shows its zone's tab: the release's choice came before the turn ended.
    if (!isBookmark_Clicked) SetModeTag();
    // Works on a copy, so a listener may add or remove entries in OnFlip without upsetting the
    // loop.
    const std::vector<std::function<void()>> listeners = OnFlip;
    for (const auto& listener : listeners)
        if (listener) listener();
}

void Book::LayFlat() {
    engine::Object* panel = BookPanel ? &BookPanel->object() : nullptr;
    // The pages return to the panel first, because the resting places set below are local to it.
    for (const engine::Ref<engine::Image>* page : {&Left, &LeftNext, &Right, &RightNext})
        PutUnder(*page, panel);
    Show(Left, false);
    Show(Right, false);
    if (LeftNext) {
        LeftNext->object().SetLocalPosition(kLeftNextRest);
        LeftNext->object().SetLocalRotation(0);
    }
    if (RightNext) {
        RightNext->object().SetLocalPosition(kRightNextRest);
        RightNext->object().SetLocalRotation(0);
    }
    isturnclip = false;
    UpdateSprites();
    Show(Shadow, false);
    Show(ShadowLTR, false);
}

void Book::UpdateSprites() {
    const int count = TotalPageCount();
    // With page 10 open, page 9 lies on the left and page 10 on the right. At page 0 the left side
    // has no page and shows the background.
    if (LeftNext)
        LeftNext->sprite = currentPage > 0 && currentPage <= count
                               ? bookPages[static_cast<std::size_t>(currentPage - 1)]
                               : background;
    if (RightNext)
        RightNext->sprite = currentPage >= 0 && currentPage < count
                                ? bookPages[static_cast<std::size_t>(currentPage)]
                                : backgroundRight;
    isturnclip = false;
}
