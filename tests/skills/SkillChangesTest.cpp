// A slot's monster changes: which monsters the simple spawner made for them takes,
// where it stands and how the unit leaves.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skills/SkillHandler.h"
#include "stage/GameManager.h"
#include "stage/SpawnerKinds.h"
#include "tests/skills/ExecutorFixture.h"

namespace skilltest {
namespace {

// Row 2001 changes into 2015, and both have a spawn decoration of their own. Row 2002 has change 0
// and an empty spawn, so it is the unit with nothing to change into. The expected monsters and
// decorations below follow from these three rows.
constexpr std::string_view kMonsters = R"({"monsters":[
  {"id":2001,"change":2015,"spawn":"spawn_smoke"},{"id":2015,"change":0,"spawn":"spawn_cave"},
  {"id":2002,"change":0,"spawn":""}]})";

class SkillChangesTest : public ExecutorFixture {
protected:
    void SetUp() override {
        ExecutorFixture::SetUp();
        RegisterStageTypes();
    }
    // Answers for the monster table only; other paths get nullopt, so a change can draw on nothing
    // but the rows above.
    std::optional<std::string> Table(std::string_view path) override {
        if (path == "tables/monster_table") return std::string(kMonsters);
        return std::nullopt;
    }
    struct Changer {
        Fighter unit;
        SkillHandler* slot = nullptr;
    };
    // Builds a unit at (4, 0, 4) with its slot filled in by hand rather than from a skill row. The
    // count of 3 and the range of 2.5 come back in the tests as spawnNumber and, for servants, as
    // spawnRadius. The frame runs last, so the components' first frame already sees the unit id
    // and the slot fields.
    Changer Make(int32_t unitId, int32_t subIndex) {
        Changer c;
        c.unit = Unit("Enemy", {4, 0, 4});
        c.unit.stats->unitId = unitId;
        c.slot = c.unit.object->AddComponent<SkillHandler>();
        c.slot->subIndex = subIndex;
        c.slot->count = 3;
        c.slot->range = 2.5f;
        host->RunFrame();
        return c;
    }
    // The spawner the change made, or null.
    SimpleSpawner* Made(int before) const {
        // `before` is the container's child count just ahead of the change, which is also the
        // index the next child gets. A change that makes nothing leaves the count alone and yields
        // null.
        return container->ChildCount() > before ? container->Child(before)->GetComponent<SimpleSpawner>() : nullptr;
    }
};

TEST_F(SkillChangesTest, EachChangeLoadsItsSpawnerAndEndsTheUnit) {
    using Op = void (SkillHandler::*)();
    // `forced` is the expected isForceDeadLock and `silent` the expected isDead, so the two ways
    // of leaving are checked apart; fusion sets both.
    struct Case {
        const char* name;
        Op op;
        int32_t unitId, subIndex;
        int32_t monster;
        float radius;
        std::string deco;
        bool forced, silent;
    };
    // For unit 2001, sub index 2 keeps monster 2001 while 3 takes its change, 2015. The decoration
    // comes from the row of the monster that appears, except that self falls back to "AvoidCave"
    // for the empty spawn of 2002, and decomposition carries none although 2015 has one. The spawn
    // case takes its monster from sub index 2001, not from unit 2002.
    const Case cases[] = {
        {"cave", &SkillHandler::SetChangeAvoidCaveMonster, 2001, 2, 2001, 1.5f, "spawn_smoke", true, false},
        {"cave into the change", &SkillHandler::SetChangeAvoidCaveMonster, 2001, 3, 2015, 1.5f, "spawn_cave", true, false},
        {"self", &SkillHandler::SetChangeMonsterSelf, 2002, 0, 2002, 1.5f, "AvoidCave", true, false},
        {"decomposition", &SkillHandler::SetChangeMonsterDecomposition, 2001, 0, 2015, 0.5f, "", true, false},
        {"fusion", &SkillHandler::SetChangeMonsterFusion, 2001, 0, 2015, 1.5f, "spawn_cave", true, true},
        {"spawn", &SkillHandler::SetChangeMonsterSpawn, 2002, 2001, 2001, 1.5f, "spawn_smoke", false, true},
    };
    for (const Case& c : cases) {
        Changer ch = Make(c.unitId, c.subIndex);
        // Counted after Make, so that objects made for the unit cannot be mistaken for the
        // spawner.
        const int before = container->ChildCount();
        (ch.slot->*c.op)();
        SimpleSpawner* s = Made(before);
        // Fatal on purpose: the checks after it read through the pointer.
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->Owner()->Position(), glm::vec3(4, 0, 4)) << c.name;
        EXPECT_EQ(s->monsterIndexs, std::vector<int32_t>{c.monster}) << c.name;
        EXPECT_EQ(s->spawnNumber, 3) << c.name;
        EXPECT_FLOAT_EQ(s->spawnRadius, c.radius) << c.name;
        EXPECT_EQ(s->decoS, c.deco) << c.name;
        EXPECT_EQ(ch.unit.fsm->isForceDeadLock, c.forced) << c.name;
        EXPECT_EQ(ch.unit.stats->isDead, c.silent) << c.name;
    }
}

TEST_F(SkillChangesTest, DecompositionJumpsOutAndNeedsAChangeMonster) {
    Changer ch = Make(2001, 0);
    int before = container->ChildCount();
    ch.slot->SetChangeMonsterDecomposition();
    ASSERT_NE(Made(before), nullptr);
    EXPECT_FLOAT_EQ(Made(before)->jumpStartDist, 5.0f);

    // With change 0 both operations must do nothing at all: no new child in the container, and a
    // unit that is neither locked nor dead.
    for (auto op : {&SkillHandler::SetChangeMonsterDecomposition, &SkillHandler::SetChangeMonsterFusion}) {
        Changer none = Make(2002, 0);
        before = container->ChildCount();
        (none.slot->*op)();
        EXPECT_EQ(container->ChildCount(), before);
        EXPECT_FALSE(none.unit.fsm->isForceDeadLock);
        EXPECT_FALSE(none.unit.stats->isDead);
    }
}

TEST_F(SkillChangesTest, ServantMonstersComeAtThePointAndTheUnitStays) {
    Changer ch = Make(2002, 2001);
    const int before = container->ChildCount();
    ch.slot->SetServantMonsterSpawn({9, 0, 1});
    SimpleSpawner* s = Made(before);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Owner()->Position(), glm::vec3(9, 0, 1));
    EXPECT_EQ(s->monsterIndexs, std::vector<int32_t>{2001});
    // Servants spread over the slot's own range of 2.5, where most changes above use a fixed 1.5.
    EXPECT_FLOAT_EQ(s->spawnRadius, 2.5f);
    EXPECT_FALSE(ch.unit.fsm->isForceDeadLock);
    EXPECT_FALSE(ch.unit.stats->isDead);
}

}  // namespace
}  // namespace skilltest
