/*
 * Checks how ContentsManager loads its tables, what it logs, and what callers get when a table is
 * missing, broken or holds bad rows. The first fixture starts it through a text loader that lays
 * fixture files over the shipped tables and can hide some of them. The second writes real files
 * into a temporary resource root and compares a start through the loader with one that reads from
 * the resource store. Failures come in grades: a table that cannot be read leaves its slot empty
 * and Start still returns true, failed validation makes Start return false, and in a debug build a
 * missing file throws.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/DebugUtil.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/GameDataContents.h"
#include "core/content/GardenContents.h"
#include "core/content/ItemContents.h"
#include "core/content/LocalizationContents.h"
#include "core/content/MonsterContents.h"
#include "core/content/PostContents.h"
#include "core/content/ZoneContents.h"
#include "engine/log/Log.h"
#include "engine/scene/Resources.h"
#include "tests/core/content/TableFixture.h"

namespace {

using engine::LogLevel;

class ContentsManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderr(false); }

    // Starts the manager on the shipped tables, with one fixture folder laid over them and some
    // paths treated as missing. The loader has to be set first, because Start does the reading.
    bool StartWith(const std::string& overlay = {}, std::set<std::string> removed = {}) {
        manager.SetTextLoader(tablefixture::Loader(overlay, std::move(removed)));
        return manager.Start();
    }

    // Declared before the manager, so the capture is still there while the manager is destroyed.
    engine::LogCapture log;
    ContentsManager manager;
};

TEST_F(ContentsManagerTest, ShippedSetFillsEverySlotInLoadOrder) {
    ASSERT_TRUE(StartWith()) << log.Joined();
    EXPECT_TRUE(manager.IsInit());
    EXPECT_TRUE(manager.IsFullyLoaded());
    EXPECT_TRUE(manager.NotLoadedTables().empty());
    EXPECT_EQ(manager.FilledSlotCount(), 23);
    ASSERT_NE(ContentsManager::Texts, nullptr);
    ASSERT_NE(ContentsManager::Dialogs, nullptr);
    EXPECT_EQ(ContentsManager::Texts, manager.GetContents<LocalizationTextContents>(ContentIndex::LOCALIZATION));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Joined();

    const std::vector<std::string> order = {
        "Zone content loading completed", "Zone pack content loading completed",
        "Monster content loading completed", "Item content loading completed",
        "equip content loading completed", "shop content loading completed",
        "post content loading completed", "Companion content loading completed",
        "skill content loading completed", "craft content loading completed",
        "struct cost content loading completed", "garden content loading completed",
        "gift content loading completed", "talk content loading completed",
        "package content loading completed", "mon pack content loading completed",
        "localization dialog content loading completed", "supporter content loading completed",
        "game data content loading completed", "localization text content loading completed",
        "cal data content loading completed", "system user content loading completed",
        "system mento content loading completed", "Init ContentsManager"};
    std::vector<std::string> lines;
    // The whole log is compared, so an extra line or another order fails the test. The 23 tables
    // and the closing line make 24 entries.
    for (const auto& e : log.Entries()) lines.push_back(e.text);
    EXPECT_EQ(lines, order);
}

TEST_F(ContentsManagerTest, AccessorsReachTheLiveRegistry) {
    ASSERT_TRUE(StartWith());
    EXPECT_EQ(ContentsManager::Registry(), &manager);
    ASSERT_NE(ContentsManager::Zones(), nullptr);
    EXPECT_TRUE(ContentsManager::Zones()->Contain(991));
    EXPECT_NE(ContentsManager::Companions(), nullptr);
    EXPECT_NE(ContentsManager::SystemMento(), nullptr);
    // COUNT is the number of slots and not a slot itself. It gives null here, while GetSlot throws
    // for it in a debug build.
    EXPECT_EQ(manager.GetContents<ZoneContents>(ContentIndex::COUNT), nullptr);
    EXPECT_EQ(manager.GetContents<ItemContents>(ContentIndex::ZONE), nullptr);  // wrong type
}

TEST_F(ContentsManagerTest, SecondStartOnlyWarns) {
    ASSERT_TRUE(StartWith());
    const ZoneContents* zones = ContentsManager::Zones();
    log.Clear();
    // A second Start returns true but loads nothing: one warning is logged and the table pointer
    // stays the same.
    EXPECT_TRUE(manager.Start());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Already loaded ContentsManager"));
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(ContentsManager::Zones(), zones);
}

TEST_F(ContentsManagerTest, ZoneIdZeroFailsValidationButKeepsTables) {
    // The tables are in their slots although validation fails. Start returns false, yet the rows
    // can still be read, so a caller must not take a filled slot as proof of a good start.
    EXPECT_FALSE(StartWith("zone_id_zero"));
    EXPECT_FALSE(manager.IsInit());
    EXPECT_FALSE(manager.IsFullyLoaded());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to validate: ZoneContents"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to initialize ContentsManager"));
    // The failure line says "initialize ContentsManager", so it does not match this text by
    // accident.
    EXPECT_FALSE(log.Contains("Init ContentsManager"));
    ASSERT_NE(ContentsManager::Zones(), nullptr);
    EXPECT_TRUE(ContentsManager::Zones()->Contain(10101));
    EXPECT_EQ(manager.FilledSlotCount(), 23);
}

TEST_F(ContentsManagerTest, MissingFileLeavesOnlyItsSlotEmpty) {
    // Start returns true even with a table missing. IsInit says that the start went through and
    // IsFullyLoaded that no table is absent, so code that needs the full set has to ask the
    // second.
    EXPECT_TRUE(StartWith({}, {"tables/talk_table"}));
    EXPECT_TRUE(manager.IsInit());
    EXPECT_EQ(manager.FilledSlotCount(), 22);
    EXPECT_EQ(ContentsManager::Talks(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "failed to load json:tables/talk_table"));
    // The start still says so, but a caller can tell what is missing.
    EXPECT_TRUE(log.Contains("Init ContentsManager"));
    EXPECT_FALSE(manager.IsFullyLoaded());
    EXPECT_EQ(manager.NotLoadedTables(), std::vector<std::string>{"tables/talk_table"});
}

TEST_F(ContentsManagerTest, MissingTextTableLeavesTextsUnset) {
    EXPECT_TRUE(StartWith({}, {"tables/text_table_en"}));
    // The handle stays null when its table fails to load, and the dialog table loads independently
    // of it. Code that uses Texts has to expect null even after Start returned true.
    EXPECT_EQ(ContentsManager::Texts, nullptr);
    EXPECT_NE(ContentsManager::Dialogs, nullptr);
}

TEST_F(ContentsManagerTest, BrokenJsonIsReportedWithItsFile) {
    EXPECT_TRUE(StartWith("broken_json"));
    EXPECT_EQ(ContentsManager::Shops(), nullptr);
    // The path is followed by a colon and the reason; the match covers the colon but leaves the
    // reason open.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "failed to load json:tables/shop_table: ")) << log.Joined();
    EXPECT_EQ(manager.FilledSlotCount(), 22);
    EXPECT_TRUE(manager.IsInit());
    EXPECT_EQ(manager.NotLoadedTables(), std::vector<std::string>{"tables/shop_table"});
}

TEST_F(ContentsManagerTest, ValueWiderThanItsFieldIsAnError) {
    EXPECT_TRUE(StartWith("out_of_range"));
    EXPECT_EQ(ContentsManager::Zones(), nullptr);  // never a wrapped rank
    // Table and field must appear in the same error entry, since either one alone would not lead
    // anybody to the bad value.
    bool named = false;
    for (const auto& e : log.Entries()) {
        named |= e.level == LogLevel::Error && e.text.find("tables/zone_table") != std::string::npos &&
                 e.text.find("coverRank") != std::string::npos;
    }
    EXPECT_TRUE(named) << log.Joined();
}

TEST_F(ContentsManagerTest, RepeatedIdKeepsTheLaterRow) {
    ASSERT_TRUE(StartWith("duplicate_ids"));
    const ItemContents* items = ContentsManager::Items();
    ASSERT_NE(items, nullptr);
    // Both rows with id 43 stay in the list, which gives three rows but two ids. The lookup by id
    // leads to index 2, the later of the two.
    ASSERT_EQ(items->items.size(), 3u);
    ASSERT_NE(items->GetContent(43), nullptr);
    EXPECT_EQ(items->GetContent(43)->name, "Gold (second)");
    EXPECT_EQ(items->GetIndex(43), 2);
    EXPECT_EQ(items->Ids(), (std::vector<int32_t>{43, 84}));
    // Map order: id 43 still comes first, and its row is the later one.
    EXPECT_EQ(items->FindContent([](const ItemContent& r) { return r.type == 0; }), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tables/item_table: repeated row ids 43 (the later row wins)"))
        << log.Joined();
}

// Every stage name would show blank, with nothing said.
TEST_F(ContentsManagerTest, AnEmptyTextTableIsAnError) {
    // Start succeeds and the table sits in its slot, so the log line is what gives the empty table
    // away.
    EXPECT_TRUE(StartWith("empty_texts"));
    ASSERT_NE(ContentsManager::Texts, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tables/text_table_en: the text table has no rows")) << log.Joined();
}

TEST_F(ContentsManagerTest, UnknownIdLogsAndYieldsNoRow) {
    ASSERT_TRUE(StartWith());
    const CompanionContents* units = ContentsManager::Companions();
    // Emptied so that the line looked for below comes from the lookup and not from loading.
    log.Clear();
    EXPECT_EQ(units->GetContent(424242), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CompanionContents has no row with id 424242"));
    EXPECT_FALSE(units->Contain(424242));
    // Each kind of lookup has its own sign for a row that is not there: null, false, -1 or an
    // empty list. An index has to be compared with -1 before it is used.
    EXPECT_EQ(units->GetIndex(424242), -1);
    EXPECT_EQ(units->FindContent([](const CompanionContent& r) { return r.id < 0; }), -1);
    EXPECT_EQ(ContentsManager::Zones()->GetLockElements(424242), std::vector<int32_t>{});
}

TEST_F(ContentsManagerTest, LanguagePicksItsTables) {
    // The language decides the file paths, so it must be set before Start reads them.
    manager.SetLanguage(LocalizationType::JP);
    ASSERT_TRUE(StartWith());
    EXPECT_EQ(ContentsManager::Texts->GetFilePath(), "tables/text_table_jp");
    EXPECT_EQ(ContentsManager::Dialogs->GetFilePath(), "tables/dialog_table_jp");
    EXPECT_EQ(ContentsManager::Texts->LoadSingleText(1002), "キャンセル");
    EXPECT_EQ(TextTablePath(LocalizationType::KR), "tables/text_table_kr");
    // The value 7 falls back to the English table instead of giving an empty path.
    EXPECT_EQ(DialogTablePath(static_cast<LocalizationType>(7)), "tables/dialog_table_en");
}

TEST_F(ContentsManagerTest, DebugBuildStopsAtAMissingFile) {
    const bool saved = DebugUtil::IsDebugBuild();
    DebugUtil::SetDebugBuild(true);
    // In a debug build the missing file throws out of Start and IsInit stays false. EXPECT_THROW
    // lets the test go on even when it fails, so the saved flag is put back either way.
    EXPECT_THROW(StartWith({}, {"tables/gift_table"}), DebugUtil::AssertException);
    EXPECT_FALSE(manager.IsInit());
    EXPECT_THROW(manager.GetSlot(ContentIndex::COUNT), DebugUtil::AssertException);
    DebugUtil::SetDebugBuild(saved);
    EXPECT_EQ(manager.GetSlot(ContentIndex::COUNT), nullptr);
}

TEST(ContentsManagerLifetime, DestroyedRegistryClearsTheTextHandles) {
    engine::Log::SetStderr(false);
    {
        // Lives in an inner scope so that the static handles can be looked at after its end. They
        // have to be null by then, or later code would read tables that no longer exist.
        ContentsManager manager;
        manager.SetTextLoader(tablefixture::Loader());
        ASSERT_TRUE(manager.Start());
        ASSERT_NE(ContentsManager::Texts, nullptr);
    }
    EXPECT_EQ(ContentsManager::Texts, nullptr);
    EXPECT_EQ(ContentsManager::Dialogs, nullptr);
    EXPECT_EQ(ContentsManager::Zones(), nullptr);
}

}  // namespace

// The client reads its tables from the resource store, several at a time; a start
// through a loader reads them one after another on the calling thread. Both must
// give the same tables, lines and outcome, whatever is missing or broken.
class ContentsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        // The root is shared by the whole process, so the old one is kept here and put back in
        // TearDown.
        savedRoot = engine::Resources::Root();
        // Process id and test name keep test runs going on side by side out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() /
                 ("contents_store_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that broke off earlier may have left a folder with the same name.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "tables");
        engine::Resources::SetRoot(folder.string());
    }
    void TearDown() override {
        engine::Resources::SetRoot(savedRoot);
        std::filesystem::remove_all(folder);
    }

    // The shipped tables with the fixture's files over them, minus the removed ones.
    void Fill(const std::string& overlay, const std::set<std::string>& removed) {
        // Starts from nothing, so files emptied or turned into folders by the previous case are
        // gone.
        std::filesystem::remove_all(folder / "tables");
        std::filesystem::copy(tablefixture::ShippedTables(), folder / "tables");
        if (!overlay.empty()) {
            // Without overwrite_existing the copy would throw at the first file that the shipped
            // tables also have.
            std::filesystem::copy(tablefixture::FixtureDir(overlay), folder / "tables",
                                  std::filesystem::copy_options::overwrite_existing);
        }
        // Removal comes last, so it also takes out a file that the overlay brought in.
        for (const std::string& path : removed) std::filesystem::remove(folder / (path + ".json"));
    }

    // What one start leaves behind, copied into plain values so that two starts can be compared
    // after their managers are gone.
    struct Outcome {
        bool started = false;
        std::string lines;
        std::vector<std::string> notLoaded;
        std::vector<std::string> tables;  // each slot's rows as JSON
    };

    // Writes a slot's rows as JSON without being told the slot's type. The fold tries the listed
    // types in turn and stops at the first cast that succeeds. A null slot fails each cast and
    // stays "empty", and so would a type left out of the list, so a new table type has to be added
    // where this is called.
    template <class... T>
    static std::string Written(const IContent* slot) {
        std::string out = "empty";
        (void)((dynamic_cast<const T*>(slot) ? (out = engine::json::Write(*dynamic_cast<const T*>(slot)), true)
                                             : false) ||
               ...);
        return out;
    }

    // Makes one complete start with a log and a manager of its own. The loader reads through
    // Resources::LoadText, so both ways see the same files and differ just in how they read them.
    static Outcome Run(bool throughLoader, LocalizationType language) {
        engine::LogCapture log;
        ContentsManager manager;
        manager.SetLanguage(language);
        if (throughLoader) {
            manager.SetTextLoader([](std::string_view path) { return engine::Resources::LoadText(path); });
        }
        Outcome outcome;
        outcome.started = manager.Start();
        outcome.lines = log.Joined();
        outcome.notLoaded = manager.NotLoadedTables();
        // Each index is visited, empty slots included, so entry i of two outcomes means the same
        // table.
        for (int i = 0; i < static_cast<int>(ContentIndex::COUNT); ++i) {
            outcome.tables.push_back(
                Written<ZoneContents, ZonePackContents, MonsterContents, MonPackContents, ItemContents, EquipContents,
                        ShopContents, PostContents, CompanionContents, SkillContents, CraftContents,
                        StructCostContents, GardenContents, GiftContents, TalkContents, PackageContents,
                        SupporterContents, GameDataContents, CalDataContents, SystemUserContents,
                        SystemMentoContents, LocalizationTextContents, LocalizationDialogContents>(
                    manager.GetSlot(static_cast<ContentIndex>(i))));
        }
        return outcome;
    }

    std::string savedRoot;
    std::filesystem::path folder;
};

TEST_F(ContentsStoreTest, ReadingSeveralAtATimeGivesWhatOneAfterAnotherGives) {
    struct Case {
        std::string overlay;
        std::set<std::string> removed;
        LocalizationType language = LocalizationType::EN;
        std::set<std::string> emptied = {};   // left as files of no bytes
        std::set<std::string> asFolder = {};  // a folder where the file should be
    };
    const Case cases[] = {
        {"", {}},
        {"", {}, LocalizationType::JP},
        {"", {"tables/talk_table"}},
        {"", {"tables/zone_table", "tables/text_table_en", "tables/system_mento_table"}},
        {"", {"tables/dialog_table_kr"}, LocalizationType::KR},
        {"broken_json", {}},
        {"out_of_range", {}},
        {"duplicate_ids", {}},
        {"empty_texts", {}},
        {"zone_id_zero", {}},
        {"", {}, LocalizationType::EN, {"tables/gift_table", "tables/text_table_en"}},
        {"", {}, LocalizationType::EN, {}, {"tables/zone_table", "tables/skill_table"}},
    };
    for (const Case& c : cases) {
        const std::string name = c.overlay + " without " + std::to_string(c.removed.size()) + " in language " +
                                 std::to_string(static_cast<int>(c.language)) + ", " +
                                 std::to_string(c.emptied.size()) + " emptied, " +
                                 std::to_string(c.asFolder.size()) + " folders";
        Fill(c.overlay, c.removed);
        // Opening with trunc leaves a file of no bytes in place, and the temporary stream is
        // closed at the end of the statement.
        for (const std::string& path : c.emptied) std::ofstream(folder / (path + ".json"), std::ios::trunc).flush();
        for (const std::string& path : c.asFolder) {
            // The file has to go first, because a folder cannot be created under a name that a
            // file still has.
            std::filesystem::remove(folder / (path + ".json"));
            std::filesystem::create_directory(folder / (path + ".json"));
        }
        // The start that reads one table after another serves as the yardstick for the rounds
        // below.
        const Outcome alone = Run(true, c.language);
        // Reads that run at the same time may finish in another order each time, so one matching
        // round would prove little.
        for (int round = 0; round < 3; ++round) {
            const Outcome store = Run(false, c.language);
            EXPECT_EQ(store.started, alone.started) << name;
            // The joined log has to match in its order too, so lines must not depend on which read
            // finishes first.
            EXPECT_EQ(store.lines, alone.lines) << name;
            EXPECT_EQ(store.notLoaded, alone.notLoaded) << name;
            EXPECT_EQ(store.tables, alone.tables) << name;
        }
    }
}

TEST_F(ContentsStoreTest, EmptyFileIsReportedAsMissing) {
    Fill("", {});
    std::ofstream(folder / "tables/gift_table.json", std::ios::trunc).flush();
    engine::LogCapture log;
    ContentsManager manager;
    EXPECT_TRUE(manager.Start());
    // A file of no bytes gets the line used for a missing file and is listed as not loaded, while
    // Start still returns true.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "failed to load json:tables/gift_table")) << log.Joined();
    EXPECT_EQ(manager.NotLoadedTables(), std::vector<std::string>{"tables/gift_table"});
}

TEST_F(ContentsStoreTest, DebugBuildStopsAtAMissingFileWhileOthersAreRead) {
    // The zone pack table is second in load order, so the start stops while most tables have not
    // had their turn.
    Fill("", {"tables/zone_pack_table"});
    const bool saved = DebugUtil::IsDebugBuild();
    DebugUtil::SetDebugBuild(true);
    ContentsManager manager;
    EXPECT_THROW(manager.Start(), DebugUtil::AssertException);
    // Put back before the load below, so that the flag does not stay on for this step or for later
    // tests.
    DebugUtil::SetDebugBuild(saved);
    EXPECT_FALSE(manager.IsInit());
    // The tables read ahead are gone with the failed start: a step now reads its own.
    EXPECT_TRUE(manager.LoadContents<ItemContents>());
    EXPECT_NE(manager.GetContents<ItemContents>(ContentIndex::ITEM), nullptr);
}
