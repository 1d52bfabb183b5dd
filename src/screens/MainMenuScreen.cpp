#include "screens/MainMenuScreen.h"

#include <string>

#include "ads/VideoAdCalling.h"
#include "menu/Levels.h"
#include "menu/MainMenu.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "screens/UiParts.h"

namespace screens {
namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

constexpr int kColumns = 23;
constexpr Vec2 kButtonSize{48, 48};
constexpr float kButtonStep = 54;
// Small enough for three digits on a button.
constexpr int kNumberSize = 20;

using ui::Element;

}  // namespace

void BuildMainMenu(engine::World& w) {
    Object& canvas = w.Create("Canvas");
    canvas.Add<engine::Canvas>();
    canvas.Add<engine::RectTransform>().size = {1280, 720};
    canvas.Add<MainMenu>();
    canvas.Add<VideoAdCalling>();

    Object& screen = Element(w, canvas, "LevelScreen", {0, 0, 0}, {1280, 720});
    Object& panel = Element(w, screen, "Panel", {0, 0, 0}, {1280, 720});
    Object& strip = Element(w, panel, "Screen", {0, 0, 0}, {1280, 720});
    Object& map = Element(w, strip, "Levels", {0, 0, 0}, {1280, 720});
    map.Add<Levels>();

    // The levels in rows from the top left, each button with its number and three stars.
    for (int n = 1; n <= Levels::kMapLevels; ++n) {
        const int column = (n - 1) % kColumns;
        const int row = (n - 1) / kColumns;
        const Vec3 place{(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kButtonStep,
                         230 - static_cast<float>(row) * kButtonStep * 2, 0};
        Object& button = Element(w, map, "Level_" + std::to_string(n), place, kButtonSize);
        button.Add<engine::Image>().sprite = "Map/LevelLocked";
        button.Add<engine::Button>().AddListener(map, "Level_Btn", &button);
        auto& number = Element(w, button, "Number", {0, 0, 0}, kButtonSize).Add<engine::Text>();
        number.text = std::to_string(n);
        number.fontSize = kNumberSize;
        for (int k = 1; k <= 3; ++k) {
            Object& star = Element(w, button, "Star_" + std::to_string(k),
                                   {static_cast<float>(k - 2) * 16, -30, 0}, {16, 16});
            star.Add<engine::Image>().sprite = "Map/UnFillStar";
            star.SetActive(false);
        }
    }
}

void RegisterMainMenu() { engine::World::RegisterScreen(kMainMenu, BuildMainMenu); }

}  // namespace screens
