/*
 * Creates the ad objects and wires them together: two loading prompts and an apology prompt share
 * one canvas, whose AdLoading component holds a reference to each. The ads wrapper and the
 * analytics get objects of their own. All three top-level objects are marked to outlive screen
 * loads, so AddAdObjects should run once in a run; another call would create a second set.
 */
#include "screens/AdObjects.h"

#include "ads/AdLoading.h"
#include "ads/AdsManager.h"
#include "ads/Event_Analytics.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/UiParts.h"

namespace screens {

namespace {

using ui::kScreen;

// A loading prompt, hidden: a panel with its title, the bar and its percentage.
engine::Object& LoadingPrompt(engine::World& w, engine::Object& canvas, const char* name, const char* title) {
    engine::Object& prompt = ui::Prompt(w, canvas, name, {620, 300}, "AdPanel", kScreen);
    engine::Object& panel = ui::PromptPanel(prompt);
    ui::Label(w, panel, "AdTitle", {0, 80, 0}, {560, 60}, title, 36);
    ui::Icon(w, panel, "AdBarBack", "HUD/Loading", {0, -10, 0}, {500, 28});
    // Has the same place and size as the back, which it covers further as its horizontal fill
    // grows.
    engine::Image& bar = ui::Icon(w, panel, "AdLoadingBar", "HUD/LoadingBar", {0, -10, 0}, {500, 28});
    bar.fillMethod = engine::Image::Fill::Horizontal;
    engine::Text& percentage = ui::Label(w, panel, "AdPercentage", {0, -70, 0}, {300, 50}, "0%", 30);
    // LoadingAd sits on the prompt itself and reaches the bar and the text through these
    // references.
    auto& loading = prompt.Add<LoadingAd>();
    loading.loading = &bar;
    loading.PERCENTAGE = &percentage;
    return prompt;
}

}  // namespace

void AddAdObjects(engine::World& world) {
    auto& wrapper = world.Create("AdsManager");
    world.DontDestroyOnLoad(wrapper);
    wrapper.Add<SlotAds::AdsManager>();
    auto& analytics = world.Create("Analytics");
    world.DontDestroyOnLoad(analytics);
    analytics.Add<Event_Analytics>();

    // The ad prompts, over every screen. Not named "Canvas": the screens find their own by that name.
    auto& canvas = world.Create("AdCanvas");
    world.DontDestroyOnLoad(canvas);
    canvas.Add<engine::Canvas>().sortingOrder = 100;
    canvas.Add<engine::RectTransform>().size = kScreen;
    // The OK button below sends SorryOk to the canvas, so AdLoading has to be on this object and
    // not on a prompt.
    auto& prompts = canvas.Add<AdLoading>();
    prompts.LoadingPrompt = &LoadingPrompt(world, canvas, "AdLoadingPrompt", "Loading video...");
    prompts.InterLoadingPrompt = &LoadingPrompt(world, canvas, "AdInterLoadingPrompt", "Loading...");
    engine::Object& sorry = ui::Prompt(world, canvas, "AdSorryPrompt", {620, 340}, "AdPanel", kScreen);
    engine::Object& panel = ui::PromptPanel(sorry);
    ui::Label(world, panel, "AdTitle", {0, 110, 0}, {560, 60}, "SORRY!", 40);
    ui::Label(world, panel, "AdMessage", {0, 20, 0}, {560, 110},
              "No video is available right now.\nPlease try again later.", 28);
    ui::Button(world, panel, "SorryOk_Btn", {0, -105, 0}, {200, 64}, "OK", canvas,
               VELMORRA_METHOD(AdLoading, SorryOk), {}, 30);
    prompts.SorryPrompt = &sorry;
}

}  // namespace screens
