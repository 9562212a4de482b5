/*
 * Covers the player's counters and the rules around spending and gaining them. The setters are
 * checked three ways: through the getter, in the user data and, offline, in the saved file.
 * Further tests push values to the ends of their number types, follow a level-up to its post, and
 * ask whether a resource is available. The stamina tests also need a message panel, which one of
 * them builds by hand and the other leaves out.
 */
#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/GameInstance.h"
#include "core/formulas/GameUtil.h"
#include "engine/object/World.h"
#include "tests/player/resources/PlayerStateFixture.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace playertest {
namespace {

using ResourcesTest = PlayerStateTest;

// Ties a setter and a getter to the field they share. Reading the field directly as well would
// reveal a setter and getter that agree with each other but use the wrong field.
struct Counter {
    const char* name;
    std::function<void(UserDataManager&, int32_t)> set;
    std::function<int32_t(const UserDataManager&)> get;
    int32_t PlayerData::*field;
};

std::vector<Counter> Counters()
{
    using U = UserDataManager;
    // Only counters held in 32 bits fit this list, because the member pointer is typed int32_t.
    // Gold and the bag size have other widths and are tested separately.
    return {
        {"Gem", [](U& u, int32_t v) { u.SetGem(v); }, [](const U& u) { return u.Gem(); }, &PlayerData::gem},
        {"MagicStone", [](U& u, int32_t v) { u.SetMagicStone(v); }, [](const U& u) { return u.MagicStone(); },
         &PlayerData::magicStone},
        {"MagicChip", [](U& u, int32_t v) { u.SetMagicChip(v); }, [](const U& u) { return u.MagicChip(); },
         &PlayerData::magicChip},
        {"TimeStone", [](U& u, int32_t v) { u.SetTimeStone(v); }, [](const U& u) { return u.TimeStone(); },
         &PlayerData::timeStone},
        {"Element", [](U& u, int32_t v) { u.SetElement(v); }, [](const U& u) { return u.Element(); },
         &PlayerData::element},
        {"Stamina", [](U& u, int32_t v) { u.SetStamina(v); }, [](const U& u) { return u.Stamina(); },
         &PlayerData::stamina},
        {"StaminaUt", [](U& u, int32_t v) { u.SetStaminaUt(v); }, [](const U& u) { return u.StaminaUt(); },
         &PlayerData::staminaUt},
        {"Exp", [](U& u, int32_t v) { u.SetExp(v); }, [](const U& u) { return u.Exp(); }, &PlayerData::exp},
        {"Face", [](U& u, int32_t v) { u.SetFace(v); }, [](const U& u) { return u.Face(); }, &PlayerData::face},
        {"DeliveryUt", [](U& u, int32_t v) { u.SetDeliveryUt(v); }, [](const U& u) { return u.DeliveryUt(); },
         &PlayerData::deliveryUt},
    };
}

TEST_F(ResourcesTest, EveryCounterSetterWritesTheFieldAndSavesOffline)
{
    GoOffline();
    int32_t value = 1000;
    for (const Counter& c : Counters()) {
        SCOPED_TRACE(c.name);
        // Without this, the file left by the previous counter would pass for a save by this one.
        RemoveSavedFile();
        // Each counter gets its own value, 1001 for the first, so a getter that reads a
        // neighbour's field would return a different number.
        c.set(*user, ++value);
        EXPECT_EQ(c.get(*user), value);
        EXPECT_EQ(user->userData->player.*c.field, value);
        std::optional<UserData> saved = SavedTree();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->player.*c.field, value);
    }
    // Five billion does not fit 32 bits, so any narrowing on the way to memory or to the file
    // would show.
    user->SetGold(int64_t{5000000000});
    EXPECT_EQ(user->Gold(), int64_t{5000000000});
    EXPECT_EQ(SavedTree()->player.gold, int64_t{5000000000});
}

TEST_F(ResourcesTest, OnlineSettersChangeTheTreeButWriteNothing)
{
    // GoOffline is not called here, so the changes stay in memory.
    user->SetGem(7);
    user->SetGold(9);
    EXPECT_EQ(user->Gem(), 7);
    EXPECT_EQ(user->Gold(), 9);
    EXPECT_FALSE(SavedFileExists());
}

TEST_F(ResourcesTest, BagSizeIsStoredIn16Bits)
{
    user->SetUnitBagSize(150);
    EXPECT_EQ(user->UnitBagSize(), 150);
    user->SetUnitBagSize(70000);
    // Only the low 16 bits remain: 70000 becomes 4464.
    EXPECT_EQ(user->UnitBagSize(), 70000 - 65536);
    user->SetUnitBagSize(40000);
    // The 16 bits are signed, so 40000 is above 32767 and reads back as -25536.
    EXPECT_EQ(user->UnitBagSize(), 40000 - 65536);
}

TEST_F(ResourcesTest, ElementPoolIgnoresTheIndexAndStopsAtTheLimits)
{
    user->SetElement(10);
    // There is a single pool: index 3 adds 5 to the 10 already there, and reading at 1 or 5 gives
    // the same 15.
    EXPECT_EQ(user->AddElement(3, 5), 15);
    EXPECT_EQ(user->GetElement(1), 15);
    EXPECT_EQ(user->GetElement(5), 15);
    user->SetElement(INT_MAX - 1);
    // The sum would pass INT_MAX by 9, so it stops at the limit. The subtraction below does the
    // same at the lower end.
    EXPECT_EQ(user->AddElement(0, 10), INT_MAX);
    user->SetElement(INT_MIN + 1);
    EXPECT_EQ(user->AddElement(0, -10), INT_MIN);
}

TEST_F(ResourcesTest, LevelUpOfflineSendsTheLevelsSystemPost)
{
    GoOffline();
    SetLevel(1);
    // One point above the start of level 1 is still level 1, so no post may come yet.
    user->AddUserExp(1);
    EXPECT_EQ(user->PostCount(), 0);
    user->AddUserExp(GameUtil::userLevelCaps[1]);  // into level 2
    ASSERT_EQ(user->UserLevel(), 2);
    ASSERT_EQ(user->PostCount(), 1);
    const PostData& post = user->Posts()[0];
    // The post takes the current time as its id, while idx holds the id of the row in the post
    // table.
    EXPECT_EQ(post.id, kNow);
    EXPECT_EQ(post.idx, 1);
    EXPECT_EQ(post.item, 84);
    EXPECT_EQ(post.num, 30);
    EXPECT_EQ(SavedTree()->posts.size(), 1u);
    user->AddUserExp(GameUtil::userLevelCaps[2]);  // level 3 has no post
    // The count stays at one, so the post of level 2 is not sent a second time either.
    EXPECT_EQ(user->PostCount(), 1);
}

TEST_F(ResourcesTest, LevelUpOnlineNeverAddsAPost)
{
    SetLevel(1);
    // The same exp gain brings a post when offline. Here the level rises but the mailbox stays as
    // it was.
    user->AddUserExp(GameUtil::userLevelCaps[1]);
    EXPECT_EQ(user->UserLevel(), 2);
    EXPECT_EQ(user->PostCount(), 0);
}

TEST_F(ResourcesTest, ExpStopsAtTheLimitInsteadOfWrapping)
{
    // With 5 left to the limit, adding 100 has to stop there. A wrapped sum would be negative and
    // throw the player back in level.
    user->SetExp(INT_MAX - 5);
    user->AddUserExp(100);
    EXPECT_EQ(user->Exp(), INT_MAX);
}

TEST_F(ResourcesTest, ResourceReadyByItemId)
{
    PlayerData& p = user->userData->player;
    p.gold = int64_t{3000000000};
    p.element = 50;
    p.gem = 20;
    p.magicStone = 4;
    p.magicChip = 6;
    p.stamina = 3;
    p.timeStone = 2;
    struct Case {
        int32_t id, num;
        bool ready;
    };
    // Most amounts sit exactly at what is held or one above it, which pins the comparison as "at
    // least". Ids 72, 76 and 74 are all tested against the 50 elements: 50 is enough, 51 is not.
    const Case cases[] = {
        {43, INT_MAX, true}, {41, INT_MAX, true},  // gold above 2^31, compared in 64 bits
        {72, 50, true},      {76, 51, false},      {74, 50, true},
        {84, 20, true},      {84, 21, false},      {86, 5, false},
        {101, 6, true},      {106, 4, false},      {113, 2, true},
        {111, INT_MAX, true}, {999, INT_MAX, true},  // cash and unknown ids count as held
    };
    for (const Case& c : cases) {
        EXPECT_EQ(user->CheckResourceReady(c.id, c.num), c.ready) << c.id << " x" << c.num;
    }
    EXPECT_TRUE(user->CheckSteminaAmount(3));
    EXPECT_FALSE(user->CheckSteminaAmount(4));
}

TEST_F(ResourcesTest, UseSteminaOnlyChecksAndShowsThePopupWhenShort)
{
    engine::SceneObject* hub = engine::SceneObject::Create("UI");
    UIManager* ui = hub->AddComponent<UIManager>();
    ui->msgPanel = hub->AddComponent<MessagePanel>();
    // The manager reaches the panel through this static pointer, so it must be set before the
    // refused call.
    UIManager::instance = ui;
    user->SetStamina(5);

    EXPECT_TRUE(user->UseStemina(5));
    // The call only answers whether there is enough. The 5 points are still there, so a caller has
    // to take them off itself.
    EXPECT_EQ(user->Stamina(), 5);
    EXPECT_EQ(ui->msgPanel->curState, MessagePanel::State::Close);

    EXPECT_FALSE(user->UseStemina(6));
    EXPECT_EQ(user->Stamina(), 5);
    EXPECT_EQ(ui->msgPanel->curState, MessagePanel::State::NotEnoughPortal);
    // The panel shows the amount asked for, 6, and not the one point that is missing.
    EXPECT_EQ(ui->msgPanel->curNumber, 6);
    // The pointer is static and would outlast this test, leaving later ones with a panel they did
    // not set up.
    UIManager::instance = nullptr;
}

TEST_F(ResourcesTest, UseSteminaWithoutAPopupStillRefuses)
{
    // No UI manager is set up here. The refusal must not depend on the popup, and a warning is
    // logged.
    user->SetStamina(1);
    EXPECT_FALSE(user->UseStemina(2));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Not enough stamina"));
}

TEST_F(ResourcesTest, CouponsAlreadyRedeemed)
{
    user->userData->coupons = {3, 8};
    // True means that the code is in the list of redeemed coupons, so it cannot be used again.
    EXPECT_TRUE(user->CheckExpiredCoupon(8));
    EXPECT_FALSE(user->CheckExpiredCoupon(4));
}

TEST_F(ResourcesTest, OtherRecordsAreReplacedAndSaved)
{
    GoOffline();
    GiftData gift;
    gift.type = 1;
    gift.step = 4;
    gift.used = 3;
    user->SetGiftData(gift);
    EventCheckData check;
    check.tutoMine = true;
    user->SetEventCheck(check);
    user->ReplaceBestAdventureUnits({1001, 1201});
    // The file is read once after all three changes. This shows that the last save holds every one
    // of them, not that each setter saves by itself.
    std::optional<UserData> saved = SavedTree();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->gift, gift);
    EXPECT_TRUE(saved->eventCheck.tutoMine);
    EXPECT_EQ(saved->bestAdventureUnits, (std::vector<int32_t>{1001, 1201}));
    EXPECT_EQ(user->GiftData().step, 4);
    EXPECT_EQ(user->BestAdventureUnits().size(), 2u);
}

}  // namespace
}  // namespace playertest
