#include "units/UnitTemplateCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "core/DebugUtil.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/MonsterContents.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Templates.h"
#include "player/DataManager.h"
#include "skills/ExplodeShatter.h"
#include "stage/SpawnerKinds.h"
#include "units/UnitEffector.h"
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

// A unit that dies by shattering names a shatter template of its folder with a reaction
// that shows something; otherwise it would vanish with nothing in its place.
void CheckShatter(const std::string& where, const std::string& folder, const engine::SceneObject& loaded,
                  ContentCheckReport& report)
{
    const UnitFSM* unit = loaded.GetComponent<UnitFSM>();
    if (!unit || !unit->destructObj) return;
    const std::string path = folder + unit->destructObj->Name();
    const engine::SceneObject* copy = engine::Templates::Load(path);
    const ExplodeShatter* reaction = copy ? copy->GetComponent<ExplodeShatter>() : nullptr;
    if (!copy) {
        report.problems.push_back(where + ": shatter template " + path + " does not load");
    } else if (!reaction) {
        report.problems.push_back(where + ": shatter template " + path + " has no ExplodeShatter");
    } else if (!reaction->HasWork()) {
        report.problems.push_back(where + ": shatter template " + path + " shows nothing when it plays");
    }
}

// The control's effect holder gives the unit its launch point, its body point and its
// effects; without it shots leave from the feet and meet the ground at once.
void CheckEffectHolder(const std::string& where, const engine::SceneObject& loaded, ContentCheckReport& report)
{
    const UnitFSM* unit = loaded.GetComponent<UnitFSM>();
    if (!unit || unit->uEffect) return;
    report.problems.push_back(where + " binds no effect holder (uEffect)");
}

// One template: it loads, logs no error and its root has the kind's components.
const engine::SceneObject* CheckTemplate(const std::string& owner, const UnitTemplateKind& kind,
                                         const std::string& body, ContentCheckReport& report,
                                         std::optional<UnitFSM::UnitType> unitType = std::nullopt)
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
    if (!loaded) return nullptr;
    for (const std::string& type : kind.rootTypes) {
        if (!HasComponent(*loaded, type)) report.problems.push_back(owner + " template " + path + " has no " + type);
    }
    if (unitType) {
        CheckUnitType(owner + " template " + path, *loaded, *unitType, report);
        CheckShatter(owner + " template " + path, kind.folder, *loaded, report);
        CheckEffectHolder(owner + " template " + path, *loaded, report);
    }
    return loaded;
}

// Where an attack starts and how far its blow lands, against the bodies it can meet.
struct Body {
    float agent = 0.0f;
    float capsule = 0.0f;
};

struct Attacker {
    std::string where;
    bool monster = false;
    Body body;
    float range = 0.0f;
    float impact = 0.0f;
    // The blow is a sphere of the impact radius half a unit ahead of the unit's feet.
    bool blowAhead = false;
};

constexpr const char* kMeleeEffect = "skill_meele";
// The sphere of a player-side area blow lies this far ahead of the unit.
constexpr float kBlowAhead = 0.5f;

std::optional<Body> BodyOf(const engine::SceneObject* loaded)
{
    const engine::NavAgent* agent = loaded ? loaded->GetComponent<engine::NavAgent>() : nullptr;
    const engine::CapsuleCollider* capsule = loaded ? loaded->GetComponent<engine::CapsuleCollider>() : nullptr;
    if (!agent || !capsule) return std::nullopt;
    return Body{agent->radius, capsule->radius};
}

void AddAttacker(std::vector<Attacker>& units, const std::string& where, bool monster,
                 const engine::SceneObject* loaded, int32_t rangeV, int32_t atkV, const std::string& effect)
{
    const std::optional<Body> body = BodyOf(loaded);
    if (!body) return;
    const float impact = static_cast<float>((atkV / 100) % 100) * 0.1f;
    const bool direct = effect.empty() || effect == kMeleeEffect;
    units.push_back(Attacker{where, monster, *body, static_cast<float>(rangeV / 10000) * 0.1f, impact,
                             !monster && direct && impact > 0.0f});
}

Body Smallest(const std::vector<Attacker>& units, bool monsters)
{
    std::optional<Body> least;
    for (const Attacker& u : units) {
        if (u.monster != monsters) continue;
        if (!least) least = u.body;
        least->agent = std::min(least->agent, u.body.agent);
        least->capsule = std::min(least->capsule, u.body.capsule);
    }
    return least.value_or(Body{});
}

// The navigation agents keep two bodies at least the sum of their radii apart; the chase
// stops within the attack range, and the hit frame takes every body the blow touches.
void CheckReach(const std::vector<Attacker>& units, ContentCheckReport& report)
{
    const Body ownSide = Smallest(units, false);
    const Body enemies = Smallest(units, true);
    // A player-side body also meets the units of a raided garden.
    const Body anyBody{std::min(ownSide.agent, enemies.agent), std::min(ownSide.capsule, enemies.capsule)};
    for (const Attacker& u : units) {
        if (u.range <= 0.0f) continue;
        const Body foe = u.monster ? ownSide : anyBody;
        const float closest = u.body.agent + foe.agent;
        if (closest >= u.range) {
            report.problems.push_back(DebugUtil::Format("{0}: attack range {1:.2f} does not reach a body kept {2:.2f} away",
                                                        u.where, u.range, closest));
            continue;
        }
        if (!u.blowAhead) continue;
        // The foe's capsule is nearest the blow at the height of its radius.
        const float off = std::max(std::fabs(closest - kBlowAhead), std::fabs(u.range - kBlowAhead));
        const float gap = std::sqrt(off * off + foe.capsule * foe.capsule) - foe.capsule;
        if (gap > u.impact) {
            report.problems.push_back(DebugUtil::Format("{0}: a blow of radius {1:.2f} misses a body of radius {2:.2f} at {3:.2f}",
                                                        u.where, u.impact, foe.capsule, u.range));
        }
    }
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
    // The loaded template of each body path, null where it did not load.
    std::map<std::string, const engine::SceneObject*> bodies;
    std::vector<Attacker> attackers;
    if (const CompanionContents* companions = ContentsManager::Companions()) {
        const UnitTemplateKind kind = CompanionTemplateKind();
        const UnitTemplateKind decorations = SpawnDecorationKind();
        for (const CompanionContent& row : companions->companions) {
            const std::string owner = "unit " + std::to_string(row.id);
            const std::string body = data.LoadPlayerBodyFromCSV(row.id);
            if (body.empty()) {
                report.problems.push_back(owner + ": no body template (elValue " + std::to_string(row.elValue) + ")");
            } else {
                const std::string path = kind.folder + body;
                if (checked.insert(path).second) {
                    const auto type = row.id < kAvatarEnd ? UnitFSM::UnitType::Player : UnitFSM::UnitType::Companion;
                    bodies[path] = CheckTemplate(owner, kind, body, report, type);
                }
                AddAttacker(attackers, owner + " template " + path, false, bodies[path], row.rangeV, row.atkV,
                            row.sPrefab);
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
            } else {
                const bool isBox = &kind == &box;
                const std::string path = kind.folder + row.body;
                if (checked.insert(path).second) {
                    bodies[path] = CheckTemplate(owner, kind, row.body, report,
                                                 isBox ? std::nullopt : std::optional(UnitFSM::UnitType::Monster));
                }
                if (!isBox) AddAttacker(attackers, owner + " template " + path, true, bodies[path], row.rangeV, row.atkV,
                                        row.sPrefab);
            }
        }
    }
    CheckReach(attackers, report);
}
