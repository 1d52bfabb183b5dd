#include "screens/Screens.h"

#include "screens/DemoScreen.h"

namespace screens {
void RegisterAll() { RegisterDemo(); }
}  // namespace screens
