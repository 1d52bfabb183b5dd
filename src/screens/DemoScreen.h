#pragma once
// A small screen that exercises the engine: objects that move, routines that wait, tweens that run.
namespace screens {
void RegisterDemo();
// Objects, routines and tweens it keeps going (for the benchmark and the smoke run).
struct DemoSize {
    int objects = 1000;
    int routines = 1000;
    int tweens = 200;
};
void BuildDemo(const DemoSize& size);
}  // namespace screens
