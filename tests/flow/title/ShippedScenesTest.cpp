#include "core/TimeManager.h"
#include "engine/render/Camera.h"
#include "tests/flow/title/TitleFixture.h"
#include "ui/UIManager.h"

namespace titletest {
namespace {

// The lobby and battle scenes carry their hub under the canvas and a main camera
// with the screen fader, which the idle deadline and the return paths look for.
TEST_F(TitleTest, LobbyAndMainCarryTheirHubAndAFaderOnTheMainCamera) {
    struct Case {
        const char* scene;
        UIManager::UseType role;
        bool lobbyTick;
    };
    const Case cases[] = {
        {"Lobby", UIManager::UseType::Lobby, true},
        {"Main", UIManager::UseType::Main, false},
    };
    for (const Case& c : cases) {
        GameInstance::TimeManager()->SetTitleTime();
        ASSERT_TRUE(engine::SceneManager::LoadScene(c.scene)) << c.scene;
        host->RunFrames(2);
        ASSERT_EQ(ActiveScene(), c.scene);
        UIManager* hub = UIManager::instance.Get();
        ASSERT_NE(hub, nullptr) << c.scene;
        EXPECT_EQ(hub->Owner()->Name(), "UIManager");
        ASSERT_NE(hub->Owner()->Parent(), nullptr);
        EXPECT_EQ(hub->Owner()->Parent()->Name(), "Canvas");
        EXPECT_EQ(hub->uType, c.role) << c.scene;
        EXPECT_TRUE(hub->msgPanel) << c.scene;
        engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr) << c.scene;
        EXPECT_NE(camera->Owner()->GetComponent<FadeInOut>(), nullptr) << c.scene;
        EXPECT_EQ(GameInstance::TimeManager()->isLobby, c.lobbyTick) << c.scene;
    }
}

}  // namespace
}  // namespace titletest
