#pragma once
// The first screen "Splash": the objects that live for the whole run ("Engine" with the start-up
// object, the ad manager and the sound manager; "GameData" with "ItemPrice"; "AdsManager" with the
// SlotNetwork wrapper and "Analytics"), and the splash with its privacy prompt
// "Canvas/PrivacyPolicy_Prompt" (accept button "Panel/Accept_Btn"). Two seconds after it has started,
// the start-up object hands over to the menu.
//
// A run that begins at a later screen (tests, benchmarks, the play command's --level and --screen)
// starts at "RunStart" instead: the objects kept for the whole run without the start-up hand-over, so
// that nothing loads the menu two seconds in.
#include "platform/WorldFwd.h"

namespace screens {
inline constexpr char kFirstScreen[] = "Splash";
inline constexpr char kRunStart[] = "RunStart";
// Creates the objects that survive every screen load, without the start-up object.
void BuildPersistentObjects(engine::World& world);
// The first screen: the persistent objects, the start-up object and the splash with its prompt.
void BuildFirstScreen(engine::World& world);
void RegisterFirstScreen();
}  // namespace screens
