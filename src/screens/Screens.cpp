#include "screens/Screens.h"

#include "screens/DemoScreen.h"
#include "screens/FirstScreen.h"

namespace screens {
void RegisterAll() {
    RegisterDemo();
    RegisterFirstScreen();
}
}  // namespace screens
