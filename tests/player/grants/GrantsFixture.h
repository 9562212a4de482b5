/*
 * Gives each test a whole small game in memory and removes it afterwards. SetUp starts from a
 * reset root, opens preferences in a temporary folder, creates the host with its clock, feeds the
 * JSON tables below to the contents manager through a text loader, and then builds the player, the
 * hub and the sound. The hub and the sound manager are reached through static instance pointers,
 * as is the root, so TearDown has to clear them before the next test. Derived fixtures call this
 * SetUp before their own work and this TearDown after it.
 */
#pragma once
// The application root with small item, gift, shop and text tables, an empty player
// tree, a lobby UI hub with its popup and top bar, a sound manager that records its
// shots, and a device clock set by hand. Online unless a test says otherwise;
// assertions take their release path (logged, no throw).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "core/content/ContentsManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Host.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"
#include "tests/support/ProductionLinks.h"
#include "tests/support/TempDataFolder.h"
#include "ui/UIManager.h"

namespace grantstest {

// The moment at which the manual clock is created, in seconds. Stamina tests subtract from it:
// kNow - 650 is 650 seconds ago.
inline constexpr int32_t kNow = 1700000000;

// Expected values in the tests are read off these rows, so a change here needs a matching change
// there. Items 1500 and 1501 become the system post templates.
inline constexpr const char* kItems = R"({"items":[
  {"id":43,"name":"Gold","type":0,"value":0,"icon":"item_43"},
  {"id":84,"name":"Gem","type":2,"value":5,"icon":"item_84"},
  {"id":86,"name":"Stone","type":7,"value":3,"icon":"missing_icon"},
  {"id":90,"name":"Pot","type":2,"value":0,"icon":""},
  {"id":1500,"name":"Mail","type":2,"value":2001,"postType":90,"cap":4,"icon":""},
  {"id":1501,"name":"Mail2","type":2,"value":7,"postType":3,"cap":9,"icon":""}]})";

// Gifts are grouped by id: 101 to 106 and 401 to 406 are roulette prizes, 501 and 502 are coupons,
// and 1001 to 1004 are daily gifts. Amounts rise within a roulette group (10 to 15, 20 to 25), so
// a list of amounts shows which rows it came from.
inline constexpr const char* kGifts = R"({"gifts":[
  {"id":101,"itemType":43,"itemNum":10},{"id":102,"itemType":84,"itemNum":11},
  {"id":103,"itemType":43,"itemNum":12},{"id":104,"itemType":84,"itemNum":13},
  {"id":105,"itemType":43,"itemNum":14},{"id":106,"itemType":86,"itemNum":15},
  {"id":401,"itemType":43,"itemNum":20},{"id":402,"itemType":84,"itemNum":21},
  {"id":403,"itemType":43,"itemNum":22},{"id":404,"itemType":84,"itemNum":23},
  {"id":405,"itemType":43,"itemNum":24},{"id":406,"itemType":86,"itemNum":25},
  {"id":501,"type":100,"itemType":84,"itemNum":30,"couponStr":"GEMS30"},
  {"id":502,"type":100,"itemType":43,"itemNum":500,"couponStr":"GOLD500"},
  {"id":1001,"type":1,"itemType":9,"itemNum":1},
  {"id":1002,"type":1,"itemType":90,"itemNum":1},
  {"id":1003,"type":1,"itemType":84,"itemNum":7},
  {"id":1004,"type":1,"itemType":10,"itemNum":2001}]})";

// buyIds and buyNums are read side by side: row 10001 means 1000 of item 43 and 20 of item 84. The
// weekly rewards 0 and 2 come from these two rows, and there is no row for 1.
inline constexpr const char* kShops = R"({"shops":[
  {"id":10001,"type":2,"buyIds":[43,84],"buyNums":[1000,20]},
  {"id":30001,"type":2,"buyIds":[30,70,86],"buyNums":[1,2,3]}]})";

inline constexpr const char* kMonsters = R"({"monsters":[{"id":2001,"face":31}]})";

inline constexpr const char* kEquips = R"({"equips":[{"id":11,"icon":"relic_11"},{"id":12,"icon":""}]})";

// The placeholders are filled by position. Text 101 forms the stamina countdown, as in "9m 10s",
// and the 1010632 to 1010761 group forms the popup messages.
inline constexpr const char* kTexts = R"({"textList":[
  {"id":101,"type":0,"value":["{0}m {1}s"]},
  {"id":1010632,"type":0,"value":["You bought {0} gems"]},
  {"id":1010702,"type":0,"value":["You got {0} gems"]},
  {"id":1010761,"type":0,"value":["{0} x{1} received"]},
  {"id":500084,"type":0,"value":["Gem"]},
  {"id":1011051,"type":0,"value":["Friend"]},
  {"id":1011052,"type":0,"value":["System"]}]})";

class GrantsFixture : public ::testing::Test {
protected:
    // The order matters: the reset comes before the new root is asked for, and the loader is in
    // place before the contents manager starts. The hub and the sound come last, on top of a
    // working root.
    void SetUp() override
    {
        engine::Log::SetStderr(false);
        // The debug flag is global to the process, so its old value is kept for TearDown.
        savedDebug = DebugUtil::IsDebugBuild();
        DebugUtil::SetDebugBuild(false);
        GameInstance::ResetForNewRun();
        engine::Prefs::Open(folder.File("prefs.db"));
        host = std::make_unique<engine::Host>(std::make_unique<engine::ManualClock>(kNow, false));
        root = GameInstance::Instance();
        ASSERT_NE(root, nullptr);
        auto contents = std::make_unique<ContentsManager>();
        contents->SetTextLoader([](std::string_view path) -> std::optional<std::string> {
            if (path == "tables/item_table") return std::string(kItems);
            if (path == "tables/gift_table") return std::string(kGifts);
            if (path == "tables/shop_table") return std::string(kShops);
            if (path == "tables/monster_table") return std::string(kMonsters);
            if (path == "tables/equip_table") return std::string(kEquips);
            if (path == "tables/text_table_en") return std::string(kTexts);
            // A path other than the six above has no text, so a test that needs a further table
            // must add it here.
            return std::nullopt;
        });
        contents->Start();
        root->contentsManager = std::move(contents);
        User().userData = std::make_unique<UserData>();
        MakeHub();
        MakeSound();
        // Messages logged while the game was being built are dropped, so Contains sees what comes
        // later. A derived SetUp runs after this point, and what it logs stays in the capture.
        capture.Clear();
    }

    void TearDown() override
    {
        // The static pointers are cleared before the host goes, so nothing can reach the hub or
        // the sound manager through them during the rest of the teardown.
        UIManager::instance = nullptr;
        SoundManager::instance = nullptr;
        host.reset();
        GameInstance::ResetForNewRun();
        // Preferences are closed here because the temporary folder that holds prefs.db is a member
        // and is removed only after TearDown returns.
        engine::Prefs::Close();
        DebugUtil::SetDebugBuild(savedDebug);
    }

    void MakeHub()
    {
        engine::SceneObject* object = engine::SceneObject::Create("UIManager");
        hub = object->AddComponent<UIManager>();
        // The lobby is the default because some refusals, such as that of CheckGem, show their
        // popup only there. A test can switch the type.
        hub->uType = UIManager::UseType::Lobby;
        hub->msgPanel = object->AddComponent<MessagePanel>();
        hub->playerGold = engine::SceneObject::Create("Gold", object)->AddComponent<engine::Text>();
        hub->playerGem = engine::SceneObject::Create("Gem", object)->AddComponent<engine::Text>();
        hub->steminaT = engine::SceneObject::Create("Stamina", object)->AddComponent<engine::Text>();
        UIManager::instance = hub;
    }

    void MakeSound()
    {
        engine::SceneObject* object = engine::SceneObject::Create("Sound");
        // The object is kept inactive until the audio source and the clip are in place, so the
        // sound manager is complete when it is switched on.
        object->SetActive(false);
        object->AddComponent<engine::AudioSource>();
        SoundManager* sound = object->AddComponent<SoundManager>();
        sound->sndClearShort = std::make_shared<const engine::AudioClip>(engine::AudioClip{"clear", "Sounds/clear", 1.0f});
        object->SetActive(true);
        SoundManager::instance = sound;
    }

    // Counts the one-shot sounds played since the sound manager was made. Zero also stands for a
    // missing manager or audio source, so silence is best checked beside something else.
    size_t Shots() const
    {
        SoundManager* sound = SoundManager::instance.Get();
        return sound && sound->myAudio ? sound->myAudio->OneShots().size() : 0;
    }

    void SetOffline(bool offline) { root->isNetwork = !offline; }
    // These accessors dereference the root's managers without a check and are valid only between
    // SetUp and TearDown. Popup also needs the hub.
    UserDataManager& User() { return *GameInstance::UserDataManager(); }
    DataManager& Data() { return *GameInstance::DataManager(); }
    ItemDataManager& Items() { return *GameInstance::ItemDataManager(); }
    MessagePanel& Popup() { return *hub->msgPanel; }

    // Members are destroyed in reverse order: the capture goes before the folder, and the
    // production links go last.
    testsupport::ProductionLinks productionLinks;
    testsupport::TempDataFolder folder;
    engine::LogCapture capture;
    std::unique_ptr<engine::Host> host;
    GameInstance* root = nullptr;
    UIManager* hub = nullptr;
    bool savedDebug = false;
};

}  // namespace grantstest
