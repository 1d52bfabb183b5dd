#pragma once
// The engine's world and object, declared for headers that only pass them by reference.
namespace engine {
class World;
class Object;
}  // namespace engine
