/*
 * Checks how the application root is made, adopted, destroyed and refused after quitting, and what
 * its static accessors give at each stage. A test gets a root either from the first accessor it
 * calls or by placing the component itself. Creation happens inside that accessor call, while the
 * traced start steps wait for the next RunFrame, so tests that look at started state run a frame
 * first. Order is observed through a list of lines the root appends to, and the language and
 * developer switches through the preference store.
 */
#include <string>
#include <vector>

#include "core/AdsManager.h"
#include "core/LocalPushManager.h"
#include "core/ResourceManager.h"
#include "core/SceneHandler.h"
#include "core/TimeManager.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "engine/device/Device.h"
#include "player/DataManager.h"
#include "server/GoogleAuth.h"
#include "skills/SkillManager.h"
#include "stage/GameManager.h"
#include "tests/core/RootFixture.h"

namespace {

using engine::LogLevel;
using Lines = std::vector<std::string>;

class GameInstanceTest : public RootFixture {};

TEST_F(GameInstanceTest, FirstAccessorMakesOneRootAndTheManagersInOrder) {
    Lines trace;
    // The trace has to be in place before the first accessor, because the create lines are written
    // during that call.
    GameInstance::SetStartupTrace(&trace);
    // DataManager is only ninth in the creation order below, yet asking for it alone builds the
    // root and all fifteen entries of the trace.
    ASSERT_NE(GameInstance::DataManager(), nullptr);

    auto roots = World().FindObjectsOfType<GameInstance>();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->Owner()->Name(), "GameInstance (singleton)");
    EXPECT_TRUE(roots[0]->Owner()->SurvivesSceneLoad());
    // These four live on scene objects of their own instead of on the root's object. Each must
    // survive a scene load by itself and carry exactly one component.
    for (const char* name : {"AdsManager", "TimeManager", "LocalPushManager", "GoogleAuth"}) {
        engine::SceneObject* object = World().Find(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_TRUE(object->SurvivesSceneLoad()) << name;
        EXPECT_EQ(object->Components().size(), 1u) << name;
    }
    EXPECT_EQ(GameInstance::AdsManager()->Owner()->Name(), "AdsManager");
    EXPECT_EQ(GameInstance::TimeManager()->Owner()->Name(), "TimeManager");
    EXPECT_EQ(GameInstance::PushManager()->Owner()->Name(), "LocalPushManager");
    EXPECT_EQ(GameInstance::GoogleAuth()->Owner()->Name(), "GoogleAuth");
    EXPECT_EQ(trace, (Lines{"create ContentsManager", "create ConfigManager", "create AdsManager",
                            "create ItemDataManager", "create StructDataManager", "create ZoneManager",
                            "create SkillManager", "create DialogManager", "create DataManager", "create TimeManager",
                            "create ResourceManager", "create SceneHandler", "create UserDataManager",
                            "create LocalPushManager", "create GoogleAuth"}));

    // Clearing here separates creation from starting. The start order is not the creation order:
    // DialogManager is created after SkillManager but starts before it.
    trace.clear();
    host->RunFrame();
    EXPECT_EQ(trace, (Lines{"start ContentsManager", "start ConfigManager", "start ItemDataManager",
                            "start StructDataManager", "start DialogManager", "start SkillManager",
                            "start ResourceManager", "start SceneHandler"}));
    EXPECT_TRUE(GameInstance::ContentsManager()->IsInit());
    EXPECT_NE(ContentsManager::Texts, nullptr);

    // Another accessor call and two more frames must leave the trace empty, since starting happens
    // once and an existing root is reused.
    trace.clear();
    GameInstance::UserDataManager();
    host->RunFrames(2);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(World().FindObjectsOfType<GameInstance>().size(), 1u);
    // A root made in the ordinary way logs none of the prefixed messages, which belong to special
    // cases such as adoption and quitting.
    EXPECT_FALSE(capture.Contains("[Singleton]"));
}

TEST_F(GameInstanceTest, RootPlacedInASceneIsAdopted) {
    engine::SceneObject* placed = engine::CreateObject("Root");
    // The component is added before anything asks for Instance, so the search finds it and no
    // object with the default singleton name is made.
    GameInstance* root = placed->AddComponent<GameInstance>();
    EXPECT_EQ(GameInstance::Instance(), root);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "[Singleton] Using instance already created: Root"));
    EXPECT_TRUE(placed->SurvivesSceneLoad());
    EXPECT_EQ(World().FindObjectsOfType<GameInstance>().size(), 1u);
    EXPECT_EQ(World().Find("GameInstance (singleton)"), nullptr);
}

TEST_F(GameInstanceTest, TwoPlacedRootsUseTheFirstAndComplain) {
    GameInstance* first = engine::CreateObject("A")->AddComponent<GameInstance>();
    engine::CreateObject("B")->AddComponent<GameInstance>();
    // The duplicate is reported but not removed: the first root is answered and both are still in
    // the world afterwards.
    EXPECT_EQ(GameInstance::Instance(), first);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "there should never be more than 1 singleton!"));
    EXPECT_EQ(World().FindObjectsOfType<GameInstance>().size(), 2u);
}

TEST_F(GameInstanceTest, AfterQuitInstanceIsNullWithTheWarning) {
    GameInstance::Instance();
    host->RunFrame();
    host->Quit();
    // Dropping the earlier log entries ties the warning checked below to the calls made after
    // quitting.
    capture.Clear();
    EXPECT_EQ(GameInstance::Instance(), nullptr);
    // Manager accessors give null too once the root is refused, so callers that may run during
    // shutdown must check. IsOffline has no pointer to give and answers false.
    EXPECT_EQ(GameInstance::DataManager(), nullptr);
    EXPECT_EQ(GameInstance::PushManager(), nullptr);
    EXPECT_FALSE(GameInstance::IsOffline());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "[Singleton] Instance 'GameInstance' already destroyed on application quit. Won't "
                                 "create again - returning null."));
    EXPECT_TRUE(World().FindObjectsOfType<GameInstance>(true).empty());
}

TEST_F(GameInstanceTest, DestroyingTheRootTakesItsComponentObjects) {
    GameInstance* root = GameInstance::Instance();
    host->RunFrame();
    // Destroy only marks the object; the following frame removes it, and the four separate objects
    // have to go with it.
    engine::Destroy(root->Owner());
    host->RunFrame();
    for (const char* name : {"AdsManager", "TimeManager", "LocalPushManager", "GoogleAuth"}) {
        EXPECT_EQ(World().Find(name), nullptr) << name;
    }
    // Its own destruction does not stop later creation; only quitting does.
    EXPECT_NE(GameInstance::Instance(), nullptr);
}

TEST_F(GameInstanceTest, LanguageChoice) {
    // The stored value and device language go in; the expected type and storedAfter come out,
    // since Init also writes its choice back.
    struct Case {
        const char* what;
        int stored;  // -1: nothing stored
        engine::SystemLanguage device;
        LocalizationType expected;
        int storedAfter;
    };
    // A stored value that names a language wins over the device. Otherwise the device decides,
    // with English for languages that have no entry of their own: German gives EN and 0 is stored.
    // A stored 7 counts as no choice, so the Japanese device gives JP and 7 is overwritten with 2.
    const std::vector<Case> cases = {
        {"nothing stored, Japanese device", -1, engine::SystemLanguage::Japanese, LocalizationType::JP, 2},
        {"nothing stored, Korean device", -1, engine::SystemLanguage::Korean, LocalizationType::KR, 1},
        {"nothing stored, other device", -1, engine::SystemLanguage::German, LocalizationType::EN, 0},
        {"stored English on a Korean device", 0, engine::SystemLanguage::Korean, LocalizationType::EN, 0},
        {"stored Japanese on an English device", 2, engine::SystemLanguage::English, LocalizationType::JP, 2},
        {"stored value naming no language", 7, engine::SystemLanguage::Japanese, LocalizationType::JP, 2},
    };
    // One root serves all the cases, so Init has to be repeatable and must not hold on to the
    // language of the case before.
    GameInstance* root = GameInstance::Instance();
    for (const Case& c : cases) {
        // The key must be deleted, not just left alone, because the previous case wrote to it.
        // Without this the Korean device would find the 2 left by the Japanese one and get JP.
        if (c.stored < 0) {
            engine::Prefs::DeleteKey("LocalType");
        } else {
            engine::Prefs::SetInt("LocalType", c.stored);
        }
        engine::Device::SetLanguage(c.device);
        EXPECT_TRUE(root->Init());
        EXPECT_EQ(root->GetLocalizationType(), c.expected) << c.what;
        EXPECT_EQ(engine::Prefs::GetInt("LocalType", -1), c.storedAfter) << c.what;
    }
}

TEST_F(GameInstanceTest, FirstFrameLoadsTheChosenLanguageAndKeepsItForTheRun) {
    // Language and debug flag are set before the root exists, so that they are there when it
    // chooses a language and loads its data.
    engine::Device::SetLanguage(engine::SystemLanguage::Korean);
    engine::Prefs::SetInt("debug_mode", 1);
    GameInstance* root = GameInstance::Instance();
    host->RunFrame();
    EXPECT_EQ(root->GetLocalizationType(), LocalizationType::KR);
    EXPECT_EQ(GameInstance::ContentsManager()->GetLanguage(), LocalizationType::KR);
    EXPECT_TRUE(GameInstance::DataManager()->IsDebugMode());
    // A change during the run is stored as 2 but does not reload anything: the texts already
    // loaded stay Korean.
    root->SetLocalizationType(LocalizationType::JP);
    EXPECT_EQ(engine::Prefs::GetInt("LocalType", -1), 2);
    ASSERT_NE(ContentsManager::Texts, nullptr);
    EXPECT_EQ(ContentsManager::Texts->language, LocalizationType::KR);
}

TEST_F(GameInstanceTest, NetworkModeVersionAndDeveloperSwitches) {
    EXPECT_FALSE(GameInstance::IsOffline());
    GameInstance::ToggleNetworkMode();
    EXPECT_TRUE(GameInstance::IsOffline());
    GameInstance::ToggleNetworkMode();
    EXPECT_FALSE(GameInstance::IsOffline());
    EXPECT_EQ(GameInstance::Version, 3);
    EXPECT_TRUE(GameInstance::IsLive());
    EXPECT_FALSE(GameInstance::IsLocal());
    EXPECT_FALSE(GameInstance::IsDebugAccount());
    // Both switches are read from the preferences when asked, so they change under a root-free
    // accessor without any restart.
    engine::Prefs::SetInt("setLocalNet", 1);
    engine::Prefs::SetInt("debugAccount", 1);
    EXPECT_TRUE(GameInstance::IsLocal());
    EXPECT_TRUE(GameInstance::IsDebugAccount());
    EXPECT_FALSE(GameInstance::ServerAddress.has_value());
    // Shutdown is seen here as a request on the device; the test's host keeps its world until
    // TearDown.
    GameInstance::Instance()->Shutdown();
    EXPECT_TRUE(engine::Device::QuitRequested());
}

TEST_F(GameInstanceTest, UnloadAssetsEmptiesTheBodyCaches) {
    engine::SceneObject* body = engine::CreateObject("Body");
    // The battle's world manager, kept from its own scene start.
    engine::SceneObject* worldObject = engine::CreateObject("GameManager");
    worldObject->SetActive(false);
    GameManager* world = worldObject->AddComponent<GameManager>();
    // The test sets the static instance itself on this inactive object, so the unload has a world
    // manager whose companions it can empty.
    GameManager::instance = world;
    world->AddNewCompanions(body);
    // The template goes in before the pool's Init, which looks it up by id 101 to make its two
    // bodies.
    GameInstance::ResourceManager()->companionTemplateDic[101] = body;
    GameInstance::SceneHandler()->companionPoolDic[101] = std::make_unique<SceneObjectPool>();
    GameInstance::SceneHandler()->companionPoolDic[101]->Init(2, 101, nullptr, true);
    host->RunFrame();
    // Unloading is a routine, so it has to be handed to the world's routines and given a frame.
    // The template, the pool and the world's companion list must all be empty after it.
    engine::Routine unload = GameInstance::UnloadAssets();
    host->GetWorld().Routines().Start(std::move(unload));
    host->RunFrame();
    EXPECT_EQ(GameInstance::ResourceManager()->GetCompanionResource(101), nullptr);
    EXPECT_TRUE(GameInstance::SceneHandler()->companionPoolDic.empty());
    EXPECT_TRUE(world->companions.empty());
}

}  // namespace
