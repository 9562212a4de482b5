/*
 * Builds gimmicks, billboards and scenery in code, runs frames by hand and checks what was
 * dropped, listed, hidden or destroyed. A recording item manager takes the place of the global
 * one, so a drop becomes a line of text with its position. Gimmicks are configured while inactive
 * and then switched on, and a frame has to run before their load results are checked. A hit is a
 * direct call to RunGimmickAction; drops are compared right after it, while destruction is checked
 * after one more frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Random.h"
#include "engine/physics/Collider.h"
#include "skills/ExplodeShatter.h"
#include "stage/GimmickAction.h"
#include "stage/GimmickControl.h"
#include "stage/UnitSpawnerKinds.h"
#include "tests/stage/OwnSpawnFixture.h"
#include "ui/BonusCount.h"
#include "ui/MessagePanel.h"

namespace stagetest {
namespace {

using engine::SceneObject;
using Type = GimmickControl::ActionType;

class RecordingDrops : public ItemManager {
public:
    // Writes index and step into one string, so a gimmick with the values from Make reads "item
    // 2001/3".
    void DropItemToPosition(glm::vec3 pos, int32_t index, int32_t step) override {
        drops.push_back("item " + std::to_string(index) + "/" + std::to_string(step));
        at.push_back(pos);
    }
    // Mimic drops get a different word and carry no step, which lets one list show both the kind
    // and the order of drops.
    void DropMimicItem(glm::vec3 pos, int32_t index) override {
        drops.push_back("mimic " + std::to_string(index));
        at.push_back(pos);
    }
    std::vector<std::string> drops;
    // Grows together with drops, one position per entry. A test that clears drops alone must read
    // at.back(), as the indices no longer match.
    std::vector<glm::vec3> at;
};

// Gimmicks on the fixture's 40 by 40 field (x and z from -20 to 20), each with an
// inactive reaction template: a changed copy that pumps, so it stays to be seen.
class GimmicksTest : public OwnSpawnFixture {
protected:
    void SetUp() override {
        OwnSpawnFixture::SetUp();
        drops = SceneObject::Create("drops")->AddComponent<RecordingDrops>();
        // Set after the base SetUp, so nothing done there can replace the recorder.
        ItemManager::instance = drops;
        panel = SceneObject::Create("MessagePanel", hub->Owner())->AddComponent<MessagePanel>();
        hub->msgPanel = panel;
    }
    // Returns a reference into the scene: once the object is destroyed it must not be used, so
    // tests that outlive a gimmick hold a Ref to its object instead.
    GimmickControl& Make(Type type, glm::vec3 at, SceneObject* parent = nullptr, bool joker = false) {
        SceneObject* o = SceneObject::Create("Crate", parent);
        // Kept inactive until the type, drop values, template and marker are all in place, so the
        // gimmick does not start with default fields.
        o->SetActive(false);
        o->SetPosition(at);
        auto* g = o->AddComponent<GimmickControl>();
        g->aType = type;
        g->gIndex = 2001;
        g->gStep = 3;
        g->isJoker = joker;
        SceneObject* reaction = SceneObject::Create("Crate_changed", o);
        reaction->SetActive(false);
        reaction->AddComponent<ExplodeShatter>()->rType = ExplodeShatter::ReactionType::Change;
        g->actionObject = reaction;
        g->marker = SceneObject::Create("marker", o);
        o->SetActive(true);
        return *g;
    }
    // The played copies of reaction templates: active roots named after them.
    size_t Reactions() const {
        size_t n = 0;
        for (ExplodeShatter* r : engine::FindObjectsOfType<ExplodeShatter>()) {
            // A template fails both conditions, being a child of its gimmick and switched off; a
            // played copy passes both.
            if (!r->Owner()->Parent() && r->Owner()->ActiveSelf()) ++n;
        }
        return n;
    }
    // Compares object identity and reads the gimmick's owner, so it needs a gimmick that still
    // exists.
    bool Listed(const GimmickControl& g) const {
        for (const auto& o : gm->gimmicks) {
            if (o.Get() == g.Owner()) return true;
        }
        return false;
    }

    RecordingDrops* drops = nullptr;
    MessagePanel* panel = nullptr;
};

TEST_F(GimmicksTest, DestructShattersDropsAndLeaves) {
    GimmickControl& placed = Make(Type::Destruct, {2, 100, 2});
    // The two jokers share monContainer as parent and are made in this order, which gives them
    // steps 1 and 2 in place of the 3 set by Make.
    GimmickControl& joker = Make(Type::Destruct, {4, 100, 2}, gm->monContainer.Get(), true);
    GimmickControl& second = Make(Type::Destruct, {6, 100, 2}, gm->monContainer.Get(), true);
    host->RunFrame();
    EXPECT_TRUE(placed.Owner()->CompareTag("Gimmick"));
    EXPECT_FALSE(placed.marker->ActiveSelf());
    EXPECT_TRUE(Listed(placed) && Listed(joker) && Listed(second));
    // Jokers join their pack and count their place in it; a placed one keeps its step.
    EXPECT_EQ(joker.gStep, 1);
    EXPECT_EQ(second.gStep, 2);
    EXPECT_EQ(placed.gStep, 3);

    // The Ref turns false when its object is destroyed, so it can be tested after the frame in
    // which the reference placed becomes invalid.
    engine::Ref<SceneObject> placedObj = placed.Owner();
    placed.RunGimmickAction();
    joker.RunGimmickAction();
    // The same index leads to different drops: the placed gimmick uses index and step, the joker
    // drops a mimic by index alone.
    EXPECT_EQ(drops->drops, (std::vector<std::string>{"item 2001/3", "mimic 2001"}));
    EXPECT_EQ(drops->at[0], glm::vec3(2, 100, 2));
    EXPECT_EQ(Reactions(), 2u);
    // Checked before the next frame: the gimmick leaves the list during the hit itself, while its
    // object lives on until the frame has run.
    EXPECT_FALSE(Listed(placed));
    host->RunFrame();
    EXPECT_FALSE(placedObj);
    // Three were listed and two were hit, so the second joker remains.
    EXPECT_EQ(gm->gimmicks.size(), 1u);
}

TEST_F(GimmicksTest, ChangeStaysAndDropsOnEveryHit) {
    GimmickControl& g = Make(Type::Change, {2, 100, 2});
    host->RunFrame();
    for (int hit = 0; hit < 3; ++hit) {
        g.RunGimmickAction();
        host->RunFrame();
    }
    // Parentheses choose the count-and-value constructor, giving three equal entries, one per hit.
    EXPECT_EQ(drops->drops, (std::vector<std::string>(3, "item 2001/3")));
    EXPECT_EQ(Reactions(), 3u);
    EXPECT_TRUE(g.Owner()->ActiveSelf());
    EXPECT_TRUE(Listed(g));
}

TEST_F(GimmicksTest, BonusGimmicksCountDownTheirCounter) {
    SceneObject* group = SceneObject::Create("BonusCount");
    auto* counter = group->AddComponent<BonusCount>();
    GimmickControl& crate = Make(Type::Destruct, {2, 100, 2}, group);
    GimmickControl& bush = Make(Type::Change, {4, 100, 2}, group);
    // The counter and both gimmicks get 1.2 seconds to find each other before the count is read.
    host->RunSeconds(1.2f);
    // An ASSERT, because the 0 expected at the end shows a countdown only if the count first stood
    // at 2.
    ASSERT_EQ(counter->sumCount, 2);
    ASSERT_TRUE(crate.isBonus && bush.isBonus);
    // The Change gimmick stays in the scene after its hit and still counts as done: 2 - 1 - 1 = 0.
    bush.RunGimmickAction();
    crate.RunGimmickAction();
    EXPECT_EQ(counter->sumCount, 0);
}

TEST_F(GimmicksTest, SpawnTriggerReleasesAnAllyAtItsPoint) {
    // The 9 comes back below as the spawner's simpleLev, so the released unit's level follows the
    // zone and not the trigger.
    Data().SetCurrentZoneSpec(9, 1);
    GimmickControl& cage = Make(Type::SpawnTrigger, {2, 100, 2});
    // Added after Make has activated the cage but before the first frame runs.
    auto* trigger = cage.Owner()->AddComponent<SpawnTrigger>();
    trigger->spawnId = 1101;
    trigger->spawnRank = 2;
    trigger->spawnNum = 3;
    trigger->spawnPos = SceneObject::Create("spawnPos", cage.Owner());
    // Differs from the cage's own position, so the check below can tell which of the two points
    // was used.
    trigger->spawnPos->SetPosition({3, 100, 5});
    host->RunFrame();
    EXPECT_FALSE(Listed(cage));
    engine::Ref<SceneObject> obj = cage.Owner();
    cage.RunGimmickAction();
    host->RunFrame();
    EXPECT_FALSE(obj);
    std::vector<SimpleUnitSpawner*> made = engine::FindObjectsOfType<SimpleUnitSpawner>();
    // Must stop the test on failure, since made[0] is read next.
    ASSERT_EQ(made.size(), 1u);
    const SimpleUnitSpawner& spawner = *made[0];
    // The spawner hangs under effContainer, not under the cage, and so outlives the cage's
    // destruction.
    EXPECT_EQ(spawner.Owner()->Parent(), gm->effContainer.Get());
    EXPECT_EQ(spawner.Owner()->Position(), glm::vec3(3, 100, 5));
    EXPECT_EQ(spawner.compUnit, 1101);
    EXPECT_EQ(spawner.spawnNumber, 3);
    EXPECT_EQ(spawner.simpleLev, 9);
    EXPECT_EQ(spawner.compRank, 2);
    EXPECT_TRUE(spawner.isSupport);
}

TEST_F(GimmicksTest, LuckyBoxesHideAtLoadAndAboutAThirdArePicked) {
    engine::ScriptedRandom draws;
    engine::Random::SetSource(&draws);
    // 31 and 32 are the two sides of the limit: a draw of 31 makes the box the lucky one, 32 does
    // not. In both cases it is hidden and unlisted.
    for (const auto& [draw, picked] : {std::pair{31, true}, std::pair{32, false}}) {
        // Emptied for each round, so that a box picked earlier cannot pass for this round's
        // result.
        gm->luckyBox = nullptr;
        draws.PushInt(draw);
        GimmickControl& box = Make(Type::LuckyBox, {2, 100, 2});
        host->RunFrame();
        EXPECT_FALSE(box.Owner()->ActiveSelf()) << draw;
        EXPECT_EQ(gm->luckyBox.Get() == box.Owner(), picked) << draw;
        EXPECT_FALSE(Listed(box));
    }
    // The scripted source is taken out before seeding, and the fixed seed makes the 300 draws
    // below the same on each run.
    engine::Random::SetSource(nullptr);
    engine::Random::InitState(7);
    int picked = 0;
    for (int i = 0; i < 300; ++i) {
        gm->luckyBox = nullptr;
        GimmickControl& box = Make(Type::LuckyBox, {2, 100, 2});
        host->RunFrame();
        picked += gm->luckyBox.Get() == box.Owner() ? 1 : 0;
    }
    // A third of 300 is 100; the limits accept 71 to 124 picks, wide enough for chance but far
    // from none or all.
    EXPECT_GT(picked, 70);
    EXPECT_LT(picked, 125);

    // Shown and hit, it offers the ad and hides again; after the ad it drops, once.
    GimmickControl& box = Make(Type::LuckyBox, {2, 100, 2});
    host->RunFrame();
    // Picked by hand, so the rest of the test does not depend on the draw this box made at load.
    gm->luckyBox = box.Owner();
    box.SpawnLuckBox();
    ASSERT_TRUE(box.Owner()->ActiveSelf());
    // Being shown is not enough: there is no reward before the box has been hit.
    EXPECT_FALSE(GimmickControl::GiveLuckyBoxReward());
    box.RunGimmickAction();
    EXPECT_EQ(panel->curState, MessagePanel::State::ShowAdvertising);
    EXPECT_FALSE(box.Owner()->ActiveSelf());
    // Clears the texts but not the positions, which is why the position is read from the back.
    drops->drops.clear();
    EXPECT_TRUE(GimmickControl::GiveLuckyBoxReward());
    EXPECT_EQ(drops->drops, (std::vector<std::string>{"item 2001/3"}));
    EXPECT_EQ(drops->at.back(), glm::vec3(2, 100, 2));
    // The first reward used up the claim, so a second call returns false and adds no drop.
    EXPECT_FALSE(GimmickControl::GiveLuckyBoxReward());
    EXPECT_EQ(drops->drops.size(), 1u);
}

TEST_F(GimmicksTest, NoneDoesNothingAndTestScenesLoadOneSecondLater) {
    GimmickControl& idle = Make(Type::None, {2, 100, 2});
    host->RunFrame();
    idle.RunGimmickAction();
    EXPECT_TRUE(drops->drops.empty());
    EXPECT_FALSE(Listed(idle));

    // Set before the next gimmick is made, so that it loads under the test scene's rule.
    gm->uType = GameManager::UseType::Test;
    GimmickControl& late = Make(Type::Destruct, {4, 100, 2});
    host->RunSeconds(0.5f);
    EXPECT_FALSE(Listed(late));
    // 0.5 + 0.7 = 1.2 seconds in total, past the one-second delay that the earlier check was still
    // inside.
    host->RunSeconds(0.7f);
    EXPECT_TRUE(Listed(late));
}

TEST_F(GimmicksTest, ApproachPoint) {
    SceneObject* unit = SceneObject::Create("unit");
    unit->SetPosition({0, 100, 0});
    // On the mesh: 0.6 from the gimmick toward the unit.
    GimmickControl& inside = Make(Type::Destruct, {3, 100, 0});
    // 3 - 0.6 = 2.4 along x, as the unit stands at x = 0. The saved point stays zero because no
    // fallback was needed.
    EXPECT_EQ(inside.GetActionPos(unit, true), glm::vec3(2.4f, 100, 0));
    EXPECT_EQ(inside.tmpCheckPos, glm::vec3(0.0f));
    // A fixed point wins.
    inside.actionPos = SceneObject::Create("actionPos");
    inside.actionPos->SetPosition({5, 100, 5});
    EXPECT_EQ(inside.GetActionPos(unit, true), glm::vec3(5, 100, 5));

    // By the field's edge (the mesh ends a little inside x = 20): the point toward a
    // unit further out is off the mesh, so the nearest mesh point within 5 of the
    // gimmick is taken and kept.
    GimmickControl& edge = Make(Type::Destruct, {20.5f, 100, 0});
    unit->SetPosition({30, 100, 0});
    const glm::vec3 fallback = edge.GetActionPos(unit, true);
    EXPECT_GT(fallback.x, 18.5f);
    EXPECT_LT(fallback.x, 20.0f);
    EXPECT_NEAR(fallback.z, 0.0f, 0.01f);
    EXPECT_EQ(edge.tmpCheckPos, fallback);
    // Re-steering goes on toward it, wherever the unit is.
    unit->SetPosition({20.5f, 100, 10});
    // Passing false keeps the saved point as the target: 20.5 - 0.6 = 19.9 with z at 0. Aiming at
    // the unit would have given z = 0.6.
    const glm::vec3 steer = edge.GetActionPos(unit, false);
    EXPECT_NEAR(steer.x, 19.9f, 1e-4f);
    EXPECT_NEAR(steer.z, 0.0f, 1e-4f);
    // A reset aims at the unit again.
    unit->SetPosition({10, 100, 0});
    // The unit is now on the inner side, so the computed point 19.9 lies on the mesh and the saved
    // fallback is cleared.
    EXPECT_NEAR(edge.GetActionPos(unit, true).x, 19.9f, 1e-4f);
    EXPECT_EQ(edge.tmpCheckPos, glm::vec3(0.0f));

    // Without mesh within 5 the computed point stays.
    GimmickControl& far = Make(Type::Destruct, {40, 100, 0});
    unit->SetPosition({50, 100, 0});
    // The field ends about 20 units away, well over the limit of 5, so 40 + 0.6 = 40.6 is returned
    // although no mesh is there.
    EXPECT_EQ(far.GetActionPos(unit, true), glm::vec3(40.6f, 100, 0));
    EXPECT_EQ(far.tmpCheckPos, glm::vec3(0.0f));
}

TEST_F(GimmicksTest, UnitsReSteerTowardTheApproachPoint) {
    GimmickControl& crate = Make(Type::Destruct, {3, 100, 0});
    FakeUnit& unit = MakeUnit("unit", "Player");
    unit.Owner()->SetPosition({0, 100, 0});
    unit.curGmic = crate.Owner();
    // A value that cannot be the answer, so the check proves that MoveToAgent wrote a new point.
    unit.gmicPos = glm::vec3(9, 9, 9);
    unit.MoveToAgent();
    EXPECT_EQ(unit.gmicPos, glm::vec3(2.4f, 100, 0));
}

TEST_F(GimmicksTest, BillboardPumpsItsIconAndFacesTheCamera) {
    SceneObject* board = SceneObject::Create("billboard");
    board->SetActive(false);
    auto* billboard = board->AddComponent<GimmickAction>();
    SceneObject* icon = SceneObject::Create("icon", board);
    // A resting scale other than 1 shows that the pump multiplies the icon's own scale: 2 * 1.2 =
    // 2.4.
    icon->SetLocalScale({2, 2, 2});
    billboard->action = icon->AddComponent<engine::SpriteRenderer>();
    billboard->nickT = SceneObject::Create("nick", board)->AddComponent<engine::Text>();
    billboard->nickT->text = "old";
    SceneObject* use = SceneObject::Create("useBtn", board);
    billboard->useBtn = use->AddComponent<GimmickMeshButton>();
    // Starts disabled, so the last check shows that ShowUseButton enabled it.
    use->AddComponent<engine::BoxCollider>()->SetEnabled(false);
    board->SetActive(true);
    host->RunFrame();
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_EQ(billboard->nickT->text, "");
    // The fixture's camera looks straight down: the board turns to look the same way.
    const glm::vec3 forward = board->Forward();
    EXPECT_NEAR(forward.y, -1.0f, 1e-5f);

    billboard->ShowFaceIcon(1101, "Mira");
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_FALSE(use->ActiveSelf());
    EXPECT_EQ(billboard->nickT->text, "Mira");
    EXPECT_FLOAT_EQ(icon->LocalScale().x, 2.4f);
    // 0.97 a frame: 1.2 falls under 1 after six frames, then it rests at its scale.
    host->RunFrames(5);
    // After five frames the scale is 2 * 1.2 * 0.97^5, about 2.06, still above rest. The sixth
    // factor is about 0.9996, which ends the pump.
    EXPECT_GT(icon->LocalScale().x, 2.0f);
    host->RunFrames(2);
    EXPECT_EQ(icon->LocalScale(), glm::vec3(2, 2, 2));
    EXPECT_FALSE(billboard->isRun);
    billboard->RunIcon(true);
    EXPECT_TRUE(use->ActiveSelf());

    // The use button takes over from the face: the icon goes, the button can be tapped.
    auto* gimmick = SceneObject::Create("gimmick")->AddComponent<GimmickControl>();
    billboard->ShowUseButton(GimmickMeshButton::ButtonType::Upgrade, gimmick);
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_EQ(billboard->nickT->text, "");
    EXPECT_EQ(billboard->myControl.Get(), gimmick);
    EXPECT_EQ(billboard->useBtn->myControl.Get(), gimmick);
    EXPECT_EQ(billboard->useBtn->bType, GimmickMeshButton::ButtonType::Upgrade);
    EXPECT_TRUE(use->ActiveSelf());
    EXPECT_TRUE(use->GetComponent<engine::BoxCollider>()->IsEnabled());
}

TEST_F(GimmicksTest, SceneryShattersOnTheFirstUnitOutsideTheLobby) {
    // Returns a Ref because the scenery may be destroyed by the walker, and the caller has to ask
    // afterwards whether it still exists.
    auto scenery = [this](const char* name) {
        SceneObject* o = Box(name, {0, 100.5f, 0}, {1, 1, 1}, "Untagged", 0);
        o->GetComponent<engine::BoxCollider>()->isTrigger = true;
        auto* deco = o->AddComponent<DecoMeshReaction>();
        SceneObject* shards = SceneObject::Create("shards", o);
        shards->SetActive(false);
        shards->AddComponent<ExplodeShatter>()->rType = ExplodeShatter::ReactionType::Change;
        deco->actionObject = shards;
        return engine::Ref<SceneObject>(o);
    };
    auto walker = [this](const char* tag) {
        // Starts 5 units away and moves in after a frame, so the trigger sees a body enter. It is
        // destroyed afterwards to leave the spot empty for the next case.
        SceneObject* o = Box(tag, {5, 100.5f, 0}, {1, 1, 1}, tag, 0);
        host->RunFrame();
        o->SetPosition({0, 100.5f, 0});
        host->RunFrames(2);
        engine::Destroy(o);
        host->RunFrame();
    };
    struct Case {
        GameManager::UseType use;
        const char* tag;
        bool shatters;
    };
    // The last two cases each change one thing from the shattering Main and Player case: first the
    // tag, then the kind of scene.
    for (const Case& c : {Case{GameManager::UseType::Main, "Enemy", true}, Case{GameManager::UseType::Main, "Player", true},
                          Case{GameManager::UseType::Main, "Untagged", false},
                          Case{GameManager::UseType::Lobby, "Player", false}}) {
        gm->uType = c.use;
        // Played copies from earlier cases are still in the scene, so the count is compared with
        // its value before this case.
        const size_t before = Reactions();
        engine::Ref<SceneObject> deco = scenery("bush");
        host->RunFrame();
        walker(c.tag);
        EXPECT_EQ(!deco, c.shatters) << c.tag;
        EXPECT_EQ(Reactions(), before + (c.shatters ? 1 : 0)) << c.tag;
        // Scenery that survived is removed, or the next walker would touch it as well.
        if (deco) engine::Destroy(deco.Get());
    }
}

}  // namespace
}  // namespace stagetest
