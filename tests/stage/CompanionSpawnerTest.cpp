/*
 * Drives a deploy card from the pointer's position to placed units and checks what a drop leaves
 * behind: the units on the card, the spawns left, the slot's lock and cool-down image, and the
 * message shown. Ordinary cards put up a decoration first and make their units when it ends, so
 * the tests have to run host time between the drop and the count. The fixture's slot, blocks and
 * manager are shared by the cards of one test, which is why tests that loop over cases destroy
 * their card before the next round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "skills/SkillRepeat.h"
#include "stage/CompanionSpawner.h"
#include "tests/stage/OwnSpawnFixture.h"
#include "ui/ItemDrag.h"
#include "units/PlayerControl.h"
#include "units/MonsterParams.h"
#include "units/PlayerParams.h"

namespace stagetest {
namespace {

using engine::SceneObject;

const glm::vec3 kSpot{3, 100, -4};
constexpr const char* kInvalidSpace = "Units cannot be placed here.";
constexpr const char* kNotEnoughSpace = "Not enough space here.";
constexpr const char* kNotEnoughUnit = "No units left on this card.";
constexpr const char* kInvalidTarget = "No target for the skill.";

class CompanionSpawnerTest : public OwnSpawnFixture {
protected:
    // Drops the card at the spot and lets its decorations finish.
    void Drop(CompanionSpawner& card, glm::vec3 at = kSpot) {
        // SetUnitSproutSpawn takes no position, so the pointer has to be in place before it is
        // called.
        PointAt(at);
        card.SetUnitSproutSpawn();
        host->RunSeconds(1.5f);
    }
    size_t Units(const CompanionSpawner& card) const { return card.companions.size(); }
};

TEST_F(CompanionSpawnerTest, ThreeDropsPlaceThreeGroupsThenTheCardLocks) {
    CompanionSpawner& card = Card(1001, 3, 2);
    ASSERT_TRUE(card.compTemplate);
    EXPECT_EQ(card.compUnit, 1101);
    EXPECT_EQ(gm->uSpawners.size(), 1u);

    // With two units a drop, the units on the card climb 2, 4, 6 while the spawns left fall 2, 1,
    // 0.
    for (int drop = 1; drop <= 3; ++drop) {
        Drop(card);
        EXPECT_EQ(Units(card), static_cast<size_t>(2 * drop)) << drop;
        EXPECT_EQ(card.spawnCap, 3 - drop);
    }
    EXPECT_TRUE(slot->slotLocked);
    EXPECT_TRUE(slot->coolImg->IsShown());
    EXPECT_EQ(gm->companions.size(), 6u);

    // A fourth drop on the locked card must neither add units nor push the count of spawns below
    // zero.
    Drop(card);
    EXPECT_EQ(Units(card), 6u);
    EXPECT_EQ(card.spawnCap, 0);

    const SceneObject* unit = card.companions[0].Get();
    const auto* stats = unit->GetComponent<PlayerParams>();
    EXPECT_EQ(stats->index, 1001);
    EXPECT_EQ(stats->unitId, 1101);
    EXPECT_EQ(unit->Parent(), gm->unitContainer.Get());
    EXPECT_EQ(unit->GetComponent<PlayerControl>()->spawnType, UnitSpawner::SpawnType::Companion);
    EXPECT_EQ(unit->GetComponent<PlayerControl>()->mySlot.Get(), slot);
}

// Each round lays one box under the pointer and drops a fresh card on it. A refused drop keeps all
// three spawns and places no unit, while an accepted one uses a spawn, so an empty expected
// message also stands for a drop that went through.
TEST_F(CompanionSpawnerTest, DropsThatPlaceNothingSayWhyAndKeepTheSpawn) {
    struct Refusal {
        const char* name;
        const char* tag;
        int layer;
        float top;
        std::string message;
        int covers;
    };
    // Patches beside the battle ground, where nothing else lies under the pointer.
    const glm::vec3 beside{25, 100, 0};
    // The heights pin the band from both sides: tops at 101.5 and 98.5 are refused, 101.0 still
    // counts. The blocked cell lies at 100.05, close to field height, so its refusal cannot come
    // from its height.
    const std::vector<Refusal> cases = {
        {"deploy-blocked cell", "GridBlock", engine::kGridBlockLayer, 100.05f, kInvalidSpace, 1},
        {"ground above the band", "Terrain", engine::kGroundLayer, 101.5f, kInvalidSpace, 0},
        {"ground below the band", "Terrain", engine::kGroundLayer, 98.5f, kInvalidSpace, 0},
        {"battle ground's edge", "Terrain", engine::kGroundLayer, 101.0f, "", 0},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        CompanionSpawner& card = Card(1001, 3, 1);
        // Box takes a centre and a full size. The box is 0.1 thick, so a centre 0.05 below the
        // wanted top puts the upper face exactly there: 101.45 for a top of 101.5.
        SceneObject* cell = Box(c.name, {beside.x, c.top - 0.05f, beside.z}, {3, 0.1f, 3}, c.tag, c.layer);
        blocks->coversShown = 0;
        Drop(card, beside);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(blocks->coversShown, c.covers);
        // A hit inside the band is a drop: the navigation mesh takes the group in.
        EXPECT_EQ(card.spawnCap, c.message.empty() ? 2 : 3);
        EXPECT_EQ(Units(card), c.message.empty() ? 1u : 0u);
        // All cases use the same place, so a box left behind would lie under the next round's
        // pointer.
        engine::DestroyNow(cell);
        engine::DestroyNow(card.Owner());
        ClearMessage();
    }
}

TEST_F(CompanionSpawnerTest, APointerOffTheFieldDropsNothing) {
    CompanionSpawner& card = Card(1001, 3, 1);
    // Nothing lies under the pointer at x = 60. Such a drop is ignored in silence, unlike one on
    // ground outside the band, which shows a message.
    Drop(card, {60, 100, 0});
    EXPECT_EQ(card.spawnCap, 3);
    EXPECT_EQ(Message(), "");
    EXPECT_FALSE(card.isRun);
}

// Lack of room does not cancel the drop. The player is told and a warning is logged, but both
// units are still placed and one spawn is used, 3 down to 2.
TEST_F(CompanionSpawnerTest, ACrowdedSpotIsProbedTenTimesThenTheGroupStandsAtTheLastTry) {
    CompanionSpawner& card = Card(1001, 3, 2);
    // Obstacles over the whole field: every probe finds its spot taken.
    Box("crowd", {0, 100.25f, 0}, {40, 0.5f, 40}, "Obstacle", engine::kDefaultLayer);
    capture.Clear();
    Drop(card);
    EXPECT_EQ(Message(), kNotEnoughSpace);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "after ten probes")) << capture.Joined();
    EXPECT_EQ(Units(card), 2u);
    EXPECT_EQ(card.spawnCap, 2);
}

TEST_F(CompanionSpawnerTest, ADropWithNoSpawnLeftSaysSo) {
    CompanionSpawner& card = Card(1001, 3, 1);
    // Setting the count by hand empties the card without the drops that would also have locked its
    // slot.
    card.spawnCap = 0;
    card.SetDirectSpawn(kSpot);
    EXPECT_EQ(Message(), kNotEnoughUnit);
    EXPECT_EQ(card.spawnCap, 0);
}

// The avatar's card makes its unit inside the call to SetUnitSproutSpawn, so the first checks come
// before any host time has run.
TEST_F(CompanionSpawnerTest, TheAvatarCardPlacesTheAvatarAtOnceWithoutADecoration) {
    CompanionSpawner& card = Card(1, 1, 1);
    ASSERT_TRUE(card.compTemplate);
    PointAt(kSpot);
    card.SetUnitSproutSpawn();
    EXPECT_EQ(Units(card), 1u);
    EXPECT_EQ(Decorations(), 0u);
    EXPECT_EQ(card.avataStep, 0);
    EXPECT_TRUE(slot->coolImg->IsShown());
    EXPECT_EQ(card.companions[0]->GetComponent<PlayerParams>()->index, 1);

    // Once the avatar stands in the field a press places nothing more.
    host->RunSeconds(1.5f);
    // The cool-down is over, so it cannot be what keeps the next press from placing a second
    // avatar.
    EXPECT_FALSE(slot->coolImg->IsShown());
    card.SetUnitSproutSpawn();
    host->RunSeconds(1.0f);
    EXPECT_EQ(Units(card), 1u);
}

TEST_F(CompanionSpawnerTest, APressOnThePlacedAvatarsCardFiresItsSkillOrSaysWhyNot) {
    CompanionSpawner& card = Card(1, 1, 1);
    // The drag component has to be on the card before the avatar is placed, because placing it is
    // what sets dragLock.
    auto* drag = card.Owner()->AddComponent<ItemDrag>();
    PointAt(kSpot);
    card.SetUnitSproutSpawn();
    EXPECT_TRUE(drag->dragLock);
    // The placing press must not be taken for a skill press, which would complain about the
    // missing target.
    EXPECT_NE(Message(), kInvalidTarget);
    // A card's unit hands its direct skill to the card (the shipped avatars carry none).
    auto* skill = card.companions[0]->AddComponent<SkillRepeat>();
    skill->SetDirectInit(0, UnitFSM::UnitSkillType::Attack, RepeatSkillData{});
    EXPECT_EQ(card.skillSpawner.Get(), skill);
    host->RunSeconds(1.5f);
    // The checks below read this image to tell whether the skill started a cool-down, so they mean
    // nothing while the first one is still showing.
    ASSERT_FALSE(slot->coolImg->IsShown());
    // Nothing to aim at: the skill cannot act, so the card does not cool down.
    card.SetUnitSproutSpawn();
    EXPECT_EQ(Message(), kInvalidTarget);
    EXPECT_FALSE(slot->coolImg->IsShown());
    EXPECT_EQ(Units(card), 1u);

    // An enemy in reach: the skill fires and the card cools down.
    SceneObject* foe = SceneObject::Create("Foe");
    foe->SetTag("Enemy");
    foe->SetLayer(engine::kEnemyLayer);
    foe->SetPosition(card.companions[0]->Position() + card.companions[0]->Forward());
    foe->AddComponent<engine::CapsuleCollider>()->radius = 0.4f;
    auto* stats = foe->AddComponent<MonsterParams>();
    stats->curHp = stats->maxHp = 100;
    // No frame runs between making the foe and the press, so its transform is passed to physics by
    // hand for the skill's search to find it.
    engine::Physics::SyncTransforms();
    ClearMessage();
    card.SetUnitSproutSpawn();
    EXPECT_EQ(Message(), "");
    EXPECT_TRUE(slot->coolImg->IsShown());
}

TEST_F(CompanionSpawnerTest, AUnitMadeAfterTheBattleStoppedStandsStillOrFliesBack) {
    struct StopCase {
        bool cleared;
        bool activeAtEnd;
    };
    for (const StopCase c : {StopCase{false, true}, StopCase{true, false}}) {
        SCOPED_TRACE(c.cleared ? "cleared" : "stopped");
        CompanionSpawner& card = Card(1001, 3, 1);
        PointAt(kSpot);
        card.SetUnitSproutSpawn();
        // A decoration still standing proves that StopSpawn acts in the middle of a drop, before
        // the unit exists.
        ASSERT_EQ(Decorations(), 1u);
        card.StopSpawn(c.cleared);
        host->RunSeconds(1.0f);
        EXPECT_EQ(Decorations(), 0u);
        EXPECT_EQ(Units(card), 0u);
        // A cleared unit may already have flown back: its delay is a random draw.
        std::vector<PlayerControl*> made;
        // The unit is not on the card's list, so it is found by its parent. The argument true
        // takes in inactive objects, needed for a unit that has already flown back.
        for (PlayerControl* u : engine::FindObjectsOfType<PlayerControl>(true)) {
            if (u->Owner()->Parent() == card.compContainer.Get()) made.push_back(u);
        }
        ASSERT_EQ(made.size(), 1u);
        EXPECT_TRUE(made[0]->isLock);
        engine::Ref<SceneObject> unit = made[0]->Owner();
        host->RunSeconds(2.5f);
        EXPECT_EQ(unit->ActiveSelf(), c.activeAtEnd);
        engine::DestroyNow(unit.Get());
        engine::DestroyNow(card.Owner());
    }
}

TEST_F(CompanionSpawnerTest, CollectingLiveCompanionsFliesEveryOneBack) {
    CompanionSpawner& card = Card(1001, 3, 2);
    Drop(card);
    ASSERT_EQ(gm->companions.size(), 2u);
    std::vector<engine::Ref<SceneObject>> units(gm->companions.begin(), gm->companions.end());
    // With the first of two units gone, the recall must still reach the one after it.
    engine::DestroyNow(units[0].Get());
    gm->CollectLiveCompanion();
    // Each recall waits a random 0.1 to 2 seconds.
    host->RunSeconds(2.5f);
    EXPECT_FALSE(units[0]);
    EXPECT_FALSE(units[1]->ActiveSelf());
}

TEST_F(CompanionSpawnerTest, ASlotWhosePlantIsGoneMakesNothing) {
    CompanionSpawner& card = Card(9999, 3, 1);
    EXPECT_EQ(card.compUnit, 0);
    EXPECT_FALSE(card.compTemplate);
    card.SetDirectSpawn(kSpot);
    host->RunSeconds(1.5f);
    EXPECT_EQ(Units(card), 0u);
    // Searching the whole scene also rules out a unit that was made but not listed on the card.
    EXPECT_TRUE(engine::FindObjectsOfType<PlayerControl>().empty());
}

TEST_F(CompanionSpawnerTest, TheFrontPlacementKeepsAWaterPlantOffForeignTerrainAndTurnsForRoom) {
    struct FrontCase {
        const char* ground;
        bool crowded;
        size_t units;
        std::string message;
    };
    // Card 1002 accepts Water. Wrong ground is refused without a message, while right ground with
    // no room reports the lack of space.
    const std::vector<FrontCase> cases = {
        {"Water", false, 1, ""},
        {"Sand", false, 0, ""},
        {"Stone", false, 0, ""},
        {"Water", true, 0, kNotEnoughSpace},
    };
    for (const FrontCase& c : cases) {
        SCOPED_TRACE(std::string(c.ground) + (c.crowded ? " crowded" : ""));
        CompanionSpawner& card = Card(1002, 3, 1);
        EXPECT_EQ(card.element, 2);
        card.Owner()->SetPosition({0, 100, 0});
        card.Owner()->AddComponent<engine::CapsuleCollider>()->radius = 1.0f;
        // The probe stands 1.1 ahead of the spawner.
        SceneObject* patch = Box("patch", {0, 100.05f, 1.1f}, {1, 0.1f, 1}, c.ground, engine::kGroundLayer);
        // The patch spans z from 0.6 to 1.6, under the probe but not under the spawner. The crowd
        // reaches 4 to each side of the spawner, so a probe 1.1 away stays covered whichever way
        // it turns.
        SceneObject* crowd = c.crowded ? Box("crowd", {0, 100.5f, 0}, {8, 0.5f, 8}, "Sprout", 0) : nullptr;
        card.SetSproutSpawn();
        host->RunSeconds(1.5f);
        EXPECT_EQ(Units(card), c.units);
        EXPECT_EQ(Message(), c.message);
        // The six turns add up to the first facing again.
        EXPECT_NEAR(card.Owner()->EulerAngles().y, 0.0f, 1e-3f);
        for (SceneObject* o : {patch, crowd, card.Owner()}) {
            if (o) engine::DestroyNow(o);
        }
        ClearMessage();
    }
}

}  // namespace
}  // namespace stagetest
