/*
 * Hands straight over to the screen "WorkStart" on starting.
 */
#include "menu/Blank.h"

#include "platform/World.h"

void blank::Start() { world().LoadScreen("WorkStart"); }
