#include "menu/quorvel_engine.h"

int quorvel_engine::WatchVideo_Reward = 0;

void quorvel_engine::ResetStatics() { WatchVideo_Reward = 0; }
