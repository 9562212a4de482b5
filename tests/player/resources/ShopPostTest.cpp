/*
 * Tests shop records with their purchase counts and delivery times, and the mailbox. Shop records
 * are found by shop id and added when first needed, even by a read, while the delivery time is a
 * single value on the player that the shop calls update. Posts are kept in a list and removed by
 * position. Cases start from records written into the user data or added through the manager.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "tests/player/resources/PlayerStateFixture.h"

namespace playertest {
namespace {

// One day in seconds.
constexpr int32_t kPeriod = 86400;

class ShopPostTest : public PlayerStateTest {
protected:
    ShopData Shop(int32_t id, int32_t count, int32_t limitUt)
    {
        ShopData s;
        s.id = id;
        s.count = count;
        s.limitUt = limitUt;
        return s;
    }
    // The idx differs from the id, so the two cannot be mixed up unnoticed.
    PostData Post(int32_t id)
    {
        PostData p;
        p.id = id;
        p.idx = id * 10;
        return p;
    }
};

TEST_F(ShopPostTest, CountOfAShopNeverBoughtAddsItsRecord)
{
    // Reading has a side effect: an unknown id gets a record with count 0. The second read finds
    // that record and adds no other.
    EXPECT_EQ(user->GetShopCount(7), 0);
    ASSERT_EQ(user->GetShotDatas().size(), 1u);
    EXPECT_EQ(user->GetShotDatas()[0], Shop(7, 0, 0));
    EXPECT_EQ(user->GetShopCount(7), 0);
    EXPECT_EQ(user->GetShotDatas().size(), 1u);
}

TEST_F(ShopPostTest, CountsGoToTheFirstRecordOfAnId)
{
    // Two records share id 3. The purchase raises the first from 2 to 3 and leaves the 9 alone,
    // while the unknown id 4 gets a new record that starts at 1.
    user->userData->shops = {Shop(3, 2, 0), Shop(3, 9, 0)};
    user->SetShopCountAdd(3);
    user->SetShopCountAdd(4);
    EXPECT_EQ(user->GetShopCount(3), 3);
    EXPECT_EQ(user->GetShotDatas()[1].count, 9);
    EXPECT_EQ(user->GetShotDatas()[2], Shop(4, 1, 0));
}

TEST_F(ShopPostTest, ShopTimesSaveThroughTheDeliveryTimeOnly)
{
    GoOffline();
    user->SetShopDataUt(5, kNow + 100, kNow + 50);
    EXPECT_EQ(user->DeliveryUt(), kNow + 50);
    EXPECT_EQ(user->GetShotDatas()[0], Shop(5, 0, kNow + 100));
    // The delivery time was saved before the record came: the file lacks it.
    EXPECT_EQ(SavedTree()->player.deliveryUt, kNow + 50);
    EXPECT_TRUE(SavedTree()->shops.empty());
    // The record exists by now, so it is updated in place instead of being added again.
    user->SetShopDataUt(5, kNow + 200, kNow + 60);
    EXPECT_EQ(user->GetShotDatas().size(), 1u);
    EXPECT_EQ(user->GetShotDatas()[0].limitUt, kNow + 200);
}

TEST_F(ShopPostTest, NextDeliveryOfAPeriodPass)
{
    const int32_t halfPast = kNow + 10 * kPeriod + kPeriod / 2;
    struct Case {
        const char* name;
        int32_t limitUt, count, delivery;
    };
    // The whole periods up to the limit are the steps, ten here. With more deliveries than steps,
    // the next delivery is the limit minus the steps, half a day from now. With ten or fewer it
    // stays untouched. A limit that is not ahead has no steps and becomes the delivery time
    // itself.
    const Case cases[] = {
        // Ten and a half periods ahead with 30 deliveries: ten periods back.
        {"ten and a half ahead", halfPast, 30, halfPast - 10 * kPeriod},
        // Only 5 deliveries and all of them still ahead: nothing moves.
        {"every delivery ahead", halfPast, 5, 111},
        {"count equals the steps", halfPast, 10, 111},
        {"one more than the steps", halfPast, 11, halfPast - 10 * kPeriod},
        {"limit exactly now", kNow, 3, kNow},
        {"limit in the past", kNow - 5, 3, kNow - 5},
        {"count zero", halfPast, 0, 111},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->userData->shops = {Shop(9, 1, c.limitUt)};
        // The value 111 is a marker: finding it afterwards means that the call did not write a
        // delivery time.
        user->SetDeliveryUt(111);
        user->SetShopDataNextUt(9, kPeriod, c.count);
        EXPECT_EQ(user->DeliveryUt(), c.delivery);
        EXPECT_EQ(user->GetShotDatas()[0], Shop(9, 1, c.limitUt));
    }
}

TEST_F(ShopPostTest, NextDeliveryOfANewPassStartsItsSeries)
{
    user->SetShopDataNextUt(9, kPeriod, 30);
    // Without a record the series starts now: the first delivery is one period away and the limit
    // 30 periods, with a count of 0.
    EXPECT_EQ(user->DeliveryUt(), kNow + kPeriod);
    ASSERT_EQ(user->GetShotDatas().size(), 1u);
    EXPECT_EQ(user->GetShotDatas()[0], Shop(9, 0, kNow + 30 * kPeriod));
}

TEST_F(ShopPostTest, NextDeliveryWithABrokenPeriodChangesNothing)
{
    user->userData->shops = {Shop(9, 1, kNow + kPeriod)};
    user->SetDeliveryUt(111);
    // The period is used as a divisor and must be above zero. Zero or a negative one is logged as
    // an error, and the delivery time stays as it was.
    user->SetShopDataNextUt(9, 0, 30);
    user->SetShopDataNextUt(9, -kPeriod, 30);
    EXPECT_EQ(user->DeliveryUt(), 111);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "delivery period"));
    // A series that would end past 2038 stops at the last 32-bit time.
    user->SetShopDataNextUt(10, INT32_MAX, INT32_MAX);
    EXPECT_EQ(user->GetShotDatas()[1].limitUt, INT32_MAX);
    EXPECT_EQ(user->DeliveryUt(), INT32_MAX);
}

TEST_F(ShopPostTest, MailboxKeepsOrderAndSaves)
{
    GoOffline();
    user->AddPost(Post(1));
    user->AddPost(Post(2));
    user->AddPost(Post(3));
    // The argument is a position, not an id: position 1 holds the post with id 2.
    user->RemovePost(1);
    std::vector<int32_t> ids;
    user->IteratePosts([&](const PostData& p) { ids.push_back(p.id); });
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(SavedTree()->posts.size(), 2u);
    // The whole mailbox is replaced, and the new list is saved.
    user->SetPosts({Post(8)});
    EXPECT_EQ(user->PostCount(), 1);
    EXPECT_EQ(SavedTree()->posts[0].id, 8);
}

TEST_F(ShopPostTest, RemovingAPostOutsideTheMailboxIsRefused)
{
    user->AddPost(Post(1));
    // One post means that only position 0 is valid, so 1 is just past the end.
    user->RemovePost(1);
    user->RemovePost(-1);
    EXPECT_EQ(user->PostCount(), 1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "RemovePost"));
}

TEST_F(ShopPostTest, APostCallbackMayEmptyTheMailbox)
{
    user->AddPost(Post(1));
    user->AddPost(Post(2));
    int calls = 0;
    user->IteratePosts([&](const PostData&) {
        ++calls;
        // Each call removes the front post. A plain index loop over the live list would stop after
        // one call, as index 1 meets a size of 1, yet both posts have to be visited.
        user->RemovePost(0);
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(user->PostCount(), 0);
}

}  // namespace
}  // namespace playertest
