// Unit cards: drawing by setting, stars and levels, the cooldown cover on game time,
// the lock by state, the battle start, returning units and selection.
#include <string>

#include "core/formulas/GameUtil.h"
#include "engine/loop/Time.h"
#include "stage/GameManager.h"
#include "tests/ui/UiFixture.h"
#include "ui/Slot.h"
#include "ui/UIMotions.h"

namespace uitest {
namespace {

// Drives unit cards whose fields are set by hand, without any unit tables, and checks what they
// draw and when they lock. MakeCard builds a bare card, and ReadyCard turns it into a filled
// battle card with spawns left and no cover. The cooldown tests then advance the host's frames, so
// their results depend on the frame length and on the global time scale. Tests that involve the
// battle or the hub create that object before the card call that reaches for it.
class SlotTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Frames(5) is therefore half a second of game time, and timed checks can be off by a
        // frame.
        host->SetFrameDelta(0.1f);
    }
    void TearDown() override {
        // The time scale is global, so a test that stopped while paused would otherwise freeze the
        // cooldowns of the next one.
        engine::Time::SetTimeScale(1.0f);
        UiFixture::TearDown();
    }

    Slot* MakeCard(Slot::UseType type) {
        engine::SceneObject* object = engine::SceneObject::Create("slot", canvas);
        object->AddComponent<engine::Image>();
        auto* param = object->AddComponent<SlotParam>();
        auto* card = object->AddComponent<Slot>();
        card->uType = type;
        card->faceImg = engine::SceneObject::Create("faceImg", object)->AddComponent<engine::Image>();
        card->unitLevel = engine::SceneObject::Create("unitLevel", object)->AddComponent<engine::Text>();
        engine::SceneObject* badge = engine::SceneObject::Create("badge", object);
        card->unitCap = engine::SceneObject::Create("unitCap", badge)->AddComponent<engine::Text>();
        card->groupNumT = engine::SceneObject::Create("groupNumT", object)->AddComponent<engine::Text>();
        card->coolImg = engine::SceneObject::Create("coolImg", object)->AddComponent<engine::Image>();
        card->spark = engine::SceneObject::Create("spark", object)->AddComponent<engine::Image>();
        card->selectBase = engine::SceneObject::Create("selectBase", object);
        for (int i = 0; i < 5; ++i) {
            card->ratings.emplace_back(engine::SceneObject::Create("star", object)->AddComponent<engine::Image>());
        }
        card->InitSlot();
        card->slotParam = param;
        return card;
    }
    // The badge is shown or hidden as a whole, so the parent of the count text is what to look at.
    static bool Badge(const Slot& card) { return card.unitCap->Owner()->Parent()->ActiveSelf(); }
    static bool Covered(const Slot& card) { return card.coolImg->IsShown(); }
    // A filled battle card ready to spawn.
    Slot* ReadyCard(int32_t spawns, float cool) {
        Slot* card = MakeCard(Slot::UseType::Main);
        // This overload marks the card as filled. The counts are written after it and the cover is
        // switched off last, so the card starts unlocked.
        card->UpdateInfo(true, engine::Sprite());
        card->unitNum = spawns;
        card->cap = spawns;
        card->coolDelay = cool;
        card->coolImg->SetEnabled(false);
        return card;
    }
};

// The badge follows type and count together: a Main card hides it at 0, a Lobby card still shows
// "0", and a Struct card has none even with 2. Level 0 draws no text, and the spark appears on the
// avatar's card only.
TEST_F(SlotTest, TheCountLevelAndGroupDrawBySetting) {
    struct Case {
        Slot::UseType type;
        bool avatar;
        int32_t num, cap, lev, group;
        bool badge;
        std::string count, level, groupText;
        bool spark;
    };
    using U = Slot::UseType;
    const Case cases[] = {
        {U::Main, false, 3, 7, 12, 3, true, "3", "Lv.12", "x3", false},
        {U::Main, false, 0, 7, 12, 3, false, "", "Lv.12", "x3", false},
        {U::Main, true, 0, 1, 5, 1, false, "", "Lv.5", "", true},
        {U::Lobby, false, 0, 4, 0, 1, true, "0", "", "", false},
        {U::Struct, false, 2, 0, 3, 3, false, "", "Lv.3", "", false},
    };
    for (const Case& c : cases) {
        Slot* card = MakeCard(c.type);
        card->isAvata = c.avatar;
        card->slotParam->groupNum = c.group;
        card->lev = c.lev;
        // Draws from the fields set above, so they must be in place before the call.
        card->UpdateInfo(c.num, c.cap);
        EXPECT_EQ(Badge(*card), c.badge) << c.num << "/" << c.cap;
        // The text of a hidden badge is left unchecked.
        if (c.badge) EXPECT_EQ(card->unitCap->text, c.count);
        EXPECT_EQ(card->unitLevel->text, c.level);
        EXPECT_EQ(card->groupNumT->text, c.groupText);
        EXPECT_EQ(card->spark->IsEnabled(), c.spark);
    }
}

TEST_F(SlotTest, StarsFollowTheRankOfAFilledCard) {
    Slot* card = MakeCard(Slot::UseType::Lobby);
    // The rank is read when the card is drawn, so it is set before UpdateInfo.
    card->slotParam->rank = 3;
    card->UpdateInfo(true, engine::Sprite());
    std::string lit;
    // Builds a pattern instead of a count, so rank 3 must light the first three stars and not just
    // any three.
    for (const auto& star : card->ratings) lit += star->IsEnabled() ? "*" : ".";
    EXPECT_EQ(lit, "***..");
    card->AddEmpty();
    lit.clear();
    for (const auto& star : card->ratings) lit += star->IsEnabled() ? "*" : ".";
    EXPECT_EQ(lit, ".....");
    EXPECT_FALSE(card->IsFilled());
    EXPECT_EQ(card->unitLevel->text, "");
}

TEST_F(SlotTest, TheLevelIsHeldAtTenTimesTheRank) {
    GameUtil::MakeSeed();
    SlotParam param;
    // The first total at level 25 of the shared table.
    int32_t low = 0, high = 1 << 30;
    // Halves the range until low is the smallest exp whose level is 25 or more. This relies on the
    // level never falling as exp grows.
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        if (GameUtil::CalLevel(mid) >= 25) high = mid;
        else low = mid + 1;
    }
    const int32_t xp = low;
    // Stops the test if the table skips level 25, since the numbers below depend on it.
    ASSERT_EQ(GameUtil::CalLevel(xp), 25);
    param.rank = 2;
    // Rank 2 holds the level at 20, below the 25 the exp would give. The call also stores the
    // limited exp in the param.
    EXPECT_EQ(param.CalLevel(xp), 20);
    EXPECT_EQ(param.exp, GameUtil::GetRankLimitedExp(xp, 2));
    param.rank = 3;
    // Rank 3 allows up to level 30, so 25 passes unchanged.
    EXPECT_EQ(param.CalLevel(xp), GameUtil::CalLevel(xp));
    // Rank 0 gives level 0 but must not cut the exp, which is set by hand here so that a change
    // would show.
    param.rank = 0;
    param.exp = xp;
    EXPECT_EQ(param.CalLevel(xp), 0);
    EXPECT_EQ(param.exp, xp);
}

TEST_F(SlotTest, TheCoverDrainsOverGameTimeAndOverlappingCooldownsUncoverAtTheFirstEnd) {
    Slot* card = ReadyCard(2, 3.0f);
    EXPECT_FALSE(card->IsLock());
    card->RunCoolTime();
    EXPECT_TRUE(card->IsLock());
    EXPECT_FLOAT_EQ(card->coolImg->fillAmount, 1.0f);
    // About 1.45 of 3 seconds remain, a fill near 0.48, which the tolerance of 0.04 around 0.5
    // accepts.
    host->RunSeconds(1.55f);
    EXPECT_NEAR(card->coolImg->fillAmount, 0.5f, 0.04f);
    engine::Time::SetTimeScale(0.0f);  // paused: the cover waits
    Frames(1);  // the fill worked out in the last running frame
    const float held = card->coolImg->fillAmount;
    Frames(20);
    EXPECT_FLOAT_EQ(card->coolImg->fillAmount, held);
    engine::Time::SetTimeScale(1.0f);
    // With the 1.55 seconds before the pause this makes 3.15, just past the 3 second cooldown; the
    // paused frames add nothing.
    host->RunSeconds(1.6f);
    EXPECT_FALSE(Covered(*card));
    EXPECT_FALSE(card->IsLock());

    Slot* longer = ReadyCard(2, 4.0f);
    longer->RunCoolTime();
    Frames(5);
    // Half a second into the 4 second cooldown, a second one of 1 second starts. It ends about 1.5
    // seconds in, and the cover goes then although the longer cooldown still has over 2 seconds to
    // run.
    longer->RunForceCoolTime(1.0f);
    host->RunSeconds(1.15f);
    EXPECT_FALSE(Covered(*longer));
}

TEST_F(SlotTest, ExhaustedAndEmptyCardsKeepTheirCover) {
    // With no spawns left, the cover stays on long after the 1 second cooldown has ended.
    Slot* exhausted = ReadyCard(0, 1.0f);
    exhausted->RunCoolTime();
    host->RunSeconds(3.0f);
    EXPECT_TRUE(Covered(*exhausted));
    EXPECT_TRUE(exhausted->IsLock());
    Slot* empty = MakeCard(Slot::UseType::Main);
    empty->AddEmpty();
    // An empty card gets no cover from a forced cooldown, yet it still counts as locked, so the
    // lock cannot be read from the cover alone.
    empty->RunForceCoolTime(1.0f);
    EXPECT_FALSE(Covered(*empty));
    EXPECT_TRUE(empty->IsLock());
    Slot* locked = ReadyCard(2, 1.0f);
    // This flag locks a card by itself, even with spawns left and no cover.
    locked->slotLocked = true;
    EXPECT_TRUE(locked->IsLock());
}

TEST_F(SlotTest, BattleReadyUnlocksCardsWithSpawnsAndCountsThem) {
    engine::SceneObject* worldObject = engine::SceneObject::Create("GameManager");
    // The cards are never handed this object, so it has to exist before SetBattleReady adds to its
    // counts.
    auto* world = worldObject->AddComponent<GameManager>();
    world->SetEnabled(false);
    Slot* empty = MakeCard(Slot::UseType::Main);
    empty->AddEmpty();
    empty->slotLocked = true;
    // An empty card stays locked and adds no units.
    empty->SetBattleReady(false);
    EXPECT_TRUE(empty->slotLocked);
    EXPECT_EQ(world->aliveUnitNum, 0);
    Slot* card = ReadyCard(3, 1.0f);
    card->slotParam->groupNum = 2;
    card->slotLocked = true;
    card->SetBattleReady(false);
    EXPECT_FALSE(card->slotLocked);
    // 3 spawns of 2 units each.
    EXPECT_EQ(world->aliveUnitNum, 6);
    EXPECT_EQ(world->allSpawnNum, 6);
}

TEST_F(SlotTest, ReturningUnitsRegainASpawnPerGroupWhenTheirIconLands) {
    Slot* card = ReadyCard(0, 1.0f);
    card->cap = 2;
    // Two units make one spawn, so it takes two landings to win one back.
    card->slotParam->groupNum = 2;
    card->coolImg->SetEnabled(true);
    auto* deco = card->Owner()->AddComponent<UIDeco>();
    // The first landing is only half a group, so the count stays at 0. The second completes it:
    // one spawn returns, the tally of returned units goes back to 0 and the cover comes off.
    deco->StartPumping();
    EXPECT_EQ(card->unitNum, 0);
    deco->StartPumping();
    EXPECT_EQ(card->unitNum, 1);
    EXPECT_EQ(card->curUnspawnNum, 0);
    EXPECT_FALSE(Covered(*card));
    EXPECT_EQ(card->unitCap->text, "1");
    // Already at the capacity of 2, so another full group would make 3 if the count were not held.
    card->unitNum = 2;
    deco->StartPumping();
    deco->StartPumping();
    EXPECT_EQ(card->unitNum, 2);  // never above the capacity
}

TEST_F(SlotTest, SelectionFrameAndTheHubsSelectedCard) {
    // The hub has to exist before ActivateSelect, which records the card in its selectSlot.
    MakeHub(UIManager::UseType::Lobby);
    Slot* card = ReadyCard(0, 1.0f);
    card->coolImg->SetEnabled(true);
    card->ActivateSelect(true);
    EXPECT_TRUE(card->selectBase->ActiveSelf());
    EXPECT_EQ(hub->selectSlot.Get(), card);
    // Uncovers the card although it has no spawns; passing false covers it again and also drops
    // the selection frame.
    card->RechargeSelect(true);
    EXPECT_FALSE(Covered(*card));
    card->RechargeSelect(false);
    EXPECT_TRUE(Covered(*card));
    EXPECT_FALSE(card->selectBase->ActiveSelf());
}

}  // namespace
}  // namespace uitest
