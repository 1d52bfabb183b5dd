#pragma once
// The lesson lock: while a lesson step waits for one control, a tap on the owner's screen acts only on
// that control, on the prompts the step lets the player answer (a confirmation that control opens, a
// shortage prompt) and on the lesson's own overlay; every other press is held back before it reaches a
// button. The HUD and the menu each install it for their canvas; what a step lets act is theirs to say.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/UI.h"

namespace lesson_lock {

// What acts at a step: buttons, each only itself (a button inside one of them, such as an info button
// on a card, is another control), and whole prompts, everything on them.
struct Allowed {
    std::vector<engine::Ref<engine::Object>> controls;
    std::vector<engine::Ref<engine::Object>> prompts;
};

// The object at a path under a root, or null when the root or the path is missing.
inline engine::Object* Under(const engine::Ref<engine::Object>& root, const std::string& path) {
    return root ? root->Find(path) : nullptr;
}

// Adds an object that was found to a list; one that was not adds nothing.
inline void Add(std::vector<engine::Ref<engine::Object>>& to, engine::Object* o) {
    if (o != nullptr) to.emplace_back(o);
}

// Whether a press that lands on `hit` reaches something the step lets act. Presses on other canvases
// than `canvas` (the ads' prompts over every screen) are not the lesson's to hold back.
bool Lets(const engine::Object& hit, const engine::Object& canvas, const engine::Object* overlay,
          const Allowed& allowed);

// Installs the lock on the world's taps for the owner's canvas: `current` says, at each press, what the
// step now current lets act, or nothing when no step waits for one control. The lock lets every press
// through once the owner is gone.
void Install(engine::UISystem& ui, engine::Ref<engine::Object> canvas, engine::Ref<engine::Object> overlay,
             std::function<std::optional<Allowed>()> current);

// Installs the lock for a screen's owner (the HUD, the menu hub) on its own canvas, with its lesson
// overlay `Tutorial_Prompt`; `allowed` says what the owner's step now current lets act.
template <class Owner>
void InstallFor(Owner& owner, std::optional<Allowed> (*allowed)(const Owner&)) {
    engine::Ref<Owner> ref(&owner);
    Install(owner.world().ui(), &owner.object(), owner.Tutorial_Prompt,
            [ref, allowed] { return ref ? allowed(*ref) : std::nullopt; });
}

}  // namespace lesson_lock
