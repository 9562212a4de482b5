/*
 * Follows the offline save file through its life: created from the start data when absent, loaded,
 * changed through UserDataManager, and set aside when it cannot be read. Tests that need a file
 * put it in place with SaveGameData() or WriteFile() before InitUserData(), which loads it into
 * the tree and the dictionaries. Reading it again with LoadGameData() then checks the disk apart
 * from memory. An empty nick in the file counts as no player, a rule that both the restart and the
 * reset depend on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/json/Fields.h"
#include "player/JsonSave.h"
#include "player/PrefsSave.h"
#include "tests/player/PlayerFixture.h"
#include "tests/support/Nicknames.h"

namespace playertest {
namespace {

class OfflineUserDataTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        SetOffline(true);
    }

    // Builds a tree that differs from the start data in many places. The values are chosen to
    // expose losses: gold needs more than 32 bits, harvestGold is negative, and the zones and grid
    // slots are out of order, so a save that sorted them would fail the comparison.
    UserData Played() {
        UserData tree = Start();
        tree.player.nick = "farmer#1234";
        tree.player.gold = 123456789012;
        tree.player.harvestGold = -5;
        tree.zoneClearStars = {{10102, 2}, {10101, 3}};
        tree.posts = {{1, 2, 43, 500}};
        tree.coupons = {3, 4};
        tree.bestAdventureUnits = {1101, 1104};
        tree.shops = {{101, 1, 1700086400}};
        tree.eventCheck.tutoMine = true;
        tree.grids = {{45, 1002}, {3, 1001}};
        return tree;
    }
};

// True when a '\n' has no '\r' right before it: "a\r\nb" gives false, "a\r\nb\n" gives true. The i
// == 0 test comes first so that text[i - 1] is never read before the start.
bool HasBareLineFeed(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return true;
    }
    return false;
}

TEST_F(OfflineUserDataTest, StartWithoutAFileIsTheStartDataAndWritesTheFile) {
    // The data folder has to be empty here, or the test would load a file instead of creating one.
    ASSERT_FALSE(engine::Files::Exists(FilePath()));
    User().InitUserData();
    ASSERT_NE(User().UserData(), nullptr);
    EXPECT_EQ(*User().UserData(), Start());
    EXPECT_EQ(User().plants.Count(), 2);
    EXPECT_EQ(User().zoneClearStars[10101], 3);

    std::string text = FileText();
    ASSERT_FALSE(text.empty());
    EXPECT_FALSE(HasBareLineFeed(text));
    // rfind with position 0 can only match at the very start, so this is a prefix test. It pins
    // the line ends, the four-space indent and the member order.
    EXPECT_EQ(text.rfind("{\r\n    \"player\": {\r\n        \"nick\": \"\",\r\n        \"gem\": 100,", 0), 0u);
    EXPECT_NE(text.find("\"equips\": []"), std::string::npos);
    EXPECT_EQ(text, engine::json::Write(Start(), engine::json::Style::Indented, engine::json::LineEnd::CrLf));
}

TEST_F(OfflineUserDataTest, SaveThenLoadGivesTheSameTree) {
    UserData tree = Played();
    ASSERT_TRUE(JsonSave::SaveGameData(SaveKey::USER_DATA, tree));
    std::optional<UserData> loaded;
    // First the file layer alone is checked, then the same file through InitUserData(), so a
    // failure shows which of the two lost something.
    EXPECT_EQ(JsonSave::LoadGameData(SaveKey::USER_DATA, loaded), JsonSave::LoadResult::Loaded);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, tree);

    User().InitUserData();
    EXPECT_EQ(*User().UserData(), tree);
    EXPECT_EQ(User().Nick(), "farmer");
    EXPECT_EQ(User().zoneClearStars[10102], 2);
    ASSERT_EQ(User().grids.Count(), 2);
    EXPECT_EQ(User().grids[45], 1002);
    EXPECT_EQ(User().grids[3], 1001);
}

// Files written before the garden layout was stored have no "grids": they read whole,
// with an empty garden, and the next save adds the layout and keeps the rest.
TEST_F(OfflineUserDataTest, AnOlderFileWithoutTheGardenReadsAndGainsIt) {
    std::string text = R"({"player": {"nick": "farmer#1234", "gold": 77}, "coupons": [3],)"
                       R"( "plants": [{"id": 1001, "unitId": 1101}]})";
    WriteFile(text);
    User().InitUserData();
    EXPECT_EQ(User().UserData()->player.gold, 77);
    EXPECT_EQ(User().grids.Count(), 0);
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "unreadable"));

    // Set() changes the dictionary; the save has to carry it into the tree's grids list before
    // writing.
    User().grids.Set(12, 1001);
    User().SaveUserData();
    std::optional<UserData> saved;
    ASSERT_EQ(JsonSave::LoadGameData(SaveKey::USER_DATA, saved), JsonSave::LoadResult::Loaded);
    EXPECT_EQ(saved->grids, (std::vector<GridSlotData>{{12, 1001}}));
    EXPECT_EQ(saved->player.gold, 77);
    EXPECT_EQ(saved->coupons, (std::vector<int32_t>{3}));
    ASSERT_EQ(saved->plants.size(), 1u);
}

TEST_F(OfflineUserDataTest, ChangesThroughTheDictionariesReachTheFile) {
    User().InitUserData();
    User().SetNick("grower#77");
    User().zoneClearStars.Set(10201, 1);
    PlantData plant;
    plant.id = 9007199254740993;
    plant.unitId = 1301;
    // Removing 1001 frees the first place in plants, which the new plant takes below. No
    // SaveUserData() call follows, so the setters themselves have to bring these changes to the
    // file.
    User().plants.Remove(1001);
    User().grids.Set(7, 1002);
    User().SetPlant(plant);

    std::optional<UserData> saved;
    ASSERT_EQ(JsonSave::LoadGameData(SaveKey::USER_DATA, saved), JsonSave::LoadResult::Loaded);
    EXPECT_EQ(saved->player.nick, "grower#77");
    ASSERT_EQ(saved->plants.size(), 2u);
    // The freed slot is reused: the new plant takes the removed one's place.
    EXPECT_EQ(saved->plants[0].id, 9007199254740993);
    EXPECT_EQ(saved->plants[1].id, 1002);
    ASSERT_EQ(saved->zoneClearStars.size(), 2u);
    EXPECT_EQ(saved->zoneClearStars[1].zoneId, 10201);
    EXPECT_EQ(saved->grids, (std::vector<GridSlotData>{{7, 1002}}));
    // Only the added unit is marked new; the start data's units 1101 and 1104 are not.
    EXPECT_EQ(PrefsSave::GetIntArray("newUnits"), (std::vector<int32_t>{1301}));
}

TEST_F(OfflineUserDataTest, ReadsAnyIndentationAndLineEnd) {
    UserData tree = Played();
    std::string compact = engine::json::Write(tree);
    std::string twoSpaces = "{\n  \"player\": {\"nick\": \"farmer#1234\", \"gold\": 123456789012},\r\n  \"coupons\": [3,\n\t4]\n}";
    // The second text mixes "\n", "\r\n" and a tab and holds just two members, so only the values
    // present in both texts are compared.
    for (const std::string& text : {compact, twoSpaces}) {
        WriteFile(text);
        std::optional<UserData> loaded;
        ASSERT_EQ(JsonSave::LoadGameData(SaveKey::USER_DATA, loaded), JsonSave::LoadResult::Loaded);
        EXPECT_EQ(loaded->player.nick, "farmer#1234");
        EXPECT_EQ(loaded->player.gold, 123456789012);
        EXPECT_EQ(loaded->coupons, (std::vector<int32_t>{3, 4}));
    }
}

TEST_F(OfflineUserDataTest, ACorruptFileIsKeptAndReported) {
    const std::string cases[] = {
        "{\"player\": {\"nick\": \"farmer#1\", \"gold\": 12",        // cut short
        "{\"player\": {\"nick\": \"farmer#1\", \"bagSize\": 99999}}",  // does not fit
        "[\"player\"]",                                               // wrong shape
        "{\"plants\": {\"id\": 1}}",                                  // wrong shape inside
    };
    int n = 0;
    for (const std::string& text : cases) {
        WriteFile(text);
        // Without this, the error logged for the previous text would satisfy the check below.
        capture.Clear();
        User().InitUserData();
        EXPECT_EQ(*User().UserData(), Start()) << text;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "user_data.json is unreadable")) << text;
        // Earlier copies are not overwritten: the first goes to ".corrupt", the next ones to
        // ".corrupt1", ".corrupt2" and ".corrupt3". n has to advance once per text to stay in step
        // with these names.
        std::string aside = FilePath() + ".corrupt" + (n == 0 ? "" : std::to_string(n));
        EXPECT_EQ(engine::Files::ReadAllText(aside).value_or(""), text);
        // The start data was written in its place; the old text lives on beside it.
        EXPECT_EQ(FileText(), engine::json::Write(Start(), engine::json::Style::Indented, engine::json::LineEnd::CrLf));
        ++n;
    }
}

TEST_F(OfflineUserDataTest, AFileWithoutANicknameStartsAgainFromTheStartData) {
    UserData tree = Played();
    // The file is valid JSON with gold and plants, but the empty nick alone makes the start
    // discard it. As nothing is damaged, no error may be logged.
    tree.player.nick = "";
    ASSERT_TRUE(JsonSave::SaveGameData(SaveKey::USER_DATA, tree));
    User().InitUserData();
    EXPECT_EQ(*User().UserData(), Start());
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "unreadable"));
}

// The start reads the nickname back out of the tree it was loaded into.
TEST_F(OfflineUserDataTest, ANicknameOfAnyLengthSurvivesTheStart) {
    for (const testsupport::NicknameCase& c : testsupport::kNicknameCases) {
        SCOPED_TRACE(c.nick);
        // Makes sure the table's byte count matches its text before the case relies on that
        // length.
        ASSERT_EQ(std::string(c.nick).size(), c.bytes);
        UserData tree = Played();
        tree.player.nick = c.nick;
        ASSERT_TRUE(JsonSave::SaveGameData(SaveKey::USER_DATA, tree));
        User().InitUserData();
        EXPECT_EQ(User().Nick(), c.name);
        EXPECT_EQ(User().GetUIFarmTag(), c.tag);
        EXPECT_EQ(User().UserData()->player.nick, c.nick);
        // The full nick with its tag also has to be in the file after the start, not just in
        // memory.
        std::optional<UserData> saved;
        ASSERT_EQ(JsonSave::LoadGameData(SaveKey::USER_DATA, saved), JsonSave::LoadResult::Loaded);
        EXPECT_EQ(saved->player.nick, c.nick);
    }
}

TEST_F(OfflineUserDataTest, ResetWritesATreeWithoutPlayerData) {
    UserData tree = Played();
    ASSERT_TRUE(JsonSave::SaveGameData(SaveKey::USER_DATA, tree));
    User().InitUserData();
    User().ResetUserData();
    std::optional<UserData> saved;
    ASSERT_EQ(JsonSave::LoadGameData(SaveKey::USER_DATA, saved), JsonSave::LoadResult::Loaded);
    EXPECT_EQ(saved->player.nick, "");
    // The reset blanks the player but does not empty the dictionaries, and the save writes the
    // plants from them.
    EXPECT_EQ(saved->plants.size(), 2u);  // the dictionaries still held them
    // The blank nick in the saved file sends this start back to the start data, so the leftover
    // plants do no harm.
    User().InitUserData();
    EXPECT_EQ(*User().UserData(), Start());
}

TEST_F(OfflineUserDataTest, OnlineNeverTouchesTheFile) {
    // SetUp chose offline mode, so this has to come before InitUserData(), which would otherwise
    // create the file.
    SetOffline(false);
    User().InitUserData();
    User().SetNick("net#1");
    User().SaveUserData();
    EXPECT_FALSE(engine::Files::Exists(FilePath()));
}

}  // namespace
}  // namespace playertest
