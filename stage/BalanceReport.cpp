/*
 * Writes battle events such as hits, deaths, skills and heals as log lines stamped with the frame
 * number. Lines are written only while Active() holds, except that Skill and ShieldAbsorbs fall
 * back to a shorter line without frame or place. Units enter a line through Described, whose
 * formatter prints name and position, and a hit line ends with the kind held in hitKind, which
 * SkillHit guards set and restore. Death also works out whether the enemy side has won.
 */
#include "stage/BalanceReport.h"

#include <string>

#include <fmt/format.h>

#include "core/DebugUtil.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "stage/GameManager.h"
#include "units/CharacterParams.h"

namespace {

bool battleLog = false;
// A view, not a copy: the text given to a SkillHit must outlive that guard. Empty means that no
// skill kind is marked.
std::string_view hitKind;

// Name and place (copies of one template share their name), or "none" for no unit;
// written straight into the line.
struct Described {
    // May be null. The position is read when the line is formatted, so a Described belongs inside
    // the log call and is not kept.
    const engine::SceneObject* unit;
};

Described Describe(const engine::SceneObject* unit) { return Described{unit}; }
Described Describe(const engine::SceneObject& unit) { return Described{&unit}; }

// ", skill SpawnTrap" while a skill's hits are counted, else nothing.
struct HitKind {
    std::string_view kind;
};

// A unit's params sit on its own object, a child of the container: those are looked at
// first, so a death costs no walk over every unit and its parts while one stands.
bool AnyOwnUnitStanding(const GameManager& world, const engine::SceneObject& fallen) {
    // Without an active container nobody counts as standing, so Death goes on to report the
    // enemy's win.
    const engine::SceneObject* container = world.unitContainer.Get();
    if (!container || !container->ActiveInHierarchy()) return false;
    // The fallen unit is left out by address, whatever its isDead says at this moment, so it can't
    // count as a survivor of its own death.
    const auto standing = [&](const CharacterParams& unit) { return unit.Owner() != &fallen && !unit.isDead; };
    if (container->AnyHere<CharacterParams>(standing)) return true;
    for (int i = 0; i < container->ChildCount(); ++i) {
        const engine::SceneObject* unit = container->Child(i);
        if (unit->ActiveInHierarchy() && unit->AnyHere<CharacterParams>(standing)) return true;
    }
    // Reached when neither the container nor its active direct children hold a standing unit: this
    // wider search finds params that sit deeper, and only its failure means that the side is down.
    return container->AnyInChildren<CharacterParams>(standing);
}

}  // namespace

template <>
struct fmt::formatter<Described> {
    constexpr auto parse(fmt::format_parse_context& ctx) { return ctx.begin(); }
    auto format(const Described& d, fmt::format_context& ctx) const {
        if (!d.unit) return fmt::format_to(ctx.out(), "none");
        const glm::vec3 p = d.unit->Position();
        // The height is dropped: a unit at (1.5, 0.2, -3.25) prints as "Name at (1.50, -3.25)".
        return fmt::format_to(ctx.out(), "{} at ({:.2f}, {:.2f})", d.unit->Name(), p.x, p.z);
    }
};

template <>
struct fmt::formatter<HitKind> {
    constexpr auto parse(fmt::format_parse_context& ctx) { return ctx.begin(); }
    auto format(const HitKind& k, fmt::format_context& ctx) const {
        if (k.kind.empty()) return ctx.out();
        return fmt::format_to(ctx.out(), ", skill {}", k.kind);
    }
};

bool BalanceReport::Active() {
    const GameManager* world = GameManager::instance.Get();
    // Without a GameManager the answer is false even with the battle log on; Death relies on this
    // when it dereferences the instance.
    return world && (battleLog || world->uType == GameManager::UseType::Test);
}

void BalanceReport::SetBattleLog(bool on) { battleLog = on; }

void BalanceReport::Hit(const engine::SceneObject& victim, const engine::SceneObject* attacker, int damage,
                        int hpLeft) {
    if (!Active()) return;
    // Burns, reflections and the like come from no unit.
    DebugUtil::LogFormat("balance: frame {0} hit {1} by {2} for {3}, hp {4}{5}", engine::Time::FrameCount(),
                         Describe(victim), Describe(attacker), damage, hpLeft, HitKind{hitKind});
}

// A hit of no kind of its own keeps the mark of the one around it (a boomerang's return cut).
BalanceReport::SkillHit::SkillHit(std::string_view kind) : before(hitKind) {
    if (!kind.empty()) hitKind = kind;
}

// Puts back the mark found at construction, so guards must end in reverse order of their start, as
// locals do. With A outside and B inside, hits read A, then B, then A again; ending A first would
// leave the mark stuck at A.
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
    // An own avatar's death gives the enemy the win at once, without a look at the others; another
    // own unit's death does so only if no one else stands. With two ordinary units left, the first
    // death returns here and the second goes on to the win line.
    if (enemySide || (!avatar && AnyOwnUnitStanding(*GameManager::instance, unit))) return;
    DebugUtil::LogFormat("balance: frame {0} the enemy side won", engine::Time::FrameCount());
}

// Call it before the unit is removed, as SpellAction::RemoveSpellUnit does, since name and place
// are read from the object now.
void BalanceReport::Leave(const engine::SceneObject& unit) {
    if (!Active()) return;
    DebugUtil::LogFormat("balance: frame {0} leave {1}", engine::Time::FrameCount(), Describe(unit));
}

void BalanceReport::Skill(std::string_view kind, const engine::SceneObject& caster,
                          const engine::SceneObject* target) {
    if (Active()) {
        DebugUtil::LogFormat("balance: frame {0} skill {1} by {2} at {3}", engine::Time::FrameCount(), kind,
                             Describe(caster), Describe(target));
    } else {
        // Also taken when there is no GameManager; a missing target reads "none", as in the full
        // line.
        DebugUtil::LogFormat("battle: skill {0} by {1} at {2}", kind, caster.Name(),
                             target ? std::string_view(target->Name()) : std::string_view("none"));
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
    // With a target, its own position at this moment is printed and x and z are ignored; they
    // matter only for a launch at a bare point.
    if (target) {
        DebugUtil::LogFormat("balance: frame {0} launch {1} {2} by {3} at {4}", engine::Time::FrameCount(), pattern,
                             motion, Describe(caster), Describe(*target));
    } else {
        DebugUtil::LogFormat("balance: frame {0} launch {1} {2} by {3} at ({4:.2f}, {5:.2f})", engine::Time::FrameCount(),
                             pattern, motion, Describe(caster), x, z);
    }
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

void BalanceReport::Condition(std::string_view what, const engine::SceneObject& unit, std::string_view detail) {
    if (!Active()) return;
    DebugUtil::LogFormat("balance: frame {0} condition {1} on {2}{3}{4}", engine::Time::FrameCount(), what,
                         Describe(unit), detail.empty() ? "" : ", ", detail);
}

void BalanceReport::Revenge(const engine::SceneObject& unit) {
    if (!Active()) return;
    DebugUtil::LogFormat("balance: frame {0} revenge {1} strikes back", engine::Time::FrameCount(), Describe(unit));
}

void BalanceReport::Removed(std::string_view kind, const engine::SceneObject& unit, std::string_view what) {
    // Condition checks Active() itself; testing it here first saves building the string when
    // nothing would be written.
    if (!Active()) return;
    Condition(kind, unit, std::string("removes ").append(what));
}

void BalanceReport::Raised(std::string_view kind, const engine::SceneObject& caster, const engine::SceneObject& target,
                           int from, int to) {
    if (!Active()) return;
    DebugUtil::LogFormat("balance: frame {0} skill {1} by {2} at {3}, blow {4} raised to {5}",
                         engine::Time::FrameCount(), kind, Describe(caster), Describe(target), from, to);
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
