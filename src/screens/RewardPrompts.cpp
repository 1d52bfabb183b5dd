/*
 * Builds the menu's achievements prompt and daily reward prompt, both hidden, and stores them in
 * the hub. Each starts from ClipPrompt, whose first child is the panel that the rest is laid on.
 * The achievements are a masked scroll list with one AchivementsHandler per item, wired here to
 * the stars, texts, bar and claim button it drives. The daily prompt gives its DailyRewards the
 * digits, the calendar ticks, two card templates, the claim clips and the close button. Close
 * buttons call the hub's handlers on the canvas, while claim and choose buttons call the component
 * on their own item or card.
 */
#include "screens/RewardPrompts.h"

#include <string>
#include <string_view>

#include "menu/MainMenu.h"
#include "platform/Animation.h"
#include "platform/RectMask.h"
#include "platform/ScrollRect.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "rewards/AchivementScrollView.h"
#include "rewards/AchivementsHandler.h"
#include "rewards/DailyRewards.h"
#include "rewards/SetDailyRewardValues.h"
#include "screens/UiParts.h"

namespace screens {
namespace {

using namespace ui;

// ---------------------------------------------------------------- achievements

// The list: a viewport that shows three items, on a grid just as tall as its eighteen items, so that
// no empty space shows above the first or below the last. At the grid's top end (y = -1125) the first
// item stands at the top of the view; placed for list index i (y = 150 i - 1315) the grid shows item
// i + 1 in the middle of the view, held inside its ends.
constexpr float kItemStep = 150;
// Items are 10 lower than kItemStep, which leaves the gap between them.
constexpr Vec2 kItem{900, 140};
constexpr int kItems = 18;
constexpr float kView = 3 * kItemStep;
// The list's length in pixels, 18 * 150 = 2700, against a view of 450. BuildItem and the scroll
// view's cell and spacing values rest on the same step.
constexpr float kGridHeight = kItems * kItemStep;

// Builds item n, counted from 1, and gives its handler the parts. Most texts are made empty for
// the handler to fill.
void BuildItem(engine::World& w, Object& grid, int n) {
    // Middle of the first item, counted from the grid's middle: 1350 - 0 - 75 = 1275. Each further
    // item lies 150 lower, so item 18 stands at -1275, as far from the bottom as the first from
    // the top.
    const float top = kGridHeight / 2 - (kGridHeight - kItems * kItemStep) / 2 - kItemStep / 2;
    Object& item = Picture(w, grid, "Achivement_" + std::to_string(n), "Achievements/Item",
                           {0, top - kItemStep * static_cast<float>(n - 1), 0}, kItem)
                       .object();
    auto& handler = item.Add<AchivementsHandler>();
    Object& stars = Element(w, item, "Stars", {-350, 28, 0}, {150, 40});
    // Addresses of the handler's four star fields, so the loop can fill them in order from left to
    // right.
    engine::Ref<Object>* slots[] = {&handler.Star_1, &handler.Star_2, &handler.Star_3, &handler.Star_4};
    for (int k = 0; k < 4; ++k) {
        // The stars take the unfilled picture from the handler itself; their middles stand at -54,
        // -18, 18 and 54.
        Object& star = Icon(w, stars, "Star_" + std::to_string(k + 1), handler.Star_Unfill,
                            {-54.0f + 36.0f * static_cast<float>(k), 0, 0}, {34, 34})
                           .object();
        star.Add<engine::Animation>().AddClip(ScaleClip("Star", 0.4f, 1.5f, 1), true);
        *slots[k] = &star;
    }
    handler.AchivementName_Text =
        &Label(w, item, "AchivementName_Text", {-90, 34, 0}, {430, 40}, "", 26).object();
    handler.Desc = &Label(w, item, "Desc", {-90, -6, 0}, {520, 34}, "", 19).object();
    Object& frame = Picture(w, item, "BarFrame", "Achievements/BarFrame", {-90, -44, 0}, {420, 20}).object();
    auto& fill = Picture(w, frame, "bar", "Achievements/Bar", {0, 0, 0}, {420, 20});
    // The bar fills across and starts empty, with its full width of 420 standing for a target
    // reached.
    fill.fillMethod = engine::Image::Fill::Horizontal;
    fill.SetFillAmount(0);
    handler.bar = &fill.object();
    handler.Target_Text = &Label(w, item, "Target_Text", {190, -44, 0}, {150, 30}, "", 20).object();
    Object& reward =
        Picture(w, item, "Reward_Prompt", "Achievements/Reward", {350, 0, 0}, {150, 64}).object();
    Icon(w, reward, "Cap", "Menu/Cap", {-36, 0, 0}, {40, 40});
    handler.Reward_Prompt = &reward;
    handler.Reward_Text = &Label(w, reward, "Reward_Text", {24, 0, 0}, {70, 50}, "", 28).object();
    // Lies exactly over the reward picture, same place and size, so only one of the two is meant
    // to be seen at a time. The listener is this item, so a press reaches this item's handler and
    // no other.
    handler.Claim_btn = &ui::Button(w, item, "Claim_btn", {350, 0, 0}, {150, 64}, "CLAIM", item,
                                    VELMORRA_METHOD(AchivementsHandler, Achivement_Claim_Btn), {}, 26);
    handler.AchivementComplete_Text =
        &Label(w, item, "AchivementComplete_Text", {250, -4, 0}, {260, 44}, "COMPLETED", 28).object();
}

}  // namespace

void BuildAchievementsPrompt(engine::World& w, Object& canvas, MainMenu& hub) {
    const Vec2 size{1000, 620};
    Object& prompt =
        ClipPrompt(w, canvas, "Achivement_Prompt", size, "Achivement_prompt_in", "Achivement_prompt_out");
    hub.Achivement_Prompt = &prompt;
    Object& panel = *prompt.GetChild(0);
    Label(w, panel, "Title", {0, 262, 0}, {600, 56}, "ACHIEVEMENTS", 38);

    Object& list = Element(w, panel, "List", {0, -24, 0}, {kItem.x + 20, kView});
    auto& scroll = list.Add<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    Object& view = Picture(w, list, "View", "", {0, 0, 0}, {kItem.x + 20, kView}).object();
    // The view draws nothing itself; it is there to carry the mask that cuts the grid to three
    // items.
    view.Get<engine::Image>()->color = {0, 0, 0, 0};
    view.Add<engine::RectMask>();
    // (450 - 2700) / 2 = -1125 puts the grid's top edge, 1350 above its middle, at 225, the top
    // edge of the view.
    Object& grid = Element(w, view, "Grid", {0, (kView - kGridHeight) / 2, 0}, {kItem.x, kGridHeight});
    scroll.viewport = &view;
    scroll.content = &grid;
    for (int n = 1; n <= kItems; ++n) BuildItem(w, grid, n);

    // The component sits beside the ScrollRect and gets the same grid as layout and as content.
    // Cell height and spacing, 140 and 10, have to add up to the step the items were placed by.
    auto& items = list.Add<AchivementScrollView>();
    items.noOfItems = kItems;
    items.gridLayout = &grid;
    items.cellHeight = kItem.y;
    items.spacingY = kItemStep - kItem.y;
    items.scrollContent = &grid;
    items.scrollRect = &scroll;
    CloseButton(w, panel, size, canvas, VELMORRA_METHOD(MainMenu, Achivement_Close_Btn));
}

// ---------------------------------------------------------------- daily reward

namespace {

// The cards stand at the places the prompt gives them, in a row scaled up to the panel.
constexpr float kCardsScale = 2.6f;
constexpr Vec2 kCard{72, 100};
constexpr engine::Color kCardInk{0.35f, 0.22f, 0.10f, 1};

// A label of a card, drawn at the scale of the row of cards so that its letters stay sharp.
engine::Text& CardLabel(engine::Object& label) {
    // Enlarges the font and the rectangle by the row's scale and shrinks the object by the same
    // factor, so the size on the card stays. A font of 13 becomes 33, as the cast drops the
    // fraction of 33.8, and a 70 x 20 rectangle becomes 182 x 52. The label looks right only under
    // a parent scaled by kCardsScale.
    auto& text = label.Require<engine::Text>();
    text.fontSize = static_cast<int>(static_cast<float>(text.fontSize) * kCardsScale);
    auto& rect = label.Require<engine::RectTransform>();
    rect.size = rect.size * kCardsScale;
    label.SetLocalScale({1 / kCardsScale, 1 / kCardsScale, 1 / kCardsScale});
    return text;
}

// A card template: its background, icon, label, amount and choose button.
Object& BuildCardTemplate(engine::World& w, Object& panel, const char* name, bool withBase, float iconScale) {
    // The template is hidden and stands below the panel, whose lower edge is at -300.
    Object& card = Picture(w, panel, name, "Daily/Card", {0, -400, 0}, kCard, false).object();
    card.Add<SetDailyRewardValues>();
    card.Add<engine::Animation>();
    Icon(w, card, "BG", "Daily/CardShine", {0, 6, 0}, {50, 50});
    if (withBase) Icon(w, card, "Card_Base", "Cards/1", {0, 6, 0}, {40, 54});
    Object& item = Element(w, card, "Reward_Item", {0, 6, 0}, {50, 50});
    // Shrinks the whole item, so its icon of 50 shows as 20 at a scale of 0.4.
    item.SetLocalScale({iconScale, iconScale, iconScale});
    Icon(w, item, "ID", "", {0, 0, 0}, {50, 50});
    // The card is pale: its amount and name are written in dark ink.
    CardLabel(Label(w, card, "Quantity_Text", {0, 39, 0}, {70, 20}, "", 13).object()).color = kCardInk;
    CardLabel(Label(w, card, "Name", {0, -27, 0}, {70, 14}, "", 6).object()).color = kCardInk;
    Object& choose = ui::Button(w, card, "ChooseBtn", {0, -40, 0}, {58, 15}, "CHOOSE", card,
                                VELMORRA_METHOD(SetDailyRewardValues, Choose_Btn), {}, 7);
    // Rests on ui::Button naming its label "Text"; the result of Child is used without a test.
    CardLabel(*choose.Child("Text"));
    return card;
}

}  // namespace

void BuildDailyRewardPrompt(engine::World& w, Object& canvas, MainMenu& hub) {
    const Vec2 size{940, 600};
    Object& prompt = ClipPrompt(w, canvas, "DailyReward_Prompt", size, "Daily_rewards_prompt_In",
                                "Daily_rewards_prompt_out");
    hub.DailyReward_Prompt = &prompt;
    auto& daily = prompt.Add<DailyRewards>();
    // The prompt itself carries DailyRewards, while the visible parts go on its first child, the
    // panel.
    Object& panel = *prompt.GetChild(0);
    Label(w, panel, "Title", {0, 250, 0}, {600, 56}, "DAILY REWARD", 38);

    // The streak's day: "DAY" and its digits.
    Label(w, panel, "DayLabel", {-70, 186, 0}, {120, 50}, "DAY", 32);
    Object& number = Element(w, panel, "DayNumber", {40, 186, 0}, {200, 50});
    for (int k = 1; k <= 10; ++k) {
        // All ten digits are made on the same spot and only the first is shown. The first two have
        // fields of their own, the other eight go to Day_More in order.
        engine::Image& digit =
            Icon(w, number, "Day_" + std::to_string(k), "Days/0", {0, 0, 0}, {36, 44}, k == 1);
        if (k == 1) daily.Day_1 = &digit;
        if (k == 2) daily.Day_2 = &digit;
        if (k > 2) daily.Day_More.push_back(&digit);
    }
    // Index and digit agree, so Days_Image[7] is the picture of a 7.
    for (int d = 0; d <= 9; ++d) daily.Days_Image.push_back("Days/" + std::to_string(d));

    // The calendar of the week's days, each ticked once claimed.
    Object& calendar = Element(w, panel, "Calendar", {0, 110, 0}, {800, 70});
    for (int k = 0; k < kCalendarDays; ++k) {
        Object& day = Picture(w, calendar, "Day" + std::to_string(k + 1), "Daily/Day",
                              {-330.0f + 110.0f * static_cast<float>(k), 0, 0}, {96, 64})
                          .object();
        Label(w, day, "Text", {-14, 0, 0}, {60, 40}, std::to_string(k + 1), 26);
        auto& tick = Icon(w, day, "Tick", "Daily/Tick", {22, 0, 0}, {40, 40}, false);
        tick.fillMethod = engine::Image::Fill::Radial;
        // Pushed in calendar order, so dayset[k] is day k + 1.
        daily.dayset.push_back({&tick});
    }

    Object& rewards = Element(w, panel, "Rewards", {-20, -110, 0}, {260, 110});
    // The scale enlarges whatever is put under this row: a card of 72 x 100 shows as about 187 x
    // 260.
    rewards.SetLocalScale({kCardsScale, kCardsScale, kCardsScale});
    daily.Rewards = &rewards;
    daily.Reward_Cards = &BuildCardTemplate(w, panel, "Reward_Cards", true, 1);
    daily.Reward_Other = &BuildCardTemplate(w, panel, "Reward_Other", false, 0.4f);
    // One clip per card, named after it and stored at index p - 1. The event stands at 0.5, the
    // clip's end, and has to follow its length.
    for (int p = 1; p <= 3; ++p) {
        engine::AnimClip claim = ScaleClip("Reward_" + std::to_string(p) + "_Claim", 0.5f, 1.15f, 1);
        claim.events.push_back({0.5f, "AnimationFinish"});
        daily.RewardClip.push_back(std::move(claim));
    }
    daily.Close = &CloseButton(w, panel, size, canvas, VELMORRA_METHOD(MainMenu, Close_DailyReward_Prompt));
    daily.Close->SetActive(false);  // until a reward has reached its counter
}

}  // namespace screens
