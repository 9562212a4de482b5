// Answers are outside input: a number that does not fit its field's width fails the
// whole answer under the error rule, it is never wrapped into the field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/log/Log.h"
#include "server/AccountPackets.h"
#include "server/BattlePackets.h"
#include "server/GardenPackets.h"
#include "server/NetTypeName.h"
#include "server/NetUtil.h"

namespace {

struct WidthCase {
    std::string json;
    bool valid;
    std::function<bool(const std::string&)> read;  // true when the answer came out valid
    std::string typeName;
};

template <class T>
WidthCase Width(std::string json, bool valid) {
    auto read = [](const std::string& text) {
        T answer = NetUtil::GetPacket<T>(text, true);
        // A refused answer is a fresh one: nothing of the server's survives in it.
        if (!answer.IsValid()) {
            EXPECT_EQ(engine::json::Write(answer), engine::json::Write(T{}));
        }
        return answer.IsValid();
    };
    return {std::move(json), valid, read, NetTypeName<T>()};
}

std::vector<WidthCase> Cases() {
    return {
        Width<WWWPacketSeedOpenRes>(R"({"err":0,"rank":127})", true),
        Width<WWWPacketSeedOpenRes>(R"({"err":0,"rank":-128})", true),
        Width<WWWPacketSeedOpenRes>(R"({"err":0,"rank":128})", false),
        Width<WWWPacketSeedOpenRes>(R"({"err":0,"rank":-129})", false),
        Width<WWWPacketEnterRes>(R"({"err":0,"maintenance":255})", true),
        Width<WWWPacketEnterRes>(R"({"err":0,"maintenance":256})", false),
        Width<WWWPacketEnterRes>(R"({"err":0,"maintenance":-1})", false),
        Width<WWWPacketAvatarChangeRes>(R"({"err":0,"avatarId":65535})", true),
        Width<WWWPacketAvatarChangeRes>(R"({"err":0,"avatarId":65536})", false),
        Width<WWWPacketScanRes>(R"({"err":0,"farm":32768})", false),
        Width<WWWPacketScanRes>(R"({"err":0,"league":-129})", false),
        Width<WWWPacketScanRes>(R"({"err":0,"grids":[{"idx":256,"slot":1}]})", false),
        Width<WWWPacketLoginRes>(R"({"err":0,"loginTime":2147483648})", false),
        Width<WWWPacketLoadUserRes>(R"({"err":0,"zones":[{"idx":1,"easy":4294967295}]})", true),
        Width<WWWPacketLoadUserRes>(R"({"err":0,"zones":[{"idx":1,"easy":4294967296}]})", false),
        Width<WWWPacketLoadUserRes>(R"({"err":0,"zones":[{"idx":65536}]})", false),
        Width<WWWPacketLoadUserRes>(R"({"err":0,"plants":[{"id":1,"time":-1}]})", false),
        Width<WWWPacketLoadUserRes>(R"({"err":0,"relics":[{"relic":1,"count":32768}]})", false),
        Width<WWWPacketLoadUserRes>(R"({"err":0,"grids":{"plants":[1],"slots":[256]}})", false),
        Width<WWWPacketLoadUserRes>(R"({"err":0,"player":{"bagSize":40000}})", false),
        Width<WWWPacketHarvestRes>(R"({"err":0,"gold":9223372036854775807})", true),
        Width<WWWPacketHarvestRes>(R"({"err":0,"gold":9223372036854775808})", false),
        Width<WWWPacketHarvestRes>(R"({"err":0,"el":5000000000})", false),
        Width<WWWPacketSummonRes>(R"({"err":0,"ranks":[1,200]})", false),
        Width<WWWPacketBattleClearRes>(R"({"err":0,"win":256})", false),
        // A number where the field holds text, or a fraction in an integer field.
        Width<WWWPacketRankUpRes>(R"({"err":0,"buff":5})", false),
        Width<WWWPacketLevelUpRes>(R"({"err":0,"exp":1.5})", false),
    };
}

TEST(AnswerWidths, NumbersOutsideAFieldsWidthFailTheAnswer) {
    engine::Log::SetStderr(false);
    for (const WidthCase& c : Cases()) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        EXPECT_EQ(c.read(c.json), c.valid);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, c.typeName + " error: -1"), !c.valid) << log.Joined();
    }
}

// Paired arrays arrive as the server sent them, even of unequal lengths: the readers
// of each answer check the lengths before pairing.
TEST(AnswerWidths, PairedArraysKeepTheLengthsTheServerSent) {
    auto craft = NetUtil::GetPacket<WWWPacketCraftRes>(R"({"err":0,"items":[43,101],"nums":[5000]})", true);
    ASSERT_TRUE(craft.IsValid());
    EXPECT_EQ(craft.items.size(), 2u);
    EXPECT_EQ(craft.nums.size(), 1u);
    auto summon = NetUtil::GetPacket<WWWPacketSummonRes>(
        R"({"err":0,"plants":[1,2,3],"ranks":[1,2,3],"units":[7,8,9],"items":[74],"nums":[]})", true);
    ASSERT_TRUE(summon.IsValid());
    EXPECT_EQ(summon.plants.size(), 3u);
    EXPECT_EQ(summon.ranks.size(), 3u);
    EXPECT_EQ(summon.units.size(), 3u);
    EXPECT_EQ(summon.items.size(), 1u);
    EXPECT_TRUE(summon.nums.empty());
}

}  // namespace
