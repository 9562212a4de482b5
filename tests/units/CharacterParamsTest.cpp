/*
 * Follows a unit's CharacterParams through its early life: bare after creation, completed by the
 * first frame, then readied for combat by EnterWorld. The first frame notes the body scale,
 * empties the element buffs and creates the condition record, so tests that need these run a frame
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/object/World.h"
#include "units/CharacterParams.h"
#include "units/VitalParam.h"

namespace {

// Records what the unit looked like when its combat numbers were set up.
class RecordingParams : public CharacterParams {
public:
    // Replaces the base set-up without calling it, so the hit points seen after entering come from
    // this line. Each call adds one entry to both lists, and comparing them with one-element lists
    // also shows that it ran once.
    void InitParams() override {
        deadAtInit.push_back(isDead);
        usesAtInit.push_back(skUses.size());
        curHp = maxHp;
    }
    std::vector<bool> deadAtInit;
    std::vector<size_t> usesAtInit;
};

class CharacterParamsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderr(false); }
    engine::Host host;
};

// No frame is run here, which is why the condition pointer is still null.
TEST_F(CharacterParamsTest, CreatedWithZeroedElementArraysAndNoListeners) {
    engine::SceneObject* unit = engine::SceneObject::Create("Unit");
    auto* stats = unit->AddComponent<CharacterParams>();
    EXPECT_EQ(stats->attackElementVar, (std::array<int32_t, 5>{}));
    EXPECT_EQ(stats->defenseElementVar, (std::array<int32_t, 5>{}));
    EXPECT_TRUE(stats->skUses.empty());
    EXPECT_EQ(stats->deadEvent.ListenerCount(), 0u);
    EXPECT_EQ(stats->hitEvent.ListenerCount(), 0u);
    EXPECT_EQ(stats->dd.cData, nullptr);
}

TEST_F(CharacterParamsTest, FirstFrameKeepsTheBodyScaleClearsElementBuffsAndMakesTheCondition) {
    engine::SceneObject* unit = engine::SceneObject::Create("Unit");
    unit->SetLocalScale({1.5f, 2.0f, 1.5f});
    auto* stats = unit->AddComponent<CharacterParams>();
    auto* other = engine::SceneObject::Create("Other")->AddComponent<CharacterParams>();
    // Written before the first frame, so that the frame has something to clear.
    stats->eBuffs.atkPowerB = 0.3f;
    stats->eBuffs.missB = 4;
    host.RunFrame();
    EXPECT_EQ(stats->ogScale, glm::vec3(1.5f, 2.0f, 1.5f));
    EXPECT_EQ(stats->eBuffs, InstanceBuffs{});
    ASSERT_NE(stats->dd.cData, nullptr);
    EXPECT_EQ(stats->dd.cData->addType, SkillHandler::ReturnAction::None);
    // Each unit needs its own condition, or an effect on one would show on the other.
    EXPECT_NE(stats->dd.cData, other->dd.cData);
    // A copy of the damage record shares the condition, as the attacker writes into it.
    DamageData copy = stats->dd;
    copy.cData->count = 3;
    EXPECT_EQ(stats->dd.cData->count, 3);
}

TEST_F(CharacterParamsTest, EnteringTheWorldRevivesThenRearmsSkillsThenSetsUpNumbers) {
    auto* stats = engine::SceneObject::Create("Unit")->AddComponent<RecordingParams>();
    host.RunFrame();
    stats->maxHp = 40;
    stats->isDead = true;
    // Two leftover uses on a unit without skill slots: finding 0 inside InitParams means the list
    // was rebuilt before it, not after.
    stats->skUses = {SkillUse::None, SkillUse::OnceDead};
    stats->EnterWorld();
    EXPECT_FALSE(stats->isDead);
    EXPECT_EQ(stats->deadAtInit, std::vector<bool>{false});
    // The trigger list was rebuilt from the slots (none here) before the numbers.
    EXPECT_EQ(stats->usesAtInit, std::vector<size_t>{0});
    EXPECT_EQ(stats->curHp, 40);
}

TEST(SharedRecordsTest, NewRecordsHoldTheirDefaults) {
    const VitalParam vital;
    EXPECT_EQ(vital.criAmount, 1);
    EXPECT_EQ(vital.waterSpent, 5);
    EXPECT_EQ(vital.power + vital.speed + vital.criRate + vital.soulRate, 0);
    // Built without a scene object or a host, so the reset has to work on the plain record alone.
    CharacterParams stats;
    stats.eBuffs.nearB = 1.0f;
    stats.ResetElementBuffs();
    EXPECT_EQ(stats.eBuffs, InstanceBuffs{});
}

}  // namespace
