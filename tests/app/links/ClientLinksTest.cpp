// The device services over the client's production links, with no fake: the shipped
// scenes, tables and templates, the loopback game server and the one-second tick.
#include <memory>
#include <string>

#include "app/links/ClientLinks.h"
#include "core/ResourceManager.h"
#include "core/TimeManager.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphics.h"
#include "player/UserData.h"
#include "server/WWWPacketRequester.h"
#include "skills/SkillTypes.h"
#include "stage/GameManager.h"
#include "tests/flow/title/TitleFixture.h"
#include "ui/UIManager.h"
#include "units/UnitFSM.h"
#include "units/UnitTypes.h"

namespace titletest {
namespace {

// Runs the production links inside the title fixture. The tests share one pattern: set up a player
// and a scene, run some frames so that it wakes, move the clock if needed, then let the tick act
// and read the outcome from objects or captured log lines.
class ClientLinksTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        RegisterUnitTypes();
        RegisterSkillTypes();
        // Guards the purpose of the suite: with other links installed, the tests would pass or
        // fail for the wrong code.
        ASSERT_EQ(&GameLinks::Current(), &productionLinks.links);
        // Drops the lines of the set-up, so that later error counts cover only the test's own
        // actions.
        capture.Clear();
    }

    ClientLinks& Links() { return productionLinks.links; }
    // The cast to a reference throws if the host runs on another kind of clock, instead of giving
    // a null to trip over later.
    engine::ManualClock& Clock() { return dynamic_cast<engine::ManualClock&>(host->GetClock()); }

    // A player with some stamina spent 1000 seconds ago.
    void GivePlayer(int32_t stamina) {
        // Replaces the whole user data, so a test calls this before it loads a scene that reads
        // the player.
        User().userData = std::make_unique<UserData>();
        User().userData->player.stamina = stamina;
        User().userData->player.staminaUt = kNow - 1000;
    }

    // A request to the server moves the idle deadline; then 1801 seconds pass.
    void PassTheIdleDeadline() {
        // The address must be set before the request goes out. The ASSERT macros used here need a
        // function that returns void.
        ASSERT_TRUE(HttpManager::SetURL(game.BaseAddress()));
        WWWPacketRequester::Rank(true, [](const std::string&) {});
        // Waits until no request is in flight, for 20000 at the most, so the clock is moved only
        // after the exchange has ended.
        ASSERT_TRUE(host->RunUntil([] { return engine::HttpClient::Shared().InFlight() == 0; }, 20000));
        // Shows that the request did leave its time behind; without it the 1801 seconds would have
        // no start to count from.
        ASSERT_GT(HttpManager::LastSentUt(), 0);
        Clock().Advance(1801);
    }

    // Counts error lines that contain the text anywhere; each comparison adds 1 or 0. An expected
    // 0 means that the named call left no error.
    int ErrorsWith(const std::string& text) const {
        int n = 0;
        for (const engine::LogEntry& entry : capture.Entries()) {
            n += entry.level == engine::LogLevel::Error && entry.text.find(text) != std::string::npos;
        }
        return n;
    }

    engine::LogCapture capture;
};

TEST_F(ClientLinksTest, TheLobbyHubGetsTheStaminaTextOnTheTick) {
    GivePlayer(3);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Lobby"));
    host->RunFrames(2);
    ASSERT_EQ(ActiveScene(), "Lobby");
    TimeManager* time = GameInstance::TimeManager();
    EXPECT_TRUE(time->isLobby);
    EXPECT_TRUE(time->isLoadStemina);
    EXPECT_EQ(time->staminaUt, kNow - 1000);
    const int32_t cap = User().GetStaminaCap(User().UserLevel());
    // Stamina goes from 3 to 4 in this test, so the cap must be above 4 for a next point to be
    // counted down.
    ASSERT_GT(cap, 4);
    EXPECT_EQ(time->staminaCap, cap);

    host->RunSeconds(3.0f);
    // One point back after 1000 seconds, 200 seconds to the next one.
    const UIManager* hub = UIManager::instance.Get();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->steminaT);
    // The numbers fit 600 seconds a point: 1000 is one full point and 400 over, which leaves 200
    // seconds, or 3m 20s. The exact text holds only while running frames does not move the clock.
    EXPECT_EQ(hub->steminaT->text, "4/" + std::to_string(cap) + " (3m 20s)");
    EXPECT_EQ(hub->curStamina, 4);
    // The tick reaches the garden panel through the hub without a missing-link error.
    EXPECT_EQ(ErrorsWith("GridEditPanel::UpdateHarvestInfo"), 0);
    EXPECT_EQ(ErrorsWith("no links installed"), 0);
    // The ad time has passed: the tick reaches the hub's ad button, which waits for a loaded ad.
    ASSERT_TRUE(hub->adBtn);
    EXPECT_EQ(ErrorsWith("ShowLobbyAdsButton"), 0);
}

TEST_F(ClientLinksTest, TheIdleDeadlineInTheLobbyOffersTheTitle) {
    GivePlayer(3);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Lobby"));
    host->RunFrames(2);
    PassTheIdleDeadline();
    // More than one second, so that the one-second tick comes round at least once after the clock
    // has moved.
    host->RunSeconds(1.5f);
    const UIManager* hub = UIManager::instance.Get();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->msgPanel);
    EXPECT_EQ(hub->msgPanel->curState, MessagePanel::State::ReturnTitle);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "serverTime up: lobby"));
}

TEST_F(ClientLinksTest, TheIdleDeadlineInASceneWithOnlyAFaderReturnsToTheTitle) {
    // Builds the least scene that can fade: a tagged camera, with the fader on it and the image on
    // a child object.
    engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    auto* screen = engine::SceneObject::Create("Fade", camera)->AddComponent<engine::Image>();
    FadeInOut* fader = camera->AddComponent<FadeInOut>();
    fader->_fadeScreen = screen;
    host->RunFrames(2);
    // No hub may be present, or the deadline could take the lobby's way with its message panel.
    ASSERT_FALSE(UIManager::instance);
    ASSERT_TRUE(Links().HasScreenFader());

    PassTheIdleDeadline();
    host->RunSeconds(1.5f);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "return: run camera route"));
    EXPECT_TRUE(fader->isReturnTitle);
    // The flag above only marks the return as begun; this runs on until the title scene is really
    // there.
    EXPECT_TRUE(RunUntilScene("Title"));
}

TEST_F(ClientLinksTest, TheIdleDeadlineInABattleStopsEveryUnitAndLocksTheResult) {
    GivePlayer(3);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main"));
    host->RunFrames(2);
    GameManager* world = GameManager::instance.Get();
    ASSERT_NE(world, nullptr);
    // A bare object with only a UnitFSM is enough, as the test looks at nothing but its lock. It
    // must be handed to the GameManager, since the stop reaches units through it.
    engine::SceneObject* slime = engine::SceneObject::Create("slime");
    auto* unit = slime->AddComponent<UnitFSM>();
    world->AddNewMonsters(slime);
    // Gives the new unit a frame in the world before the deadline passes.
    host->RunFrame();
    PassTheIdleDeadline();
    host->RunSeconds(1.5f);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "serverTime up: battle"));
    EXPECT_TRUE(unit->isLock);
    ASSERT_TRUE(UIManager::instance);
    EXPECT_TRUE(UIManager::instance->GetShowResult());
    EXPECT_EQ(ErrorsWith("GameManager::StopBattleUnit"), 0);
}

TEST_F(ClientLinksTest, PlantAndAvatarBodiesLoadFromTheirShippedTemplates) {
    struct Case {
        int32_t id;
        const char* body;
    };
    // 1101 is a melee plant (elValue 13), 1 an avatar (elValue 1).
    const Case cases[] = {{1101, "Melee/Sprout_1"}, {1, "Avatar_01"}};
    // Each id is followed through three steps: the links turn it into a body name, the resource
    // manager loads that body, and a later get returns the very same object.
    ResourceManager* resources = GameInstance::ResourceManager();
    for (const Case& c : cases) {
        EXPECT_EQ(Links().LoadPlayerBodyFromCSV(c.id), c.body);
        engine::SceneObject* body = resources->LoadCompanionResource(c.id, nullptr);
        ASSERT_NE(body, nullptr) << c.body;
        EXPECT_EQ(resources->GetCompanionResource(c.id), body);
    }
    // A missing template or table row that is only logged would show here; the joined log lines
    // are printed on failure.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0) << capture.Joined();
}

}  // namespace
}  // namespace titletest
