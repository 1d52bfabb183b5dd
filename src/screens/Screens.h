#pragma once
// Registers every screen of the game with the engine.
namespace screens {
void RegisterAll();
// Brings every static the screens share back to its value at program start (for tests and benchmarks
// that start many games in one process).
void ResetStatics();
}  // namespace screens
