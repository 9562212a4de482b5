/*
 * Keeps last-seen levels in two maps for lookup, backed by one of two stores. Load and SetAvatar
 * ask GameInstance::IsOffline(): online the levels stand in PrefsSave as parallel id and level
 * arrays, offline in the `avatars` and `plants` lists. Load fills the maps from either and must
 * run before SetAvatar, which rewrites the stored avatars from the whole map.
 */
#include "server/FeedbackData.h"

#include "core/GameInstance.h"
#include "player/PrefsSave.h"
#include "player/SaveKey.h"

namespace {

void Fill(DictionaryWrapper<int32_t, int32_t>& levels, const std::vector<FeedbackData::FeedbackCompanion>& list) {
    for (const FeedbackData::FeedbackCompanion& companion : list) levels.Set(companion.id, companion.level);
}

// Parallel id and level arrays of different lengths belong to no known state: ignored.
void FillStored(DictionaryWrapper<int32_t, int32_t>& levels, SaveKey idKey, SaveKey lvKey) {
    std::vector<int32_t> ids = PrefsSave::GetIntArray(idKey);
    std::vector<int32_t> lvs = PrefsSave::GetIntArray(lvKey);
    if (ids.empty() || ids.size() != lvs.size()) return;
    for (size_t i = 0; i < ids.size(); ++i) levels.Set(ids[i], lvs[i]);
}

}  // namespace

void FeedbackData::SetLastAdvChapter(int32_t value) {
    lastAdvChapter = value;
    if (!GameInstance::IsOffline()) PrefsSave::SetInt(SaveKey::FEED_BACK_LAST_CHAPTER, value);
}

void FeedbackData::Load() {
    if (GameInstance::IsOffline()) {
        // Offline, userLv and lastAdvChapter keep the values they already hold.
        Fill(avatarLvs, avatars);
        Fill(plantLvs, plants);
        return;
    }
    userLv = PrefsSave::GetInt(SaveKey::FEED_BACK_USER_LV);
    lastAdvChapter = PrefsSave::GetInt(SaveKey::FEED_BACK_LAST_CHAPTER);
    FillStored(avatarLvs, SaveKey::FEED_BACK_AVATAR_IDS, SaveKey::FEED_BACK_AVATAR_LVS);
    FillStored(plantLvs, SaveKey::FEED_BACK_PLANT_IDS, SaveKey::FEED_BACK_PLANT_LVS);
}

void FeedbackData::SetAvatar(int32_t avatarId, int32_t aLv) {
    avatarLvs.Set(avatarId, aLv);
    if (GameInstance::IsOffline()) {
        // Rebuilt from the map instead of appended to, so an avatar whose level changed does not
        // appear twice.
        avatars.clear();
        avatarLvs.IterateKeyValue([this](const int32_t& id, const int32_t& level) { avatars.push_back({id, level}); });
        return;
    }
    std::vector<int32_t> ids;
    std::vector<int32_t> lvs;
    avatarLvs.IterateKeyValue([&](const int32_t& id, const int32_t& level) {
        ids.push_back(id);
        lvs.push_back(level);
    });
    // Both arrays come from one pass, so position i in each belongs to the same avatar, as
    // FillStored expects.
    PrefsSave::SetIntArray(SaveKey::FEED_BACK_AVATAR_IDS, ids);
    PrefsSave::SetIntArray(SaveKey::FEED_BACK_AVATAR_LVS, lvs);
}

void FeedbackData::RemovePlant(int32_t plant) { plantLvs.Remove(plant); }

int32_t FeedbackData::GetAvatarLevel(int32_t avatarId) const {
    int32_t level = 0;
    // GetValue tells whether the id is known; a stored level of 0 reads the same as none.
    return avatarLvs.GetValue(avatarId, level) ? level : 0;
}

int32_t FeedbackData::GetPlantLevel(int32_t plantId) const {
    int32_t level = 0;
    return plantLvs.GetValue(plantId, level) ? level : 0;
}
