#include "menu/quorvel_engine.h"

void quorvel_engine::ResetStatics() { WatchVideo_Reward = 0; }
