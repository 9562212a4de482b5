#include "stage/BalanceReport.h"

#include <string>

#include "core/DebugUtil.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "stage/GameManager.h"
#include "units/CharacterParams.h"

namespace {

bool battleLog = false;
std::string_view hitKind;

// Name and place: copies of one template share their name.
std::string Describe(const engine::SceneObject& unit) {
    const glm::vec3 p = unit.Position();
    return DebugUtil::Format("{0} at ({1:.2f}, {2:.2f})", unit.Name(), p.x, p.z);
}

bool AnyOwnUnitStanding(const GameManager& world, const engine::SceneObject& fallen) {
    const engine::SceneObject* container = world.unitContainer.Get();
    if (!container) return false;
    for (const CharacterParams* unit : container->GetComponentsInChildren<CharacterParams>()) {
        if (unit->Owner() != &fallen && !unit->isDead) return true;
    }
    return false;
}

}  // namespace

bool BalanceReport::Active() {
    const GameManager* world = GameManager::instance.Get();
    return world && (battleLog || world->uType == GameManager::UseType::Test);
}

void BalanceReport::SetBattleLog(bool on) { battleLog = on; }

void BalanceReport::Hit(const engine::SceneObject& victim, const engine::SceneObject* attacker, int damage,
                        int hpLeft) {
    if (!Active()) return;
    // Burns, reflections and the like come from no unit.
    const std::string by = attacker ? Describe(*attacker) : std::string("none");
    const std::string kind = hitKind.empty() ? std::string() : ", skill " + std::string(hitKind);
    DebugUtil::LogFormat("balance: frame {0} hit {1} by {2} for {3}, hp {4}{5}", engine::Time::FrameCount(),
                         Describe(victim), by, damage, hpLeft, kind);
}

BalanceReport::SkillHit::SkillHit(std::string_view kind) : before(hitKind) { hitKind = kind; }

BalanceReport::SkillHit::~SkillHit() { hitKind = before; }

void BalanceReport::Enter(const engine::SceneObject& unit, bool fights) {
    if (!Active()) return;
    DebugUtil::LogFormat("balance: frame {0} enter {1}{2}", engine::Time::FrameCount(), Describe(unit),
                         fights ? "" : ", not fighting");
}

void BalanceReport::Death(const engine::SceneObject& unit, bool enemySide, bool avatar) {
    if (!Active()) return;
    DebugUtil::LogFormat("balance: frame {0} death {1} ({2} side)", engine::Time::FrameCount(), Describe(unit),
                         enemySide ? "enemy" : "own");
    if (enemySide || (!avatar && AnyOwnUnitStanding(*GameManager::instance, unit))) return;
    DebugUtil::LogFormat("balance: frame {0} the enemy side won", engine::Time::FrameCount());
}

void BalanceReport::Leave(const engine::SceneObject& unit) {
    if (!Active()) return;
    DebugUtil::LogFormat("balance: frame {0} leave {1}", engine::Time::FrameCount(), Describe(unit));
}

void BalanceReport::Skill(std::string_view kind, const engine::SceneObject& caster,
                          const engine::SceneObject* target) {
    const std::string at = target ? Describe(*target) : std::string("none");
    if (Active()) {
        DebugUtil::LogFormat("balance: frame {0} skill {1} by {2} at {3}", engine::Time::FrameCount(), kind,
                             Describe(caster), at);
    } else {
        DebugUtil::LogFormat("battle: skill {0} by {1} at {2}", kind, caster.Name(), target ? target->Name() : "none");
    }
}

void BalanceReport::ShieldAbsorbs(const engine::SceneObject& unit, int absorbed) {
    if (Active()) {
        DebugUtil::LogFormat("balance: frame {0} shield {1} absorbs {2}", engine::Time::FrameCount(), Describe(unit),
                             absorbed);
    } else {
        DebugUtil::LogFormat("battle: shield {0} absorbs {1}", unit.Name(), absorbed);
    }
}

void BalanceReport::Launcher(std::string_view pattern, std::string_view motion, const engine::SceneObject& unit) {
    if (!Active()) return;
    DebugUtil::LogFormat("balance: frame {0} launcher {1} {2} on {3}", engine::Time::FrameCount(), pattern, motion,
                         Describe(unit));
}

void BalanceReport::Launch(std::string_view pattern, std::string_view motion, const engine::SceneObject& caster,
                           const engine::SceneObject* target, float x, float z) {
    if (!Active()) return;
    const std::string at = target ? Describe(*target) : DebugUtil::Format("({0:.2f}, {1:.2f})", x, z);
    DebugUtil::LogFormat("balance: frame {0} launch {1} {2} by {3} at {4}", engine::Time::FrameCount(), pattern,
                         motion, Describe(caster), at);
}

void BalanceReport::Heal(const engine::SceneObject& unit, int amount, int hp) {
    if (!Active()) return;
    DebugUtil::LogFormat("balance: frame {0} heal {1} for {2}, hp {3}", engine::Time::FrameCount(), Describe(unit),
                         amount, hp);
}

void BalanceReport::Slot(std::string_view kind, const engine::SceneObject& unit) {
    if (!Active()) return;
    DebugUtil::LogFormat("balance: frame {0} slot {1} on {2}", engine::Time::FrameCount(), kind, Describe(unit));
}

void BalanceReport::Condition(std::string_view what, const engine::SceneObject& unit) {
    if (!Active()) return;
    DebugUtil::LogFormat("balance: frame {0} condition {1} on {2}", engine::Time::FrameCount(), what, Describe(unit));
}

void BalanceReport::ShatterLands(std::string_view kind, const engine::SceneObject& copy) {
    if (!Active()) return;
    DebugUtil::LogFormat("balance: frame {0} shatter {1} lands at {2}", engine::Time::FrameCount(), kind,
                         Describe(copy));
}

void BalanceReport::Start() {
    if (!Active()) return;
    DebugUtil::LogFormat("balance: frame {0} the battle starts", engine::Time::FrameCount());
}

void BalanceReport::OwnSideWon() {
    if (!Active()) return;
    DebugUtil::LogFormat("balance: frame {0} the own side won", engine::Time::FrameCount());
}
