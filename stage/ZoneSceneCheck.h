#pragma once
// The content check of the zone scenes: every scene a zone row names is held by a
// bundle of the streaming folder and loads without an error line; a battle zone's
// scene has its root, its ground "Terrain" on layer "Ground" at y = 100, a stage
// variant (a boss variant where the zone has a named boss), and every spawner in
// it makes only monsters of the monster table. Needs a running world with the
// engine's and the game's component types registered.
#include "core/content/ContentCheck.h"

void CheckZoneScenes(ContentCheckReport& report);
