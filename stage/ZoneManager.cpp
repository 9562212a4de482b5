#include "stage/ZoneManager.h"

#include "core/DebugUtil.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "core/content/ZoneContents.h"
#include "core/GameInstance.h"
#include "core/TimeManager.h"
#include "core/formulas/GameUtil.h"
#include "core/formulas/Rounding.h"
#include "engine/log/Log.h"
#include "engine/loop/Random.h"
#include "flow/FadeInOut.h"
#include "flow/LoadingSceneManager.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"

namespace {

constexpr int32_t kGemBox = 84;
constexpr int32_t kTimeStoneBox = 113;

}  // namespace

void ZoneManager::Start() {
    const ZoneContents* zones = ContentsManager::Zones();
    // Start runs again at each start of play: rebuild rather than append.
    allZone.clear();
    if (!zones) return;
    zones->Visit([this](const ZoneContent& zone) {
        if (zone.id > 10000) allZone.push_back(zone.id);
        return false;
    });
}

void ZoneManager::MoveToPlotStorm(int32_t gardenId) {
    if (::DataManager* data = GameInstance::DataManager()) data->SetCurrentPlayType(ZonePlayType::PlotStorm);
    if (::TimeManager* time = GameInstance::TimeManager()) time->StartBattleCheck();
    int32_t zoneId = gardenId;
    if (zoneId <= 0) {
        ::UserDataManager* user = GameInstance::UserDataManager();
        zoneId = user && user->userData ? user->CurrentLobbyBase() : 0;
    }
    const ZoneContents* zones = ContentsManager::Zones();
    const ZoneContent* row = zones ? zones->GetContent(zoneId) : nullptr;
    if (!row) engine::Log::Error("ZoneManager: no garden zone " + std::to_string(zoneId) + " for the raid");
    addScene = row ? row->scene : std::string();
    if (FadeInOut* fader = FadeInOut::OnMainCamera()) {
        fader->ChangeState(0, "Main", addScene);
    } else {
        LoadingSceneManager::LoadScene("Main", addScene);
    }
}

std::string ZoneManager::LoadChapterName(int32_t chapterId) {
    if (chapterId > 10000) return {};
    const LocalizationTextContents* texts = ContentsManager::Texts;
    return texts ? texts->LoadSingleText(300000 + chapterId) : std::string();
}

void ZoneManager::MakeZoneDropCap(int32_t zid, int32_t star, const std::vector<int32_t>* tutoCap) {
    curDropZone = zid;
    curZoneStar = static_cast<int8_t>(Rounding::Clamp(star, INT8_MIN, INT8_MAX));
    dropBoxs.clear();
    const ZoneContents* zones = ContentsManager::Zones();
    const ZoneContent* zone = zones ? zones->GetContent(zid) : nullptr;
    if (!zone) {
        // No row, no drops: the battle still runs.
        dropExpCap = dropChipCap = dropElCap = 0;
        return;
    }
    const float m = 1.0f + 0.2f * static_cast<float>(zone->coverRank);
    const float c = engine::Random::Range(1.0f, m);
    const float e = engine::Random::Range(1.0f, m);
    dropExpCap = GameUtil::CalAdventureExpCap(zone->coverage, zone->coverRank);
    dropElCap = Rounding::CeilToInt(e * static_cast<float>(GameUtil::CalDropElementCap()));
    dropChipCap = Rounding::CeilToInt(c * static_cast<float>(GameUtil::CalDropMagicChipCap()));
    if (tutoCap) {
        if (tutoCap->size() < 2) {
            DebugUtil::LogError("MakeZoneDropCap: tutorial caps need two entries, got " +
                                std::to_string(tutoCap->size()));
            dropExpCap = 0;
        } else {
            dropExpCap = (*tutoCap)[1];
        }
        dropChipCap = 0;
        return;
    }
    CalBoxDrop(kGemBox, 7, 700, dropBoxs);
    CalBoxDrop(kTimeStoneBox, 3, 100, dropBoxs);
}

void ZoneManager::CalBoxDrop(int32_t tid, int32_t tryNum, int32_t rate, std::vector<int32_t>& container) {
    for (int32_t i = 0; i < tryNum; ++i) {
        if (engine::Random::Range(0, 10000) < rate) container.push_back(tid);
    }
}

std::string ZoneManager::GetCurrentZoneHuddleType(bool isLobby) const {
    if (isLobby || curZoneID < 10200 || (curZoneID >= 100101 && curZoneID <= 100200)) return "waterStep";
    switch (curElement) {
        case 1: return "sandStep";
        case 2: return "waterStep";
        case 3: return "leafStep";
        case 4: return "blindStep";
        case 5: return "swampStep";
        default: return "footStep";
    }
}
