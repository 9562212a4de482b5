#include "stage/ZoneManager.h"

#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "core/content/ZoneContents.h"
#include "core/GameInstance.h"
#include "core/TimeManager.h"
#include "engine/log/Log.h"
#include "flow/FadeInOut.h"
#include "flow/LoadingSceneManager.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"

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
