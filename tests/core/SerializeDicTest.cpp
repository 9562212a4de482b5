/*
 * Checks a dictionary's round trip through JSON, where it is held as a list of keys and a list of
 * values. OnBeforeSerialize has to run before writing to fill the lists, and OnAfterDeserialize
 * after reading to rebuild the dictionary from them.
 */
#include "core/SerializeDic.h"

#include <gtest/gtest.h>

#include "engine/json/Fields.h"
#include "engine/log/Log.h"

namespace {

// Collects the values in iteration order, which is what the tests compare.
std::vector<int> Values(const SerializeDic<int, int>& dic) {
    std::vector<int> out;
    dic.IterateDic([&](const int& v) { out.push_back(v); });
    return out;
}

TEST(SerializeDicTest, StoresAsTwoParallelListsAndReadsBackInOrder) {
    SerializeDic<int, int> dic;
    dic.Add(3, 30);
    dic.Add(1, 10);
    dic.Add(2, 20);
    // Key 1 held the middle slot, so 7 lands between 3 and 2: iteration follows slots, not the
    // order of adding.
    dic.data.Remove(1);
    dic.Add(7, 70);  // takes the freed slot
    dic.OnBeforeSerialize();
    const std::string text = engine::json::Write(dic);
    EXPECT_EQ(text, R"({"keys":[3,7,2],"values":[30,70,20]})");

    SerializeDic<int, int> back;
    ASSERT_TRUE(engine::json::Read(text, back));
    back.OnAfterDeserialize();
    EXPECT_EQ(Values(back), (std::vector<int>{30, 70, 20}));
    int v = 0;
    EXPECT_TRUE(back.GetValue(7, v));
    EXPECT_EQ(v, 70);
}

TEST(SerializeDicTest, UnequalListsAreIgnoredAndARepeatedKeyStopsAtItsPair) {
    engine::LogCapture capture;
    SerializeDic<int, int> uneven;
    // Reading succeeds because the JSON is well formed. The length mismatch is met only in
    // OnAfterDeserialize, which then takes no pair at all.
    ASSERT_TRUE(engine::json::Read(R"({"keys":[1,2,3],"values":[10,20]})", uneven));
    uneven.OnAfterDeserialize();
    EXPECT_EQ(uneven.data.Count(), 0);

    SerializeDic<int, int> repeated;
    // Position 2, counted from 0, repeats key 1. The two pairs before it stay, and key 4 after it
    // is never added.
    ASSERT_TRUE(engine::json::Read(R"({"keys":[1,2,1,4],"values":[10,20,30,40]})", repeated));
    repeated.OnAfterDeserialize();
    EXPECT_EQ(Values(repeated), (std::vector<int>{10, 20}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "key repeated at position 2"));
}

}  // namespace
