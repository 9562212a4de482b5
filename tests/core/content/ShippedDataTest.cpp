#include <gtest/gtest.h>

#include "core/content/CompanionContents.h"
#include "core/content/ContentCheck.h"
#include "core/content/GameDataContents.h"
#include "core/content/ItemContents.h"
#include "core/content/PostContents.h"
#include "core/content/ZoneContents.h"
#include "engine/log/Log.h"
#include "tests/core/content/TableFixture.h"

namespace {

std::string Problems(const ContentCheckReport& report) {
    std::string all;
    for (const std::string& p : report.problems) all += p + "\n";
    return all;
}

class ShippedDataTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderr(false); }

    ContentCheckReport Check(const std::string& overlay = {}) {
        loader = tablefixture::Loader(overlay);
        manager.SetTextLoader(loader);
        manager.Start();
        return CheckContents(manager, loader);
    }

    engine::LogCapture log;
    ContentsManager manager;
    ContentsManager::TextLoader loader;
};

TEST_F(ShippedDataTest, EveryLinkAndTextOfTheShippedSetResolves) {
    ContentCheckReport report = Check();
    EXPECT_TRUE(report.Ok()) << Problems(report);
    EXPECT_EQ(report.tables.size(), 23u);
    for (const ContentSummary& t : report.tables) {
        EXPECT_TRUE(t.loaded) << t.name;
        EXPECT_GT(t.rows, 0) << t.name;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Joined();
}

TEST_F(ShippedDataTest, TheSetIsPlayable) {
    ASSERT_TRUE(Check().Ok());
    const ZoneContents* zones = ContentsManager::Zones();
    EXPECT_EQ(zones->LoadCurrentZoneStages(10101, 99).size(), 5u);
    EXPECT_EQ(zones->LoadCurrentZoneStages(10201, 99).size(), 5u);
    EXPECT_TRUE(zones->Contain(991));
    EXPECT_FALSE(zones->GetAllLobbyBase().empty());
    const UserData& start = ContentsManager::GameData()->userData;
    EXPECT_TRUE(zones->Contain(start.player.farm));
    EXPECT_FALSE(start.plants.empty());
    const CompanionContents* units = ContentsManager::Companions();
    EXPECT_GE(units->GetRankUpMixUnitList().size(), 12u);
    EXPECT_FALSE(units->selectableChars.empty());
    for (int element = 1; element <= 5; ++element) {
        EXPECT_FALSE(units->GetRandomUnitList(element).empty()) << element;
    }
    int storeProducts = 0;
    ContentsManager::Shops()->IterateShops([&](const ShopContent&) { ++storeProducts; });
    EXPECT_EQ(storeProducts, 2);
    EXPECT_EQ(ContentsManager::Gifts()->GetBattleRouletteItemSize(), 5);
    for (int day = 1; day <= 30; ++day) EXPECT_TRUE(ContentsManager::Gifts()->Contain(1000 + day)) << day;
}

TEST_F(ShippedDataTest, BrokenLinksAreEachReported) {
    ContentCheckReport report = Check("broken_links");
    std::string all = Problems(report);
    EXPECT_NE(all.find("unit 1101 skill 4242 has no row in SkillContents"), std::string::npos) << all;
    EXPECT_NE(all.find("unit 1199 name: text 101199 missing in tables/text_table_en"), std::string::npos) << all;
    EXPECT_NE(all.find("missing in tables/text_table_jp"), std::string::npos) << all;
    EXPECT_NE(all.find("garden 901004: expected level 3"), std::string::npos) << all;
}

TEST_F(ShippedDataTest, DuplicateIdsAndEmptySlotsAreReported) {
    ContentCheckReport report = Check("duplicate_ids");
    std::string all = Problems(report);
    EXPECT_NE(all.find("ItemContents: repeated row ids"), std::string::npos) << all;
}

}  // namespace
