#pragma once
// The last-seen levels of the player's avatars and plants, with the player's level and
// last Adventure chapter, so a later visit can tell what rose. Online it lives in the
// settings store; offline in the two lists the offline file keeps.
#include <cstdint>
#include <vector>

#include "core/DictionaryWrapper.h"
#include "engine/json/Fields.h"

class FeedbackData {
public:
    struct FeedbackCompanion {
        int32_t id = 0;
        int32_t level = 0;
        FIELDS(id, level)
    };

    int32_t userLv = 0;
    int32_t lastAdvChapter = 0;
    std::vector<FeedbackCompanion> avatars;
    std::vector<FeedbackCompanion> plants;
    DictionaryWrapper<int32_t, int32_t> avatarLvs;
    DictionaryWrapper<int32_t, int32_t> plantLvs;

    FIELDS(userLv, lastAdvChapter, avatars, plants)

    int32_t UserLv() const { return userLv; }
    void SetUserLv(int32_t value) { userLv = value; }
    int32_t LastAdvChapter() const { return lastAdvChapter; }
    // Online the chapter is also stored.
    void SetLastAdvChapter(int32_t value);

    void Load();
    void SetAvatar(int32_t avatarId, int32_t aLv);
    // Forgets the plant's level; nothing is stored.
    void RemovePlant(int32_t plant);
    // 0 when the id has no level.
    int32_t GetAvatarLevel(int32_t avatarId) const;
    int32_t GetPlantLevel(int32_t plantId) const;
};

struct NetRewardUnit {
    int32_t slot = -1;
    int32_t unitId = 0;
    FIELDS(slot, unitId)
};

struct HelpFeedback {
    uint8_t type = 0;
    int32_t point = 0;
    FIELDS(type, point)
};

struct IndexSort {
    int32_t value = 0;
    int32_t index = 0;
    FIELDS(value, index)
};
