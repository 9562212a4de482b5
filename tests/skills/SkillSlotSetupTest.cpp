// Slots set up from the skill table on a unit: the effect object and its delayed
// binding, the hand-over to the unit, the spawn-on-hit flag, the summoner, the passive
// scaling and the trap kinds.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/GameInstance.h"
#include "engine/nav/NavAgent.h"
#include "skills/BulletAction.h"
#include "skills/SkillAction.h"
#include "skills/SkillHandler.h"
#include "skills/SkillManager.h"
#include "skills/SpawnServant.h"
#include "tests/skills/ExecutorFixture.h"

namespace skilltest {
namespace {

// 3003 has use 0 and so is not handed to the unit, and the prefab of 3002 is a number instead of
// an effect name. 3006 and 3012 differ in their count of 3 and 2, which lets the summoner test
// reach an odd and an even cap.
constexpr std::string_view kSkills = R"({"skills":[
  {"id":3001,"type":601,"use":12,"power":100,"range":20,"duration":30,"prefab":"skill_fire","effType":2},
  {"id":3002,"type":303,"use":1,"count":2,"duration":40,"prefab":"7"},
  {"id":3003,"type":601,"use":0,"prefab":"skill_ice"},
  {"id":3004,"type":503,"use":1,"range":10},
  {"id":3005,"type":504,"use":1,"power":40,"duration":50,"subIndex":3},
  {"id":3006,"type":602,"use":12,"count":3},
  {"id":3007,"type":21,"use":11,"power":20,"duration":30,"rate":10,"count":2,"range":5},
  {"id":3008,"type":601,"use":12,"prefab":"skill_ice"},
  {"id":3009,"type":601,"use":12,"prefab":"../skill/skill_fire"},
  {"id":3010,"type":601,"use":12,"prefab":"skill/skill_fire"},
  {"id":3011,"type":601,"use":12,"prefab":"..skill_fire"},
  {"id":3012,"type":602,"use":12,"count":2}]})";

class SkillSlotSetupTest : public ExecutorFixture {
protected:
    // Answers the skill table and reports other paths as absent, so the tests work on the records
    // above.
    std::optional<std::string> Table(std::string_view path) override {
        if (path == "tables/skill_table") return std::string(kSkills);
        return std::nullopt;
    }
    void SetUp() override {
        ExecutorFixture::SetUp();
        root->skillManager = std::make_unique<SkillManager>();
    }
    // A unit whose executor is added first and initialised after its slots, as the
    // unit set-up does.
    Fighter Loaded(std::initializer_list<std::pair<int32_t, int32_t>> skills) {
        Fighter u = Unit("Player", {0, 0, 0}, UnitFSM::UnitType::Player);
        u.skill = u.object->AddComponent<SkillDefault>();
        host->RunFrame();
        // A slot queues its effect object on the executor, so the executor has to be on the unit
        // before InitSkill runs.
        for (const auto& [sid, lv] : skills) u.object->AddComponent<SkillHandler>()->InitSkill(sid, lv, false);
        u.skill->Init(UnitFSM::UnitType::Player);
        return u;
    }
    static std::vector<int32_t> Handed(const Fighter& u) {
        std::vector<int32_t> ids;
        for (const auto& slot : u.stats->skhs) ids.push_back(slot->sParam.id);
        return ids;
    }
};

TEST_F(SkillSlotSetupTest, EffectObjectsAreBoundHalfASecondLater) {
    Fighter u = Loaded({{3001, 1}, {3002, 1}, {3003, 1}, {3008, 1}});
    EXPECT_EQ(Handed(u), (std::vector<int32_t>{3001, 3002, 3008}));
    const SkillHandler* fire = u.stats->skhs[0].Get();
    const SkillHandler* melee = u.stats->skhs[1].Get();
    const SkillHandler* ice = u.stats->skhs[2].Get();
    // Effect indexes count the queued objects: 3001 takes 0, the unused 3003 takes 1 and 3008
    // takes 2. 3002 queues none, so its index is -1 and its 7 goes to meeleId.
    EXPECT_EQ(fire->effectId, 0);
    EXPECT_EQ(melee->effectId, -1);
    EXPECT_EQ(melee->meeleId, 7);
    // The unused slot made its object too; the index is the queue's.
    EXPECT_EQ(ice->effectId, 2);
    ASSERT_EQ(u.skill->skillObj.size(), 3u);
    EXPECT_EQ(u.skill->skillObj[0].sObj->Parent(), container);
    // Until the binding runs this list is empty and effectId 0 would point past its end, so the
    // launch below has to be refused before any lookup.
    EXPECT_TRUE(u.skill->skillEffA.empty());

    // A launch before the binding is skipped and logged.
    Fighter t = Unit("Enemy", {0, 0, 8});
    capture.Clear();
    u.skill->SetSkillA(t.object, 1.0f, DamageData{}, fire->effectId);
    EXPECT_TRUE(capture.Contains("skill effect 0 not bound"));

    // Past the half second, so the binding has run. It keeps the queue's order, which is what lets
    // effectId serve as an index into both lists.
    host->RunSeconds(0.6f);
    ASSERT_EQ(u.skill->skillEffA.size(), 3u);
    const SkillAction* launcher = u.skill->skillEffA[0]->GetComponent<SkillAction>();
    EXPECT_EQ(launcher->GetPlayer(), u.object);
    EXPECT_EQ(launcher->GetTargetTag(), "Enemy");
    EXPECT_EQ(u.skill->skillEffA[2].Get(), u.skill->skillObj[2].sObj.Get());

    const int before = container->ChildCount();
    u.skill->SetSkillA(t.object, 1.0f, DamageData{}, fire->effectId);
    EXPECT_EQ(container->ChildCount(), before + 1);  // the shot
}

TEST_F(SkillSlotSetupTest, EffectNamesThatAreNotPlainAreRefused) {
    // The first name climbs out of its folder, the second names a folder, and the third starts
    // with dots but has no slash. The slot is still handed over, with index -1 and no object made.
    for (int32_t sid : {3009, 3010, 3011}) {
        capture.Clear();
        const int before = container->ChildCount();
        Fighter u = Loaded({{sid, 1}});
        EXPECT_EQ(u.stats->skhs.at(0)->effectId, -1) << sid;
        EXPECT_EQ(container->ChildCount(), before) << sid;
        EXPECT_TRUE(capture.Contains("effect name refused")) << sid;
    }
}

TEST_F(SkillSlotSetupTest, SpawnOnHitSkillsMarkTheExecutor) {
    struct Case {
        int32_t sid;
        bool spawns;
    };
    // A new unit for each skill, since the mark sits on the executor and would otherwise carry
    // over to the next case.
    for (const Case& c : {Case{3004, true}, Case{3005, true}, Case{3001, false}}) {
        Fighter u = Loaded({{c.sid, 1}});
        EXPECT_EQ(u.skill->CheckSpawnBullet(), c.spawns) << c.sid;
    }
}

TEST_F(SkillSlotSetupTest, SummonerTakesTheAgentRadiusAndTheCap) {
    struct Case {
        int32_t sid, lv, cap, num;
    };
    // cap = count x (level + 1), num = cap / 2
    for (const Case& c : {Case{3006, 2, 9, 4}, Case{3012, 3, 8, 4}}) {
        Fighter u = Unit("Player", {0, 0, 0}, UnitFSM::UnitType::Player);
        // The agent has to be there before InitSkill, which takes the size from it: radius 0.5
        // gives the slot a range of 1.7, and the summoner gets the same 1.7 as unitRadius.
        u.object->AddComponent<engine::NavAgent>()->radius = 0.5f;
        u.skill = u.object->AddComponent<SkillDefault>();
        host->RunFrame();
        auto* slot = u.object->AddComponent<SkillHandler>();
        slot->InitSkill(c.sid, c.lv, false);
        EXPECT_FLOAT_EQ(slot->range, 1.7f);
        EXPECT_FLOAT_EQ(slot->power, 1.0f);
        const SpawnServant* summoner = u.object->GetComponent<SpawnServant>();
        ASSERT_NE(summoner, nullptr);
        // Count 3 at level 2 gives 3 x 3 = 9, and halving drops the remainder to leave 4; count 2
        // at level 3 gives 2 x 4 = 8, and 4 again.
        EXPECT_EQ(summoner->spawnCap, c.cap) << c.sid;
        EXPECT_EQ(summoner->spawnNum, c.num) << c.sid;
        EXPECT_EQ(summoner->spawnRank, 1);
        EXPECT_FLOAT_EQ(summoner->unitRadius, 1.7f);
        EXPECT_FALSE(summoner->isMonster);
        EXPECT_FALSE(summoner->isLoaded);
    }
}

TEST_F(SkillSlotSetupTest, PassiveSkillArmsTheUnitsHitsScaledByLevel) {
    struct Case {
        int32_t lv;
        float power, duration;
        int32_t rate;
    };
    // Level 4 still has the plain record, power 20 as 0.2 and rate 10, while level 5 has three
    // times the power and a rate of 35. The duration of 3.0 is the same at both, and the record's
    // range of 5 serves as psvSubRate.
    for (const Case& c : {Case{4, 0.2f, 3.0f, 10}, Case{5, 0.6f, 3.0f, 35}}) {
        Fighter u = Loaded({{3007, c.lv}});
        EXPECT_EQ(u.stats->psvAction, SkillHandler::ReturnAction::Burn);
        EXPECT_EQ(u.stats->psvCount, 2);
        EXPECT_FLOAT_EQ(u.stats->psvPower, c.power) << c.lv;
        EXPECT_FLOAT_EQ(u.stats->psvDuration, c.duration) << c.lv;
        EXPECT_EQ(u.stats->psvRate, c.rate) << c.lv;
        EXPECT_EQ(u.stats->psvSubRate, 5);
    }
}

TEST_F(SkillSlotSetupTest, TrapKindsPickTheirTemplates) {
    Fighter u = Loaded({{3005, 1}});
    SkillHandler* slot = u.stats->skhs[0].Get();
    const glm::vec3 spot{3, 0, 3};
    // Runs one past the valid kinds 1 to 7 at both ends; 0 and 8 must lay nothing.
    for (int32_t kind = 0; kind <= 8; ++kind) {
        // Overwrites the sub-index from the table, so that one slot can try each kind in turn.
        slot->subIndex = kind;
        const int before = container->ChildCount();
        DamageData dd;
        dd.atkPower = 40;
        // A marker that must not survive: the trap puts its own area in place of the caller's,
        // while atkPower is passed on.
        dd.impRange = 9.0f;
        slot->SetSpawnTrap(spot, dd, false);
        if (kind < 1 || kind > 7) {
            EXPECT_EQ(container->ChildCount(), before) << kind;
            continue;
        }
        // The trap object and the trap actor it lays at once.
        ASSERT_EQ(container->ChildCount(), before + 2) << kind;
        // The new children come in order, the trap object first and its actor second. The names
        // are stored from index 0, hence kind - 1 below.
        const engine::SceneObject* trap = container->Child(before);
        EXPECT_EQ(trap->Name(), SkillHandler::kTrapNames[kind - 1]);
        const SkillAction* launcher = trap->GetComponent<SkillAction>();
        EXPECT_EQ(launcher->GetTargetTag(), "Enemy");
        EXPECT_NE(launcher->damageData.impRange, 9.0f);  // the trap's own area
        EXPECT_EQ(launcher->damageData.atkPower, 40);
        const BulletAction* actor = container->Child(before + 1)->GetComponent<BulletAction>();
        EXPECT_EQ(actor->Owner()->Position(), spot);
        EXPECT_FLOAT_EQ(actor->duTime, slot->duration);
        EXPECT_TRUE(actor->fire);
    }
}

}  // namespace
}  // namespace skilltest
