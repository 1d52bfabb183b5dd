#pragma once
// Registers every screen of the game with the engine.
namespace screens {
void RegisterAll();
}
