// The three reactions of a shattered or changed copy: pieces blown apart and removed,
// a delayed burst, and a burst with one pump of the replacement.
#include <glm/geometric.hpp>

#include "engine/loop/Random.h"
#include "engine/object/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderState.h"
#include "skills/ExplodeShatter.h"
#include "tests/skills/SkillsFixture.h"

namespace skilltest {
namespace {

using Reaction = ExplodeShatter::ReactionType;

class ExplodeShatterTest : public SkillsFixture {
protected:
    // Installs the scripted draws and builds the particle template that the reactions copy.
    void SetUp() override {
        SkillsFixture::SetUp();
        engine::Random::SetSource(&draws);
        burst = engine::CreateObject("burst");
        auto* ps = burst->AddComponent<engine::ParticleSystem>();
        // The template must stay silent, so that a playing burst can only be a copy started by the
        // reaction.
        ps->playOnAwake = false;
        ps->Stop();
    }
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        SkillsFixture::TearDown();
    }
    // The body hangs at height 100 and is turned by 90 degrees, so that positions and directions
    // mixed up between local and world space show in the results. Without a burst the explosion is
    // left unset.
    ExplodeShatter* Shattered(Reaction type, bool withBurst = true) {
        engine::SceneObject* o = engine::CreateObject("box_fractured");
        o->SetPosition({0, 100, 0});
        o->SetEulerAngles({0, 90, 0});
        auto* reaction = o->AddComponent<ExplodeShatter>();
        reaction->rType = type;
        if (withBurst) reaction->explosion = burst;
        reaction->explosionOffset = {0, 1, 0};
        return reaction;
    }
    // A piece has a collider and a body. With gravity off, any speed it gains comes from the blast
    // alone.
    engine::Rigidbody* Piece(engine::SceneObject* parent, glm::vec3 local) {
        engine::SceneObject* piece = engine::CreateObject("piece", parent);
        piece->SetLocalPosition(local);
        piece->AddComponent<engine::SphereCollider>()->radius = 0.2f;
        auto* body = piece->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        return body;
    }
    // The burst copies made so far, not counting the template.
    std::vector<engine::ParticleSystem*> Bursts() const {
        std::vector<engine::ParticleSystem*> copies;
        for (auto* ps : engine::FindObjectsOfType<engine::ParticleSystem>()) {
            // Copies are told from the template by the object itself and found by a name that
            // starts like the template's.
            if (ps->Owner() != burst && ps->Owner()->Name().starts_with("burst")) copies.push_back(ps);
        }
        return copies;
    }

    engine::ScriptedRandom draws;
    engine::SceneObject* burst = nullptr;
};

TEST_F(ExplodeShatterTest, ExplodeBlowsEachPieceWithItsOwnDrawAndRemovesThemLater) {
    ExplodeShatter* reaction = Shattered(Reaction::Explode);
    reaction->minForce = 100.0f;
    reaction->maxForce = 300.0f;
    reaction->radius = 10.0f;
    reaction->destroyDelay = 1.0f;
    engine::Rigidbody* left = Piece(reaction->Owner(), {0, 0, -1});
    engine::Rigidbody* right = Piece(reaction->Owner(), {0, 0, 1});
    // Has no rigidbody, so the blast must leave it where it is.
    engine::SceneObject* loose = engine::CreateObject("plain", reaction->Owner());
    loose->SetLocalPosition({1, 0, 0});
    const glm::vec3 looseAt = loose->Position();
    engine::Ref<engine::SceneObject> body = reaction->Owner();
    // One frame lets the new objects start before the reaction plays.
    host->RunFrame();

    // The draws pick the ends of the force range: 0 gives the first piece 100 and 1 gives the
    // second 300. Both lie one unit from the centre, so their speeds must differ by a factor of
    // three.
    draws.PushUnit(0.0f);
    draws.PushUnit(1.0f);
    reaction->PlayAction();
    ASSERT_EQ(Bursts().size(), 1u);
    engine::ParticleSystem* shown = Bursts().front();
    EXPECT_TRUE(shown->IsPlaying());
    // The burst has no parent, so it is not removed together with the shattered body.
    EXPECT_EQ(shown->Owner()->Parent(), nullptr);
    // The offset of one unit up is added to the body's height of 100.
    EXPECT_EQ(shown->Owner()->Position(), glm::vec3(0, 101, 0));
    // The burst faces the world's forward although the body is turned by 90 degrees.
    EXPECT_NEAR(glm::dot(shown->Owner()->Forward(), engine::kForward), 1.0f, 1e-6f);

    host->RunFrame();
    const float slow = glm::length(left->Velocity());
    const float fast = glm::length(right->Velocity());
    EXPECT_GT(slow, 0.0f);
    EXPECT_NEAR(fast / slow, 3.0f, 1e-3f);
    // The turn carries the local z axis onto world x, so the piece at local z -1 lies at x -1 and
    // has to fly towards negative x.
    EXPECT_LT(left->Velocity().x, 0.0f);  // away from the centre
    EXPECT_GT(right->Velocity().x, 0.0f);
    EXPECT_EQ(loose->Position(), looseAt);

    // Checked shortly before the delay of one second is up and again shortly after it.
    host->RunSeconds(0.85f);
    EXPECT_TRUE(body);
    host->RunSeconds(0.2f);
    EXPECT_FALSE(body);
}

TEST_F(ExplodeShatterTest, AnEqualForceRangeGivesEveryPieceTheSame) {
    ExplodeShatter* reaction = Shattered(Reaction::Explode, false);
    // With both ends of the range at 50, even draws as far apart as 0.1 and 0.9 have to give the
    // same force.
    reaction->minForce = reaction->maxForce = 50.0f;
    reaction->radius = 10.0f;
    reaction->destroyDelay = 0.5f;
    engine::Rigidbody* near = Piece(reaction->Owner(), {0, 0, -1});
    engine::Rigidbody* far = Piece(reaction->Owner(), {0, 0, 1});
    host->RunFrame();
    draws.PushUnit(0.1f);
    draws.PushUnit(0.9f);
    reaction->PlayAction();
    host->RunFrame();
    EXPECT_GT(glm::length(near->Velocity()), 0.0f);
    EXPECT_FLOAT_EQ(glm::length(near->Velocity()), glm::length(far->Velocity()));
    // No explosion was set, so the pieces fly without a burst.
    EXPECT_TRUE(Bursts().empty());
}

// The removal has to wait for the end of the frame. If the body went within PlayAction, the pieces
// would be lost before their forces could be applied.
TEST_F(ExplodeShatterTest, NoDelayRemovesThePiecesAtTheFrameEndAfterTheirForces) {
    ExplodeShatter* reaction = Shattered(Reaction::Explode, false);
    reaction->minForce = 10.0f;
    reaction->maxForce = 20.0f;
    Piece(reaction->Owner(), {0, 0, -1});
    Piece(reaction->Owner(), {0, 0, 1});
    engine::Ref<engine::SceneObject> body = reaction->Owner();
    host->RunFrame();
    draws.PushUnit(0.5f);
    draws.PushUnit(0.5f);
    reaction->PlayAction();
    // PlayAction has returned and the body is still there. Only the next frame takes it away.
    EXPECT_TRUE(body);
    EXPECT_EQ(draws.PendingUnits(), 0u);  // both pieces drew their force
    host->RunFrame();
    EXPECT_FALSE(body);
}

TEST_F(ExplodeShatterTest, MotionBurstsAndGoesOnlyWhenItsDelayIsUp) {
    ExplodeShatter* reaction = Shattered(Reaction::Motion);
    reaction->destroyDelay = 0.5f;
    engine::Ref<engine::SceneObject> body = reaction->Owner();
    host->RunFrame();
    reaction->PlayAction();
    // The delay is 0.5 s. At 0.46 s neither the burst nor the removal may have happened, and by
    // 0.52 s both must have.
    host->RunSeconds(0.46f);
    EXPECT_TRUE(Bursts().empty());
    EXPECT_TRUE(body);
    host->RunSeconds(0.06f);
    EXPECT_EQ(Bursts().size(), 1u);
    EXPECT_FALSE(body);
}

TEST_F(ExplodeShatterTest, AReactionHasWorkOnlyWhenItShowsSomething) {
    struct Case {
        const char* what;
        Reaction type;
        bool burst;
        bool piece;
        float delay;
        bool part;
        bool works;
    };
    // An explosion has work if there are pieces or a burst, and its delay alone does not count. A
    // motion has work with a delay alone, since the body stays in view for that time. A change
    // needs a part or a burst.
    const Case cases[] = {
        {"pieces to blow apart", Reaction::Explode, false, true, 1.5f, false, true},
        {"a burst and no pieces", Reaction::Explode, true, false, 0.0f, false, true},
        {"neither pieces nor a burst", Reaction::Explode, false, false, 1.5f, false, false},
        {"a moment in view", Reaction::Motion, false, false, 0.5f, false, true},
        {"gone at once, no burst", Reaction::Motion, false, false, 0.0f, false, false},
        {"a part to pump", Reaction::Change, false, false, 0.0f, true, true},
        {"a burst only", Reaction::Change, true, false, 0.0f, false, true},
        {"no part and no burst", Reaction::Change, false, false, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        ExplodeShatter* reaction = Shattered(c.type, c.burst);
        reaction->destroyDelay = c.delay;
        if (c.piece) Piece(reaction->Owner(), {0.3f, 0, 0});
        // A child without a body is no piece.
        engine::CreateObject("decal", reaction->Owner());
        if (c.part) reaction->changeObj = engine::CreateObject("changed", reaction->Owner());
        // Asked without a frame or a PlayAction, so the answer must come from the settings and
        // children alone.
        EXPECT_EQ(reaction->HasWork(), c.works) << c.what;
    }
}

// Fixes the frame rate, because the pump is counted in frames and its steps must be the same on
// each run.
class ShatterPumpTest : public ExplodeShatterTest {
protected:
    void SetUp() override {
        ExplodeShatterTest::SetUp();
        host->SetFrameDelta(1.0f / 60.0f);
    }
    // Makes the replacement a child of the reaction's owner. The scale set here is the one the
    // pump has to come back to.
    engine::SceneObject* Replacement(ExplodeShatter* reaction, glm::vec3 scale) {
        engine::SceneObject* part = engine::CreateObject("changed", reaction->Owner());
        part->SetLocalScale(scale);
        reaction->changeObj = part;
        return part;
    }
};

TEST_F(ShatterPumpTest, ChangeBurstsAndPumpsTheReplacementForTwentyFrames) {
    ExplodeShatter* reaction = Shattered(Reaction::Change);
    engine::SceneObject* part = Replacement(reaction, {2, 2, 2});
    host->RunFrame();
    reaction->PlayAction();
    EXPECT_EQ(Bursts().size(), 1u);
    // PlayAction runs the first step itself and enlarges the part by 1.3, so 2 becomes 2.6 before
    // any frame has passed.
    EXPECT_FLOAT_EQ(part->LocalScale().x, 2.6f);
    host->RunFrames(19);
    // After 19 more frames the part is still larger than at rest, and the twentieth ends the pump.
    EXPECT_GT(part->LocalScale().x, 2.0f);
    host->RunFrame();
    // The comparison is exact, so the pump has to put the first scale back and not merely shrink
    // to something close to it.
    EXPECT_EQ(part->LocalScale(), glm::vec3(2, 2, 2));
    host->RunFrames(5);
    EXPECT_EQ(part->LocalScale(), glm::vec3(2, 2, 2));
    EXPECT_TRUE(reaction->Owner()->ActiveSelf());  // a changed object stays
}

TEST_F(ShatterPumpTest, ChangeWithoutAReplacementOnlyBurstsAndWithoutABurstOnlyPumps) {
    ExplodeShatter* bare = Shattered(Reaction::Change);
    host->RunFrame();
    bare->PlayAction();
    EXPECT_EQ(Bursts().size(), 1u);

    ExplodeShatter* quiet = Shattered(Reaction::Change, false);
    engine::SceneObject* part = Replacement(quiet, {1, 1, 1});
    host->RunFrame();
    quiet->PlayAction();
    // This is still the burst of the first reaction. The second has no explosion and adds none.
    EXPECT_EQ(Bursts().size(), 1u);
    EXPECT_FLOAT_EQ(part->LocalScale().x, 1.3f);
}

TEST_F(ShatterPumpTest, APumpOnAFlatOrMirroredReplacementEndsAtOnce) {
    // A zero or negative x scale gives the pump nothing it can enlarge and bring back, so it must
    // end in its first step.
    for (glm::vec3 scale : {glm::vec3(0, 1, 1), glm::vec3(-1, 1, 1)}) {
        ExplodeShatter* reaction = Shattered(Reaction::Change, false);
        engine::SceneObject* part = Replacement(reaction, scale);
        host->RunFrame();
        reaction->PlayAction();
        // Read right after PlayAction, so even the first step must leave the scale untouched.
        EXPECT_EQ(part->LocalScale(), scale) << scale.x;
    }
}

}  // namespace
}  // namespace skilltest
