#pragma once
// The ad manager's companions that live for the whole run: the SlotNetwork wrapper on "AdsManager" and
// the analytics on "Analytics". Made with the first screen's persistent objects.
namespace engine {
class World;
}
namespace screens {
void AddAdObjects(engine::World& world);
}  // namespace screens
