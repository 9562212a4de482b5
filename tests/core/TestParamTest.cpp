/*
 * Checks how TestParam loses health and dies, using scripted random numbers so that each hit has a
 * known size, and an attacker that hits its curEnemy through a method called by name.
 */
#include "core/TestParam.h"

#include "engine/loop/Random.h"
#include "engine/physics/Collider.h"
#include "tests/core/RootFixture.h"

namespace {

class TestParamTest : public RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        engine::Random::SetSource(&random);
        target = engine::CreateObject("Target");
        capsule = target->AddComponent<engine::CapsuleCollider>();
        param = target->AddComponent<TestParam>();
        attacker = engine::CreateObject("Attacker")->AddComponent<TestParam>();
        attacker->curEnemy = target;
        host->RunFrame();
    }
    void TearDown() override {
        // Taken out first, because the source is a member of this fixture and the pointer would
        // outlive it.
        engine::Random::SetSource(nullptr);
        RootFixture::TearDown();
    }

    engine::ScriptedRandom random;
    engine::SceneObject* target = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    TestParam* param = nullptr;
    TestParam* attacker = nullptr;
};

TEST_F(TestParamTest, HitsByAnimationEventUntilBelowZero) {
    EXPECT_EQ(param->curHp, 100);
    random.PushInt(19);
    EXPECT_TRUE(attacker->CallMethod("AttackCalculate"));
    // The loss is 29: the 19 drawn plus 10.
    EXPECT_EQ(param->curHp, 71);
    EXPECT_TRUE(capture.Contains("CurHp : 71"));

    random.PushInt(1);
    // SetHp takes away its argument plus the drawn number: 71 - (70 + 1) = 0.
    param->SetHp(70);  // exactly 0 is still alive
    EXPECT_EQ(param->curHp, 0);
    EXPECT_FALSE(param->isDead);

    random.PushInt(0);
    // 0 - (1 + 0) = -1, the first value below zero.
    param->SetHp(1);
    EXPECT_TRUE(param->isDead);
    EXPECT_TRUE(capture.Contains("Target Dead!"));
    EXPECT_FALSE(capsule->IsEnabled());
    // The collider is off at once, while the object itself goes between 2.5 and 3.5 seconds later.
    host->RunSeconds(2.5f);
    EXPECT_TRUE(target->ActiveSelf());
    host->RunSeconds(1.0f);
    EXPECT_FALSE(target->ActiveSelf());
}

}  // namespace
