#pragma once
// Small helpers the HUD's files share.
#include <string>

#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/UI.h"

namespace hud {

void PlaySound(const std::string& name);

using engine::SetActive;
template <class T>
void SetActive(const engine::Ref<T>& c, bool active) {
    if (c) c->object().SetActive(active);
}
inline bool IsActive(const engine::Ref<engine::Object>& o) { return o && o->activeSelf(); }

inline void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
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

}  // namespace hud
