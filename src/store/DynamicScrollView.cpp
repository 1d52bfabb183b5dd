/*
 * Moves the store's strip by setting the content's local x. CentreX turns a list index into that x
 * and HeadingItem turns an x back into an index. Three coroutines form a chain: ScrollingStart
 * glides an arrow's step to Target and hands over to Test, Test waits for rest and picks the
 * zoomed item, and SetScroll glides to Target1. They all work on the same content position, so a
 * new move has to stop those that would pull against it. InitializeList1 binds the list that all
 * of this works on.
 */
#include "store/DynamicScrollView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "platform/World.h"
#include "store/StoreHandler.h"

void DynamicScrollView::Awake() {
    if (engine::Object* canvas = engine::Find("Canvas")) mainmenu = canvas->Get<MainMenu>();
}

StoreHandler* DynamicScrollView::Store() const {
    if (!engine::Present(mainmenu, "DynamicScrollView", "MainMenu") || !mainmenu->MachineStore_Prompt)
        return nullptr;
    return mainmenu->MachineStore_Prompt->Get<StoreHandler>();
}

float DynamicScrollView::HalfRange() const {
    if (!scrollContent || !scrollRect) return 0;
    const auto* view = scrollRect->object().Get<engine::RectTransform>();
    // Half of what the list is wider than the view: a list of 1000 in a view of 400 gives 300. A
    // missing view counts as width 0.
    return (scrollContent->size.x - (view ? view->size.x : 0)) * 0.5f;
}

float DynamicScrollView::CentreX(int i) const {
    // A higher index lies further left. With a half range of 300, item 1 is centred at 341, item 2
    // at 216 and item 3 at 91.
    return HalfRange() + kOffset - (static_cast<float>(i) * kPitch - kPitch);
}

engine::Vec3 DynamicScrollView::ContentPosition() const {
    return scrollContent ? scrollContent->object().localPosition() : engine::Vec3{};
}

void DynamicScrollView::SetContent(engine::Vec3 p) {
    if (scrollContent) scrollContent->object().SetLocalPosition(p);
}

int DynamicScrollView::ChildCount() const { return scrollContent ? scrollContent->object().childCount() : 0; }

// Jumps without a glide. StopMovement drops the scroll view's remaining speed, which would carry
// the strip off the item again.
void DynamicScrollView::Centre(int i) {
    const engine::Vec3 p = ContentPosition();
    SetContent({CentreX(i), p.y, p.z});
    if (scrollRect) scrollRect->StopMovement();
}

void DynamicScrollView::InitializeList1(int /*noOfMachine*/) {
    // The menu may call this before Awake has found it.
    if (!mainmenu) Awake();
    if (StoreHandler* store = Store(); engine::Present(store, "DynamicScrollView", "StoreHandler")) {
        if (engine::Object* list = store->ListOf(store->store)) {
            engine::Object* holder = list->parent();
            // The scroll view sits on the list's parent. Without one there, the earlier scrollRect
            // is kept.
            if (auto* view = holder ? holder->Get<engine::ScrollRect>() : nullptr) {
                scrollRect = view;
                view->content = list;
            }
            scrollContent = list->Get<engine::RectTransform>();
            Parent = list;
        }
    }
    // Must come after the binding, since the centring reads the new list's width and position.
    SetScrollPos();
}

void DynamicScrollView::SetScrollPos() {
    StoreHandler* store = Store();
    const int tab =
        engine::Present(store, "DynamicScrollView", "StoreHandler") ? store->store : StoreHandler::Null;
    if (tab == StoreHandler::Store_Utensil && engine::Present(mainmenu, "DynamicScrollView", "MainMenu") &&
        mainmenu->isUtensilPurchased) {
        // The range test comes first because it guards the index into MachineID. The new machine
        // is centred only if temp really points at it; otherwise item 2 is.
        const bool forced = temp >= 0 && temp < static_cast<int>(MainMenu::MachineID.size()) &&
                            MainMenu::MachineID[static_cast<std::size_t>(temp)] == mainmenu->NewUtensil_Add;
        Centre(forced ? temp : 2);
    } else if (tab == StoreHandler::Store_Primium) {
        // Opened from the menu outside a lesson, the premium strip stays where it was.
        if (MainMenu::isTutorial ||
            (engine::Present(mainmenu, "DynamicScrollView", "MainMenu") && mainmenu->ispurchaseprimium))
            Centre(temp);
    } else {
        Centre(2);
    }
}

void DynamicScrollView::SetScrollPosition() {
    // A snap still gliding would keep the strip moving, and Test would wait for it instead of for
    // the drag.
    StopCoroutine(VELMORRA_OWN(SetScroll));
    StartCoroutine(VELMORRA_OWN(Test));
}

int DynamicScrollView::HeadingItem() const {
    // A move under way counts as done: a step taken during a glide goes on from where the glide ends.
    float x = ContentPosition().x;
    if (stepping_.running())
        x = Target.x;
    else if (centring_.running())
        x = Target1.x;
    // Index 0 and the last index are not real items. The lower bound of 1 keeps clamp's range
    // valid for lists of three or fewer children.
    const int last = std::max(1, ChildCount() - 2);
    // The inverse of CentreX, rounded to the nearest item: with a half range of 300, x = 160 gives
    // 181 / 125 = 1.45, rounded to 1, so item 2.
    const int i = static_cast<int>(std::lround((HalfRange() + kOffset - x) / kPitch)) + 1;
    return std::clamp(i, 1, last);
}

void DynamicScrollView::Step(int by) {
    const int to = HeadingItem() + by;
    // The first and the last real item are the strip's ends.
    if (to < 1 || to > ChildCount() - 2) return;
    if (scrollRect) scrollRect->StopMovement();
    const engine::Vec3 p = ContentPosition();
    Target = {CentreX(to), p.y, p.z};
    // The old glide must end before the new one starts, as both would steer for the new Target.
    StopCoroutine(VELMORRA_OWN(ScrollingStart));
    stepping_ = StartCoroutine(VELMORRA_OWN(ScrollingStart));
}

void DynamicScrollView::Prev_Btn() {
    if (MainMenu::isTutorial) return;
    PlaySound("BackButton");
    // A step of +1 goes to the higher index, so the content moves left. The sound plays even when
    // Step refuses at the end of the strip.
    Step(1);
}

void DynamicScrollView::Next_Btn() {
    if (MainMenu::isTutorial) return;
    PlaySound("ForwardButton");
    Step(-1);
}

engine::Routine DynamicScrollView::ScrollingStart() {
    // A snap or a pending wait would otherwise work against this glide.
    StopCoroutine(VELMORRA_OWN(SetScroll));
    StopCoroutine(VELMORRA_OWN(Test));
    while ((ContentPosition() - Target).magnitude() > kArrival) {
        SetContent(engine::Lerp(ContentPosition(), Target, engine::Clamp01(world().deltaTime() * kMoveRate)));
        co_await engine::NextFrame();
    }
    // The loop stops up to 2 units short; the wait and snap started here settle the rest.
    SetScrollPosition();
}

engine::Routine DynamicScrollView::Test() {
    cur_pos = ContentPosition();
    prev_pos = cur_pos;
    co_await engine::Seconds(0.01);
    for (;;) {
        cur_pos = ContentPosition();
        // Compares two samples: from 216 to 214 is 2 units and goes on, from 214 to 213.7 is 0.3
        // and counts as rest. prev_pos moves along each round, so a slow drift is judged per
        // sample and not by its total.
        const float moved = (cur_pos - prev_pos).magnitude();
        co_await engine::NextFrame();
        if (moved <= kRest) break;
        prev_pos = cur_pos;
        co_await engine::Seconds(0.01);
    }
    // Tested after the waits, during which the content may have gone.
    if (!scrollContent) co_return;
    // The item in the centre zone is the one zoomed in. While one grows and another still shrinks both
    // can be, and the one nearer the middle decides.
    engine::Object& list = scrollContent->object();
    const int n = list.childCount();
    const engine::Vec3 p = ContentPosition();
    int best = -1;
    for (int i = 0; i < n; ++i) {
        engine::Object* child = list.GetChild(i);
        // Items rest at 0.8 and grow towards 1, so 0.85 tells the zoomed ones apart.
        if (child == nullptr || !(child->localScale().x > kCentredScale)) continue;
        if (best < 0 || std::abs(CentreX(i) - p.x) < std::abs(CentreX(best) - p.x)) best = i;
    }
    // With no item zoomed in, the strip stays where it came to rest.
    if (best < 0) co_return;
    Target1 = {CentreX(best), p.y, p.z};
    // What is left of a glide would carry the strip past the item.
    if (scrollRect) scrollRect->StopMovement();
    if (best == 1 || best == n - 2)
        SetContent(Target1);
    else
        centring_ = StartCoroutine(VELMORRA_OWN(SetScroll));
}

engine::Routine DynamicScrollView::SetScroll() {
    while ((ContentPosition() - Target1).magnitude() > kArrival) {
        SetContent(
            engine::Lerp(ContentPosition(), Target1, engine::Clamp01(world().deltaTime() * kMoveRate)));
        co_await engine::NextFrame();
    }
    // Closes the last gap of up to 2 units, so the item ends exactly centred.
    SetContent(Target1);
}

void DynamicScrollView::ListItemClicked(engine::Object* item) {
    if (item == nullptr) return;
    const std::string& name = item->name();
    const auto under = name.find('_');
    if (under == std::string::npos) return;
    int i = 0;
    // The index is the number after the first underscore: "Item_3" gives 3. A name with no digits
    // there is ignored.
    const auto [end, error] = std::from_chars(name.data() + under + 1, name.data() + name.size(), i);
    if (error != std::errc()) return;
    // A tap wins over a step or a snap still under way.
    StopMoves();
    const engine::Vec3 p = ContentPosition();
    Target1 = {CentreX(i), p.y, p.z};
    if (i == 1 || i == ChildCount() - 2)
        SetContent(Target1);
    else
        centring_ = StartCoroutine(VELMORRA_OWN(SetScroll));
}

void DynamicScrollView::SetItem_in_Center(int i) {
    // Stopped first, or a running routine would draw the strip back to its old target on the next
    // frame.
    StopMoves();
    Centre(i);
}

// All three have to stop: each of the first two starts the next one, so a survivor would set the
// chain going again.
void DynamicScrollView::StopMoves() {
    StopCoroutine(VELMORRA_OWN(ScrollingStart));
    StopCoroutine(VELMORRA_OWN(Test));
    StopCoroutine(VELMORRA_OWN(SetScroll));
}
