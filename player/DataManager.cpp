#include "player/DataManager.h"

void DataManager::SetIsDebugMode(bool value) { debugMode = value; }
