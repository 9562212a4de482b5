/*
 * Drives a screen fader through whole fades in simulated time and checks the screen's alpha and
 * the scene names handed to the loading scene. The first frame starts a fade-in, after loading a
 * pending zone scene if there is one; a scene change then darkens the screen, and "Loading"
 * becomes the active scene. A flag on the fader tells whether a fade is running, and many tests
 * wait on it. Requests made during a fade are kept or refused depending on which fade it is.
 */
#include "tests/flow/title/TitleFixture.h"

#include "stage/ZoneManager.h"

namespace titletest {
namespace {

class FadeTest : public TitleTest {
protected:
    // The base setup must come first. Screen and times are set before any frame runs, because the
    // fader begins its fade-in on its first frame.
    void SetUp() override {
        TitleTest::SetUp();
        Data().Init();
        engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
        screen = engine::SceneObject::Create("Fade", camera)->AddComponent<engine::Image>();
        fader = camera->AddComponent<FadeInOut>();
        fader->_fadeScreen = screen;
        fader->_fadeInTime = 1.0f;
        fader->_fadeOutTime = 1.0f;
        fader->_overTime = 2.0f;
    }

    // The scene's first frame starts the fade-in; it ends with the screen off.
    void FinishFadeIn() {
        // This frame has to come first: it starts the fade, and before it the flag could already
        // read as idle.
        host->RunFrame();
        ASSERT_TRUE(host->RunUntil([&] { return !fader->_isWork; }, 200));
    }

    // The fader waits while the zones bundle loads; its first frame then loads "Farm_901".
    void PendFarmScene() {
        fader->Owner()->SetActive(false);
        auto bundle = engine::AssetBundle::LoadFromFileAsync(engine::AssetBundle::StreamingAssetsPath() + "/zones");
        ASSERT_TRUE(host->RunUntil([&] { return bundle->IsDone(); }, 100));
        // Being done does not mean the load succeeded, so the bundle itself is checked. The fader
        // is still off when this returns; the caller switches it on.
        ASSERT_NE(bundle->Bundle(), nullptr);
        GameInstance::ZoneManager()->addScene = "Farm_901";
    }

    engine::Image* screen = nullptr;
    FadeInOut* fader = nullptr;
};

TEST_F(FadeTest, FirstFrameFadesInFromBlack) {
    host->RunFrame();
    EXPECT_TRUE(fader->_isWork);
    EXPECT_TRUE(screen->IsShown());
    EXPECT_TRUE(host->RunUntil([&] { return !fader->_isWork; }, 200));
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FLOAT_EQ(screen->color.a, 0.0f);
}

// A tap during the scene's fade-in is kept for its end; a second one, and any during a
// fade-out, is refused.
TEST_F(FadeTest, StateChangeDuringTheFadeInRunsAfterIt) {
    host->RunFrame();
    ASSERT_TRUE(fader->_isWork);
    fader->ChangeState(0, "Main", "tuto");
    fader->ChangeState(0, "Lobby", "Farm_901");
    // Neither request may start yet. The name appears when the fade-in ends and the kept change
    // begins, and it is "Main", from the first of the two.
    EXPECT_TRUE(fader->nextScene.empty());
    ASSERT_TRUE(host->RunUntil([&] { return fader->nextScene == "Main"; }, 200));
    EXPECT_TRUE(fader->_isWork);
    fader->ChangeState(0, "Lobby", "Farm_901");
    ASSERT_TRUE(host->RunUntil([] { return ActiveScene() == "Loading"; }, 400));
    EXPECT_EQ(LoadingSceneManager::nextScene, "Main");
    EXPECT_EQ(LoadingSceneManager::addNextScene, "tuto");
    // Leaves time for a refused request to show itself, should it have been kept after all.
    host->RunSeconds(1.5f);
    EXPECT_EQ(LoadingSceneManager::nextScene, "Main");
}

TEST_F(FadeTest, GameOverDuringAFadeRunsAfterIt) {
    host->RunFrame();
    ASSERT_TRUE(fader->_isWork);
    fader->GameOverOut();
    host->RunSeconds(1.5f);
    // After 1.5 seconds the one-second fade-in is over and the fader reads as idle, although the
    // game over is still to come. An idle flag alone does not mean that nothing is pending.
    EXPECT_FALSE(fader->_isWork);
    EXPECT_NE(ActiveScene(), "Loading");
    ASSERT_TRUE(host->RunUntil([&] { return ActiveScene() == "Loading"; }, 400));
    EXPECT_EQ(LoadingSceneManager::nextScene, "Lobby");
    EXPECT_EQ(LoadingSceneManager::addNextScene, "Farm_901");
}

TEST_F(FadeTest, ReturnToTitleOnAnOpaqueScreenLoadsOnTheFirstStep) {
    host->RunFrame();
    // Cuts the fade-in short and sets up an idle fader with a black screen. No darkening is left
    // to do, so three frames are enough to reach the load.
    fader->StopAllRoutines();
    fader->_isWork = false;
    screen->color.a = 1.0f;
    fader->ReturnToTile();
    host->RunFrames(3);
    EXPECT_EQ(LoadingSceneManager::nextScene, "Title");
    EXPECT_TRUE(LoadingSceneManager::addNextScene.empty());
}

// The scene's zone scene is on before the screen starts to lighten.
TEST_F(FadeTest, FirstFrameLoadsThePendingZoneSceneAdditivelyBeforeLightening) {
    // A failed assertion inside the helper leaves just the helper; this macro makes it end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(PendFarmScene());
    // Remembered so that the check below can show that the active scene stayed the same.
    const std::string scene = ActiveScene();
    fader->Owner()->SetActive(true);
    host->RunFrame();
    ASSERT_TRUE(host->RunUntil([] { return engine::SceneManager::GetSceneByName("Farm_901") != nullptr; }, 100));
    EXPECT_FLOAT_EQ(screen->color.a, 1.0f);
    EXPECT_EQ(ActiveScene(), scene);  // added, not in place of the scene
    EXPECT_TRUE(host->RunUntil([&] { return !fader->_isWork; }, 200));
    EXPECT_FLOAT_EQ(screen->color.a, 0.0f);
}

// The zone scene's load belongs to the fade-in: a change asked for meanwhile waits for its end.
TEST_F(FadeTest, StateChangeDuringTheZoneSceneLoadWaitsForTheFadeIn) {
    ASSERT_NO_FATAL_FAILURE(PendFarmScene());
    fader->Owner()->SetActive(true);
    host->RunFrame();
    // Makes sure that the load is still running, as otherwise the request below would fall into a
    // plain fade-in.
    ASSERT_EQ(engine::SceneManager::GetSceneByName("Farm_901"), nullptr);
    fader->ChangeState(0, "Main", "tuto");
    EXPECT_TRUE(fader->nextScene.empty());
    ASSERT_TRUE(host->RunUntil([&] { return fader->nextScene == "Main"; }, 300));
    EXPECT_NE(engine::SceneManager::GetSceneByName("Farm_901"), nullptr);
    // At the moment the kept change starts the screen is fully clear: the fade-in has ended and
    // the darkening has not begun.
    EXPECT_FLOAT_EQ(screen->color.a, 0.0f);
}

TEST_F(FadeTest, GameOverShadowStopsOnceSevenTenthsDark) {
    FinishFadeIn();
    fader->GameOverIn();
    EXPECT_TRUE(fader->_isWork);
    ASSERT_TRUE(host->RunUntil([&] { return !fader->_isWork; }, 400));
    // One step past 0.7 at most: a step adds one fixed step over the two-second fade.
    EXPECT_GE(screen->color.a, 0.7f);
    // One step is 0.02 / 2 = 0.01, so alpha may end between 0.7 and 0.71; the last term allows for
    // float rounding over the many additions.
    EXPECT_LT(screen->color.a, 0.7f + 0.02f / 2.0f + 1e-4f);
    EXPECT_TRUE(screen->IsShown());
    // A fade still running would add about 0.5 in this second, so staying below 0.72 shows that it
    // has stopped.
    host->RunSeconds(1.0f);
    EXPECT_LT(screen->color.a, 0.72f);
}

TEST_F(FadeTest, RestartLoadsTheBattleWithThePendingZoneScene) {
    FinishFadeIn();
    // Set after the fade-in, so the first frame found nothing to load and the name is still there
    // for the restart to pass on.
    GameInstance::ZoneManager()->addScene = "tuto";
    fader->RestartGameStage();
    ASSERT_TRUE(host->RunUntil([] { return ActiveScene() == "Loading"; }, 400));
    EXPECT_EQ(LoadingSceneManager::nextScene, "Main");
    EXPECT_EQ(LoadingSceneManager::addNextScene, "tuto");
}

TEST_F(FadeTest, FadeOutWaitsBeforeDarkening) {
    FinishFadeIn();
    fader->_waitTime = 0.5f;
    fader->ChangeState(0, "Lobby", "Farm_901");
    host->RunSeconds(0.45f);
    // The fade-in had switched the screen off, so the change switches it on at once, still clear,
    // and then waits.
    EXPECT_TRUE(screen->IsShown());
    EXPECT_FLOAT_EQ(screen->color.a, 0.0f);
    // Now 0.65 seconds in, with 0.5 of them spent waiting: the one-second darkening has begun but
    // is far from its end.
    host->RunSeconds(0.2f);
    EXPECT_GT(screen->color.a, 0.0f);
    EXPECT_NE(ActiveScene(), "Loading");
    ASSERT_TRUE(host->RunUntil([] { return ActiveScene() == "Loading"; }, 200));
    EXPECT_EQ(LoadingSceneManager::nextScene, "Lobby");
    EXPECT_EQ(LoadingSceneManager::addNextScene, "Farm_901");
}

TEST_F(FadeTest, UiLockRefusesStateChanges) {
    host->RunUntil([&] { return !fader->_isWork; }, 200);
    fader->SetUILock(true);
    // The lock shows the screen at a partial alpha without any fade, and unlocking takes it off
    // again.
    EXPECT_FLOAT_EQ(screen->color.a, 0.4f);
    fader->ChangeState(0, "Main", "");
    EXPECT_TRUE(fader->nextScene.empty());
    fader->SetUILock(false);
    EXPECT_FALSE(screen->IsShown());
    fader->ChangeState(0, "Main", "");
    // With the lock gone and no fade running, the name is set within the call, before another
    // frame runs.
    EXPECT_EQ(fader->nextScene, "Main");
}

}  // namespace
}  // namespace titletest
