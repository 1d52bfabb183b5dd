/*
 * Gathers in two calls what concerns all screens at once: registering them and putting the
 * classes' static state back to its start.
 */
#include "screens/Screens.h"

#include "ads/AdEngine.h"
#include "ads/AdLoading.h"
#include "ads/VideoAdCalling.h"
#include "data/GameData.h"
#include "kitchen/AccessVariables.h"
#include "kitchen/CustomerDown.h"
#include "level/UIManager.h"
#include "menu/Book.h"
#include "menu/Levels.h"
#include "menu/MainMenu.h"
#include "menu/SoundManager.h"
#include "menu/quorvel_engine.h"
#include "menu/rateUs_feedBack.h"
#include "menu/van_handling.h"
#include "screens/FirstScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/SeasonalGift.h"
#include "screens/WorkStart.h"

namespace screens {
// Adding a screen means adding its register call here.
void RegisterAll() {
    RegisterFirstScreen();
    RegisterMainMenu();
    RegisterSeasonalGift();
    RegisterWorkStart();
}

// Static members outlive the objects of a screen, so without this a new start in the same process
// would begin with the last one's values. A class that gains a ResetStatics needs its call in this
// list.
void ResetStatics() {
    AccessVariables::ResetStatics();
    UIManager::ResetStatics();
    MainMenu::ResetStatics();
    GameData::ResetStatics();
    SoundManager::ResetStatics();
    CustomerDown::ResetStatics();
    AdEngine::ResetStatics();
    VideoAdCalling::ResetStatics();
    quorvel_engine::ResetStatics();
    Levels::ResetStatics();
    van_handling::ResetStatics();
    Book::ResetStatics();
    AdLoading::ResetStatics();
    rateUs_feedBack::ResetStatics();
    engine::ResetMissingReports();
}

}  // namespace screens
