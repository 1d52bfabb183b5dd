#pragma once
// Small helpers the HUD's files share.
#include <charconv>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/UI.h"
#include "shared/SoundManagerInterface.h"

namespace hud {

using ::PlaySound;

using engine::SetActive;
template <class T>
void SetActive(const engine::Ref<T>& c, bool active) {
    if (c) c->object().SetActive(active);
}
inline bool IsActive(const engine::Ref<engine::Object>& o) { return o && o->activeSelf(); }

using engine::SetText;

// Shows a whole number (as std::to_string writes it), for a label a step sets every frame: the number
// is written out on the stack and the label changed only when it shows another.
inline void SetNumber(const engine::Ref<engine::Text>& label, int number) {
    if (!label) return;
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const std::string_view shown(digits, static_cast<std::size_t>(end - digits));
    if (label->text != shown) label->text = shown;
}

// The whole number a label shows; 0 for a label that shows none.
int Shown(const engine::Text& label);

// Plays a clip on the first child of a prompt, when that child has it.
void PlayFirstChildClip(const engine::Ref<engine::Object>& prompt, const std::string& clip);
// The clip player on the first child of a prompt, if any.
engine::Animation* FirstChildClips(const engine::Ref<engine::Object>& prompt);

// Sizes an icon from its sprite: its own size divided by 2.5, then scaled uniformly by 1 minus the larger
// of its two sides over the given divisor.
void SizeIcon(engine::Image& icon, float divisor);

// Stops the level's music.
void StopLevelMusic();

// Asks the video player on "Canvas" for a video that pays by the given step once watched.
void AskForVideo(std::function<void()> payout);

}  // namespace hud
