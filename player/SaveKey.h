#pragma once
// Names of the structured settings; each is stored under its name in lower case.
#include <cstdint>

enum class SaveKey : int32_t {
    DEBUG_MODE = 0,
    FEED_BACK_USER_LV = 1,
    FEED_BACK_LAST_CHAPTER = 2,
    FEED_BACK_AVATAR_IDS = 3,
    FEED_BACK_AVATAR_LVS = 4,
    FEED_BACK_PLANT_IDS = 5,
    FEED_BACK_PLANT_LVS = 6,
    LAST_CLEAR_ZONE = 7,
    REVENGE = 8,
    DOWNPLANT = 9,
    // Names the offline user-data file; nothing is stored under it in the settings.
    USER_DATA = 10,
    RESET = 11,
    REPORT_DATA = 12,
    SUPPORTER_DATA = 13,
    BOID = 14,
    FARM_CAVE = 15,
    ACCOUNT = 16,
    // Old installations only: read once and moved to the credential store.
    PASSWORD = 17,
    NICK_TAG = 18,
    MAILADDRESS = 19,
};
