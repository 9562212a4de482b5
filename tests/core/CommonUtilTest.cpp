/*
 * Pins the results of the shared helper functions: name and time text, string templates, byte
 * buffers, array edits, the shuffle, random ranges, colours and timestamps. Most checks are plain
 * tables of input and expected output. The debug flag, the text table pointer and the scripted
 * random source are process-wide, so the tests that replace them put them back for whatever test
 * runs next.
 */
#include "core/CommonUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Random.h"

namespace {

// The cut is at the first '#', so "a#b#e" gives "a" and a leading '#' gives an empty name.
TEST(CommonUtilTest, SplitNameTag) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tom#77", "tom"}, {"tom", "tom"}, {"a#b#e", "a"}, {"#x", ""}, {"", ""}};
    for (const auto& [in, out] : cases) EXPECT_EQ(CommonUtil::SplitNameTag(in), out) << in;
}

// The range limits are inclusive: 3600 still reads as minutes, 60:00, and 3601 is the first to
// read as hours and minutes. Likewise 86400 stays 24:00 and 86401 starts the day form. Seconds are
// dropped above an hour: 86400 + 3600 + 61 is 1 day, 1 hour, 1 minute and a lost second.
TEST(CommonUtilTest, TimeStringSimple) {
    const std::vector<std::pair<int, std::string>> cases = {
        {59, "0:59"},        {75, "1:15"},     {3600, "60:00"},      {3601, "1:00"},
        {2 * 3600 + 60, "2:01"}, {86400, "24:00"}, {86401, "1d:00:00"}, {86400 + 3600 + 61, "1d:01:01"}};
    for (const auto& [t, text] : cases) EXPECT_EQ(CommonUtil::GetTimeStringSimple(t), text) << t;
}

TEST(CommonUtilTest, StringHelpers) {
    // An empty template does not give empty text: the value comes back behind "empty:" and with a
    // trailing space.
    EXPECT_EQ(CommonUtil::GetStringWithOne("", 7), "empty:7 ");
    EXPECT_EQ(CommonUtil::GetStringWithOne("Lv.{0}", 7), "Lv.7");
    EXPECT_EQ(CommonUtil::GetStringWithOne("hi {0}!", std::string("tom")), "hi tom!");
    EXPECT_EQ(CommonUtil::CombineString({"a", "", "bc"}), "abc");
}

TEST(CommonUtilTest, BigEndianBuffers) {
    std::vector<uint8_t> buffer(6, 0);
    // The result is the number of bytes written. Four bytes from offset 2 end exactly at the end
    // of the six-byte buffer, the last offset that fits.
    EXPECT_EQ(CommonUtil::SetIntToBuffer(0x01020304, buffer, 2), 4);
    EXPECT_EQ(buffer, (std::vector<uint8_t>{0, 0, 1, 2, 3, 4}));
    int32_t value = 0;
    EXPECT_EQ(CommonUtil::GetIntFromBuffer(buffer, value, 2), 4);
    EXPECT_EQ(value, 0x01020304);
    // A negative number must keep its sign through the round trip: -2 is stored as FF FF FF FE.
    CommonUtil::SetIntToBuffer(-2, buffer, 0);
    CommonUtil::GetIntFromBuffer(buffer, value, 0);
    EXPECT_EQ(value, -2);

    engine::Log::SetStderr(false);
    engine::LogCapture capture;
    // Four bytes from offset 3 would need seven, so nothing is written and the result is 0. The
    // negative offset is refused the same way, and each refusal logs one error.
    EXPECT_EQ(CommonUtil::SetIntToBuffer(5, buffer, 3), 0);
    EXPECT_EQ(CommonUtil::GetIntFromBuffer(buffer, value, -1), 0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);

    std::vector<uint8_t> bytes{1, 2, 3};
    CommonUtil::ToBigEndian(bytes);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{3, 2, 1}));
    EXPECT_EQ(CommonUtil::BigToLittleEndian(0x01020304), 0x01020304);
}

TEST(CommonUtilTest, ArrayHelpers) {
    std::vector<char> a{'a', 'b', 'c', 'd'};
    EXPECT_TRUE(CommonUtil::IsValidArrayIndex(a, 3));
    EXPECT_FALSE(CommonUtil::IsValidArrayIndex(a, 4));
    EXPECT_FALSE(CommonUtil::IsValidListIndex(a, -1));
    // Reading past the end gives the element type's default value instead of failing.
    EXPECT_EQ(CommonUtil::GetArrayValue(a, 9), '\0');
    EXPECT_EQ(CommonUtil::GetListValue(a, 1), 'b');
    // Removal does not keep the order: the last element fills the gap. Taking index 1 out of a b c
    // d moves d there and leaves a d c.
    EXPECT_TRUE(CommonUtil::RemoveArrayElement(a, 1));
    EXPECT_EQ(a, (std::vector<char>{'a', 'd', 'c'}));
    EXPECT_FALSE(CommonUtil::RemoveArrayElementByValue(a, 'z'));
    EXPECT_EQ(a.size(), 3u);
    EXPECT_TRUE(CommonUtil::RemoveArrayElementByValue(a, 'a'));
    EXPECT_EQ(a, (std::vector<char>{'c', 'd'}));
    EXPECT_TRUE(CommonUtil::AddArrayElement(a, 'e'));
    EXPECT_TRUE(CommonUtil::AddNumToArray(a, 2));
    EXPECT_EQ(a, (std::vector<char>{'c', 'd', 'e', '\0', '\0'}));
    // A bad removal index asserts in a debug build and returns false otherwise. The flag is set by
    // hand to see both, then put back.
    bool debug = DebugUtil::IsDebugBuild();
    DebugUtil::SetDebugBuild(false);
    EXPECT_FALSE(CommonUtil::AddNumToArray(a, 0));
    EXPECT_FALSE(CommonUtil::RemoveArrayElement(a, 5));
    EXPECT_EQ(a.size(), 5u);
    DebugUtil::SetDebugBuild(true);
    EXPECT_THROW(CommonUtil::RemoveArrayElement(a, 5), DebugUtil::AssertException);
    DebugUtil::SetDebugBuild(debug);
}

// Feeds the helpers chosen draws. The source is set by address and the scripted one dies with the
// fixture, so TearDown must return to the built-in generator.
class ScriptedRandomTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::SetSource(&random); }
    void TearDown() override { engine::Random::SetSource(nullptr); }
    engine::ScriptedRandom random;
};

TEST_F(ScriptedRandomTest, ShuffleIsNRandomSwapsDrawnFirstIndexFirst) {
    std::vector<int> a{1, 2, 3, 4};
    for (int v : {0, 3, 1, 1, 2, 0, 3, 2}) random.PushInt(v);
    CommonUtil::ShuffleArray(a);
    // swap(0,3) -> 4 2 3 1; swap(1,1); swap(2,0) -> 3 2 4 1; swap(3,2) -> 3 2 1 4
    EXPECT_EQ(a, (std::vector<int>{3, 2, 1, 4}));
    // Four elements use exactly eight draws, two for each swap; a leftover would mean a swap was
    // skipped.
    EXPECT_EQ(random.PendingInts(), 0u);

    // An empty list makes no swap. A single element is still swapped with itself, so two draws are
    // queued for it.
    std::vector<int> empty, one{7};
    CommonUtil::ShuffleList(empty);
    random.PushInt(0);
    random.PushInt(0);
    CommonUtil::ShuffleList(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

// The shuffle draws its places in batches; from the seeded source it must make the same
// swaps, and use up the same draws, as one pair of draws per swap.
TEST(CommonUtilShuffle, SeededShuffleIsTheSwapsOfOneDrawPairEach) {
    for (int n : {0, 1, 2, 63, 64, 65, 129, 300}) {
        std::vector<int> expected(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) expected[static_cast<size_t>(i)] = i;
        std::vector<int> shuffled = expected;
        engine::Random::InitState(5);
        for (int i = 0; i < n; ++i) {
            const int a = engine::Random::Range(0, n);
            const int b = engine::Random::Range(0, n);
            std::swap(expected[static_cast<size_t>(a)], expected[static_cast<size_t>(b)]);
        }
        // The next draw marks how far the generator has moved on. It matches after the shuffle
        // only if the shuffle used up the same 2n draws.
        const int nextExpected = engine::Random::Range(0, 1000000);
        engine::Random::InitState(5);
        CommonUtil::ShuffleArray(shuffled);
        EXPECT_EQ(shuffled, expected) << n;
        EXPECT_EQ(engine::Random::Range(0, 1000000), nextExpected) << n;
    }
}

// Goes back to the real generator with a fixed seed, so the 200 draws are the same in each run.
// The upper bound is included, unlike in engine::Random::Range, and equal bounds give that one
// value.
TEST_F(ScriptedRandomTest, RandomIntIncludesMax) {
    engine::Random::SetSource(nullptr);
    engine::Random::InitState(7);
    bool sawMax = false;
    for (int i = 0; i < 200; ++i) {
        int v = CommonUtil::RandomInt(1, 3);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 3);
        sawMax |= v == 3;
        EXPECT_EQ(CommonUtil::RandomInt(5, 5), 5);
    }
    EXPECT_TRUE(sawMax);
}

TEST(CommonUtilTest, RgbColor) {
    // Channels come in on a 0 to 255 scale, so 51 becomes 0.2; alpha is not passed and comes out
    // as 1.
    glm::vec4 c = CommonUtil::RGBColor(255.0f, 0.0f, 51.0f);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST(CommonUtilTest, UnixTimestamp) {
    // std::tm counts years from 1900 and months from 0, so this is midnight on 1 January 2026.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 1;
    EXPECT_EQ(CommonUtil::ToUnixTimestamp(t, true), 1767225600);
    // Local is the device's zone: midnight in UTC+9 is 15:00 UTC the day before.
    engine::Host host;
    engine::Device::SetUtcOffsetSeconds(9 * 3600);
    EXPECT_EQ(CommonUtil::ToUnixTimestamp(t, false), 1767225600 - 9 * 3600);
    engine::Device::SetUtcOffsetSeconds(0);
}

TEST(CommonUtilTest, TimeStringUsesTheTextOfItsRange) {
    LocalizationTextContents texts;
    // The template depends on the range: 101 up to an hour, 102 up to a day, 105 beyond. Only the
    // first shows seconds, so 3601 reads "1h 0m" and the last case loses its 4 seconds.
    texts.textList = {{{101}, 0, {"{0}m {1}s"}}, {{102}, 0, {"{0}h {1}m"}}, {{105}, 0, {"{0}d {1}h {2}m"}}};
    texts.Load();
    const LocalizationTextContents* saved = ContentsManager::Texts;
    ContentsManager::Texts = &texts;
    const std::vector<std::pair<int, std::string>> cases = {
        {75, "1m 15s"}, {3600, "60m 0s"}, {3601, "1h 0m"}, {86400, "24h 0m"}, {86400 + 3600 * 2 + 60 * 3 + 4, "1d 2h 3m"}};
    for (const auto& [t, text] : cases) EXPECT_EQ(CommonUtil::GetTimeString(t), text) << t;
    // The table is a local object, so the shared pointer must be put back before it goes out of
    // scope.
    ContentsManager::Texts = saved;
}

}  // namespace
