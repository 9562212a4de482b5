/*
 * Exercises two small stores: Dataprefs, which files values under the MD5 of their key, and
 * FeedbackData, which looks up avatar and plant levels by id. The Dataprefs tests write through
 * one layer and look through another, so engine::Prefs shows what was really stored and hand-made
 * texts can be planted beneath the typed readers. The FeedbackData tests do the same with
 * PrefsSave, seeding arrays before Load and reading them after a setter. The fixture's
 * root->isNetwork switch decides whether FeedbackData setters reach that storage.
 */
#include <string>
#include <vector>

#include "player/Base64.h"
#include "player/PrefsSave.h"
#include "player/SaveKey.h"
#include "server/Dataprefs.h"
#include "server/FeedbackData.h"
#include "tests/server/accounts/AccountsFixture.h"

using accountstest::AccountsTest;

namespace {

// The order given to FIELDS is the order of the JSON members, so the literal texts expected below
// break if it changes.
struct Sample {
    int32_t level = 0;
    std::string name;
    std::vector<int32_t> ids;
    FIELDS(level, name, ids)
};

}  // namespace

TEST(DataprefsDigest, Md5IsLowerCaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(Dataprefs::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Dataprefs::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The left side spells out the two UTF-8 bytes, so this also needs the compiler to encode the
    // literal on the right as UTF-8.
    EXPECT_EQ(Dataprefs::Md5("\xC3\xA9"), Dataprefs::Md5("é"));
    EXPECT_EQ(Dataprefs::Md5("é").size(), 32u);
}

TEST_F(AccountsTest, DataprefsKeepsValuesUnderHashedKeysAndReadsThemBack) {
    Dataprefs::SetInt("stars", -42);
    Dataprefs::SetString("motto", "grow on");
    Sample sample{7, "kim", {1, 2, 3}};
    Dataprefs::SetStruct("sample", sample);

    // The plain key must be absent: data saved under the hash cannot be found by asking
    // engine::Prefs for "stars".
    EXPECT_FALSE(engine::Prefs::HasKey("stars"));
    EXPECT_TRUE(engine::Prefs::HasKey(Dataprefs::Md5("stars")));
    EXPECT_EQ(Dataprefs::GetInt("stars", 0), -42);
    EXPECT_EQ(Dataprefs::GetString("motto", ""), "grow on");
    Sample back = Dataprefs::GetStruct("sample", Sample{});
    EXPECT_EQ(back.level, 7);
    EXPECT_EQ(back.name, "kim");
    EXPECT_EQ(back.ids, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Dataprefs::GetInt("never-written", 9), 9);
    // This round trip takes no key: one call packs the struct into text and the other unpacks that
    // text to its JSON.
    EXPECT_EQ(Dataprefs::GetSerializeData(Dataprefs::SetSerializeString(sample)), R"({"level":7,"name":"kim","ids":[1,2,3]})");

    // ApplyData hashes the key too but leaves the value as bare JSON, so the stored text equals
    // the JSON without unpacking.
    Dataprefs::ApplyData("plain", sample);
    EXPECT_EQ(engine::Prefs::GetString(Dataprefs::Md5("plain")), R"({"level":7,"name":"kim","ids":[1,2,3]})");
}

// Whatever the store holds, a read gives the asked-for type or the default.
TEST_F(AccountsTest, DataprefsRefusesOtherTypesAndBrokenValues) {
    Dataprefs::SetString("motto", "grow on");
    EXPECT_EQ(Dataprefs::GetInt("motto", 5), 5);
    EXPECT_TRUE(capture.Contains("holds a string"));
    EXPECT_EQ(Dataprefs::GetStruct("motto", Sample{3, "d", {}}).level, 3);

    // "AAAA" is valid base64 but decodes to just three zero bytes. "12x" has a trailing letter,
    // 99999999999 is above the int32 limit of 2147483647, and the last one holds text where level
    // needs a number.
    const std::vector<std::string> broken = {
        "not base64 at all!",
        "AAAA",
        Dataprefs::Pack("int32", "12x"),
        Dataprefs::Pack("int32", "99999999999"),
        Dataprefs::Pack("Sample", "{\"level\":\"seven\"}"),
    };
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        // Written straight to engine::Prefs under the hashed key, because the Dataprefs setters
        // would pack the text first.
        engine::Prefs::SetString(Dataprefs::Md5("value"), text);
        EXPECT_EQ(Dataprefs::GetInt("value", -1), -1);
        EXPECT_EQ(Dataprefs::GetStruct("value", Sample{4, "", {}}).level, 4);
    }
    // A newer format than this build knows is not guessed at.
    std::string packed = Dataprefs::Pack("string", "x");
    EXPECT_TRUE(Dataprefs::Unpack(packed).has_value());
    std::optional<std::vector<uint8_t>> bytes = Base64Decode(packed);
    // Byte 3 carries the format version. Raising it alone leaves the rest of a readable value
    // intact, so the refusal can come from nothing else.
    ASSERT_TRUE(bytes);
    (*bytes)[3] = Dataprefs::FormatVersion + 1;
    EXPECT_FALSE(Dataprefs::Unpack(Base64Encode(*bytes)).has_value());
    EXPECT_EQ(Dataprefs::GetSerializeData(Base64Encode(*bytes)), "");
}

// Three avatar ids against two levels make the avatar pair unusable, so 101 reads 0 and not 5. The
// plant arrays match in length, so 12, at index 1, gets level 4.
TEST_F(AccountsTest, FeedbackLoadsMatchingStoredArraysOnly) {
    PrefsSave::SetInt(SaveKey::FEED_BACK_USER_LV, 12);
    PrefsSave::SetInt(SaveKey::FEED_BACK_LAST_CHAPTER, 3);
    const std::vector<int32_t> avatarIds{101, 102, 103};
    const std::vector<int32_t> avatarLvs{5, 6};
    const std::vector<int32_t> plantIds{11, 12};
    const std::vector<int32_t> plantLvs{3, 4};
    PrefsSave::SetIntArray(SaveKey::FEED_BACK_AVATAR_IDS, avatarIds);
    PrefsSave::SetIntArray(SaveKey::FEED_BACK_AVATAR_LVS, avatarLvs);
    PrefsSave::SetIntArray(SaveKey::FEED_BACK_PLANT_IDS, plantIds);
    PrefsSave::SetIntArray(SaveKey::FEED_BACK_PLANT_LVS, plantLvs);
    FeedbackData feedback;
    feedback.Load();
    EXPECT_EQ(feedback.UserLv(), 12);
    EXPECT_EQ(feedback.LastAdvChapter(), 3);
    EXPECT_EQ(feedback.avatarLvs.Count(), 0);
    EXPECT_EQ(feedback.GetAvatarLevel(101), 0);
    EXPECT_EQ(feedback.GetPlantLevel(12), 4);
    EXPECT_EQ(feedback.GetPlantLevel(99), 0);
    feedback.RemovePlant(12);
    EXPECT_EQ(feedback.GetPlantLevel(12), 0);
}

TEST_F(AccountsTest, FeedbackStoresAvatarLevelsOnlineAndListsThemOffline) {
    FeedbackData online;
    online.SetAvatar(102, 6);
    online.SetAvatar(101, 5);
    // Setting 102 again replaces its level in place: the ids stay {102, 101} and the levels become
    // {7, 5}.
    online.SetAvatar(102, 7);
    online.SetLastAdvChapter(4);
    EXPECT_EQ(PrefsSave::GetIntArray(SaveKey::FEED_BACK_AVATAR_IDS), (std::vector<int32_t>{102, 101}));
    EXPECT_EQ(PrefsSave::GetIntArray(SaveKey::FEED_BACK_AVATAR_LVS), (std::vector<int32_t>{7, 5}));
    EXPECT_EQ(PrefsSave::GetInt(SaveKey::FEED_BACK_LAST_CHAPTER), 4);
    FeedbackData reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.GetAvatarLevel(102), 7);

    root->isNetwork = false;
    FeedbackData offline;
    // The same id is listed twice; after Load the later entry wins, so 11 reads 3 and not 2.
    offline.plants = {{11, 2}, {11, 3}};
    offline.Load();
    EXPECT_EQ(offline.GetPlantLevel(11), 3);
    offline.SetAvatar(201, 9);
    offline.SetLastAdvChapter(8);
    ASSERT_EQ(offline.avatars.size(), 1u);
    EXPECT_EQ(offline.avatars[0].id, 201);
    EXPECT_EQ(offline.avatars[0].level, 9);
    // Still the 4 saved by the online part: the offline call with 8 did not reach the store.
    EXPECT_EQ(PrefsSave::GetInt(SaveKey::FEED_BACK_LAST_CHAPTER), 4);
}
