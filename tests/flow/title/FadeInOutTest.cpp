#include "tests/flow/title/TitleFixture.h"

namespace titletest {
namespace {

class FadeTest : public TitleTest {
protected:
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

TEST_F(FadeTest, StateChangeDuringAFadeIsIgnored) {
    host->RunFrame();
    ASSERT_TRUE(fader->_isWork);
    fader->ChangeState(0, "Main", "tuto");
    EXPECT_TRUE(fader->nextScene.empty());
    host->RunSeconds(2.0f);
    EXPECT_NE(ActiveScene(), "Loading");
}

TEST_F(FadeTest, GameOverDuringAFadeRunsAfterIt) {
    host->RunFrame();
    ASSERT_TRUE(fader->_isWork);
    fader->GameOverOut();
    host->RunSeconds(1.5f);
    EXPECT_FALSE(fader->_isWork);
    EXPECT_NE(ActiveScene(), "Loading");
    ASSERT_TRUE(host->RunUntil([&] { return ActiveScene() == "Loading"; }, 400));
    EXPECT_EQ(LoadingSceneManager::nextScene, "Lobby");
    EXPECT_EQ(LoadingSceneManager::addNextScene, "Farm_901");
}

TEST_F(FadeTest, ReturnToTitleOnAnOpaqueScreenLoadsOnTheFirstStep) {
    host->RunFrame();
    fader->StopAllRoutines();
    fader->_isWork = false;
    screen->color.a = 1.0f;
    fader->ReturnToTile();
    host->RunFrames(3);
    EXPECT_EQ(LoadingSceneManager::nextScene, "Title");
    EXPECT_TRUE(LoadingSceneManager::addNextScene.empty());
}

TEST_F(FadeTest, UiLockRefusesStateChanges) {
    host->RunUntil([&] { return !fader->_isWork; }, 200);
    fader->SetUILock(true);
    EXPECT_FLOAT_EQ(screen->color.a, 0.4f);
    fader->ChangeState(0, "Main", "");
    EXPECT_TRUE(fader->nextScene.empty());
    fader->SetUILock(false);
    EXPECT_FALSE(screen->IsShown());
    fader->ChangeState(0, "Main", "");
    EXPECT_EQ(fader->nextScene, "Main");
}

}  // namespace
}  // namespace titletest
