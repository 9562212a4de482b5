// The balance formula. Single precision in the order written: a modifier of 1.2 on
// 100 gives 121, as 1.2f is a little above 1.2.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/DebugUtil.h"
#include "player/DataManager.h"
#include "units/CharacterParams.h"

namespace {

// Effective levels a rank adds per rank above 1, indexed by rank - 1.
constexpr std::array<int32_t, 11> kRankSteps{0, 11, 17, 24, 32, 41, 51, 62, 74, 87, 101};
constexpr int32_t kMaxRank = static_cast<int32_t>(kRankSteps.size());
constexpr float kRankZeroDrop = 0.3f;
constexpr float kForceLogBase = 1.3f;

int32_t RoundUp(float value) { return static_cast<int32_t>(std::ceil(value)); }

// The table's growth columns at one effective level, before the size factor.
float Growth(int32_t level, int32_t stepD, int32_t stepP, int32_t amp, int32_t tail)
{
    // Integer division pays stepP once per full stepD levels: level 25 with a stepD of 10 pays it
    // twice. The products are 64-bit so that large table values do not overflow.
    const int64_t steps = static_cast<int64_t>(stepP) * (level / stepD);
    const int64_t grown = static_cast<int64_t>(level) * amp;
    return static_cast<float>(steps) + static_cast<float>(grown) * 0.01f + static_cast<float>(tail);
}

// Half the attack plus its base 1.3 logarithm, rounded up: an attack of 100 gives 50 + 17.55, so
// 68.
int32_t Force(int32_t atk)
{
    // The logarithm is taken in double and kept as a float, as the engine's float
    // logarithm does; a non-positive attack has no logarithm term.
    float lg = 0.0f;
    if (atk > 0) lg = static_cast<float>(std::log(static_cast<double>(atk)) / std::log(static_cast<double>(kForceLogBase)));
    return RoundUp(lg + static_cast<float>(atk) * 0.5f);
}

int32_t Times(int32_t value, int32_t factor)
{
    // A product above the int32_t limit is held at the limit instead of wrapping.
    const int64_t product = static_cast<int64_t>(value) * factor;
    return static_cast<int32_t>(std::min<int64_t>(product, std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Rank, type and step divisors are checked before the first write, so a false return leaves spec
// untouched. Rank 0 lowers spec.modify itself, so a second run on the same spec would lower it
// again; start from a fresh one.
bool DataManager::InitBaseSpec(BaseSpec& spec, int8_t rank) const
{
    if (rank < 0 || rank > kMaxRank) {
        DebugUtil::LogErrorFormat("InitBaseSpec: rank {0} is outside 0 to 11", static_cast<int32_t>(rank));
        return false;
    }
    if (spec.type < 0 || static_cast<size_t>(spec.type) >= specs.specParams.size()) {
        DebugUtil::LogErrorFormat("InitBaseSpec: spec type {0} has no row in tables/spec_table", spec.type);
        return false;
    }
    const SpecParam& row = specs.specParams[static_cast<size_t>(spec.type)];
    if (row.atkStepD <= 0 || row.hpStepD <= 0) {
        DebugUtil::LogErrorFormat("InitBaseSpec: spec type {0} has a step divisor of 0 or less", spec.type);
        return false;
    }
    int32_t rankLevels = 0;
    if (rank == 0) {
        spec.modify -= kRankZeroDrop;
    } else {
        // Rank 1 adds nothing; rank 3 adds 2 * 17 = 34 levels on top of spec.lev.
        rankLevels = (rank - 1) * kRankSteps[static_cast<size_t>(rank - 1)];
    }
    const int32_t level = rankLevels + spec.lev;
    const float size = static_cast<float>(spec.size);

    float a = Growth(level, row.atkStepD, row.atkStepP, row.atkAmp, row.atkTail);
    a = a * size * (spec.isMon ? 1.0f : 1.5f);
    spec.atk = RoundUp(a) + 3;

    float h = Growth(level, row.hpStepD, row.hpStepP, row.hpAmp, row.hpTail);
    // The flat 30 goes in before the size factor and the doubling, so at size 2 it is worth 120
    // points.
    h = h + (spec.isMon ? 0.0f : 30.0f);
    spec.hp = RoundUp(h * size * (spec.isMon ? 1.0f : 2.0f));

    // Taken before the attack speed changes spec.atk, so force does not depend on speed.
    spec.force = Force(spec.atk);

    // Slow attackers hit harder.
    if (spec.aspd == 0.0f) {
        spec.atk = 0;
    } else {
        // Six tenths of the distance from 1 counts: an aspd of 1.5 scales attack by about 1.3.
        spec.atk = RoundUp((1.0f + (spec.aspd - 1.0f) * 0.6f) * static_cast<float>(spec.atk));
    }

    if (spec.modify > 1.0f) {
        spec.atk = RoundUp(spec.modify * static_cast<float>(spec.atk));
        spec.force = RoundUp(spec.modify * static_cast<float>(spec.force));
        spec.hp = RoundUp(spec.modify * static_cast<float>(spec.hp));
    } else if (spec.modify < 1.0f) {
        // The 3 points come off before the floor of 1 is applied: at 0.5 an attack of 20 gives 7
        // and one of 5 gives 1.
        spec.atk = RoundUp(std::max(spec.modify * static_cast<float>(spec.atk) - 3.0f, 1.0f));
        spec.force = RoundUp(spec.modify * static_cast<float>(spec.force));
        spec.hp = RoundUp(spec.modify * static_cast<float>(spec.hp));
    }

    if (spec.isNamed) {
        spec.atk = RoundUp(static_cast<float>(spec.atk) * 1.5f);
        // isElite matters for named units alone, and it picks the smaller health factor.
        spec.hp = Times(spec.hp, spec.isElite ? 5 : 20);
    }
    return true;
}

// atkV packs its fields as decimal digits. 1523410 splits into 15, 2, 34, 1 and 0: blindRange 1.5,
// atkCount 2, atkImpact 3.4, noKnockback true and atkDirect false.
void DataManager::SetAtkValue(CharacterParams& param, int32_t atkV)
{
    param.blindRange = static_cast<float>(atkV / 100000) * 0.1f;
    param.atkCount = (atkV / 10000) % 10;
    param.atkImpact = static_cast<float>((atkV / 100) % 100) * 0.1f;
    param.noKnockback = (atkV / 10) % 10 != 0;
    param.atkDirect = atkV % 10 != 0;
}

float DataManager::CalLevelAmp(int32_t level) { return 1.0f + static_cast<float>(level - 1) * 0.0256f; }

// Each pair of digits is a skill and its level, appended to both lists at the same index. On false
// neither list has changed.
bool DataManager::AddBuffSkills(std::string_view buff, std::vector<int32_t>& skills, std::vector<int32_t>& levels) const
{
    const bool digits = std::all_of(buff.begin(), buff.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (buff.size() % 2 != 0 || !digits) {
        DebugUtil::LogErrorFormat("buff text \"{0}\" is not pairs of digits; its skills are ignored", buff);
        return false;
    }
    // Empty text succeeds before the seedMeeleBuffs check, so a unit without buffs logs no error
    // when that list is empty.
    if (buff.empty()) return true;
    if (seedMeeleBuffs.empty()) {
        DebugUtil::LogError("buff text: no spec buff skills to add");
        return false;
    }
    for (size_t i = 0; i < buff.size(); i += 2) {
        // Skill ids lie 10 apart from the first entry, so "25" adds that entry plus 20 at level 5.
        skills.push_back(seedMeeleBuffs[0] + 10 * (buff[i] - '0'));
        levels.push_back(buff[i + 1] - '0');
    }
    return true;
}
