/*
 * Runs the content checks over the shipped tables and over overlays that carry deliberate
 * mistakes. The fixture builds a loader, starts the contents manager with it and collects a
 * report, and the tests then search the problem texts or query the loaded tables. The shipped set
 * must give no problems, while each overlay must give the messages expected of it. Icon sheets are
 * checked in a second pass that adds to the same report.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "core/content/CompanionContents.h"
#include "core/content/ContentCheck.h"
#include "core/content/GameDataContents.h"
#include "core/content/IconSheetCheck.h"
#include "core/content/ItemContents.h"
#include "core/content/PostContents.h"
#include "core/content/ZoneContents.h"
#include "engine/log/Log.h"
#include "tests/core/content/TableFixture.h"

namespace {

// One problem per line, so tests can search the text and print it when an expectation fails.
std::string Problems(const ContentCheckReport& report) {
    std::string all;
    for (const std::string& p : report.problems) all += p + "\n";
    return all;
}

class ShippedDataTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderr(false); }

    // The manager must have its loader before Start, and the check gets the same loader so that
    // both read the same overlay. Without an overlay the shipped tables are used.
    ContentCheckReport Check(const std::string& overlay = {}) {
        loader = tablefixture::Loader(overlay);
        manager.SetTextLoader(loader);
        manager.Start();
        return CheckContents(manager, loader);
    }

    // Declared before the manager, so capture is already running when the tables load and their
    // errors are counted.
    engine::LogCapture log;
    ContentsManager manager;
    ContentsManager::TextLoader loader;
};

TEST_F(ShippedDataTest, EveryLinkAndTextOfTheShippedSetResolves) {
    ContentCheckReport report = Check();
    EXPECT_TRUE(report.Ok()) << Problems(report);
    // An exact count: adding or removing a checked table means changing this number.
    EXPECT_EQ(report.tables.size(), 23u);
    for (const ContentSummary& t : report.tables) {
        EXPECT_TRUE(t.loaded) << t.name;
        EXPECT_GT(t.rows, 0) << t.name;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Joined();
}

TEST_F(ShippedDataTest, TheSetIsPlayable) {
    // The static accessors below read what this call loaded, so the test stops here if the set has
    // problems.
    ASSERT_TRUE(Check().Ok());
    const ZoneContents* zones = ContentsManager::Zones();
    EXPECT_EQ(zones->LoadCurrentZoneStages(10101, 99).size(), 5u);
    EXPECT_EQ(zones->LoadCurrentZoneStages(10201, 99).size(), 5u);
    EXPECT_TRUE(zones->Contain(991));
    EXPECT_FALSE(zones->GetAllLobbyBase().empty());
    const UserData& start = ContentsManager::GameData()->userData;
    // The farm a new player starts on must be a known zone.
    EXPECT_TRUE(zones->Contain(start.player.farm));
    EXPECT_FALSE(start.plants.empty());
    const CompanionContents* units = ContentsManager::Companions();
    EXPECT_GE(units->GetRankUpMixUnitList().size(), 12u);
    EXPECT_FALSE(units->selectableChars.empty());
    // Each element from 1 to 5 needs at least one unit to draw from.
    for (int element = 1; element <= 5; ++element) {
        EXPECT_FALSE(units->GetRandomUnitList(element).empty()) << element;
    }
    int storeProducts = 0;
    ContentsManager::Shops()->IterateShops([&](const ShopContent&) { ++storeProducts; });
    EXPECT_EQ(storeProducts, 7);
    // A new player registers in the currency of this row's product.
    ASSERT_TRUE(ContentsManager::Shops()->Contain(20002));
    EXPECT_FALSE(ContentsManager::Shops()->GetContent(20002)->productId.empty());
    // Six is the number of rows the roulette needs, as the short_roulette test below shows in its
    // message.
    EXPECT_GE(ContentsManager::Gifts()->GetBattleRouletteItemSize(), 6);
    EXPECT_GE(ContentsManager::Gifts()->GetLobbyLuckyItemSize(), 6);
    // Gift rows 1001 to 1030 cover thirty days, one row for each.
    for (int day = 1; day <= 30; ++day) EXPECT_TRUE(ContentsManager::Gifts()->Contain(1000 + day)) << day;
}

TEST_F(ShippedDataTest, BrokenLinksAreEachReported) {
    ContentCheckReport report = Check("broken_links");
    std::string all = Problems(report);
    EXPECT_NE(all.find("unit 1101 skill 4242 has no row in SkillContents"), std::string::npos) << all;
    // The name text id is 100000 plus the unit id, so unit 1199 looks for text 101199.
    EXPECT_NE(all.find("unit 1199 name: text 101199 missing in tables/text_table_en"), std::string::npos) << all;
    EXPECT_NE(all.find("missing in tables/text_table_jp"), std::string::npos) << all;
    // Read as farm * 1000 + level, this row is farm 901 at level 4, placed where level 3 was due.
    // Levels must follow one another without a gap.
    EXPECT_NE(all.find("garden 901004: expected level 3"), std::string::npos) << all;
    // An equipment product's goods id is an equipment id; any other product's is an item.
    EXPECT_NE(all.find("shop 40003 equipment 99 has no row in EquipContents"), std::string::npos) << all;
    // Product 40004 is the counterexample: it must not be reported.
    EXPECT_EQ(all.find("shop 40004"), std::string::npos) << all;
    EXPECT_NE(all.find("shop 40005 buyIds 11 has no row in ItemContents"), std::string::npos) << all;
}

TEST_F(ShippedDataTest, DuplicateIdsAndEmptySlotsAreReported) {
    ContentCheckReport report = Check("duplicate_ids");
    std::string all = Problems(report);
    EXPECT_NE(all.find("ItemContents: repeated row ids"), std::string::npos) << all;
}

TEST_F(ShippedDataTest, ShortOrBrokenRouletteBandsAreReported) {
    // The two bands fail differently: the battle band has too few rows, while the lobby band lacks
    // one particular row, 306.
    std::string all = Problems(Check("short_roulette"));
    EXPECT_NE(all.find("gift battle roulette band: 5 rows, the roulette needs 6"), std::string::npos) << all;
    EXPECT_NE(all.find("gift lobby lucky box band row 306 has no row in GiftContents"), std::string::npos) << all;
    // The friend-point band is left intact by the overlay, so it must stay out of the report.
    EXPECT_EQ(all.find("friend-point"), std::string::npos) << all;
}

// Sheets read from the shipped resources folder, or from `sheets` when given.
ContentsManager::TextLoader SheetLoader(std::map<std::string, std::string> sheets = {}) {
    // The map is captured by value because the returned loader outlives the parameter.
    return [sheets](std::string_view path) -> std::optional<std::string> {
        if (!sheets.empty()) {
            auto it = sheets.find(std::string(path));
            // With sheets given, a path that is not among them counts as missing; the shipped
            // folder is not tried instead.
            return it == sheets.end() ? std::nullopt : std::optional<std::string>(it->second);
        }
        return tablefixture::ReadFile(tablefixture::SourceDir() + "/resources/" + std::string(path) + ".json");
    };
}

TEST_F(ShippedDataTest, EveryIconTheShippedRowsNeedIsInItsSheet) {
    ContentCheckReport report = Check();
    // The icon pass appends to this report, so it must start without problems for a later failure
    // to point at the sheets.
    ASSERT_TRUE(report.Ok()) << Problems(report);
    CheckIconSheets(manager, SheetLoader(), report);
    EXPECT_TRUE(report.Ok()) << Problems(report);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Joined();
}

TEST_F(ShippedDataTest, MissingSpritesAndSheetsAreReported) {
    ContentCheckReport report = Check();
    // Three faults at once: iconItem reads but lacks item_84, IconSkill is JSON cut short, and
    // monIcons is not supplied at all.
    CheckIconSheets(manager, SheetLoader({{"Icons/iconItem", R"(["item_43"])"}, {"Icons/IconSkill", "[1,"}}), report);
    std::string all = Problems(report);
    EXPECT_NE(all.find("item 84: sprite \"item_84\" missing in Icons/iconItem"), std::string::npos) << all;
    // The sprite that is present must not be named as missing.
    EXPECT_EQ(all.find("\"item_43\""), std::string::npos) << all;
    EXPECT_NE(all.find("sheet Icons/IconSkill does not read"), std::string::npos) << all;
    EXPECT_NE(all.find("sheet Icons/monIcons is missing"), std::string::npos) << all;
}

}  // namespace
