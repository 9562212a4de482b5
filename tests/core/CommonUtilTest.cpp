#include "core/CommonUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace {

TEST(CommonUtilTest, SplitNameTag) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tom#77", "tom"}, {"tom", "tom"}, {"a#b#e", "a"}, {"#x", ""}, {"", ""}};
    for (const auto& [in, out] : cases) EXPECT_EQ(CommonUtil::SplitNameTag(in), out) << in;
}

TEST(CommonUtilTest, TimeStringSimple) {
    const std::vector<std::pair<int, std::string>> cases = {
        {59, "0:59"},        {75, "1:15"},     {3600, "60:00"},      {3601, "1:00"},
        {2 * 3600 + 60, "2:01"}, {86400, "24:00"}, {86401, "1d:00:00"}, {86400 + 3600 + 61, "1d:01:01"}};
    for (const auto& [t, text] : cases) EXPECT_EQ(CommonUtil::GetTimeStringSimple(t), text) << t;
}

TEST(CommonUtilTest, StringHelpers) {
    EXPECT_EQ(CommonUtil::GetStringWithOne("", 7), "empty:7 ");
    EXPECT_EQ(CommonUtil::GetStringWithOne("Lv.{0}", 7), "Lv.7");
    EXPECT_EQ(CommonUtil::GetStringWithOne("hi {0}!", std::string("tom")), "hi tom!");
    EXPECT_EQ(CommonUtil::CombineString({"a", "", "bc"}), "abc");
}

TEST(CommonUtilTest, BigEndianBuffers) {
    std::vector<uint8_t> buffer(6, 0);
    EXPECT_EQ(CommonUtil::SetIntToBuffer(0x01020304, buffer, 2), 4);
    EXPECT_EQ(buffer, (std::vector<uint8_t>{0, 0, 1, 2, 3, 4}));
    int32_t value = 0;
    EXPECT_EQ(CommonUtil::GetIntFromBuffer(buffer, value, 2), 4);
    EXPECT_EQ(value, 0x01020304);
    CommonUtil::SetIntToBuffer(-2, buffer, 0);
    CommonUtil::GetIntFromBuffer(buffer, value, 0);
    EXPECT_EQ(value, -2);

    engine::Log::SetStderr(false);
    engine::LogCapture capture;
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
    EXPECT_EQ(CommonUtil::GetArrayValue(a, 9), '\0');
    EXPECT_EQ(CommonUtil::GetListValue(a, 1), 'b');
    EXPECT_TRUE(CommonUtil::RemoveArrayElement(a, 1));
    EXPECT_EQ(a, (std::vector<char>{'a', 'd', 'c'}));
    EXPECT_FALSE(CommonUtil::RemoveArrayElementByValue(a, 'z'));
    EXPECT_EQ(a.size(), 3u);
    EXPECT_TRUE(CommonUtil::RemoveArrayElementByValue(a, 'a'));
    EXPECT_EQ(a, (std::vector<char>{'c', 'd'}));
    EXPECT_TRUE(CommonUtil::AddArrayElement(a, 'e'));
    EXPECT_TRUE(CommonUtil::AddNumToArray(a, 2));
    EXPECT_EQ(a, (std::vector<char>{'c', 'd', 'e', '\0', '\0'}));
    EXPECT_FALSE(CommonUtil::AddNumToArray(a, 0));
    EXPECT_FALSE(CommonUtil::RemoveArrayElement(a, 5));
    EXPECT_EQ(a.size(), 5u);
}

}  // namespace
