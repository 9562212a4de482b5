/*
 * Pins how PrefsSave turns typed values into entries of the key-value store engine::Prefs and
 * reads them back. Tests write through one side and read through the other, so both the stored
 * form and the round trip are covered. Integer and flag arrays become tagged byte blocks in
 * Base64, 64-bit values become two ints, and records become JSON text. Malformed entries are
 * planted directly with Prefs::SetString, and the log capture shows whether the reader reported
 * them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "player/Base64.h"
#include "player/PrefsSave.h"
#include "player/UserData.h"
#include "tests/support/TempDataFolder.h"

namespace {

class PrefsSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        engine::Prefs::Open(folder.File("prefs.db"));
        // Cleared after Open, so lines logged while opening cannot upset a test that expects an
        // empty capture.
        capture.Clear();
    }
    // Runs before the fixture's members are destroyed, so the database is closed while its folder
    // still exists.
    void TearDown() override { engine::Prefs::Close(); }

    testsupport::TempDataFolder folder;
    engine::LogCapture capture;
};

// Two lower-case digits per byte with a space between bytes: 0x80 gives 8 from the high half and 0
// from the low half, so "80". No bytes give an empty string.
std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The coordinates used here, such as 1.5, 0.5 and -2.25, are exact in binary, so they print as
// short decimals and compare equal after the trip through text.
RobData Raider(const std::string& nick, int32_t uid, float x) {
    RobData rob;
    rob.exp = 1200;
    rob.face = 3;
    rob.nick = nick;
    rob.robEl = 40;
    rob.robGold = 2500;
    rob.robScore = 12;
    rob.score = 640;
    rob.uid = uid;
    rob.footPos = glm::vec3(x, 0.5f, -2.25f);
    return rob;
}

TEST_F(PrefsSaveTest, KeyNamesAreTheLowerCaseNames) {
    EXPECT_EQ(PrefsSave::GetSaveKeyString(SaveKey::MAILADDRESS), "mailaddress");
    EXPECT_EQ(PrefsSave::GetSaveKeyString(SaveKey::LAST_CLEAR_ZONE), "last_clear_zone");
    EXPECT_EQ(PrefsSave::GetSaveKeyString(SaveKey::FEED_BACK_AVATAR_IDS), "feed_back_avatar_ids");
    EXPECT_EQ(PrefsSave::GetSaveKeyString(SaveKey::USER_DATA), "user_data");
    EXPECT_EQ(PrefsSave::GetSaveKeyString(SaveKey::DEBUG_MODE), "debug_mode");
    // Written by key and read by plain name, which ties the typed overload to the string
    // GetSaveKeyString returns.
    PrefsSave::SetInt(SaveKey::LAST_CLEAR_ZONE, 10102);
    EXPECT_EQ(engine::Prefs::GetInt("last_clear_zone"), 10102);
}

// A block is the tag byte 1 followed by four little-endian bytes per value. No count is stored,
// because the length gives it: 9 bytes hold (9 - 1) / 4 = 2 values, and the tag alone is an empty
// array.
TEST_F(PrefsSaveTest, IntArrayPackingTable) {
    struct Case {
        std::vector<int32_t> values;
        std::string bytes, base64;
    };
    const Case cases[] = {
        {{1, 2}, "01 01 00 00 00 02 00 00 00", "AQEAAAACAAAA"},
        {{}, "01", "AQ=="},
        {{-1, INT32_MIN}, "01 ff ff ff ff 00 00 00 80", "Af////8AAACA"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(PrefsSave::PackIntArray(c.values)), c.bytes);
        PrefsSave::SetIntArray("ints", c.values);
        EXPECT_EQ(engine::Prefs::GetString("ints"), c.base64);
        EXPECT_EQ(PrefsSave::GetIntArray("ints"), c.values);
    }
}

// Here the tag is 2, then a four-byte little-endian count, then the flags packed eight to a byte
// from the lowest bit: true, false, true is 1 + 4 = 5. The count is needed because the last byte
// cannot tell how many of its bits are in use. Nine flags spill into a second byte.
TEST_F(PrefsSaveTest, BoolArrayPackingTable) {
    struct Case {
        std::vector<bool> values;
        std::string bytes, base64;
    };
    const Case cases[] = {
        {{true, false, true}, "02 03 00 00 00 05", "AgMAAAAF"},
        {{true, false, false, false, false, false, false, false, true}, "02 09 00 00 00 01 01", "AgkAAAABAQ=="},
        {{}, "02 00 00 00 00", "AgAAAAA="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(PrefsSave::PackBoolArray(c.values)), c.bytes);
        PrefsSave::SetBoolArray("flags", c.values);
        EXPECT_EQ(engine::Prefs::GetString("flags"), c.base64);
        EXPECT_EQ(PrefsSave::GetBoolArray("flags"), c.values);
    }
}

TEST_F(PrefsSaveTest, BoolsAndLongsUseInts) {
    PrefsSave::SetBool("showDamage", true);
    // The fallback of -5 is neither 0 nor 1, so a missing entry cannot pass for a stored flag.
    EXPECT_EQ(engine::Prefs::GetInt("showDamage", -5), 1);
    PrefsSave::SetBool(SaveKey::DEBUG_MODE, false);
    EXPECT_EQ(engine::Prefs::GetInt("debug_mode", -5), 0);
    EXPECT_TRUE(PrefsSave::GetBool("absentFlag", true));
    EXPECT_FALSE(PrefsSave::GetBool("absentFlag"));

    struct Case {
        int64_t value;
        int32_t low, high;
    };
    // The value is cut into two 32-bit halves: 0x123456789 gives low 0x23456789 and high 1. The
    // last row guards the joining: its low half reads as -1 and must be widened without its sign,
    // or the result would be -1 instead of 0xFFFFFFFF.
    const Case cases[] = {
        {0x123456789LL, 0x23456789, 1},
        {-1, -1, -1},
        {INT64_MIN, 0, INT32_MIN},
        {0xFFFFFFFFLL, -1, 0},
    };
    for (const Case& c : cases) {
        PrefsSave::SetLong("gold", c.value);
        EXPECT_EQ(engine::Prefs::GetInt("gold_lowBits"), c.low);
        EXPECT_EQ(engine::Prefs::GetInt("gold_highBits"), c.high);
        EXPECT_EQ(PrefsSave::GetLong("gold"), c.value);
    }
    EXPECT_EQ(PrefsSave::GetLong("never", 77), 77);
}

TEST_F(PrefsSaveTest, AbsentAndMalformedArraysReadAsTheirDefault) {
    EXPECT_TRUE(PrefsSave::GetIntArray("never").empty());
    EXPECT_EQ(PrefsSave::GetIntArray("never", 0, 2), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(PrefsSave::GetBoolArray("never", true, 3), (std::vector<bool>{true, true, true}));
    // An absent key is a normal case, so it yields the default without a log line.
    EXPECT_TRUE(capture.Entries().empty());

    // The second text decodes to 02 03 00 00 00 05, which has the wrong tag; the third to 01 01
    // 00, a tag with two of the four bytes an int needs.
    const char* broken[] = {"not base64!", "AgMAAAAF" /* bool block under an int key */, "AQEA" /* half an int */};
    for (const char* text : broken) {
        engine::Prefs::SetString("ints", text);
        // Without this, the error logged for the previous text would satisfy the check below.
        capture.Clear();
        EXPECT_EQ(PrefsSave::GetIntArray("ints", 9, 1), (std::vector<int32_t>{9})) << text;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "ints")) << text;
    }
    // A count larger than the flags that follow.
    engine::Prefs::SetString("flags", Base64Encode(std::vector<uint8_t>{2, 0xff, 0xff, 0xff, 0xff, 1}));
    // The planted count is ff ff ff ff but only one byte of flags follows. The block is refused as
    // a whole, and the default of no elements is returned.
    EXPECT_TRUE(PrefsSave::GetBoolArray("flags").empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "flags"));
}

TEST_F(PrefsSaveTest, RecordArrayRoundTrip) {
    std::vector<RobData> raids = {Raider("kim#1234", 7, 1.5f), Raider("lee#88", 9, -3.0f)};
    PrefsSave::SaveObjectArrayData(SaveKey::REVENGE, raids);
    std::string stored = engine::Prefs::GetString("revenge");
    // Each element is preceded by a semicolon, the first one included.
    ASSERT_EQ(stored.substr(0, 2), ";{");
    EXPECT_NE(stored.find("\n    \"footPos\": {\n        \"x\": 1.5,"), std::string::npos) << stored;

    std::vector<RobData> loaded;
    PrefsSave::LoadObjectArrayData(SaveKey::REVENGE, loaded);
    EXPECT_EQ(loaded, raids);

    PrefsSave::SaveObjectArrayData(SaveKey::REVENGE, std::vector<RobData>{});
    EXPECT_EQ(engine::Prefs::GetString("revenge"), "");
    // The vector still holds the two raids loaded above, so this also shows that loading a key
    // with nothing stored empties its target.
    PrefsSave::LoadObjectArrayData(SaveKey::DOWNPLANT, loaded);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(PrefsSaveTest, SemicolonInANicknameDoesNotSplitTheArray) {
    std::vector<RobData> raids = {Raider("a;b#1", 1, 0.0f), Raider(";;", 2, 1.0f), Raider("c", 3, 2.0f)};
    PrefsSave::SaveObjectArrayData(SaveKey::REVENGE, raids);
    std::string stored = engine::Prefs::GetString("revenge");
    EXPECT_NE(stored.find(R"("nick": "a\u003bb#1")"), std::string::npos) << stored;
    size_t separators = 0;
    for (char c : stored) separators += c == ';';
    EXPECT_EQ(separators, 3u);

    std::vector<RobData> loaded;
    PrefsSave::LoadObjectArrayData(SaveKey::REVENGE, loaded);
    EXPECT_EQ(loaded, raids);
}

TEST_F(PrefsSaveTest, ArraysStoredByEarlierVersionsStillRead) {
    // Written without escapes, with the layout and line ends of any JSON writer.
    engine::Prefs::SetString("revenge", ";{\r\n  \"exp\": 5,\r\n  \"nick\": \"old#1\"\r\n};{\"uid\":4,\"footPos\":{\"x\":2,\"y\":0,\"z\":1}}");
    std::vector<RobData> loaded;
    PrefsSave::LoadObjectArrayData(SaveKey::REVENGE, loaded);
    // The first element is indented and the second compact, and each leaves out fields the other
    // has, so neither layout nor a missing field makes an element unreadable.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].exp, 5);
    EXPECT_EQ(loaded[0].nick, "old#1");
    EXPECT_EQ(loaded[1].uid, 4);
    EXPECT_EQ(glm::vec3(loaded[1].footPos), glm::vec3(2, 0, 1));
}

TEST_F(PrefsSaveTest, AnUnreadableElementIsLoggedAndLeftOut) {
    // Elements count from 0: number 1 has text where a number belongs and number 2 is no JSON,
    // which makes two errors. Number 3 therefore arrives as loaded[1], so positions after loading
    // need not match the stored ones.
    engine::Prefs::SetString("revenge", ";{\"uid\":1};{\"uid\":\"x\"};not json;{\"uid\":3}");
    std::vector<RobData> loaded;
    PrefsSave::LoadObjectArrayData(SaveKey::REVENGE, loaded);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].uid, 1);
    EXPECT_EQ(loaded[1].uid, 3);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "element 1 of revenge"));
    // The stored text is untouched until the caller stores the array again.
    EXPECT_EQ(engine::Prefs::GetString("revenge"), ";{\"uid\":1};{\"uid\":\"x\"};not json;{\"uid\":3}");
}

TEST_F(PrefsSaveTest, OneRecordAsIndentedJson) {
    EXPECT_FALSE(PrefsSave::GetObjectData<GiftData>(SaveKey::BOID).has_value());
    GiftData gift;
    gift.type = 2;
    gift.step = 30;
    gift.used = 29;
    PrefsSave::SetObjectData(SaveKey::BOID, gift);
    EXPECT_EQ(engine::Prefs::GetString("boid"), "{\n    \"type\": 2,\n    \"step\": 30,\n    \"used\": 29\n}");
    EXPECT_EQ(PrefsSave::GetObjectData<GiftData>(SaveKey::BOID), gift);
    // This is valid JSON but an array, not an object, so it is reported and read as no record.
    engine::Prefs::SetString("boid", "[1]");
    EXPECT_FALSE(PrefsSave::GetObjectData<GiftData>(SaveKey::BOID).has_value());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "boid"));
}

}  // namespace
