/*
 * Drives a GameManager through simulated battles and checks when a battle ends, who is stopped,
 * which result is shown and which stars light up. The battle tests share one fixture that builds a
 * world, registers units and spawners, and sets ten enemies as the base of the star share. The
 * result comes from a timed routine, so tests run the host for frames or seconds before they read
 * the recorded stops and deck results. The balance tests at the end use a test world of their own
 * and read captured log lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "player/UserData.h"
#include "screens/ScanPannel.h"
#include "stage/BalanceReport.h"
#include "tests/stage/StageFixture.h"
#include "units/MonsterParams.h"
#include "units/PlayerParams.h"

namespace stagetest {
namespace {

using engine::SceneObject;
using UseType = GameManager::UseType;

// A battle with one companion, one monster, one monster spawner and one unit
// spawner registered, and ten enemies to remove.
class BattleRulesTest : public StageFixture {
protected:
    // The hub and the world come before the units, because the companion is placed in
    // gm->unitContainer. The capture is cleared last, so log checks see only what happens after
    // setup.
    void SetUp() override {
        StageFixture::SetUp();
        MakeHub();
        MakeWorld(UseType::Main);
        host->RunFrame();
        companion = &MakeUnit("plant", "Player", gm->unitContainer.Get());
        monster = &MakeUnit("slime", "Enemy");
        spawner = SceneObject::Create("spawner")->AddComponent<FakeSpawner>();
        unitSpawner = SceneObject::Create("unitSpawner")->AddComponent<FakeUnitSpawner>();
        gm->AddNewCompanions(companion->Owner());
        gm->AddNewMonsters(monster->Owner());
        gm->AddNewSpawners(spawner);
        gm->AddNewUnitSpawners(unitSpawner);
        gm->SetAllEnemyNum(10);
        capture.Clear();
    }
    // Goes through SetRemoveEnemyNum once per enemy, so the hub's stars are brought up to date on
    // the way; writing removeEnemyNum directly skips that.
    void RemoveEnemies(int n) {
        for (int i = 0; i < n; ++i) gm->SetRemoveEnemyNum();
    }
    // Keeps the hub's order: the first three stars belong to an ordinary battle, the last three to
    // a raid.
    std::vector<bool> LitStars() const {
        std::vector<bool> lit;
        for (const auto& star : hub->clearStars) lit.push_back(star->isOn);
        return lit;
    }

    FakeUnit* companion = nullptr;
    FakeUnit* monster = nullptr;
    FakeSpawner* spawner = nullptr;
    FakeUnitSpawner* unitSpawner = nullptr;
};

SceneObject* MakeCore(const char* name) {
    SceneObject* core = SceneObject::Create(name);
    core->AddComponent<MonsterParams>()->maxHp = 500;
    return core;
}

// The two flags are separate: type 2 alone marks the last battle as failed, types 3 and 4 alone
// count as a clear, and types 1 and 5 are neither. The clear flag is also what units and unit
// spawners receive when they are stopped, while a plain spawner only counts its stops.
TEST_F(BattleRulesTest, FiveClearTypesWithTheirSideEffects) {
    struct Case {
        int type;
        const char* log;
        std::function<void(GameManager&)> fire;
        bool lastFailed;
        bool clear;
    };
    const std::vector<Case> cases = {
        {1, "clearType: time end", [](GameManager& w) { w.SetBattleComplete(1); }, false, false},
        {2, "clearType: no allies",
         [](GameManager& w) {
             w.AddAliveUnitNum(1, 2);
             w.SetDeadUnitNum();
             w.SetDeadUnitNum();
         },
         true, false},
        {3, "clearType: no cores",
         [](GameManager& w) {
             // Both cores are registered before either falls, so the count goes 2, 1, 0 and the
             // end comes with the second removal.
             SceneObject* a = MakeCore("coreA");
             SceneObject* b = MakeCore("coreB");
             w.AddCoreSum(a);
             w.AddCoreSum(b);
             w.RemoveDeadCore(a);
             w.RemoveDeadCore(b);
         },
         false, true},
        {4, "clearType: no enemy player", [](GameManager& w) { w.SetBattleComplete(4); }, false, true},
        {5, "clearType: no battle unit", [](GameManager& w) { w.SetBattleStopNum(false); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        // The first row uses the setup the framework already ran. Later rows rebuild the fixture
        // by hand, since the checks below expect exactly one recorded stop and one result. The
        // last world is left to the framework's own TearDown.
        if (&c != &cases.front()) {
            TearDown();
            SetUp();
        }
        c.fire(*gm);
        host->RunSeconds(1.5f);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, c.log)) << capture.Joined();
        EXPECT_EQ(Data().IsLastFailed, c.lastFailed);
        EXPECT_EQ(gm->CheckIsClearStage(), c.clear);
        EXPECT_EQ(companion->stops, std::vector<bool>{c.clear});
        EXPECT_EQ(monster->stops, std::vector<bool>{c.clear});
        EXPECT_EQ(spawner->stops, 1);
        EXPECT_EQ(unitSpawner->stops, std::vector<bool>{c.clear});
        // No drop on the ground: the result starts at once, a loss with no enemy removed.
        EXPECT_EQ(deck->results, std::vector<bool>{false});
    }
}

TEST_F(BattleRulesTest, UnknownClearTypeLeavesTheBattleRunning) {
    gm->SetBattleComplete(7);
    host->RunSeconds(2);
    EXPECT_TRUE(companion->stops.empty());
    EXPECT_EQ(spawner->stops, 0);
    EXPECT_TRUE(deck->results.empty());
}

// The counter is written directly, so each row stands alone. Of ten enemies, 4 removed give no
// star, 5 give one, 8 and 9 give two and 10 give three. A count above the total, 12 of 10, stays
// at three.
TEST_F(BattleRulesTest, StarsByShareOfEnemiesRemoved) {
    struct Case {
        int removed;
        int8_t stars;
    };
    const Case cases[] = {{0, 0}, {4, 0}, {5, 1}, {8, 2}, {9, 2}, {10, 3}, {12, 3}};
    for (const Case& c : cases) {
        gm->removeEnemyNum = c.removed;
        EXPECT_EQ(gm->GetClearStar(), c.stars) << c.removed;
    }
    // No enemies in the battle: no share, and no star.
    gm->SetAllEnemyNum(0);
    gm->removeEnemyNum = 3;
    EXPECT_EQ(gm->GetClearStar(), 0);
}

// Four calls make 40 percent and no star; the fifth reaches 50 percent and lights the first. The
// last five pass 80 percent and reach 100, which lights the other two, while the raid row stays
// dark.
TEST_F(BattleRulesTest, EarnedStarsLightUpOnceAndInOrder) {
    RemoveEnemies(4);
    EXPECT_EQ(LitStars(), (std::vector<bool>{false, false, false, false, false, false}));
    RemoveEnemies(1);
    EXPECT_EQ(LitStars(), (std::vector<bool>{true, false, false, false, false, false}));
    RemoveEnemies(5);
    EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(gm->curClearStarNum, 3);
}

// Raid stars follow the loot, as one or two enemies removed of ten would earn nothing.
// SetRemoveEnemyNum serves here to make the manager look at the stars again.
TEST_F(BattleRulesTest, RaidStarsLightTheSecondRow) {
    Data().SetCurrentPlayType(ZonePlayType::PlotStorm);
    auto* scan = SceneObject::Create("ScanPannel")->AddComponent<ScanPannel>();
    hub->scanManager = scan;
    scan->goldPool = 1000;
    scan->elementPool = 200;
    scan->goldLoot = 850;  // 85 percent of the gold pool: two stars
    gm->SetRemoveEnemyNum();
    EXPECT_EQ(LitStars(), (std::vector<bool>{false, false, false, true, true, false}));
    // The gold share stays at 85 percent. A full element pool, 200 of 200, is enough for the third
    // star, although both pools together hold only 1050 of 1200, or 87.5 percent.
    scan->elementLoot = 200;
    gm->SetRemoveEnemyNum();
    EXPECT_EQ(LitStars(), (std::vector<bool>{false, false, false, true, true, true}));
}

// Four of ten is below the one-star share, so the time-out shows a loss. With no drop on the
// ground, one frame is enough for the result to start.
TEST_F(BattleRulesTest, TimeOutWithFourOfTenRemovedIsALoss) {
    RemoveEnemies(4);
    gm->SetBattleComplete(1);
    host->RunFrame();
    EXPECT_EQ(deck->results, std::vector<bool>{false});
}

// Four stars need all towers standing; 75 and 80 percent give three, 50 and 70 percent two, and 40
// percent or less one. With no towers there is no share to take, and the answer is one star even
// for a standing count of 3.
TEST_F(BattleRulesTest, TowerStarBands) {
    struct Case {
        int standing;
        int towers;
        int stars;
    };
    const Case cases[] = {{4, 4, 4}, {3, 4, 3}, {8, 10, 3}, {7, 10, 2}, {2, 4, 2}, {4, 10, 1}, {0, 4, 1},
                          {0, 0, 1}, {3, 0, 1}};
    for (const Case& c : cases) {
        gm->allCoreNum = c.standing;
        gm->SetAllTowerNum(c.towers);
        EXPECT_EQ(gm->GetTowerStarNum(), c.stars) << c.standing << " of " << c.towers;
    }
}

TEST_F(BattleRulesTest, TowersCountAsCoresAndTheFirstIsKeptWithoutACore) {
    auto* tower = SceneObject::Create("tower")->AddComponent<PlayerParams>();
    auto* second = SceneObject::Create("tower2")->AddComponent<PlayerParams>();
    gm->AddTowerSum(tower);
    gm->AddTowerSum(second);
    EXPECT_EQ(gm->allCoreNum, 2);
    // No core was added, so coreTower takes the first tower's object, and the second does not
    // replace it.
    EXPECT_EQ(gm->coreTower.Get(), tower->Owner());
    // Towers share the counter with cores, but bringing it to zero this way does not end the
    // battle, as removing the last core does.
    gm->RemoveDeadTower(tower->Owner());
    gm->RemoveDeadTower(second->Owner());
    EXPECT_EQ(gm->allCoreNum, 0);
    // Towers end nothing.
    host->RunSeconds(2);
    EXPECT_TRUE(deck->results.empty());
}

TEST_F(BattleRulesTest, ResultWaitsWhileADropIsOnTheGroundThenStartsOnce) {
    SceneObject* coin = SceneObject::Create("coin");
    // The wait depends on whether the drop's object is active. The coin stays in monItems to the
    // end; switching it off is enough to release the result.
    drops->monItems.emplace_back(coin);
    RemoveEnemies(10);
    gm->SetBattleComplete(3);
    host->RunSeconds(3.5f);
    EXPECT_TRUE(deck->results.empty());
    EXPECT_FALSE(hub->GetShowResult());

    coin->SetActive(false);
    host->RunSeconds(1.0f);
    EXPECT_EQ(deck->results, std::vector<bool>{true});

    // A later rule stops again and runs a second wait, but the result shows once.
    gm->SetBattleComplete(1);
    host->RunSeconds(2);
    EXPECT_EQ(companion->stops.size(), 2u);
    EXPECT_EQ(deck->results, std::vector<bool>{true});
}

// The pause comes before the coin is switched off, so the routine is still waiting when time
// stops. Five seconds then bring no result, though no active drop is left; the wait goes on once
// the scale is back above zero.
TEST_F(BattleRulesTest, TimeScaleZeroHoldsTheClearRoutine) {
    SceneObject* coin = SceneObject::Create("coin");
    drops->monItems.emplace_back(coin);
    gm->SetBattleComplete(1);
    gm->PauseTime(true);
    coin->SetActive(false);
    host->RunSeconds(5);
    EXPECT_TRUE(deck->results.empty());
    gm->PauseTime(false);
    host->RunSeconds(1.25f);
    EXPECT_EQ(deck->results.size(), 1u);
    gm->ResetBossTimeScale(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
    gm->ResetBossTimeScale(1);
}

// In tutorial mode types 1, 2, 3 and 5 change the play type to PlotStorm and neither stop the
// companion nor show a result. Type 4 ends the battle in the usual way.
TEST_F(BattleRulesTest, TutorialBattleMovesToTheRaidExceptWhenTheLootIsTaken) {
    Data().isTutoMode = true;
    // The raid that follows is fought on the player's farm.
    User().userData = std::make_unique<UserData>();
    User().userData->farms.push_back({901, 1});
    User().userData->player.farm = 901;
    for (int type : {1, 2, 3, 5}) {
        // Set back in every pass; otherwise the PlotStorm left by the previous type would satisfy
        // the check by itself.
        Data().SetCurrentPlayType(ZonePlayType::Adventure);
        gm->SetBattleComplete(type);
        host->RunSeconds(1.5f);
        EXPECT_EQ(Data().CurrentPlayType(), ZonePlayType::PlotStorm) << type;
        EXPECT_TRUE(companion->stops.empty()) << type;
        EXPECT_TRUE(deck->results.empty()) << type;
    }
    // The play type is still PlotStorm from the last pass, so type 4 is tried as the end of the
    // raid.
    gm->SetBattleComplete(4);
    host->RunSeconds(1.5f);
    EXPECT_EQ(companion->stops, std::vector<bool>{true});
    EXPECT_EQ(deck->results.size(), 1u);
}

// uType changes after the normal setup, so the units and the hub are in place and could react.
// Removing the only core logs the win, but the enemy counter and the hub's core number stay at 0
// although their setters were called.
TEST_F(BattleRulesTest, TestSceneOnlyLogsTheWinAndIgnoresEveryEnd) {
    gm->uType = UseType::Test;
    SceneObject* core = MakeCore("core");
    gm->AddCoreSum(core);
    gm->RemoveDeadCore(core);
    gm->SetBattleComplete(1);
    gm->SetDeadUnitNum();
    gm->SetRemoveEnemyNum();
    host->RunSeconds(2);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Test Win!"));
    EXPECT_FALSE(capture.Contains("clearType"));
    EXPECT_TRUE(companion->stops.empty());
    EXPECT_EQ(gm->removeEnemyNum, 0);
    EXPECT_EQ(hub->allCoreNum, 0);
}

TEST_F(BattleRulesTest, CoresShowOnTheCoreBarInAdventure) {
    SceneObject* a = MakeCore("coreA");
    SceneObject* b = MakeCore("coreB");
    gm->AddCoreSum(a);
    gm->AddCoreSum(b);
    EXPECT_EQ(hub->allCoreNum, 2);
    EXPECT_EQ(hub->allCoreHp, 1000);
    ASSERT_EQ(gm->coreTargets.size(), 2u);
    gm->RemoveDeadCore(a);
    EXPECT_EQ(hub->allCoreNum, 1);
    ASSERT_EQ(gm->coreTargets.size(), 1u);
    EXPECT_EQ(gm->coreTargets[0].Get(), b);
}

// Four own units are in the container, but only the companion from setup and "second" are counted,
// since one is dead and one is on an inactive object. The count starts a second after the last
// spawn: not yet at 0.75 seconds, done at 1.25.
TEST_F(BattleRulesTest, EngagementCountStartsASecondAfterTheLastSpawn) {
    MakeUnit("second", "Player", gm->unitContainer.Get());
    FakeUnit& dead = MakeUnit("dead", "Player", gm->unitContainer.Get());
    dead.Owner()->GetComponent<CharacterParams>()->isDead = true;
    FakeUnit& away = MakeUnit("away", "Player", gm->unitContainer.Get());
    away.Owner()->SetActive(false);

    gm->AddAliveUnitNum(2, 1);
    gm->SetSpawnUnitNum();
    gm->SetSpawnUnitNum();
    host->RunSeconds(0.75f);
    EXPECT_FALSE(gm->countBattleEnd());
    host->RunSeconds(0.5f);
    EXPECT_TRUE(gm->countBattleEnd());
    EXPECT_EQ(gm->allBattleStopNum, 2);
    EXPECT_EQ(companion->Owner()->GetComponent<CharacterParams>()->isBattleStopStep, 1);
    EXPECT_EQ(dead.Owner()->GetComponent<CharacterParams>()->isBattleStopStep, 0);
    EXPECT_EQ(hub->activeUnitNumT->text, "A: 2");
}

// The second fall brings the count to 0. A unit that engages again half a second later does not
// cancel the end, which has come by 1.25 seconds with type 5.
TEST_F(BattleRulesTest, CountBackAboveZeroWithinTheSecondStillEndsTheBattle) {
    gm->SetCheckBattleStoped();
    gm->SetBattleStopNum(true);
    gm->SetBattleStopNum(false);
    gm->SetBattleStopNum(false);
    EXPECT_EQ(gm->allBattleStopNum, 0);
    host->RunSeconds(0.5f);
    gm->SetBattleStopNum(true);
    host->RunSeconds(0.75f);
    EXPECT_TRUE(capture.Contains("clearType: no battle unit")) << capture.Joined();
    EXPECT_EQ(deck->results.size(), 1u);
}

// Units get true, as in a won battle, but no clear routine follows: two seconds later there is
// still no result.
TEST_F(BattleRulesTest, StopBattleUnitStopsEverythingWithoutEnding) {
    gm->StopBattleUnit();
    host->RunSeconds(2);
    EXPECT_EQ(companion->stops, std::vector<bool>{true});
    EXPECT_EQ(monster->stops, std::vector<bool>{true});
    EXPECT_EQ(unitSpawner->stops, std::vector<bool>{true});
    EXPECT_EQ(spawner->stops, 1);
    EXPECT_TRUE(deck->results.empty());
}

// An own-side death is the enemy side's win when no other own unit stands in the unit
// container: on its own object (a unit root), deeper below a holder, or not at all;
// units that are dead, the fallen itself and units on inactive objects do not stand.
class BalanceDeathTest : public StageFixture {};

TEST_F(BalanceDeathTest, EnemySideWinsWhenNoOtherOwnUnitStands) {
    struct Case {
        const char* what;
        bool otherDead;
        bool otherInactive;
        bool otherDeep;
        bool holderInactive;
        bool won;
    };
    const Case cases[] = {
        {"only the fallen", true, false, false, false, true},
        {"a standing root", false, false, false, false, false},
        {"a dead root", true, false, false, false, true},
        {"an inactive root", false, true, false, false, true},
        {"standing below a holder", false, false, true, false, false},
        {"dead below a holder", true, false, true, false, true},
        {"below an inactive holder", false, false, true, true, true},
    };
    MakeWorld(UseType::Test);
    ASSERT_TRUE(BalanceReport::Active());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* container = SceneObject::Create("unitContainer");
        // A new container per row keeps units of earlier rows out of the search for someone still
        // standing.
        gm->unitContainer = container;
        FakeUnit& fallen = MakeUnit("fallen", "Player", container);
        fallen.Owner()->GetComponent<CharacterParams>()->isDead = true;
        SceneObject* holder = c.otherDeep ? SceneObject::Create("holder", container) : container;
        // Gives the holder a first child that carries no unit, so the search has to get past it to
        // find the unit beside it.
        if (c.otherDeep) SceneObject::Create("model", holder);
        FakeUnit& other = MakeUnit("other", "Player", holder);
        other.Owner()->GetComponent<CharacterParams>()->isDead = c.otherDead;
        if (c.otherInactive) other.Owner()->SetActive(false);
        if (c.holderInactive) holder->SetActive(false);
        engine::LogCapture log;
        BalanceReport::Death(*fallen.Owner(), false, false);
        EXPECT_TRUE(log.Contains("death fallen at (0.00, 0.00) (own side)"));
        EXPECT_EQ(log.Contains("the enemy side won"), c.won);
        engine::DestroyNow(container);
    }
}

// A SkillHit names the skill for hits reported while it is in scope. An inner one takes over, and
// the outer one returns when the inner is destroyed; an empty name changes nothing.
TEST_F(BalanceDeathTest, HitMarksNestAndAHitOfNoKindKeepsTheOuterOne) {
    MakeWorld(UseType::Test);
    SceneObject* victim = SceneObject::Create("victim");
    // Reports one hit into a fresh capture and tells which skill the line names. The two known
    // names are tried first, since the last pattern matches them too; an empty result means that
    // no skill was written.
    const auto line = [&] {
        engine::LogCapture log;
        BalanceReport::Hit(*victim, nullptr, 5, 10);
        return log.Contains("for 5, hp 10, skill Boomerang") ? "Boomerang"
               : log.Contains("for 5, hp 10, skill Rush") ? "Rush"
               : log.Contains("for 5, hp 10, skill") ? "other" : "";
    };
    {
        const BalanceReport::SkillHit outer("Boomerang");
        {
            const BalanceReport::SkillHit none{std::string_view()};
            EXPECT_STREQ(line(), "Boomerang");
        }
        {
            const BalanceReport::SkillHit rush("Rush");
            EXPECT_STREQ(line(), "Rush");
        }
        EXPECT_STREQ(line(), "Boomerang");
    }
    EXPECT_STREQ(line(), "");
    engine::DestroyNow(victim);
}

}  // namespace
}  // namespace stagetest
