/*
 * Tests the spawners that place units other than monsters: summoned servants, single allies,
 * towers, lobby visitors, dummies and the avatar. A spawner built by hand is created hidden, gets
 * its fields, is activated and then given frames to start up and place its units. Servant and
 * simple spawners come from shipped templates and take their settings from an init call instead.
 * Results are read from the spawner's own lists and from the world manager gm, which keeps lists
 * and counts of its own, so a unit that goes has to leave both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/object/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "stage/LobbyAvatar.h"
#include "stage/NPCSpawner.h"
#include "stage/UnitSpawnerKinds.h"
#include "stage/ZoneManager.h"
#include "tests/stage/OwnSpawnFixture.h"
#include "units/MonsterControl.h"
#include "units/PlayerControl.h"
#include "units/PlayerParams.h"

namespace stagetest {
namespace {

using engine::SceneObject;

class UnitSpawnerKindsTest : public OwnSpawnFixture {
protected:
    // A spawner of that kind with child points along x.
    template <class Kind>
    Kind& MakeKind(const std::string& name, int points) {
        SceneObject* o = SceneObject::Create(name);
        // Still hidden when it is returned: the test has to fill its fields first, and activates
        // it once its start-up may read them.
        o->SetActive(false);
        o->SetPosition({0, 100, 0});
        // Point i stands at x = 2i, so five points are at 0, 2, 4, 6 and 8. These are world
        // positions: the parent is already at height 100, and so are the points.
        for (int i = 0; i < points; ++i) SceneObject::Create("p" + std::to_string(i), o)->SetPosition({2.0f * i, 100, 6});
        return *o->AddComponent<Kind>();
    }
    // The shipped servant spawner on a caster standing at the field's centre.
    static ServantUnitSpawner* ShippedServantSpawner() {
        SceneObject* caster = SceneObject::Create("caster");
        caster->SetPosition({0, 100, 0});
        SceneObject* copy = engine::Instantiate(engine::Templates::Load("System/ServantUnitSpawner"), caster);
        // No copy gives null, so callers assert on the result before using it.
        return copy ? copy->GetComponent<ServantUnitSpawner>() : nullptr;
    }
    // Hidden bodies are left out unless asked for, so an empty result does not by itself mean that
    // nothing was loaded.
    static std::vector<PlayerParams*> Bodies(bool includeHidden = false) {
        return engine::FindObjectsOfType<PlayerParams>(includeHidden);
    }
};

TEST_F(UnitSpawnerKindsTest, AServantSpawnerPlacesWhileItsCapLastsAndADeathReturnsOne) {
    ServantUnitSpawner* servants = ShippedServantSpawner();
    ASSERT_NE(servants, nullptr);
    // Summoning two with room for three.
    servants->SetServantInit(1101, 2, 3, 4, 1, 1.0f);
    // The first summon needs no call to MakeCompanions; the spawner makes it while starting up. It
    // uses two of the three places and leaves a cap of 1.
    host->RunFrame();
    host->RunFrame();
    EXPECT_EQ(servants->companions.size(), 2u);
    EXPECT_EQ(servants->spawnCap, 1);
    EXPECT_FALSE(servants->spawnDeco);

    // Two are asked for again but one place is left, so one unit comes: 2 + 1 = 3 companions, and
    // the cap goes from 1 to 0.
    servants->MakeCompanions();
    host->RunSeconds(0.3f);
    EXPECT_EQ(servants->companions.size(), 3u);
    EXPECT_EQ(servants->spawnCap, 0);
    servants->MakeCompanions();
    host->RunSeconds(0.3f);
    EXPECT_EQ(servants->companions.size(), 3u);

    SceneObject* first = servants->companions[0].Get();
    const auto* stats = first->GetComponent<PlayerParams>();
    EXPECT_EQ(stats->level, 4);
    EXPECT_TRUE(stats->isSupport);
    // RemoveMe gives the place back at once, with no frame in between. The next summon ends at
    // three again, so the removed unit must have left the list as well.
    first->GetComponent<PlayerControl>()->RemoveMe();
    EXPECT_EQ(servants->spawnCap, 1);
    servants->MakeCompanions();
    host->RunSeconds(0.3f);
    EXPECT_EQ(servants->companions.size(), 3u);
    EXPECT_EQ(servants->spawnCap, 0);
}

// Destroyed by something else than its death (a spell, a scene change): no entry of the
// unit stays behind, and its spawner counts it gone.
TEST_F(UnitSpawnerKindsTest, AUnitDestroyedOutsideItsDeathLeavesNoEntryBehind) {
    ServantUnitSpawner* servants = ShippedServantSpawner();
    ASSERT_NE(servants, nullptr);
    // Two summoned with room for two brings the cap to 0, so the 1 expected below has to come from
    // the destroyed unit.
    servants->SetServantInit(1101, 2, 2, 4, 1, 1.0f);
    host->RunSeconds(0.3f);
    ASSERT_EQ(servants->companions.size(), 2u);
    ASSERT_EQ(servants->spawnCap, 0);
    SceneObject* gone = servants->companions[0].Get();
    // Taken before the destroy, so the check is on the difference and holds whatever else the
    // world has listed.
    const size_t listed = gm->companions.size();
    engine::Destroy(gone);
    host->RunFrame();
    EXPECT_EQ(servants->companions.size(), 1u);
    EXPECT_EQ(servants->spawnCap, 1);
    EXPECT_EQ(gm->companions.size(), listed - 1);
    // A Ref turns false once its object is destroyed, so this catches an entry that outlived its
    // unit.
    for (const auto& c : gm->companions) EXPECT_TRUE(c);

    // The last ally of a simple spawner takes the spawner with it.
    SceneObject* single = engine::Instantiate(engine::Templates::Load("System/SimpleUnitSpawner"), glm::vec3(2, 100, 2),
                                              glm::quat(1, 0, 0, 0), gm->effContainer.Get());
    auto* simple = single->GetComponent<SimpleUnitSpawner>();
    simple->SetSimpleInit(1101, 1, 6, 2);
    host->RunSeconds(1.1f);
    ASSERT_EQ(simple->companions.size(), 1u);
    // Held as a Ref because the spawner is expected to be destroyed; a raw pointer could not tell
    // that afterwards.
    engine::Ref<SceneObject> spawner = single;
    engine::Destroy(simple->companions[0].Get());
    host->RunFrame();
    EXPECT_FALSE(spawner);

    SceneObject* monster = SceneObject::Create("monster");
    monster->AddComponent<MonsterControl>();
    // Listed by hand, since no spawner made this monster. Destroying it must be enough to take it
    // off the list.
    gm->AddNewMonsters(monster);
    engine::Destroy(monster);
    host->RunFrame();
    EXPECT_TRUE(gm->monsters.empty());
}

TEST_F(UnitSpawnerKindsTest, ASimpleSpawnerPlacesOneAllyBehindItsDecorationAndGoesWithIt) {
    struct SimpleCase {
        const char* name;
        float distRange;
        bool circleKept;
    };
    for (const SimpleCase c : {SimpleCase{"item", 2.5f, true}, SimpleCase{"gimmick", 0.0f, false}}) {
        SCOPED_TRACE(c.name);
        SceneObject* copy = engine::Instantiate(engine::Templates::Load("System/SimpleUnitSpawner"),
                                                glm::vec3(2, 100, 2), glm::quat(1, 0, 0, 0), gm->effContainer.Get());
        auto* simple = copy->GetComponent<SimpleUnitSpawner>();
        ASSERT_NE(simple, nullptr);
        // Taken before the first frame, which may destroy the circle and so turn this Ref false.
        engine::Ref<SceneObject> circle = simple->rangeCircle;
        simple->SetSimpleInit(1101, 1, 6, 2);
        // Set before the first frame, by whose end the circle is either shown (range 2.5) or gone
        // (range 0).
        simple->distRange = c.distRange;
        host->RunFrame();
        // The count has to be 1 on the second pass too, so the decoration of the first case must
        // be gone by then.
        EXPECT_EQ(Decorations(), 1u);
        EXPECT_EQ(static_cast<bool>(circle), c.circleKept);
        if (c.circleKept) EXPECT_TRUE(circle->ActiveSelf());
        host->RunSeconds(1.0f);
        ASSERT_EQ(simple->companions.size(), 1u);
        PlayerControl* ally = simple->companions[0]->GetComponent<PlayerControl>();
        EXPECT_EQ(ally->spawnType, UnitSpawner::SpawnType::Simple);
        EXPECT_EQ(ally->Owner()->GetComponent<PlayerParams>()->level, 6);

        engine::Ref<SceneObject> spawner = copy;
        // The spawner lives only as long as its one ally: one frame after the ally is removed it
        // is gone too.
        ally->RemoveMe();
        host->RunFrame();
        EXPECT_FALSE(spawner);
    }
}

TEST_F(UnitSpawnerKindsTest, TowersStandOnTheFirstPointAndOnADrawOfTheOthers) {
    ZoneManager* zones = GameInstance::ZoneManager();
    ASSERT_NE(zones, nullptr);
    // Three towers for five points leaves two points free, so the draw has a real choice.
    zones->curDefDatas[0].towerNum = 3;
    zones->SetCurrentDefenseData(0);
    auto& towers = MakeKind<TowerSpawner>("towers", 5);
    towers.towerIndexs = {1105, 1101};
    towers.Owner()->SetActive(true);
    host->RunSeconds(0.5f);

    ASSERT_EQ(towers.unitObjects.size(), 3u);
    EXPECT_EQ(gm->allTower, 3);
    EXPECT_EQ(gm->allCoreNum, 3);
    EXPECT_EQ(towers.fixPos[0], glm::vec3(0, 100, 6));
    // Only the first tower is fixed: first point, first listed id. The others are drawn, so the
    // test asks no more of their places than that they differ.
    const SceneObject* first = towers.unitObjects[0].Get();
    EXPECT_EQ(first->Position(), glm::vec3(0, 100, 6));
    EXPECT_EQ(first->GetComponent<PlayerParams>()->unitId, 1105);
    EXPECT_EQ(first->GetComponent<PlayerControl>()->spawnID, -1);
    std::vector<float> xs;
    for (const auto& t : towers.unitObjects) {
        xs.push_back(t->Position().x);
        EXPECT_EQ(t->GetComponent<PlayerParams>()->level, Data().CurrentTowerLevel());
    }
    std::sort(xs.begin(), xs.end());
    // The points differ in x alone, so equal x means the same point. After sorting, equal values
    // are neighbours, and unique returns the end only if it found none.
    EXPECT_EQ(std::unique(xs.begin(), xs.end()), xs.end()) << "two towers on one point";
}

TEST_F(UnitSpawnerKindsTest, VisitorsLeaveOutTheCurrentAvatarAndStartHidden) {
    auto& visitors = MakeKind<NPCSpawner>("visitors", 3);
    visitors.unitIds = {1, 2, 3};
    ASSERT_EQ(User().Face(), 1);
    visitors.Owner()->SetActive(true);
    host->RunSeconds(0.5f);

    // The current avatar is 1, so that id is dropped from the list before anything is loaded for
    // it.
    EXPECT_EQ(visitors.unitIds, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(visitors.npcPos.size(), 3u);
    EXPECT_EQ(gm->npcPos.size(), 3u);
    EXPECT_EQ(gm->GetNPCSpawner(), &visitors);
    EXPECT_EQ(gm->characters.count(1), 0u);
    // These two must hold before the lookups below dereference the entries.
    ASSERT_EQ(gm->characters.count(2), 1u);
    ASSERT_EQ(gm->characters.count(3), 1u);
    EXPECT_FALSE(gm->characters[2]->ActiveSelf());
    EXPECT_EQ(gm->characters[3]->GetComponent<PlayerControl>()->curNpcStep, 1);
    // Both visitors exist but are hidden, and Bodies skips hidden ones.
    EXPECT_TRUE(Bodies().empty());

    // An id asked for by name is brought in even though the start-up left it out, and unlike the
    // others it is shown at once, at step 2 instead of 1.
    gm->SpawnNewNpc(1);
    ASSERT_EQ(gm->characters.count(1), 1u);
    EXPECT_TRUE(gm->characters[1]->ActiveSelf());
    EXPECT_EQ(gm->characters[1]->GetComponent<PlayerControl>()->curNpcStep, 2);
    EXPECT_EQ(visitors.spawnNumber, 3);

    // No visitor of this name was added, so the call has nothing to remove and must leave the list
    // empty.
    visitors.RemoveVisitor("kim");
    EXPECT_TRUE(visitors.visitors.empty());
}

TEST_F(UnitSpawnerKindsTest, DummiesStandAtEveryChildPointAsSupportUnits) {
    auto& dummies = MakeKind<DummySpawner>("dummies", 2);
    // One id for two points: the number of bodies follows the points, not the ids.
    dummies.dummyIndexs = {1101};
    dummies.compRank = 2;
    dummies.Owner()->SetActive(true);
    host->RunSeconds(0.5f);

    const std::vector<PlayerParams*> made = Bodies();
    ASSERT_EQ(made.size(), 2u);
    for (const PlayerParams* d : made) {
        EXPECT_TRUE(d->isSupport);
        EXPECT_EQ(d->rank, 2);
        EXPECT_TRUE(d->Owner()->GetComponent<PlayerControl>()->isDummy);
    }
    EXPECT_FALSE(dummies.Owner()->Child(0)->ActiveSelf());
}

TEST_F(UnitSpawnerKindsTest, ThePlayerSpawnerLoadsTheCurrentAvatarAndPlacesNothing) {
    auto& avatar = MakeKind<PlayerSpawner>("avatar", 0);
    // In this use the spawner only prepares its template; the lobby use in the next test is the
    // one that places a body.
    avatar.uType = UnitSpawner::UseType::Test;
    avatar.Owner()->SetActive(true);
    host->RunFrame();
    EXPECT_EQ(avatar.playerIndex, 1);
    ASSERT_TRUE(avatar.compTemplate);
    EXPECT_EQ(avatar.compTemplate->GetComponent<PlayerParams>()->index, 1);
    EXPECT_EQ(Data().battleHp, -1);
    EXPECT_TRUE(Bodies().empty());
}

TEST_F(UnitSpawnerKindsTest, InTheLobbyTheAvatarStandsAtItsSpawnerAndWalksOnlyWhereSent) {
    gm->uType = GameManager::UseType::Lobby;
    auto& avatar = MakeKind<PlayerSpawner>("avatar", 0);
    avatar.uType = UnitSpawner::UseType::Lobby;
    avatar.Owner()->SetPosition({4, 100, 4});
    avatar.Owner()->SetActive(true);
    host->RunFrame();

    const std::vector<PlayerParams*> made = Bodies();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->index, 1);
    auto* walker = made[0]->Owner()->GetComponent<PlayerControl>();
    ASSERT_TRUE(walker);
    EXPECT_TRUE(walker->isUserAvata);
    EXPECT_EQ(GetLobbyAvatar(), walker);
    EXPECT_EQ(gm->characters[1].Get(), made[0]->Owner());
    EXPECT_EQ(Data().battleHp, -1);

    // It never wanders of itself, whatever its wait. It walks at the client's frame rate.
    host->SetFrameDelta(1.0f / 60.0f);
    // A long wait, about 1200 frames, so that any wandering would show.
    host->RunSeconds(20.0f);
    EXPECT_LT(glm::distance(made[0]->Owner()->Position(), glm::vec3(4, 100, 4)), 0.1f);
    // From (4, 4) to (-6, -2) is about 11.7 units on the ground. The pointer moves with the call
    // itself, before any frame; the walk then has three seconds to end within 0.6 of the goal.
    walker->MoveTo({-6, 100, -2});
    EXPECT_EQ(gm->GetMovingPointerPosition(), glm::vec3(-6, 100, -2));
    host->RunSeconds(3.0f);
    EXPECT_LT(glm::distance(made[0]->Owner()->Position(), glm::vec3(-6, 100, -2)), 0.6f);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0) << capture.Joined();
}

// A player who has chosen no avatar has none in the lobby, and that is no fault.
TEST_F(UnitSpawnerKindsTest, APlayerWithNoAvatarChosenHasNoneInTheLobby) {
    gm->uType = GameManager::UseType::Lobby;
    User().SetFace(0);
    auto& avatar = MakeKind<PlayerSpawner>("avatar", 0);
    avatar.uType = UnitSpawner::UseType::Lobby;
    avatar.Owner()->SetActive(true);
    host->RunFrame();
    EXPECT_FALSE(avatar.compTemplate);
    // Hidden bodies are asked for too, so an avatar that was placed but switched off would also
    // fail here.
    EXPECT_TRUE(Bodies(true).empty());
    EXPECT_EQ(GetLobbyAvatar(), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0) << capture.Joined();
}

}  // namespace
}  // namespace stagetest
