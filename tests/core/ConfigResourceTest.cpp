/*
 * Checks the screen and sleep settings, the cover shown while waiting, and the cache of companion
 * templates with its object pools. The settings tests change static engine::Device state, so they
 * end with a reset. The cache tests write one template to disk and load it by id through the
 * resource manager, which also fills a pool in the scene handler. Bodies are then taken from that
 * pool and given back. Cache and pools belong to two different managers, so emptying both takes a
 * call to each.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "core/ConfigManager.h"
#include "core/ResourceManager.h"
#include "core/SceneHandler.h"
#include "engine/device/Device.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Templates.h"
#include "tests/core/FakeLinks.h"
#include "tests/core/RootFixture.h"

namespace {

// A width above 720 is brought down to 720 and the height shrinks by the same ratio: 1440x3040 is
// halved to 720x1520, and 1080x2340 times two thirds gives 720x1560. A narrower screen such as
// 480x800 keeps its size.
TEST(ConfigManagerTest, ResolutionCapAndDeviceSettings) {
    struct Case {
        int w, h, expectW, expectH;
    };
    const Case cases[] = {
        {1080, 1920, 720, 1280},
        {720, 1280, 720, 1280},
        {480, 800, 480, 800},
        {1440, 3040, 720, 1520},
        {1080, 2340, 720, 1560},
    };
    ConfigManager config;
    for (const Case& c : cases) {
        // InitConfig works from the size the device holds at that moment and writes the capped
        // size back, so each case sets the raw size first.
        engine::Device::SetScreenSize(c.w, c.h);
        config.InitConfig();
        EXPECT_EQ(engine::Device::ScreenWidth(), c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(engine::Device::ScreenHeight(), c.expectH) << c.w << "x" << c.h;
    }
    EXPECT_EQ(engine::Device::TargetFrameRate(), 30);
    EXPECT_EQ(engine::Device::SleepTimeout(), 300);
    config.SetSleepTimeout(true);
    EXPECT_EQ(engine::Device::SleepTimeout(), engine::kSleepNever);
    config.SetSleepTimeout(false);
    EXPECT_EQ(engine::Device::SleepTimeout(), 300);
    engine::Device::Reset();
}

TEST(ConfigManagerTest, StartHooksTheWaitingCover) {
    // Must exist before Start, because its constructor makes it the current GameLinks that
    // receives the hook.
    FakeLinks links;
    ConfigManager config;
    config.Start();
    ASSERT_TRUE(links.waitHook);
    // The hook is called by hand here, in place of the server client that would report the start
    // and end of a wait.
    links.waitHook(true);
    links.waitHook(false);
    config.ShowReturnTitleMessage();  // no hub: nothing
    EXPECT_EQ(links.calls, (std::vector<std::string>{"Cover on", "Cover off"}));
    links.hub = true;
    config.ShowReturnTitleMessage();
    EXPECT_EQ(links.calls.back(), "ShowReturnTitleConfirm");
    engine::Device::Reset();
}

class CompanionCacheTest : public RootFixture {
protected:
    // The base goes first because the folder comes from it. The old root is saved before SetRoot
    // replaces it, so TearDown can put it back.
    void SetUp() override {
        RootFixture::SetUp();
        savedRoot = engine::Resources::Root();
        root = std::filesystem::path(folder.Path()) / "res";
        std::filesystem::create_directories(root / "Companions");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test loads it.
        std::ofstream(root / "Companions" / "Leaf.json")
            << R"({"objects": [{"id": 1, "name": "Leaf", "active": true, "parent": 0,
                 "transform": {"position": [1, 2, 3]}, "components": []}]})";
        engine::Resources::SetRoot(root.string());
        ASSERT_NE(GameInstance::Instance(), nullptr);
        resources = GameInstance::ResourceManager();
        handler = GameInstance::SceneHandler();
    }
    // Templates read from this test's folder are dropped before the root changes back, so that a
    // later test cannot meet them.
    void TearDown() override {
        engine::Templates::UnloadAll();
        engine::Resources::SetRoot(savedRoot);
        RootFixture::TearDown();
    }
    // Built with the fixture, before SetUp runs, so the fake already answers when the game
    // instance is first used.
    FakeLinks links;
    std::string savedRoot;
    std::filesystem::path root;
    ResourceManager* resources = nullptr;
    SceneHandler* handler = nullptr;
};

TEST_F(CompanionCacheTest, LoadOnceWithOnePoolOfFive) {
    engine::SceneObject* leaf = resources->LoadCompanionResource(101, nullptr);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->Name(), "Leaf");
    EXPECT_EQ(resources->GetCompanionResource(101), leaf);
    ASSERT_EQ(handler->companionPoolDic.size(), 1u);
    EXPECT_EQ(handler->companionPoolDic.at(101)->Count(), 5);
    // Kept to show that the second load leaves the same pool object in place, which an equal count
    // alone would not prove.
    SceneObjectPool* pool = handler->companionPoolDic.at(101).get();

    EXPECT_EQ(resources->LoadCompanionResource(101, nullptr), leaf);
    // One request for the body name across two loads shows that the second was answered from the
    // cache.
    EXPECT_EQ(links.Count("LoadPlayerBodyFromCSV 101"), 1);
    EXPECT_EQ(handler->companionPoolDic.at(101).get(), pool);
    EXPECT_EQ(resources->GetCompanionResource(0), nullptr);
}

TEST_F(CompanionCacheTest, AcquireAndReleaseBodies) {
    resources->LoadCompanionResource(101, nullptr);
    engine::SceneObject* body = handler->AcquireCompanionObject(101);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->ActiveSelf());
    // The template stands at (1, 2, 3), so a zero here shows that acquiring resets the local
    // position.
    EXPECT_EQ(body->LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(handler->companionPoolDic.at(101)->Count(), 4);
    handler->ReleaseCompanionObject(101, body);
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_EQ(handler->companionPoolDic.at(101)->Count(), 5);

    EXPECT_EQ(handler->AcquireCompanionObject(555), nullptr);
    // Releasing under an id without a pool leaves the object active and makes no pool for it.
    engine::SceneObject* stray = engine::CreateObject("Stray");
    handler->ReleaseCompanionObject(555, stray);
    EXPECT_TRUE(stray->ActiveSelf());
    EXPECT_EQ(handler->companionPoolDic.size(), 1u);

    // A second pool for the same id is not made.
    handler->CreateCompanionPool(101, 9, nullptr);
    EXPECT_EQ(handler->companionPoolDic.at(101)->Count(), 5);
}

TEST_F(CompanionCacheTest, ClearEmptiesCacheAndPools) {
    resources->LoadCompanionResource(101, nullptr);
    engine::SceneObject* body = handler->AcquireCompanionObject(101);
    handler->ReleaseCompanionObject(101, body);
    // The reference turns false once its object is destroyed, so it can still be tested after the
    // pool has gone, unlike the raw pointer.
    engine::Ref<engine::SceneObject> pooled = body;
    handler->Clear();
    resources->Clear();
    EXPECT_TRUE(handler->companionPoolDic.empty());
    EXPECT_EQ(resources->GetCompanionResource(101), nullptr);
    host->RunFrame();
    EXPECT_FALSE(pooled);

    // Loading again fills a new pool, so the empty dictionary below is the work of Reset and not
    // left over from Clear.
    resources->LoadCompanionResource(101, nullptr);
    handler->Reset(7);
    EXPECT_EQ(handler->ID, 7);
    EXPECT_TRUE(handler->companionPoolDic.empty());
}

// The fake names a body for 102 that has no file on disk, and gives no name for 103. A failed load
// is not remembered: the second try for 102 asks for the name again, which makes two requests.
TEST_F(CompanionCacheTest, AMissingTemplateIsNoneAndLooksAgain) {
    EXPECT_EQ(resources->LoadCompanionResource(102, nullptr), nullptr);
    EXPECT_EQ(resources->LoadCompanionResource(103, nullptr), nullptr);  // no body name
    EXPECT_EQ(resources->GetCompanionResource(102), nullptr);
    EXPECT_EQ(handler->AcquireCompanionObject(102), nullptr);
    EXPECT_EQ(resources->LoadCompanionResource(102, nullptr), nullptr);
    EXPECT_EQ(links.Count("LoadPlayerBodyFromCSV 102"), 2);
}

}  // namespace
