// The store on the menu screen: opening its prompt with all five tabs filled (the enable step's machine
// tab, then the premium, food, booster and card tabs, each list filled from the catalogue and bound to
// the carousel), and one frame of the carousel gliding to a tapped card item, with the centred item's zoom
// and description refreshing.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/GameData.h"
#include "menu/MainMenu.h"
#include "platform/World.h"
#include "screens/FirstScreen.h"
#include "screens/MainMenuScreen.h"
#include "store/DynamicScrollView.h"
#include "store/StoreHandler.h"
#include "support/HeadlessGame.h"

namespace {

// The menu of a player well into the game: every ingredient unlocked, the boosters on sale.
std::unique_ptr<testing_support::HeadlessGame> Menu() {
    auto game = std::make_unique<testing_support::HeadlessGame>();
    game->prefs().SetInt("StoryFinish", 1);
    game->prefs().SetInt("TotalLevel_Complete", 100);
    game->prefs().SetInt("TotalCoin", 20000);
    engine::World& world = game->world();
    world.LoadScreenNow(screens::kRunStart);
    world.Step(1.0f / 60);
    GameData::isNextLevel = true;
    world.LoadScreenNow(screens::kMainMenu);
    world.Step(1.0f / 60);
    return game;
}

void BM_OpenStoreAllTabs(benchmark::State& state) {
    auto game = Menu();
    MainMenu& hub = game->world().Find("Canvas")->Require<MainMenu>();
    engine::Object& prompt = *hub.MachineStore_Prompt;
    auto& store = prompt.Require<StoreHandler>();
    for (auto _ : state) {
        prompt.SetActive(true);  // the machine tab
        store.Primium_Btn();
        store.Food_Btn();
        store.Boosters_Btn();
        store.Cards_Btn();
        benchmark::DoNotOptimize(store.store);
        state.PauseTiming();
        prompt.SetActive(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStoreAllTabs)->Unit(benchmark::kMicrosecond);

void BM_CarouselGlideFrame(benchmark::State& state) {
    auto game = Menu();
    engine::World& world = game->world();
    MainMenu& hub = world.Find("Canvas")->Require<MainMenu>();
    hub.MachineStore_Prompt->SetActive(true);
    auto& store = hub.MachineStore_Prompt->Require<StoreHandler>();
    store.Cards_Btn();
    auto& carousel = store.dynascrooll->object().Require<DynamicScrollView>();
    engine::Object& far = *store.CardsStore_List->Child("Cards_20");
    for (int f = 0; f < 60; ++f) world.Step(1.0f / 60);
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 30 == 0) {
            // A glide of 18 items, then 18 back, each well under way when measured.
            state.PauseTiming();
            carousel.StopAllCoroutines();
            carousel.SetItem_in_Center(frames % 60 < 30 ? 2 : 20);
            carousel.ListItemClicked(frames % 60 < 30 ? &far : store.CardsStore_List->Child("Cards_2"));
            state.ResumeTiming();
        }
        world.Step(1.0f / 60);
    }
    benchmark::DoNotOptimize(carousel.ContentPosition());
}
BENCHMARK(BM_CarouselGlideFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
