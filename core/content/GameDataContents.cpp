/*
 * Load steps of four tables that build no id index: each only logs its line and returns true,
 * which lets start-up go on.
 */
#include "core/content/GameDataContents.h"

#include "core/DebugUtil.h"

bool GameDataContents::Load() {
    DebugUtil::Log("game data content loading completed");
    return true;
}

bool CalDataContents::Load() {
    DebugUtil::Log("cal data content loading completed");
    return true;
}

bool SystemUserContents::Load() {
    DebugUtil::Log("system user content loading completed");
    return true;
}

bool SystemMentoContents::Load() {
    DebugUtil::Log("system mento content loading completed");
    return true;
}
