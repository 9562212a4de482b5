/*
 * Checks the links a unit keeps to others: its list of attackers, the player found by tag on the
 * first frame, the spawner it came from, and its selection ring.
 */
#include "tests/units/UnitPartsFixture.h"
#include "units/UnitControl.h"

namespace unittest {
namespace {

class UnitControlTest : public UnitPartsFixture {};

TEST_F(UnitControlTest, KeepsTheAttackerList) {
    engine::SceneObject* self = engine::CreateObject("Self");
    auto* unit = self->AddComponent<UnitControl>();
    unit->player = self;
    engine::SceneObject* a = engine::CreateObject("A");
    engine::SceneObject* b = engine::CreateObject("B");
    // Joins the names in list order, so one string shows order and duplicates; an empty reference
    // would appear as a question mark.
    auto names = [unit] {
        std::string out;
        for (const auto& r : unit->curAttackers) out += r ? r->Name() : "?";
        return out;
    };

    unit->AttackLinkControl(a, true);
    unit->AttackLinkControl(b, true);
    // A second link from the same attacker is kept as a duplicate, while the unit's own player is
    // ignored, giving ABA.
    unit->AttackLinkControl(a, true);
    unit->AttackLinkControl(self, true);
    EXPECT_EQ(names(), "ABA");
    // Unlinking removes just the first match, so ABA becomes BA and the later A stays.
    unit->AttackLinkControl(a, false);
    EXPECT_EQ(names(), "BA");
    // Removing someone who is not listed changes nothing.
    unit->AttackLinkControl(engine::CreateObject("C"), false);
    unit->AttackLinkControl(self, false);
    EXPECT_EQ(names(), "BA");
}

TEST_F(UnitControlTest, FirstFrameFindsThePlayerAndSpawnerBookkeepingIsKept) {
    engine::SceneObject* hero = engine::CreateObject("Hero");
    hero->SetTag("Player");
    engine::SceneObject* self = engine::CreateObject("Unit");
    auto* unit = self->AddComponent<UnitControl>();
    unit->selectMark = engine::CreateObject("ring", self);
    host->RunFrame();
    EXPECT_EQ(unit->originPlayer.Get(), hero);

    engine::SceneObject* spawner = engine::CreateObject("Spawner");
    unit->SetRespawnObj(spawner, 3, Spawner::SpawnType::Guard);
    EXPECT_EQ(unit->myRespawnObj.Get(), spawner);
    EXPECT_EQ(unit->spawnID, 3);
    EXPECT_EQ(unit->spawnType, Spawner::SpawnType::Guard);

    unit->HideSelection();
    EXPECT_FALSE(unit->selectMark->ActiveSelf());
    unit->ShowSelection();
    EXPECT_TRUE(unit->selectMark->ActiveSelf());
}

}  // namespace
}  // namespace unittest
