#include "units/UnitTemplateCheck.h"

#include <optional>
#include <set>

#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/MonsterContents.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Templates.h"
#include "player/DataManager.h"
#include "stage/SpawnerKinds.h"
#include "units/UnitFSM.h"

namespace {

// Companion rows below this id are avatars.
constexpr int32_t kAvatarEnd = 500;

bool HasComponent(const engine::SceneObject& object, const std::string& type)
{
    for (const auto& component : object.Components()) {
        if (component->TypeName() == type) return true;
    }
    return false;
}

// A template of the wrong unit type dies as another kind: a monster of the avatar's type
// stops the whole battle when it falls.
void CheckUnitType(const std::string& where, const engine::SceneObject& loaded, UnitFSM::UnitType expected,
                   ContentCheckReport& report)
{
    const UnitFSM* unit = loaded.GetComponent<UnitFSM>();
    if (!unit || unit->uType == expected) return;
    report.problems.push_back(where + " is of unit type " + std::to_string(static_cast<int>(unit->uType)) + ", not " +
                              std::to_string(static_cast<int>(expected)));
}

// One template: it loads, logs no error and its root has the kind's components.
void CheckTemplate(const std::string& owner, const UnitTemplateKind& kind, const std::string& body,
                   ContentCheckReport& report, std::optional<UnitFSM::UnitType> unitType = std::nullopt)
{
    const std::string path = kind.folder + body;
    engine::LogCapture log;
    engine::SceneObject* loaded = engine::Templates::Load(path);
    for (const engine::LogEntry& e : log.Entries()) {
        if (e.level == engine::LogLevel::Error) report.problems.push_back(owner + " template " + path + ": " + e.text);
    }
    if (!loaded && log.Count(engine::LogLevel::Error) == 0) {
        report.problems.push_back(owner + " template " + path + " does not load");
    }
    if (!loaded) return;
    for (const std::string& type : kind.rootTypes) {
        if (!HasComponent(*loaded, type)) report.problems.push_back(owner + " template " + path + " has no " + type);
    }
    if (unitType) CheckUnitType(owner + " template " + path, *loaded, *unitType, report);
}

}  // namespace

UnitTemplateKind CompanionTemplateKind()
{
    return {"Companions/", {"PlayerControl", "PlayerParams", "CapsuleCollider", "NavAgent"}};
}

UnitTemplateKind SpawnDecorationKind()
{
    return {"Companions/Spawn/", {"UnitDeco", "Animation"}};
}

UnitTemplateKind MonsterTemplateKind()
{
    return {"Monsters/", {"MonsterControl", "MonsterParams", "CapsuleCollider", "NavAgent"}};
}

UnitTemplateKind BoxGimmickKind()
{
    return {"Gimmicks/", {"GimmickControl"}};
}

void CheckUnitTemplates(const DataManager& data, ContentCheckReport& report)
{
    std::set<std::string> checked;
    if (const CompanionContents* companions = ContentsManager::Companions()) {
        const UnitTemplateKind kind = CompanionTemplateKind();
        const UnitTemplateKind decorations = SpawnDecorationKind();
        for (const CompanionContent& row : companions->companions) {
            const std::string owner = "unit " + std::to_string(row.id);
            const std::string body = data.LoadPlayerBodyFromCSV(row.id);
            if (body.empty()) {
                report.problems.push_back(owner + ": no body template (elValue " + std::to_string(row.elValue) + ")");
            } else if (checked.insert(kind.folder + body).second) {
                const auto type = row.id < kAvatarEnd ? UnitFSM::UnitType::Player : UnitFSM::UnitType::Companion;
                CheckTemplate(owner, kind, body, report, type);
            }
            if (!row.spawn.empty() && checked.insert(decorations.folder + row.spawn).second) {
                CheckTemplate(owner, decorations, row.spawn, report);
            }
        }
    }
    if (const MonsterContents* monsters = ContentsManager::Monsters()) {
        const UnitTemplateKind monster = MonsterTemplateKind();
        const UnitTemplateKind box = BoxGimmickKind();
        for (const MonsterContent& row : monsters->monsters) {
            // Rows of box gimmicks name their template under another folder.
            const UnitTemplateKind& kind = row.id >= JokerSpawner::FIRST_GIMMICK_ID ? box : monster;
            const std::string owner = "monster " + std::to_string(row.id);
            if (row.body.empty()) {
                report.problems.push_back(owner + ": no body template");
            } else if (checked.insert(kind.folder + row.body).second) {
                const bool isBox = &kind == &box;
                CheckTemplate(owner, kind, row.body, report,
                              isBox ? std::nullopt : std::optional(UnitFSM::UnitType::Monster));
            }
        }
    }
}
