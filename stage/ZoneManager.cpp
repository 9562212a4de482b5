/*
 * Answers questions about zones from the zone table and carries the chosen zone across scene
 * loads. Most methods fetch a row by id, then either return a value from it or copy it into this
 * object or a ZoneParam. The current zone id and its element are separate state: the step and
 * water tags combine both, so the element has to be loaded from a row before they are asked for.
 * Scene moves record their state first and then hand over to ChangeScene, since the new scene
 * reads that state as it wakes.
 */
#include "stage/ZoneManager.h"

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/TimeManager.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "core/content/ZoneContents.h"
#include "engine/loop/Random.h"
#include "flow/FadeInOut.h"
#include "flow/LoadingSceneManager.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "stage/ZoneParam.h"

namespace {

const char* ElementTag(int32_t element, const char* const (&tags)[5], const char* fallback) {
    // Elements count from 1 while the array counts from 0, so element 2 gives tags[1]. Zero or
    // anything above 5 gives the fallback rather than an index outside the array.
    return element >= 1 && element <= 5 ? tags[element - 1] : fallback;
}

}  // namespace

ZoneManager::ZoneManager() : curTimeOfDay(engine::Random::Range(10, 14)) {}

void ZoneManager::Start() {
    const ZoneContents* zones = ContentsManager::Zones();
    // Start runs again at each start of play: rebuild rather than append.
    allZone.clear();
    if (!zones) return;
    zones->Visit([this](const ZoneContent& zone) {
        // Ids up to 10000, the tutorial's 991 among them, stay out of the list. Returning false
        // lets the visit go on to the next row.
        if (zone.id > 10000) allZone.push_back(zone.id);
        return false;
    });
}

int32_t ZoneManager::SyncCurrentZone() {
    // Makes the stage picked on the map the current zone. The element is not touched here; it
    // comes from a later row load.
    curZoneID = curSelectStage;
    return curZoneID;
}

const ZoneContent* ZoneManager::LoadZoneContent(int32_t zid) {
    const ZoneContents* zones = ContentsManager::Zones();
    if (!zones) {
        DebugUtil::LogError("ZoneManager: no zone table for zone " + std::to_string(zid));
        return nullptr;
    }
    // Null covers both a missing table and a missing row, so callers test the pointer before
    // reading from it.
    return zones->GetContent(zid);
}

bool ZoneManager::CheckCurZoneNamed() const {
    const ZoneContent* row = LoadZoneContent(curZoneID);
    return row && row->named > 0;
}

std::string ZoneManager::LoadChapterName(int32_t chapterId) {
    if (chapterId > 10000) return {};
    const LocalizationTextContents* texts = ContentsManager::Texts;
    return texts ? texts->LoadSingleText(300000 + chapterId) : std::string();
}

int32_t ZoneManager::LoadCurrentStageLocations(int32_t chapterId) {
    // Despite its name the argument is looked up as a zone id, and a zone without a row counts as
    // 0 locations.
    const ZoneContent* row = LoadZoneContent(chapterId);
    return row ? row->numAmp : 0;
}

void ZoneManager::LoadCurrentStageType(int32_t cid) {
    curStageChapter = cid;
    // When there is no row the previous element stays, although the chapter above has already
    // changed.
    if (const ZoneContent* row = LoadZoneContent(cid)) curElement = row->element;
}

int32_t ZoneManager::LoadCurrentAdventureChapter() {
    const ::DataManager* data = GameInstance::DataManager();
    const int32_t z = data ? data->LastClearZone() : 0;
    // No cleared zone yet, or one with an id below 10000, starts the player at chapter 101.
    if (z < 10000) return 101;
    const ::UserDataManager* user = GameInstance::UserDataManager();
    if (user && user->IsClearedZone(z)) {
        // `next` holds either zone ids or bare chapter ids, told apart by size. After clearing
        // 10203, a first entry of 10204 gives chapter 102, and a first entry of 103 is returned as
        // it is.
        const ZoneContent* row = LoadZoneContent(z);
        // An empty list falls through to the cleared zone's own chapter. Inside a
        // chapter `next` names the following stage, whose chapter is the current one.
        if (row && !row->next.empty()) return row->next.front() >= 10000 ? row->next.front() / 100 : row->next.front();
    }
    return z / 100;
}

std::string ZoneManager::GetCurrentZoneHuddleType(bool isLobby) const {
    // These id ranges and the lobby override the element. Outside them, zone 10305 with element 3
    // gives "leafStep", and an element outside 1 to 5 gives "footStep".
    if (isLobby || curZoneID < 10200 || (curZoneID >= 100101 && curZoneID <= 100200)) return "waterStep";
    static const char* const kSteps[5] = {"sandStep", "waterStep", "leafStep", "blindStep", "swampStep"};
    return ElementTag(curElement, kSteps, "footStep");
}

std::string ZoneManager::GetCurrentZoneWaterType() const {
    // The ranges differ from those of the step sounds, so one zone can be overridden here and
    // follow its element there. Unknown elements also end up as "Water".
    if (curZoneID < 10200 || (curZoneID >= 50101 && curZoneID <= 70099)) return "Water";
    static const char* const kWaters[5] = {"Sand", "Water", "Stone", "Sanctuary", "Swamp"};
    return ElementTag(curElement, kWaters, "Water");
}

int32_t ZoneManager::FindZoneIDFromName(const std::string& scene) {
    const ZoneContents* zones = ContentsManager::Zones();
    int32_t found = 0;
    if (!zones) return found;
    zones->Visit([&](const ZoneContent& zone) {
        // Returning true ends the visit, so the first row using the scene wins when several share
        // it. No match leaves 0.
        if (zone.scene != scene) return false;
        found = zone.id;
        return true;
    });
    return found;
}

std::optional<std::string> ZoneManager::LoadNextSquenceZoneFromCSV() {
    const ZoneContents* zones = ContentsManager::Zones();
    const int32_t next = zones ? zones->GetForceNextZoneID(curZoneID) : -1;
    // A missing table and the end of the sequence both arrive here, and the current zone is left
    // unchanged.
    if (next <= 0) return std::nullopt;
    const ZoneContent* row = zones->GetContent(next);
    if (!row) return std::nullopt;
    // Id and element move together, and only once the row is known to exist, so they cannot
    // describe different zones after this call.
    curZoneID = row->id;
    curElement = row->element;
    return row->scene;
}

// The one route for scene moves: the fader on the main camera carries both names through its fade,
// and without such a fader the scenes are loaded directly.
void ZoneManager::ChangeScene(const std::string& mainScene, const std::string& zoneScene) {
    if (FadeInOut* fader = FadeInOut::OnMainCamera()) {
        fader->ChangeState(0, mainScene, zoneScene);
    } else {
        LoadingSceneManager::LoadScene(mainScene, zoneScene);
    }
}

void ZoneManager::MoveScene(const std::string& mainScene, const std::optional<std::string>& nextScene,
                            int32_t entrance, int32_t _id) {
    // Having no next scene is a normal case, such as the end of the sequence, and must leave the
    // current zone and entrance as they were.
    if (!nextScene) return;
    curZoneID = _id;
    curEntrance = entrance;
    ChangeScene(mainScene, *nextScene);
}

void ZoneManager::MoveToPlotStorm(int32_t gardenId) {
    int32_t zoneId = gardenId;
    if (zoneId <= 0) {
        ::UserDataManager* user = GameInstance::UserDataManager();
        // The user data is tested before the lobby base is asked for; without it the id stays 0
        // and the move is refused below.
        zoneId = user && user->userData ? user->CurrentLobbyBase() : 0;
    }
    // A player without a farm (zone 0) has no garden to raid: refuse before any state changes.
    const ZoneContents* zones = ContentsManager::Zones();
    const ZoneContent* row = zones && zoneId > 0 ? zones->GetContent(zoneId) : nullptr;
    if (!row) {
        DebugUtil::LogError("ZoneManager: no garden zone " + std::to_string(zoneId) + " for the raid");
        return;
    }
    // The play type has to be set before the scene change, because ZoneInit reads it in Awake to
    // choose the stage and again in Start.
    if (::DataManager* data = GameInstance::DataManager()) data->SetCurrentPlayType(ZonePlayType::PlotStorm);
    if (::TimeManager* time = GameInstance::TimeManager()) time->StartBattleCheck();
    ChangeScene("Main", row->scene);
}

void ZoneManager::MoveToLoby() { ChangeScene("Lobby", std::string()); }

bool ZoneManager::LoadPortalParamsFromCSV(int32_t id, ZoneParam& param) {
    const ZoneContent* row = LoadZoneContent(id);
    if (!row) {
        // Clearing the name keeps a portal from holding on to the target of an earlier load.
        param.nextScene.clear();
        return false;
    }
    param.nextScene = row->scene;
    // A row without a scene still counts as found, but the current zone does not move to it.
    if (!param.nextScene.empty()) {
        curZoneID = row->id;
        curElement = row->element;
    }
    return true;
}

bool ZoneManager::LoadZoneParamsFromCSV(int32_t id, ZoneParam& param) {
    const ZoneContent* row = LoadZoneContent(id);
    // Without a row the parameters and the current element keep their old values, and the caller
    // decides by the result.
    if (!row) return false;
    param.nextScene = row->scene;
    param.level = row->coverage;
    param.rank = row->coverRank;
    param.todTime = row->tod;
    param.numAmp = row->numAmp;
    param.length = row->length;
    param.subBase = row->subBase;
    param.mainBase = row->mainBase;
    param.mainA = row->mainA;
    param.mainB = row->mainB;
    param.subA = row->subA;
    param.subB = row->subB;
    param.trapA = row->trapA;
    param.trapB = row->trapB;
    param.cannonA = row->cannonA;
    param.cannonB = row->cannonB;
    param.named = row->named;
    param.servant = row->servant;
    param.mimics = row->mimics;
    // The tutorial zone 991 is the kind of low id that still passes; ids up to 990 fill the
    // parameters without changing the run's element and violent value.
    if (id > 990) {
        curElement = row->element;
        curViolent = row->violent;
    }
    // Covers ids 80100 to 80199. Their level follows the player instead of the table, and the
    // row's coverage remains when there is no user data. ZoneInit passes the resulting level on to
    // the player data.
    if (id / 100 == BASE_BATTLE_HOLE) {
        const ::UserDataManager* user = GameInstance::UserDataManager();
        param.level = user ? user->UserLevel() : param.level;
    }
    return true;
}
