#include "screens/Screens.h"

#include "screens/DemoScreen.h"
#include "screens/FirstScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/WorkStart.h"

namespace screens {
void RegisterAll() {
    RegisterDemo();
    RegisterFirstScreen();
    RegisterMainMenu();
    RegisterWorkStart();
}
}  // namespace screens
