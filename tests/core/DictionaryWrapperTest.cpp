/*
 * Checks a dictionary whose walk order is part of its contract: entries are visited by slot, and a
 * slot freed by a removal is reused by a later add. Absent keys give default values instead of
 * exceptions. While a walk is running, adding and removing are refused, but replacing the value of
 * a present key is allowed. The order tests compare each way of walking with the same expected
 * list, so the walks must agree with one another.
 */
#include "core/DictionaryWrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace {

using Dic = DictionaryWrapper<int32_t, int64_t>;

std::vector<int32_t> KeysOf(const Dic& dic) {
    std::vector<int32_t> keys;
    dic.Keys(keys);
    return keys;
}

TEST(DictionaryWrapperTest, AddRefusesDuplicateSetReplaces) {
    Dic dic;
    EXPECT_TRUE(dic.Add(1, 10));
    // A refused add keeps the old value, 10; only Set may replace it.
    EXPECT_FALSE(dic.Add(1, 11));
    EXPECT_EQ(dic[1], 10);
    EXPECT_TRUE(dic.Set(1, 12));
    EXPECT_EQ(dic[1], 12);
    EXPECT_EQ(dic.Count(), 1);
}

TEST(DictionaryWrapperTest, AbsentKeys) {
    engine::Log::SetStderr(false);
    engine::LogCapture capture;
    Dic dic;
    dic.Add(1, 10);
    // Starts at 99 so that the miss is seen to overwrite it with 0.
    int64_t value = 99;
    EXPECT_FALSE(dic.GetValue(2, value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(dic.GetValue(1, value));
    EXPECT_EQ(value, 10);
    dic.Remove(2);
    EXPECT_EQ(dic.Count(), 1);
    EXPECT_FALSE(dic.Contains(2));
    // Reading an absent key with [] gives 0 and does not throw.
    EXPECT_EQ(dic[2], 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "key not found"));
}

TEST(DictionaryWrapperTest, NullValueOfSharedRecord) {
    DictionaryWrapper<int64_t, std::shared_ptr<std::string>> dic;
    // Starts non-null, so the check shows that a miss clears the caller's pointer.
    auto value = std::make_shared<std::string>("x");
    EXPECT_FALSE(dic.GetValue(5, value));
    EXPECT_EQ(value, nullptr);
}

struct OrderCase {
    const char* name;
    std::vector<std::pair<char, int32_t>> ops;  // 'a' add, 'r' remove, 'c' clear
    std::vector<int32_t> order;
};

// Freed slots are reused last in, first out. In "latest freed first", keys 1, 2, 3 fill slots 0,
// 1, 2; removing 1 and then 3 frees slot 0 and then slot 2. Key 4 takes slot 2, key 5 takes slot 0
// and key 6 opens slot 3, so the walk reads 5, 2, 4, 6.
TEST(DictionaryWrapperTest, WalkOrderFollowsSlotReuse) {
    const std::vector<OrderCase> cases = {
        {"insertion order", {{'a', 1}, {'a', 2}, {'a', 3}}, {1, 2, 3}},
        {"freed slot reused", {{'a', 1}, {'a', 2}, {'a', 3}, {'r', 2}, {'a', 4}}, {1, 4, 3}},
        {"latest freed first", {{'a', 1}, {'a', 2}, {'a', 3}, {'r', 1}, {'r', 3}, {'a', 4}, {'a', 5}, {'a', 6}},
         {5, 2, 4, 6}},
        {"remove then re-add same key", {{'a', 1}, {'a', 2}, {'r', 1}, {'a', 1}}, {1, 2}},
        {"clear restarts", {{'a', 1}, {'a', 2}, {'r', 1}, {'c', 0}, {'a', 7}, {'a', 8}}, {7, 8}},
    };
    for (const auto& c : cases) {
        Dic dic;
        for (auto [op, key] : c.ops) {
            // The value is ten times the key, so the walks below can check that each key still has
            // its own value.
            if (op == 'a') dic.Add(key, key * 10);
            if (op == 'r') dic.Remove(key);
            // Clear also forgets the freed slots, so the next adds start again from the first one.
            // The key in a 'c' step is not used.
            if (op == 'c') dic.Clear();
        }
        EXPECT_EQ(KeysOf(dic), c.order) << c.name;
        std::vector<int64_t> values;
        dic.IterateAction([&](const int64_t& v) { values.push_back(v); });
        std::vector<int32_t> walked;
        dic.IterateKeyValue([&](const int32_t& k, const int64_t& v) {
            walked.push_back(k);
            EXPECT_EQ(v, k * 10);
        });
        EXPECT_EQ(walked, c.order) << c.name;
        ASSERT_EQ(values.size(), c.order.size()) << c.name;
        for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], c.order[i] * 10) << c.name;
        std::vector<int32_t> entries;
        for (const auto& [k, v] : dic.Entries()) entries.push_back(k);
        EXPECT_EQ(entries, c.order) << c.name;
    }
}

TEST(DictionaryWrapperTest, KeysIsACopy) {
    Dic dic;
    dic.Add(1, 1);
    std::vector<int32_t> keys;
    dic.Keys(keys);
    dic.Add(2, 2);
    EXPECT_EQ(keys, std::vector<int32_t>{1});
}

TEST(DictionaryWrapperTest, IterateFuncStopsAtFirstTrue) {
    Dic dic;
    int calls = 0;
    // The callback would count and return true if it were called; on an empty dictionary it is
    // not, and the result is false.
    EXPECT_FALSE(dic.IterateFunc([&](const int64_t&) { return ++calls, true; }));
    EXPECT_EQ(calls, 0);
    for (int k = 1; k <= 3; ++k) dic.Add(k, k);
    std::vector<int64_t> seen;
    EXPECT_TRUE(dic.IterateFunc([&](const int64_t& v) {
        seen.push_back(v);
        return v == 2;
    }));
    // The walk ends at the value 2, so 3 is never visited.
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 2}));
    EXPECT_FALSE(dic.IterateFunc([](const int64_t& v) { return v > 3; }));
}

TEST(DictionaryWrapperTest, ChangeDuringWalkIsRefused) {
    engine::Log::SetStderr(false);
    engine::LogCapture capture;
    Dic dic;
    for (int k = 1; k <= 3; ++k) dic.Add(k, k);
    // Both the add and the remove are refused on each step, so the keys stay 1, 2, 3 and the walk
    // still reaches all of them.
    dic.IterateKeyValue([&](const int32_t& k, const int64_t&) {
        dic.Add(k + 10, 0);
        dic.Remove(k);
        dic.Set(k, 5);  // replacing a present value moves nothing
    });
    EXPECT_EQ(KeysOf(dic), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(dic[2], 5);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "changed during a walk"));
    // The refusal lasts only as long as the walk; afterwards an add works again.
    EXPECT_TRUE(dic.Add(4, 4));
}

}  // namespace
