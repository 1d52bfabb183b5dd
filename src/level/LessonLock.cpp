/*
 * Decides for each press whether it may act during a lesson step. Install sets a predicate as the
 * UI's tap lock; it asks `current` for what the step allows and hands that to Lets, which checks
 * canvas, overlay, prompts and then the nearest button.
 */
#include "level/LessonLock.h"

#include <utility>

namespace lesson_lock {

bool Lets(const engine::Object& hit, const engine::Object& canvas, const engine::Object* overlay,
          const Allowed& allowed) {
    if (!hit.IsChildOf(canvas)) return true;
    if (overlay && hit.IsChildOf(*overlay)) return true;
    for (const auto& prompt : allowed.prompts)
        if (prompt && hit.IsChildOf(*prompt)) return true;
    // The button the press would reach is the one nearest above what it lands on.
    const engine::Button* button = hit.GetInParent<engine::Button>();
    // Plain pictures and text on the canvas hold the press back too.
    if (button == nullptr) return false;
    for (const auto& control : allowed.controls)
        if (control && &button->object() == control.get()) return true;
    return false;
}

void Install(engine::UISystem& ui, engine::Ref<engine::Object> canvas, engine::Ref<engine::Object> overlay,
             std::function<std::optional<Allowed>()> current) {
    ui.tapLock = [canvas = std::move(canvas), overlay = std::move(overlay),
                  current = std::move(current)](const engine::Object& hit) {
        if (!canvas) return true;
        const std::optional<Allowed> allowed = current();
        // No value lifts the lock, whereas an empty Allowed leaves only the overlay usable on this
        // canvas.
        return !allowed || Lets(hit, *canvas, overlay.get(), *allowed);
    };
}

}  // namespace lesson_lock
