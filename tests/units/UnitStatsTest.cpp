// Loading player-side units and monsters: skill slots, play types, the level cap mark
// and the hit-point bars.
#include <gtest/gtest.h>

#include "engine/ui/Rect.h"
#include "skills/SkillHandler.h"
#include "skills/SkillRepeat.h"
#include "stage/UnitSpawnerKinds.h"
#include "tests/units/LoadoutFixture.h"

namespace unittest {
namespace {

// The helpers leave loading to each test, because LoadParams works from what was set beforehand:
// index, editStep, isBoss and extra skills all have to be in place before the call.
class UnitStatsTest : public LoadoutFixture {
protected:
    PlayerUnit Avatar() {
        PlayerUnit p = Player();
        p.stats->index = 1;
        return p;
    }
    // The vector is a snapshot of pointers, so take it after LoadParams has run. Positions follow
    // component order, which the tests rely on when they index it.
    static std::vector<SkillHandler*> Slots(engine::SceneObject* o) {
        const auto slots = o->GetComponents<SkillHandler>();
        return {slots.begin(), slots.end()};
    }
};

TEST_F(UnitStatsTest, AnAvatarsSkillsBecomeDirectSlotsOutsideTheLobby) {
    PlayerUnit p = Avatar();
    p.stats->LoadParams(false, 0);
    const std::vector<SkillHandler*> slots = Slots(p.object);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0]->sParam.id, 5);
    EXPECT_EQ(slots[1]->sParam.id, 7);
    EXPECT_EQ(slots[1]->sParam.lev, 2);
    for (const SkillHandler* s : slots) EXPECT_TRUE(s->isDirectSkill);
    EXPECT_EQ(p.stats->skhs.size(), 2u);
    // Entering the world makes them hand-launched slots, the last one the battle bar's.
    p.control->AddToWorldAgain();
    const auto repeats = p.object->GetComponents<SkillRepeat>();
    ASSERT_EQ(repeats.size(), 2u);
    for (const SkillRepeat* r : repeats) EXPECT_TRUE(r->isDynamic);
    EXPECT_EQ(p.control->skillSlot.Get(), repeats[1]);

    world->uType = GameManager::UseType::Lobby;
    PlayerUnit lobby = Avatar();
    lobby.stats->LoadParams(false, 0);
    EXPECT_TRUE(Slots(lobby.object).empty());
}

TEST_F(UnitStatsTest, AGardenEditorBodyGetsNoExecutorAndNoSlots) {
    engine::SceneObject* body = engine::CreateObject("Body");
    auto* stats = body->AddComponent<PlayerParams>();
    body->AddComponent<PlayerControl>();
    stats->index = 1;
    // Index 1 gives an avatar two slots elsewhere, so it is editStep 1, set before the load, that
    // marks this body as one being edited and keeps the executor and the slots away.
    stats->editStep = 1;
    stats->LoadParams(false, 0);
    EXPECT_EQ(body->GetComponent<SkillDefault>(), nullptr);
    EXPECT_TRUE(Slots(body).empty());

    stats->InitEditBody(12, 34, 2, false);
    EXPECT_EQ(stats->elHarvest, 12);
    EXPECT_EQ(stats->goldHarvest, 34);
    EXPECT_EQ(stats->editStep, 2);
}

TEST_F(UnitStatsTest, ExtraSkillsFollowTheRowsOwn) {
    PlayerUnit p = Player();
    p.stats->index = 5013;  // an owned plant of a unit without skills
    // Added before the load, the extra skill must survive LoadParams. skills and skLevs run in
    // parallel, so skill 5 and its level 3 share position 0.
    p.stats->AddExtSkills(5, 3);
    p.stats->LoadParams(false, 0);
    EXPECT_EQ(p.stats->skills, (std::vector<int32_t>{5}));
    EXPECT_EQ(p.stats->skLevs, (std::vector<int32_t>{3}));
    ASSERT_EQ(Slots(p.object).size(), 1u);
    // Not an avatar: no slot is fired by the player.
    for (const SkillHandler* s : Slots(p.object)) EXPECT_FALSE(s->isDirectSkill);
}

TEST_F(UnitStatsTest, PlayTypeFollowsTheUnitIdBands) {
    // Makes plant 20001 a unit 650, which lies in the 501 to 800 band. With support set, the same
    // id is taken untranslated and yields Dummy, and 30001, which was never added, yields None.
    User().AddNewPlant(20001, 650, 1);
    struct Case {
        int64_t index;
        bool support;
        PlayerParams::PlayType want;
    };
    using T = PlayerParams::PlayType;
    // The pairs 100/101, 500/501 and 800/801 pin both sides of the band edges: up to 100 gives
    // None, 101 to 500 Attack, 501 to 800 Struct, and from 801 Attack again.
    const Case cases[] = {
        {50, false, T::None},     {100, false, T::None},    {101, false, T::Attack}, {300, false, T::Attack},
        {500, false, T::Attack},  {501, false, T::Struct},  {600, false, T::Struct}, {800, false, T::Struct},
        {801, false, T::Attack},  {900, false, T::Attack},  {10000, false, T::Attack},
        // An owned plant's id is first turned into its unit id; a lent unit's is not.
        {20001, false, T::Struct}, {20001, true, T::Dummy}, {30001, false, T::None},
    };
    for (const Case& c : cases) {
        PlayerUnit p = Player();
        p.stats->index = c.index;
        p.stats->isSupport = c.support;
        p.stats->CheckActionType();
        EXPECT_EQ(p.stats->pType, c.want) << c.index;
    }
}

TEST_F(UnitStatsTest, TheLevelCapMarkIsSetOnlyInTheLobby) {
    struct Case {
        int32_t level;
        int8_t rank;
        bool want;
    };
    // At rank 3 the mark appears at level 30 but not at 29, and level 50 goes unmarked again, so
    // the rule is not simply a minimum level. Level 49 is marked at rank 4.
    const Case cases[] = {{30, 3, true}, {50, 3, false}, {29, 3, false}, {49, 4, true}};
    world->uType = GameManager::UseType::Lobby;
    for (const Case& c : cases) {
        PlayerUnit p = Player();
        p.stats->unitId = 1;  // rank cap 5
        p.stats->level = c.level;
        p.stats->rank = c.rank;
        p.stats->SetMaxLevelEmotion(false);
        EXPECT_EQ(p.stats->isMaxLevel, c.want) << c.level;
    }
    world->uType = GameManager::UseType::Main;
    // Repeats level 30 at rank 3, which was marked above, so the world type alone makes the
    // difference.
    PlayerUnit battle = Player();
    battle.stats->unitId = 1;
    battle.stats->level = 30;
    battle.stats->rank = 3;
    battle.stats->SetMaxLevelEmotion(false);
    EXPECT_FALSE(battle.stats->isMaxLevel);
}

TEST_F(UnitStatsTest, TheHitPointBarShowsAfterDamageAndHidesWhenHealedFull) {
    PlayerUnit p = Avatar();
    UnitInfo* info = WireInfo(p);
    p.stats->LoadParams(false, 0);
    p.stats->InitParams();
    EXPECT_FALSE(info->hpFront->Owner()->ActiveSelf());
    EXPECT_EQ(info->hpFront->color, glm::vec4(0.25f, 0.95f, 0.13f, 1.0f));
    const int32_t full = p.stats->maxHp;
    // curHp is written directly, and the bar is expected to follow once the update method is
    // called. The quarter is an integer division, repeated in the expected scale: a maxHp of 10
    // would give 2 and a scale of 0.2, not 0.25.
    p.stats->curHp = full / 4;
    p.stats->UpdateAfterReceiveAttack();
    EXPECT_TRUE(info->hpFront->Owner()->ActiveSelf());
    EXPECT_TRUE(info->hpBack->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(info->hpFront->Owner()->LocalScale().x,
                    static_cast<float>(full / 4) / static_cast<float>(full));
    p.stats->curHp = full;
    p.stats->UpdateReceiveHeal();
    EXPECT_FALSE(info->hpFront->Owner()->ActiveSelf());

    // With an argument, InitHpBarSize also sets curHp to it. Without one it puts the bar back to
    // full width, and a full bar is hidden.
    p.stats->InitHpBarSize(full / 2);
    EXPECT_EQ(p.stats->curHp, full / 2);
    EXPECT_TRUE(info->hpFront->Owner()->ActiveSelf());
    p.stats->InitHpBarSize();
    EXPECT_FLOAT_EQ(info->hpFront->Owner()->LocalScale().x, 1.0f);
    EXPECT_FALSE(info->hpFront->Owner()->ActiveSelf());
}

TEST_F(UnitStatsTest, AStealthyUnitShowsNoBarAndCannotBeFoundByItsTag) {
    PlayerUnit p = Player();
    p.stats->index = 5011;  // its unit is stealthy
    UnitInfo* info = WireInfo(p);
    p.stats->LoadParams(false, 0);
    ASSERT_TRUE(p.stats->isStealth);
    // The bar's parent is checked here, since stealth hides the holder rather than the bar image
    // by itself.
    EXPECT_FALSE(info->hpFront->Owner()->Parent()->ActiveSelf());
    EXPECT_EQ(p.object->Tag(), "Untagged");
    p.stats->SetEnemyTag();
    EXPECT_EQ(p.object->Tag(), "Untagged");
}

TEST_F(UnitStatsTest, ANamedMonstersBarIsTwiceAsWideAndStaysCentred) {
    MonsterUnit m = Monster();
    UnitInfo* info = WireInfo(m);
    m.stats->index = 2001;
    m.stats->isBoss = true;
    // Starts from Hover so that the Chase found below proves LoadParams changed the movement type.
    m.control->moveType = UnitFSM::MoveType::Hover;
    m.stats->LoadParams();
    // Front and back must change alike, or they would no longer overlap. Doubling makes the width
    // 200, so 100 was added, and shifting left by half of that, to -50, keeps the centre in place.
    for (engine::Image* image : {info->hpFront.Get(), info->hpBack.Get()}) {
        const auto* rect = image->Owner()->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(rect->size.x, 200.0f);
        EXPECT_FLOAT_EQ(rect->size.y, 14.4f);
        EXPECT_FLOAT_EQ(image->Owner()->LocalPosition().x, -50.0f);
    }
    EXPECT_EQ(m.control->moveType, UnitFSM::MoveType::Chase);
    EXPECT_EQ(m.stats->unitId, 2001);
    EXPECT_EQ(m.stats->pType, MonsterParams::PlayType::Attack);
}

TEST_F(UnitStatsTest, MonstersGetSlotsInTheLobbyNeverDirect) {
    // The lobby leaves an avatar without slots, but a monster keeps them here: the row's own skill
    // takes slot 0 and the added skill 5 takes slot 1.
    world->uType = GameManager::UseType::Lobby;
    MonsterUnit m = Monster();
    m.stats->index = 2001;
    m.stats->AddExtSkills(5, 1);
    m.stats->LoadParams();
    const std::vector<SkillHandler*> slots = Slots(m.object);
    ASSERT_EQ(slots.size(), 2u);
    for (const SkillHandler* s : slots) EXPECT_FALSE(s->isDirectSkill);
    EXPECT_EQ(slots[1]->sParam.id, 5);
}

TEST_F(UnitStatsTest, AMonsterWithoutRangeHasNoPlayType) {
    MonsterUnit m = Monster();
    m.stats->index = 2002;
    m.stats->LoadParams();
    EXPECT_FLOAT_EQ(m.stats->attackRange, 0.0f);
    EXPECT_EQ(m.stats->pType, MonsterParams::PlayType::None);
}

TEST_F(UnitStatsTest, ABossAttacksWithTheDefaultCriticalChanceOnceInTheWorld) {
    MonsterUnit m = Monster();
    engine::SceneObject* spawner = engine::CreateObject("Spawner");
    spawner->AddComponent<RecordingSpawner>();
    m.control->SetRespawnObj(spawner, 1, Spawner::SpawnType::Boss);
    // The rate stands at 25 once the spawner is attached, and InitParams replaces it with 10, so a
    // value set earlier does not last.
    EXPECT_EQ(m.stats->criRate, 25);
    m.stats->InitParams();
    EXPECT_EQ(m.stats->criRate, 10);
    EXPECT_EQ(m.stats->criDam, 120);
}

TEST_F(UnitStatsTest, TheCastBarFollowsTheSpawnersRate) {
    MonsterUnit m = Monster();
    UnitInfo* info = WireInfo(m);
    m.stats->ShowCastBar(true);
    // The rate is used directly as the horizontal scale, so 0.4 draws the bar at 40 percent of its
    // width.
    m.stats->UpdateCastBar(0.4f);
    EXPECT_TRUE(info->castBar->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(info->castBar->Owner()->LocalScale().x, 0.4f);
    m.stats->ShowCastBar(false);
    EXPECT_FALSE(info->castBar->Owner()->ActiveSelf());
    // Without a cast bar nothing happens.
    MonsterUnit bare = Monster();
    // No UnitInfo is wired to this monster, so both calls have to return without touching one.
    // Getting through them is the check.
    bare.stats->UpdateCastBar(0.5f);
    bare.stats->ShowCastBar(true);
}

TEST_F(UnitStatsTest, AnItemSpawnPlacesASimpleSpawnerInFrontOfTheUnit) {
    // The spawner types are registered and effContainer is set before SetItemSpawn, because the
    // new object is expected under that container.
    RegisterUnitSpawnerTypes();
    engine::SceneObject* effects = engine::CreateObject("Effects");
    world->effContainer = effects;
    PlayerUnit p = Player({2.0f, 0.0f, 0.0f});
    p.stats->level = 12;
    p.stats->SetItemSpawn(1101, 3);
    auto* spawner = effects->GetComponentInChildren<SimpleUnitSpawner>(true);
    ASSERT_NE(spawner, nullptr);
    const glm::vec3 at = spawner->Owner()->Position();
    EXPECT_FLOAT_EQ(glm::distance(at, glm::vec3(2.0f, 0.0f, 0.0f)), 1.0f);
    EXPECT_EQ(spawner->compUnit, 1101);
    EXPECT_EQ(spawner->spawnNumber, 3);
    EXPECT_EQ(spawner->simpleLev, 12);
    EXPECT_EQ(spawner->compRank, 3);
    // rangeV 250030: 25 whole units of 0.1.
    EXPECT_FLOAT_EQ(spawner->distRange, 2.5f);

    // A unit without a row places nothing.
    p.stats->SetItemSpawn(4242, 1);
    EXPECT_EQ(effects->ChildCount(), 1);
}

}  // namespace
}  // namespace unittest
