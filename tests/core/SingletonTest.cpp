/*
 * Checks the singleton base through a bare component, then the component that keeps only its first
 * object, and last the root's answer when there is no world. For the bare component, destroying
 * the instance is enough to stop later creation, whereas the application root stops only after
 * quitting.
 */
#include "core/KeepFirstComponent.h"
#include "tests/core/RootFixture.h"

namespace {

class Probe : public SingletonComponent<Probe> {};

class SingletonTest : public RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        engine::TypeRegistry::Register<Probe>("Probe");
        // The static state outlives a test. Without the reset, a test that destroyed its probe
        // would leave the next one getting null.
        Probe::ResetForNewRun();
    }
};

TEST_F(SingletonTest, DestroyingAnInstanceStopsCreation) {
    Probe* probe = Probe::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Owner()->Name(), "Probe (singleton)");
    EXPECT_EQ(Probe::Instance(), probe);
    engine::Destroy(probe->Owner());
    host->RunFrame();
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Instance 'Probe' already destroyed"));
}

TEST_F(SingletonTest, InactiveComponentsAreNotAdopted) {
    engine::SceneObject* hidden = engine::CreateObject("Hidden");
    // Switched off before the component is added, so the search passes over it and a new object is
    // made instead.
    hidden->SetActive(false);
    hidden->AddComponent<Probe>();
    Probe* probe = Probe::Instance();
    EXPECT_EQ(probe->Owner()->Name(), "Probe (singleton)");
}

TEST_F(SingletonTest, KeepFirstKeepsTheFirstObjectOnly) {
    engine::SceneObject* first = engine::CreateObject("First");
    first->AddComponent<KeepFirstComponent>();
    engine::SceneObject* second = engine::CreateObject("Second");
    second->AddComponent<KeepFirstComponent>();
    EXPECT_TRUE(first->SurvivesSceneLoad());
    EXPECT_TRUE(second->SurvivesSceneLoad());
    // The second object removes itself on waking, but only as pending; it exists until the next
    // frame.
    EXPECT_TRUE(second->DestroyPending());
    // A Ref turns null once its object is gone, while the plain pointer must not be used after the
    // frame.
    engine::Ref<engine::SceneObject> secondRef = second;
    host->RunFrame();
    EXPECT_EQ(secondRef, nullptr);
    EXPECT_EQ(KeepFirstComponent::Instance()->Owner(), first);

    // Once the first is gone, the next one to wake is kept.
    engine::Destroy(first);
    // The frame completes the destruction, so the first object no longer counts when the third one
    // wakes.
    host->RunFrame();
    engine::SceneObject* third = engine::CreateObject("Third");
    third->AddComponent<KeepFirstComponent>();
    EXPECT_FALSE(third->DestroyPending());
    EXPECT_EQ(KeepFirstComponent::Instance()->Owner(), third);
}

}  // namespace

namespace {

// Uses no fixture, so no host has made a world.
TEST(SingletonWithoutWorldTest, AnswersNull) {
    engine::Log::SetStderr(false);
    engine::LogCapture capture;
    // Clears any quit state left by earlier tests, which would give null for a different reason
    // than the one checked here.
    GameInstance::ResetForNewRun();
    ASSERT_EQ(engine::World::Current(), nullptr);
    EXPECT_EQ(GameInstance::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "No world"));
}

}  // namespace
