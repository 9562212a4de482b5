/*
 * Follows a hit from the attacker's roll to the victim's loss. GetAttackPower and GetTrapPower
 * make the outgoing damage, SetEnemyAttack and SetSelfAttack take it through shields and defence,
 * and the result is read from the hit points, the number blocks and the core reports. The numbers
 * show the damage that got through, while the reports hold the points really lost. Critical rolls
 * come from a scripted source, and the pool of number blocks is shared by the hits of a test, so
 * old numbers must run out before the next case is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GameInstance.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Random.h"
#include "engine/object/World.h"
#include "player/DataManager.h"
#include "tests/ui/NumberPool.h"
#include "tests/units/UnitPartsFixture.h"
#include "ui/NumbersRenderer.h"
#include "ui/ObjectManager.h"
#include "units/CharacterParams.h"
#include "units/ConditionHandler.h"
#include "units/UnitFSM.h"

namespace {

// A core: the hit points it loses are reported.
class CoreUnit : public UnitFSM {
public:
    std::vector<int> reports;

protected:
    // Stands in for the real report and keeps the amounts in order, so a test sees both how often
    // and how much was reported.
    void ReportCoreHp(int damage) override { reports.push_back(damage); }
};

// What a number block shows for the no-damage codes.
constexpr int kNoDamageMark = -1;

struct Unit {
    engine::SceneObject* object = nullptr;
    CharacterParams* stats = nullptr;
    CoreUnit* fsm = nullptr;
};

class DamageTest : public unittest::UnitPartsFixture {
protected:
    void SetUp() override {
        UnitPartsFixture::SetUp();
        // Must exist before the first hit, since Shown reads its blocks.
        numbers = uitest::MakeNumberPool(8);
        engine::Random::SetSource(&scripted);
    }
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        ObjectManager::instance = nullptr;
        UnitPartsFixture::TearDown();
    }

    Unit MakeUnit(int hp, int element = 0) {
        Unit u;
        u.object = engine::CreateObject("Unit");
        u.stats = u.object->AddComponent<CharacterParams>();
        u.fsm = u.object->AddComponent<CoreUnit>();
        u.object->AddComponent<ConditionHandler>();
        // The tests read the losses through ReportCoreHp, so their units are marked as cores.
        u.fsm->isCore = true;
        u.stats->maxHp = u.stats->curHp = hp;
        u.stats->element = element;
        // Value 2 keeps the unit out of the god-body rule, which spares a unit with value 0.
        u.stats->unitVar = 2;
        host->RunFrame();
        return u;
    }

    // The values of the numbers showing now, in pool order.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (const auto& b : numbers->dBlocks) {
            // Empty slots are skipped, and so are blocks whose number has run out and gone
            // inactive.
            if (b && b->ActiveSelf()) out.push_back(b->GetComponent<NumbersRenderer>()->value);
        }
        return out;
    }

    engine::ScriptedRandom scripted;
    ObjectManager* numbers = nullptr;
};

TEST_F(DamageTest, OutgoingRollByElementCriticalAndPenalty) {
    struct RollCase {
        const char* name;
        int element;
        int victimValue;
        bool ranged;
        int draw;
        float attackBlessing;
        int power;
        int benefit;
    };
    // With an attack of 100, a strong element gives 150 and a weak one 50. A draw of 5 is below
    // the criRate of 10 and makes a critical, lifting 150 to 270 and benefit from 3 to 6; a draw
    // of 50 does not. The victim value 303 means element 3 with a curse of 30, which adds 30 for
    // 180. The blessing of 0.5 multiplies 150 to 225. An element beyond 5 counts as neutral.
    const std::vector<RollCase> cases = {
        {"fire on earth", 1, 3, false, 50, 0.0f, 150, 3},
        {"fire on earth, critical", 1, 3, false, 5, 0.0f, 270, 6},
        {"holy on dark", 4, 5, false, 50, 0.0f, 170, 3},
        {"dark on holy", 5, 4, false, 50, 0.0f, 130, 3},
        {"dark on dark", 5, 5, false, 50, 0.0f, 100, 2},
        {"fire on water", 1, 2, false, 50, 0.0f, 50, 1},
        {"neutral attacker", 0, 3, false, 50, 0.0f, 100, 2},
        {"victim cursed 30 against fire", 1, 3 + 10 * 30, false, 50, 0.0f, 180, 3},
        {"ranged on set type 8", 1, 3, true, 50, 0.0f, 60, 3},
        {"attack blessing", 1, 3, false, 50, 0.5f, 225, 3},
        {"attacker element beyond 5", 7, 3, false, 50, 0.0f, 100, 2},
    };
    for (const RollCase& c : cases) {
        Unit u = MakeUnit(100, c.element);
        u.stats->atkPower = 100;
        u.stats->criRate = 10;
        u.stats->criDam = 120;
        u.stats->addAttackPower = c.attackBlessing;
        scripted.PushInt(c.draw);
        DamageData hit = u.stats->GetAttackPower(c.victimValue, c.ranged);
        EXPECT_EQ(hit.power, c.power) << c.name;
        EXPECT_EQ(hit.benefit, c.benefit) << c.name;
        EXPECT_EQ(scripted.PendingInts(), 0u) << c.name;
    }
}

TEST_F(DamageTest, EveryRollDrawsAndYieldsAtLeastOne) {
    Unit u = MakeUnit(100, 1);
    // Zero attack would give zero damage, so the lower limit of 1 applies. The empty queue
    // afterwards shows that a number is drawn even when criRate is 0.
    u.stats->atkPower = 0;
    u.stats->criRate = 0;
    scripted.PushInt(0);
    EXPECT_EQ(u.stats->GetAttackPower(3, false).power, 1);
    EXPECT_EQ(scripted.PendingInts(), 0u);
}

TEST_F(DamageTest, RollCarriesThePassiveCondition) {
    Unit u = MakeUnit(100, 1);
    u.stats->atkPower = 10;
    DamageData plain = u.stats->GetAttackPower(1, false);
    // The condition data is present even when the unit has no passive. None as the type marks it
    // as having no effect.
    EXPECT_EQ(plain.cData->addType, SkillHandler::ReturnAction::None);
    u.stats->psvCount = 3;
    u.stats->psvAction = SkillHandler::ReturnAction::Burn;
    u.stats->psvPower = 0.5f;
    u.stats->psvRate = 40;
    DamageData burning = u.stats->GetAttackPower(1, false);
    EXPECT_EQ(burning.cData->addType, SkillHandler::ReturnAction::Burn);
    EXPECT_EQ(burning.cData->count, 3);
    EXPECT_EQ(burning.cData->rate, 40);
    // The limit of 1 holds for traps too, and for an attack that has gone below zero.
    u.stats->atkPower = -5;
    EXPECT_EQ(u.stats->GetTrapPower().power, 1);
}

TEST_F(DamageTest, CurseLookUpOnlyForTheFiveElements) {
    Unit u = MakeUnit(100, 3);
    // Slot 0 belongs to element 1. The look-up packs the result as 10 * curse + own element, so 30
    // and 3 make 303. Elements 0 and 9 have no slot and return the bare 3 without an index into
    // the table.
    u.stats->defenseElementVar = {30, 0, 0, 0, 0};
    EXPECT_EQ(u.stats->GetEnemyElementCurse(1), 303);
    EXPECT_EQ(u.stats->GetEnemyElementCurse(2), 3);
    EXPECT_EQ(u.stats->GetEnemyElementCurse(0), 3);
    EXPECT_EQ(u.stats->GetEnemyElementCurse(9), 3);
}

// One hit and its outcome. Shown is the damage that got through and reports the points really
// lost, so they differ when a hit exceeds what is left: 50 against 30 shows 50 and reports 30.
struct HitCase {
    const char* name;
    int shieldType;
    int shieldAmount;
    float shieldPower;
    float defence;
    int hp;
    int damage;
    int status;
    int hpAfter;
    std::vector<int> shown;
    std::vector<int> reports;
    bool dead;
};

TEST_F(DamageTest, HitsThroughDefenceAndShields) {
    // An absorbing shield lets only the excess through: 150 against 100 leaves 50, and an exact
    // 100 leaves nothing. Power 0.25 on a reducing shield turns 100 into 75. Status -100 kills
    // without a number, yet an immune shield still stops it.
    const std::vector<HitCase> cases = {
        {"plain", 0, 0, 0.0f, 0.0f, 300, 150, 31, 150, {150}, {150}, false},
        {"absorb 100 hit by 150", 1, 100, 0.0f, 0.0f, 300, 150, 31, 250, {50}, {50}, false},
        {"absorb 100 hit by 150, 40 left", 1, 100, 0.0f, 0.0f, 40, 150, 31, 0, {50}, {40}, true},
        {"absorb 100 hit by exactly 100", 1, 100, 0.0f, 0.0f, 300, 100, 31, 300, {kNoDamageMark}, {}, false},
        {"absorb 100 hit by 60", 1, 100, 0.0f, 0.0f, 300, 60, 31, 300, {kNoDamageMark}, {}, false},
        {"immune", 2, 0, 0.0f, 0.0f, 300, 500, 31, 300, {kNoDamageMark}, {}, false},
        {"unknown shield kind is immune", 7, 0, 0.0f, 0.0f, 300, 500, 31, 300, {kNoDamageMark}, {}, false},
        {"silent kill against an immune shield", 2, 0, 0.0f, 0.0f, 300, 1000000, -100, 300, {kNoDamageMark}, {}, false},
        {"silent kill", 0, 0, 0.0f, 0.0f, 300, 1000000, -100, 0, {}, {300}, true},
        {"reduce by a quarter", 4, 0, 0.25f, 0.0f, 300, 100, 31, 225, {75}, {75}, false},
        {"core from 30 to -20 reports 30", 0, 0, 0.0f, 0.0f, 30, 50, 31, 0, {50}, {30}, true},
        {"defence -0.5 raises 100 to 150", 0, 0, 0.0f, -0.5f, 300, 100, 31, 150, {150}, {150}, false},
    };
    for (const HitCase& c : cases) {
        Unit u = MakeUnit(c.hp);
        u.stats->shieldType = c.shieldType;
        u.stats->shieldAmount = c.shieldAmount;
        u.stats->shieldPower = c.shieldPower;
        u.stats->defensePower = c.defence;
        int deaths = 0;
        // The listener refers to a local of this pass, so the unit must be destroyed before the
        // pass ends.
        u.stats->deadEvent.AddListener([&] { ++deaths; });
        u.stats->SetEnemyAttack(c.damage, c.status, nullptr);
        EXPECT_EQ(u.stats->curHp, c.hpAfter) << c.name;
        EXPECT_EQ(Shown(), c.shown) << c.name;
        EXPECT_EQ(u.fsm->reports, c.reports) << c.name;
        EXPECT_EQ(u.stats->isDead, c.dead) << c.name;
        EXPECT_EQ(deaths, c.dead ? 1 : 0) << c.name;
        // A hit equal to the amount uses the shield up as well, so the kind and the amount must
        // both be back at 0.
        if (c.shieldType == 1 && c.damage >= c.shieldAmount) {
            EXPECT_EQ(u.stats->shieldType, 0) << c.name;
            EXPECT_EQ(u.stats->shieldAmount, 0) << c.name;
        }
        engine::DestroyNow(u.object);
        // Numbers still showing would be counted by Shown in the next case, and the pool holds
        // fewer blocks than there are cases.
        host->RunSeconds(1.5f);  // the numbers run out
    }
}

TEST_F(DamageTest, ReflectShieldSendsShareBackOnce) {
    Unit victim = MakeUnit(300);
    Unit attacker = MakeUnit(100);
    victim.stats->shieldType = 3;
    victim.stats->shieldPower = 0.5f;
    // The attacker reflects as well, at full strength. Half of 80 comes back as 40 and takes it
    // from 100 to 60. If those 40 were reflected again, the victim would stand at 180 instead of
    // 220.
    attacker.stats->shieldType = 3;
    attacker.stats->shieldPower = 1.0f;
    victim.stats->SetEnemyAttack(80, 31, attacker.object);
    EXPECT_EQ(victim.stats->curHp, 220);
    EXPECT_EQ(attacker.stats->curHp, 60);
    EXPECT_EQ(attacker.fsm->reports, std::vector<int>{40});
}

TEST_F(DamageTest, DeadUnitsIgnoreHitsAndSurvivorsRaiseTheHitEvent) {
    Unit u = MakeUnit(100);
    int hits = 0;
    u.stats->hitEvent.AddListener([&] { ++hits; });
    u.stats->SetEnemyAttack(30, 31, nullptr);
    // A hit of 0 raises no event and makes no report.
    u.stats->SetEnemyAttack(0, 31, nullptr);
    EXPECT_EQ(hits, 1);
    // The deadly hit does not count as a hit event. Its 500 are reported as 70, the points that
    // were left, and the hit after it changes nothing.
    u.stats->SetEnemyAttack(500, 31, nullptr);
    EXPECT_TRUE(u.stats->isDead);
    EXPECT_EQ(hits, 1);
    u.stats->SetEnemyAttack(30, 31, nullptr);
    EXPECT_EQ(u.stats->curHp, 0);
    EXPECT_EQ(u.fsm->reports, (std::vector<int>{30, 70}));
}

TEST_F(DamageTest, GodBodyKeepsOnlyThePlayersAvatarWhole) {
    Data().IsGodBody = true;
    Unit avatar = MakeUnit(100);
    // Value 0 marks the avatar that the flag protects. The companion has 1 and takes the full 30.
    avatar.stats->unitVar = 0;
    Unit companion = MakeUnit(100);
    companion.stats->unitVar = 1;
    avatar.stats->SetEnemyAttack(30, 30, nullptr);
    companion.stats->SetEnemyAttack(30, 30, nullptr);
    EXPECT_EQ(avatar.stats->curHp, 100);
    EXPECT_TRUE(avatar.fsm->reports.empty());
    EXPECT_EQ(companion.stats->curHp, 70);
    // The avatar was hit first, so its no-damage mark holds the earlier block in pool order.
    EXPECT_EQ(Shown(), (std::vector<int>{kNoDamageMark, 30}));
}

TEST(HitStatusTest, CodesOfReflectionAndNoDamage) {
    struct Case {
        int status;
        int reversed;
        int noDamage;
    };
    // Reversing swaps the last digit between 0 and 1 and keeps the rest: 31 becomes 30, 20 becomes
    // 21. The no-damage code keeps just that digit, as -10 or -11.
    for (const Case& c : {Case{31, 30, -11}, Case{30, 31, -10}, Case{61, 60, -11}, Case{20, 21, -10}}) {
        EXPECT_EQ(CharacterParams::HitStateReverse(c.status), c.reversed) << c.status;
        EXPECT_EQ(CharacterParams::NoDamageStatus(c.status), c.noDamage) << c.status;
    }
    EXPECT_EQ(CharacterParams::NoDamageStatus(-100), -10);
}

}  // namespace

namespace {

TEST_F(DamageTest, SourcelessHitsTakeTheElementOfTheirSource) {
    struct SelfCase {
        uint8_t unitVar;
        int sourceElement;
        int hpAfter;
    };
    // A fire explosion on an earth unit: +50; the victim's own element buff counts too.
    for (const SelfCase& c : {SelfCase{2, 1, 150}, SelfCase{1, 1, 150}, SelfCase{2, 2, 250}, SelfCase{2, 0, 200}}) {
        Unit u = MakeUnit(300, 3);
        u.stats->unitVar = c.unitVar;
        // The victim is of element 3. 100 from element 1 grows to 150 and leaves 150, from element
        // 2 it shrinks to 50 and leaves 250, and a neutral source leaves 200.
        u.stats->SetSelfAttack(100, c.sourceElement);
        // The conversion to int makes unitVar print as a number; a uint8_t would be written as a
        // character.
        EXPECT_EQ(u.stats->curHp, c.hpAfter) << int(c.unitVar) << " " << c.sourceElement;
        engine::DestroyNow(u.object);
    }
    Unit buffed = MakeUnit(300, 3);
    // The 20 in slot 0 add to the 150 of an element 1 source: 170 are lost and 130 remain.
    buffed.stats->attackElementVar = {20, 0, 0, 0, 0};
    buffed.stats->SetSelfAttack(100, 1);
    EXPECT_EQ(buffed.stats->curHp, 130);
}

TEST_F(DamageTest, ShieldAndBlessingSetters) {
    Unit u = MakeUnit(300);
    // The odd attack shows the rounding: 151 * 0.5 = 75.5 becomes 75, with the fraction dropped.
    u.stats->atkPower = 151;
    u.stats->SetShield(1, 0.5f);
    EXPECT_EQ(u.stats->shieldType, 1);
    EXPECT_EQ(u.stats->shieldAmount, 75);
    u.stats->SetShieldPower(0.3f);
    u.stats->StopShield();
    EXPECT_EQ(u.stats->shieldType + u.stats->shieldAmount, 0);
    EXPECT_EQ(u.stats->shieldPower, 0.0f);
    u.stats->SetDefensePower(0.2f);
    u.stats->SetAddHealPower(0.1f);
    u.stats->SetAddAttackPower(0.4f);
    u.stats->ResetBlessing();
    // The three values were set above zero, so one left behind would show in the sum.
    EXPECT_EQ(u.stats->defensePower + u.stats->addHealPower + u.stats->addAttackPower, 0.0f);
}

}  // namespace
