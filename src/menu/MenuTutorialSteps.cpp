#include "menu/MenuTutorialSteps.h"

#include <array>

namespace menu_tutorial {
namespace {

using Kind = Step::Kind;
using Light = Step::Light;

constexpr Step Show(int key, int step, bool tap, const char* text, engine::Vec3 arrow, float angle,
                    Light light, engine::Vec3 place, engine::Vec3 scale, const char* object = nullptr) {
    return {key, step, Kind::Show, tap, text, arrow, angle, light, place, object, scale, 0, 0};
}
constexpr Step Hide(int key, int step) {
    return {key, step, Kind::Hide, false, nullptr, {}, 0, Light::At, {}, nullptr, {1, 1, 1}, 0, 0};
}
constexpr Step End(int key, int step, int card, int moveLevel) {
    return {key, step, Kind::End, false, nullptr, {}, 0, Light::At, {}, nullptr, {1, 1, 1}, card, moveLevel};
}
constexpr engine::Vec3 Uniform(float s) { return {s, s, s}; }

constexpr auto kSteps = std::to_array<Step>({
    // The first new machine: the map's level 2, the machine-buy prompt, the Oven, the level prompt.
    Show(1, 14, true, nullptr, {-226, -142, 0}, 226, Light::AtObject, {}, Uniform(1.5f), "Level_2"),
    Show(2, 15, true, nullptr, {108, -84, 0}, 143, Light::At, {69, -46, 0}, {2, 1.06f, 0.7f}),
    Show(2, 16, true, nullptr, {106, 44, 0}, 197, Light::HiddenAt, {-245, 33, 0}, {1, 0.7f, 0.7f}),
    Show(2, 17, true, nullptr, {111, -71, 0}, 227, Light::At, {48, -123, 0}, {1.8f, 1, 1}),
    // The potato cards: the store button, the convert button, the confirmation.
    Show(2, 26, false, nullptr, {-204, 170, 0}, 140, Light::AtObject, {}, Uniform(1.8f), "Store_Btn_Image"),
    Show(2, 27, false, nullptr, {78, -115, 0}, 180, Light::At, {0, -113, 0}, {1.4f, 1, 1}),
    Hide(2, 28),
    End(2, 29, 11, 2),
    // Level 3's prompt: the premium slot and the play button.
    Show(3, 30, false, "Now you have a premium Ingredient. you can use it to earn extra profit.",
         {124, -44, 0}, 212, Light::At, {48, -60, 0}, Uniform(1.7f)),
    Show(3, 31, false, nullptr, {118, -106, 0}, 212, Light::At, {49, -124, 0}, {1.8f, 1, 1}),
    // The booster cards: the store button, the convert button, the confirmation.
    Show(8, 37, true, nullptr, {-204, 170, 0}, 140, Light::At, {-277, 207, 0}, Uniform(1.4f)),
    Show(8, 38, false, nullptr, {78, -115, 0}, 180, Light::At, {0, -113, 0}, {1.4f, 1, 1}),
    Hide(8, 39),
    End(8, 40, 22, 8),
});

}  // namespace

std::span<const Step> Steps() { return kSteps; }

const Step* Find(int key, int step) {
    for (const Step& row : kSteps)
        if (row.key == key && row.step == step) return &row;
    return nullptr;
}

}  // namespace menu_tutorial
