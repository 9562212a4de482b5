#pragma once
// The balance-test scene's account of a fight: a log line for every unit entering the
// world, every hit (with its attacker) and every death with its frame, and for the side
// that won. A battle replays from its seed, so two runs
// with one seed print the same lines; outside a Test scene nothing is written.
#include <string_view>

namespace engine {
class SceneObject;
}

class BalanceReport {
public:
    // The world manager of the current scene is a Test one, or the lines are switched on.
    static bool Active();
    static void SetBattleLog(bool on);
    // The attacker is null for damage no unit dealt.
    static void Hit(const engine::SceneObject& victim, const engine::SceneObject* attacker, int damage, int hpLeft);
    // A unit that seeks no targets (the avatar, a dummy) is marked as not fighting.
    static void Enter(const engine::SceneObject& unit, bool fights);
    // The avatar's death, which stops the battle, or a player-side death that leaves no
    // player-side unit standing is the enemy side's win.
    static void Death(const engine::SceneObject& unit, bool enemySide, bool avatar);
    // A unit whose time is up (a spell unit after its last tick) leaves the field.
    static void Leave(const engine::SceneObject& unit);
    // The player's start is confirmed: the battle's own frames count from here.
    static void Start();
    // The last core fell.
    static void OwnSideWon();
    // While one lives, hits are marked as the named skill kind's (", skill SpawnTrap"); one
    // of no kind leaves the mark of an outer one.
    class SkillHit {
    public:
        explicit SkillHit(std::string_view kind);
        ~SkillHit();
        SkillHit(const SkillHit&) = delete;
        SkillHit& operator=(const SkillHit&) = delete;

    private:
        std::string_view before;
    };
    // A skill fired. Written in every battle, as are the absorbed blows of a shield.
    static void Skill(std::string_view kind, const engine::SceneObject& caster, const engine::SceneObject* target);
    static void ShieldAbsorbs(const engine::SceneObject& unit, int absorbed);
    // A launcher made a launch: its pattern, the motion its actors fly, its caster and the
    // unit it aims at (a trap aims at a point of the ground instead).
    // A unit carries a launcher of this pattern and motion (its basic attack or a skill's).
    static void Launcher(std::string_view pattern, std::string_view motion, const engine::SceneObject& unit);
    static void Launch(std::string_view pattern, std::string_view motion, const engine::SceneObject& caster,
                       const engine::SceneObject* target, float x, float z);
    // A unit took a skill slot of this kind (the balance test's list of fielded kinds).
    static void Slot(std::string_view kind, const engine::SceneObject& unit);
    // What a skill did: hit points healed, a condition or a stat raise taken.
    static void Heal(const engine::SceneObject& unit, int amount, int hp);
    // A dispel took these conditions ("Stun", "Curse+RangeDebuff") off the unit.
    static void Removed(std::string_view kind, const engine::SceneObject& unit, std::string_view what);
    // A blow against a unit of the caster's strong type, raised from `from` to `to`.
    static void Raised(std::string_view kind, const engine::SceneObject& caster, const engine::SceneObject& target,
                       int from, int to);
    // The detail, when given, says what changed (", attack power 30 to 33").
    static void Condition(std::string_view what, const engine::SceneObject& unit, std::string_view detail = {});
    // A struck unit struck back instead of flinching: its next blow comes at once.
    static void Revenge(const engine::SceneObject& unit);
    // A shatter reaction showed: its pieces flew, it burst or its part pumped.
    static void ShatterLands(std::string_view kind, const engine::SceneObject& copy);
};
