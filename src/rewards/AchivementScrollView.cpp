/*
 * Hands the list's items their achievements by position and places the grid so that a claimable
 * one comes into view. OnEnable fills the items at once and schedules the scroll for 0.3 seconds
 * later, when it reads the pending flags that the items' own refresh raises. The place found is
 * kept in Index between calls. The remaining methods size, place or extend the list and glide it,
 * independently of that path.
 */
#include "rewards/AchivementScrollView.h"

#include <algorithm>

#include "data/GameData.h"
#include "platform/World.h"
#include "rewards/AchivementDefinitions.h"
#include "rewards/AchivementsHandler.h"

namespace {

// The grid's places: the top, and the step and start of each further item.
constexpr float kTop = -1237.5f;
// One cell of 140 plus the spacing of 10; a change of the grid's cells must be made here too.
constexpr float kStep = 150;
// Used from Index 1 on, as the top has its own place: Index 5 gives 5 * 150 - 1315 = -565.
constexpr float kStart = -1315;

}  // namespace

void AchivementScrollView::OnEnable() {
    if (engine::Object* o = engine::Find("GameData")) gamedata = o->Get<GameData>();
    InitializeList(noOfItems);
}

void AchivementScrollView::InitializeList(int noOfitem) {
    for (int i = 0; i < noOfitem; ++i) InitializeNewItem(std::to_string(i + 1), i);
    Invoke(VELMORRA_OWN(SetScrollNewPosition), 0.3f);
}

// Looks for an item already in the grid and skips a missing one. The name picks the object and i
// the achievement, so the two need not agree.
void AchivementScrollView::InitializeNewItem(const std::string& name, int i) {
    if (!gridLayout) return;
    engine::Object* item = gridLayout->Child("Achivement_" + name);
    if (!item) return;
    item->SetParent(gridLayout.get(), false);
    item->SetLocalScale({1, 1, 1});
    item->SetActive(true);
    SetAchivement(*item, i + 1);
}

// The cast holds because the enum's values equal the achievement numbers. A position without an
// achievement leaves the handler as it was.
void AchivementScrollView::SetAchivement(engine::Object& item, int i) {
    const int number = achievements::NumberAt(i);
    if (number == 0) return;
    if (auto* handler = item.Get<AchivementsHandler>())
        handler->achivement = static_cast<AchivementsHandler::Achivement>(number);
}

// Stops at the first pending item. Until one is found, each pass places the grid by the Index of
// an earlier call, which is how the old place survives when nothing is pending.
void AchivementScrollView::SetScrollNewPosition() {
    if (!gridLayout) return;
    for (int i = 0; i < gridLayout->childCount(); ++i) {
        bool found = false;
        if (i <= 17 && engine::Present(gamedata, "AchivementScrollView", "GameData")) {
            const int* pending = AchivementsHandler::PendingOf(*gamedata, achievements::NumberAt(i + 1));
            if (pending && *pending == 1) {
                Index = i;
                found = true;
            }
        }
        engine::Vec3 place = gridLayout->localPosition();
        place.y = Index <= 0 ? kTop : static_cast<float>(Index) * kStep + kStart;
        // Held inside the scroll view's ends, where the list shows no empty space beyond its items.
        if (scrollRect && scrollRect->vertical && scrollRect->content == gridLayout) {
            // The range applies to the scroll view's content, hence the test that this is the
            // grid. std::clamp needs the minimum not to exceed the maximum.
            const engine::Rect ends = scrollRect->positionRange();
            place.y = std::clamp(place.y, ends.min.y, ends.max.y);
        }
        gridLayout->SetLocalPosition(place);
        if (found) break;
    }
}

void AchivementScrollView::ClearOldElement() {
    if (!gridLayout) return;
    for (const auto& child : gridLayout->children()) world().Destroy(*child);
}

// Eighteen items give 140 * 18 + 10 * 0.5 * 18 - 140 = 2470.
void AchivementScrollView::SetContentHeight() {
    if (!scrollContent || !gridLayout) return;
    auto* rect = scrollContent->Get<engine::RectTransform>();
    if (!rect) return;
    const auto n = static_cast<float>(gridLayout->childCount());
    rect->size = {450, cellHeight * n + spacingY * 0.5f * n - 140};
}

// Shifts by half the difference of the heights: content of 2470 in a view of 800 gives -835.
void AchivementScrollView::SetScrollPos() {
    if (!gridLayout || !scrollContent || !scrollRect) return;
    auto* content = scrollContent->Get<engine::RectTransform>();
    auto* view = scrollRect->object().Get<engine::RectTransform>();
    if (!content || !view) return;
    engine::Vec3 place = gridLayout->localPosition();
    place.y = (content->size.y - view->size.y) * -0.5f;
    gridLayout->SetLocalPosition(place);
}

void AchivementScrollView::AddNewElement() {
    if (!gridLayout) return;
    // The fixed 1 becomes position 2, which NumberAt maps to 21.
    InitializeNewItem(std::to_string(gridLayout->childCount() + 1), 1);
    SetContentHeight();
    const float from = scrollRect ? scrollRect->verticalNormalizedPosition() : 0;
    StartCoroutine(MoveTowardsTarget(0.2f, from, 0));
}

// The time is in seconds and must be above 0. Clamping t makes the last step land on the target
// even when a long frame overshoots.
engine::Routine AchivementScrollView::MoveTowardsTarget(float time, float from, float target) {
    float t = 0;
    while (t < 1) {
        t += engine::Time::deltaTime() / time;
        if (scrollRect)
            scrollRect->SetVerticalNormalizedPosition(from + (target - from) * std::clamp(t, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}
