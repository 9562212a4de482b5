/*
 * Loads the scenes that the zone rows name, one after another, and adds a line of text to the
 * report for each problem found. CheckZoneScenes opens the bundles and picks the rows; CheckScene
 * then loads a row's scene and hands battle zones on to the closer checks. Those get no scene as
 * an argument: they search the current world, so they must run after the load and before the next
 * one. A check returns early only where what follows cannot work without the missing part.
 */
#include "stage/ZoneSceneCheck.h"

#include <set>
#include <string>

#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/MonsterContents.h"
#include "core/content/ZoneContents.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Layers.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "stage/GimmickControl.h"
#include "stage/Spawner.h"
#include "stage/SpawnerKinds.h"
#include "stage/ZoneInit.h"
#include "stage/ZoneManager.h"
#include "stage/ZoneParam.h"

namespace {

// File names under the streaming assets path; a scene held by another bundle would be reported as
// being in no bundle.
constexpr const char* kBundles[] = {"zones", "land"};
// The report text in CheckGround spells this height out as "y = 100", so the two must change
// together.
constexpr float kGroundY = 100.0f;

// Types 3, 4 and 5 count as battle zones, both ends included; type 2 or 6 gets only the load
// check.
bool IsBattleZone(const ZoneContent& row) { return row.type >= 3 && row.type <= 5; }

void LoadBundles() {
    for (const char* name : kBundles) engine::AssetBundle::LoadFromFileAsync(engine::AssetBundle::StreamingAssetsPath() + "/" + name);
    // The loop only starts the asynchronous loads. The tick moves them on before CheckScene asks
    // whether a scene exists.
    engine::AssetBundle::Tick();
}

void CheckGround(const std::string& owner, ContentCheckReport& report) {
    const engine::SceneObject* terrain = engine::World::Current()->Find("Terrain");
    if (!terrain) {
        report.problems.push_back(owner + ": no \"Terrain\"");
    } else if (terrain->Layer() != engine::NameToLayer("Ground") || terrain->Position().y != kGroundY) {
        report.problems.push_back(owner + ": \"Terrain\" is not on layer \"Ground\" at y = 100");
    }
}

void CheckSpawners(const std::string& owner, const ZoneContent& row, const ZoneParam& zone,
                   ContentCheckReport& report) {
    const MonsterContents* monsters = ContentsManager::Monsters();
    for (const Spawner* spawner : engine::FindObjectsOfType<Spawner>(true)) {
        // The ids come from the spawner itself, worked out from the filled ZoneParam and the row,
        // so the zone's values must be loaded before this runs.
        for (int32_t id : spawner->ZoneMonsterIds(zone, row)) {
            // Without a monster table no id passes, and each one is reported.
            if (monsters && monsters->Contain(id)) continue;
            report.problems.push_back(owner + ": spawner " + spawner->Owner()->Name() + " makes monster " +
                                      std::to_string(id) + ", which the monster table does not have");
        }
    }
}

// Box gimmicks of the row's mimics: a monster row each, naming a template that acts.
void CheckBoxGimmicks(const std::string& owner, const ZoneContent& row, ContentCheckReport& report) {
    // The row's mimics are looked at only in a scene that has a JokerSpawner.
    if (engine::FindObjectsOfType<JokerSpawner>(true).empty()) return;
    const MonsterContents* monsters = ContentsManager::Monsters();
    for (int32_t id : row.mimics) {
        // A lower id is no box gimmick and is left out of this check; FIRST_GIMMICK_ID itself is
        // the first one checked.
        if (id < JokerSpawner::FIRST_GIMMICK_ID) continue;
        // Each lookup hangs on the one before: no table gives no monster row, and no row gives no
        // template. All of these, and a template without a GimmickControl, end in the same
        // message.
        const MonsterContent* mon = monsters ? monsters->GetContent(id) : nullptr;
        const engine::SceneObject* original = mon ? engine::Templates::Load("Gimmicks/" + mon->body) : nullptr;
        if (!original || !original->GetComponent<GimmickControl>()) {
            report.problems.push_back(owner + ": box gimmick " + std::to_string(id) + " has no gimmick template");
        }
    }
}

// Placed gimmicks: a reaction for each that shatters or changes, an ally that exists
// for each that releases one.
void CheckPlacedGimmicks(const std::string& owner, ContentCheckReport& report) {
    using Type = GimmickControl::ActionType;
    const CompanionContents* companions = ContentsManager::Companions();
    for (const GimmickControl* g : engine::FindObjectsOfType<GimmickControl>(true)) {
        const std::string name = owner + ": gimmick " + g->Owner()->Name();
        const bool acts = g->aType == Type::Destruct || g->aType == Type::Change || g->aType == Type::SpawnTrigger;
        if (acts && !g->actionObject) report.problems.push_back(name + " has no reaction");
        // Only gimmicks that release a unit go on to the ally check. One of them can be reported
        // twice, for its reaction and for its unit.
        if (g->aType != Type::SpawnTrigger) continue;
        const SpawnTrigger* trigger = g->Owner()->GetComponent<SpawnTrigger>();
        // The order of the tests matters: the trigger and the table are known to exist before
        // spawnId is read and looked up.
        if (!trigger || !companions || !companions->Contain(trigger->spawnId)) {
            report.problems.push_back(name + " releases no unit of the companion table");
        }
    }
    for (const DecoMeshReaction* deco : engine::FindObjectsOfType<DecoMeshReaction>(true)) {
        if (!deco->actionObject) report.problems.push_back(owner + ": scenery " + deco->Owner()->Name() + " has no reaction");
    }
}

// The scene as the zone set-up sees it: its root, its row and its variants.
void CheckBattleScene(const std::string& owner, const ZoneContent& row, ContentCheckReport& report) {
    CheckGround(owner, report);
    const std::vector<ZoneInit*> roots = engine::FindObjectsOfType<ZoneInit>(true);
    // Only the first root found counts, and its ZoneParam must sit on the same object as its
    // ZoneInit. Without either, the check stops here, as the steps below read both.
    ZoneParam* zone = roots.empty() ? nullptr : roots.front()->Owner()->GetComponent<ZoneParam>();
    if (!zone) {
        report.problems.push_back(owner + ": no zone root with its ZoneInit and ZoneParam");
        return;
    }
    if (roots.front()->mediumStages.empty()) report.problems.push_back(owner + ": no stage variant");
    if (row.named > 0 && roots.front()->bossStages.empty()) {
        report.problems.push_back(owner + ": a named boss but no boss variant");
    }
    // The local manager stands in when the game instance has none. Either way the row's values are
    // written into the scene's own ZoneParam, which CheckSpawners reads next.
    ZoneManager local;
    ZoneManager* zones = GameInstance::ZoneManager();
    (zones ? *zones : local).LoadZoneParamsFromCSV(row.id, *zone);
    CheckSpawners(owner, row, *zone, report);
    CheckBoxGimmicks(owner, row, report);
    CheckPlacedGimmicks(owner, report);
}

void CheckScene(const ZoneContent& row, ContentCheckReport& report) {
    const std::string owner = "zone " + std::to_string(row.id) + " scene " + row.scene;
    if (!engine::SceneManager::SceneExists(row.scene)) {
        report.problems.push_back(owner + " is in no bundle");
        return;
    }
    // The scene is loaded for its zone, as a move to the zone does.
    ZoneManager* zones = GameInstance::ZoneManager();
    // The current zone is shared state of the game, so the old one is kept and put back at the
    // end. The early return above comes before the change and has nothing to restore.
    const int32_t wasZone = zones ? zones->CurrentZoneID() : 0;
    if (zones) zones->SetCurrentZoneID(row.id);
    // Created before the load so that it also catches the lines written during it.
    engine::LogCapture log;
    engine::SceneManager::LoadScene(row.scene);
    // Built and awake, not started: the check reads the scene as authored.
    engine::SceneManager::Tick();
    // Read before the battle checks, so only errors of the load and its tick are reported, not
    // lines those checks may cause.
    for (const engine::LogEntry& e : log.Entries()) {
        if (e.level == engine::LogLevel::Error) report.problems.push_back(owner + ": " + e.text);
    }
    if (IsBattleZone(row)) CheckBattleScene(owner, row, report);
    if (zones) zones->SetCurrentZoneID(wasZone);
}

}  // namespace

// Without a zone table it returns with no report line and leaves the bundles unopened.
void CheckZoneScenes(ContentCheckReport& report) {
    const ZoneContents* zones = ContentsManager::Zones();
    if (!zones) return;
    LoadBundles();
    std::set<std::string> checked;
    for (const ZoneContent& row : zones->zones) {
        if (row.scene.empty()) continue;
        // One scene can serve several zones; the battle ones are each checked.
        if (!checked.insert(row.scene).second && !IsBattleZone(row)) continue;
        CheckScene(row, report);
    }
    // The scenes go before the bundles they were loaded from.
    engine::SceneManager::Reset();
    engine::AssetBundle::UnloadAll();
}
