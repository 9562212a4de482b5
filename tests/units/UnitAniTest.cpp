/*
 * Drives unit and monster animation through ChangeAni and reads the outcome back from the animator
 * or the playing clip, and checks that a decoration calls its spawner and then disappears. Tests
 * on a unit run one frame before they use its animation component, because that is when it binds
 * the animator and the body renderer. Animation events and SpawnEnd travel as messages by name, so
 * small probe and recording classes stand at the receiving end and count them.
 */
#include "tests/units/UnitPartsFixture.h"
#include "units/MonsterAni.h"
#include "units/UnitDeco.h"

namespace unittest {
namespace {

class UnitAniTest : public UnitPartsFixture {};

// Counts the messages a unit object receives by name.
class MessageProbe : public engine::Behaviour {
public:
    int attacks = 0;
    void AttackCalculate() { ++attacks; }
    // Messages find their method through this table by string, so the name given here must match
    // the one in the clip event exactly.
    static void DeclareMethods(engine::MethodTable& t) { t.Add("AttackCalculate", &MessageProbe::AttackCalculate); }
};

// FREEZE is not passed on as an animation of its own: it sets the speed to 0 and leaves aniName at
// ATTACK. The next real animation puts the speed back to 1, without which the unit would stay
// stuck in its pose.
TEST_F(UnitAniTest, FreezeHoldsThePoseAndTheNextAnimationThaws) {
    TestUnit u = MakeUnit();
    host->RunFrame();
    u.ani->ChangeAni(UnitAni::ATTACK);
    u.ani->ChangeAni(UnitAni::FREEZE);
    EXPECT_EQ(u.animator->speed, 0.0f);
    EXPECT_EQ(u.animator->GetInteger("aniName"), UnitAni::ATTACK);

    const float held = u.animator->CurrentTime();
    host->RunFrames(5);
    EXPECT_EQ(u.animator->CurrentTime(), held);

    u.ani->ChangeAni(UnitAni::IDLE);
    EXPECT_EQ(u.animator->speed, 1.0f);
    EXPECT_EQ(u.animator->GetInteger("aniName"), UnitAni::IDLE);
    ASSERT_NE(u.animator->CurrentClip(), nullptr);
    EXPECT_EQ(u.animator->CurrentClip()->value, UnitAni::IDLE);
}

// Only a speed of 0 is put back to 1 by a change of animation. A slowed unit at 0.5 keeps that
// speed when it starts to walk.
TEST_F(UnitAniTest, OnlyAStoppedAnimatorIsRestarted) {
    TestUnit u = MakeUnit();
    host->RunFrame();
    u.ani->ChangeAniSpeed(0.5f);
    u.ani->ChangeAni(UnitAni::WALK);
    EXPECT_EQ(u.animator->speed, 0.5f);
    EXPECT_EQ(u.animator->GetInteger("aniName"), UnitAni::WALK);
}

TEST_F(UnitAniTest, BindsAnimatorAndBodyOnItsFirstFrame) {
    TestUnit u = MakeUnit();
    host->RunFrame();
    EXPECT_EQ(u.ani->anim.Get(), u.animator);
    ASSERT_TRUE(u.ani->bodyRenderer);
    EXPECT_EQ(u.ani->bodyRenderer->Owner()->Name(), "Body");
    u.ani->SetBodyRenderer(false);
    EXPECT_FALSE(u.ani->bodyRenderer->IsEnabled());
}

TEST_F(UnitAniTest, DeadMotionTimeIsTheFifthClip) {
    TestUnit u = MakeUnit();
    host->RunFrame();
    EXPECT_FLOAT_EQ(u.ani->GetDeadMotionTime(), u.animator->clips[4].length);

    // Four clips leave index 4 out of range; the result is then 0 with an error in the log.
    u.animator->clips.resize(4);
    EXPECT_EQ(u.ani->GetDeadMotionTime(), 0.0f);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "death clip")) << capture.Joined();
}

TEST_F(UnitAniTest, HitFrameReachesTheUnitAndSkillCheckStaysSilent) {
    TestUnit u = MakeUnit();
    auto* probe = u.object->AddComponent<MessageProbe>();
    engine::AnimationClipInfo& attack = u.animator->clips[UnitAni::ATTACK];
    attack.events = {{0.1f, "AttackCalculate"}, {0.2f, "SkillCheck"}, {0.3f, "SkillCalculate"}};
    // All three events lie within the half second that is run. Without looping, the clip cannot
    // start over and count the hit twice.
    attack.loop = false;
    host->RunFrame();
    // Messages logged during set-up are dropped, so the counts below cover the attack alone.
    capture.Clear();

    u.ani->ChangeAni(UnitAni::ATTACK);
    host->RunSeconds(0.5f);

    EXPECT_EQ(probe->attacks, 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0) << capture.Joined();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0) << capture.Joined();
}

class RecordingUnitSpawner : public UnitSpawner {
public:
    int spawned = 0;
    glm::vec3 at{0.0f};
    // The base is not called, so no unit is made; the place it would have taken is kept instead.
    void SpawnUnit(engine::SceneObject* tr, glm::vec3 offset) override {
        ++spawned;
        at = tr->Position() + offset;
    }
};

class RecordingSpawner : public Spawner {
public:
    int added = 0;
    void SpawnAddMonster() override {
        ++added;
        // Here the base still runs, so the spawner's own handling is part of the test.
        Spawner::SpawnAddMonster();
    }
};

TEST_F(UnitAniTest, DecorationHandsOverToItsSpawnerAndGoes) {
    auto* unitSpawner = engine::CreateObject("UnitSpawner")->AddComponent<RecordingUnitSpawner>();
    auto* monSpawner = engine::CreateObject("Spawner")->AddComponent<RecordingSpawner>();
    monSpawner->isDecoLock = true;

    engine::SceneObject* companionDeco = engine::CreateObject("Deco");
    companionDeco->SetPosition({4.0f, 100.0f, 1.0f});
    companionDeco->AddComponent<UnitDeco>()->Init(unitSpawner);
    engine::SceneObject* monsterDeco = engine::CreateObject("Deco");
    monsterDeco->AddComponent<UnitDeco>()->InitMonster(monSpawner);
    // These references turn false once their object is gone, which a raw pointer could not show
    // after the frame below.
    engine::Ref<engine::SceneObject> a = companionDeco, b = monsterDeco;

    companionDeco->SendMessage("SpawnEnd");
    monsterDeco->SendMessage("SpawnEnd");
    host->RunFrame();

    EXPECT_EQ(unitSpawner->spawned, 1);
    EXPECT_EQ(unitSpawner->at, glm::vec3(4.0f, 100.0f, 1.0f));
    EXPECT_EQ(monSpawner->added, 1);
    EXPECT_FALSE(monSpawner->isDecoLock);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(UnitAniTest, MonsterAniCrossFadesToNamedClips) {
    engine::SceneObject* monster = engine::CreateObject("Monster");
    engine::SceneObject* model = engine::CreateObject("model", monster);
    auto* clips = model->AddComponent<engine::Animation>();
    for (const char* name : {MonsterAni::IDLE, MonsterAni::WALK, MonsterAni::ATTACK, MonsterAni::DIE}) {
        engine::AnimationClipInfo clip;
        clip.name = name;
        clips->clips.push_back(clip);
    }
    clips->clip = MonsterAni::IDLE;
    auto* ani = monster->AddComponent<MonsterAni>();
    host->RunFrame();

    ani->ChangeAni(MonsterAni::ATTACK);
    EXPECT_TRUE(clips->IsPlaying(MonsterAni::ATTACK));
    // The same change can arrive as a message, with the clip name sent as a std::string.
    monster->SendMessage("ChangeAni", std::string(MonsterAni::DIE));
    EXPECT_TRUE(clips->IsPlaying(MonsterAni::DIE));
}

}  // namespace
}  // namespace unittest
