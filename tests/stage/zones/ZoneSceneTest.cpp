/*
 * Builds a zone scene in code and checks what happens when it is entered: which stage variant is
 * shown, how enemies are counted and drops shared, and how hour, fog, water, name tag and portal
 * are set. The zone root stays inactive while a test adds variants and spawners; Enter then picks
 * the zone, activates the root and runs a frame. Results are read from the world manager, the zone
 * state and the global render settings. Other tests call a static helper or activate a variant of
 * their own instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"
#include "engine/ui/Graphics.h"
#include "player/DataManager.h"
#include "stage/GameManager.h"
#include "stage/PointSpawner.h"
#include "stage/PortalTrigger.h"
#include "stage/GimmickControl.h"
#include "stage/SubZoneInit.h"
#include "ui/UIManager.h"
#include "stage/ZoneAmbience.h"
#include "stage/ZoneInit.h"
#include "stage/ZoneParam.h"
#include "tests/stage/zones/ZonesFixture.h"

namespace zonetest {
namespace {

using engine::SceneObject;
using LoadType = PointSpawner::LoadType;

// A battle scene's world manager with a zone scene built in code on top.
class ZoneSceneTest : public ZonesFixture {
protected:
    void SetUp() override {
        ZonesFixture::SetUp();
        RegisterStageTypes();
        host->SetFrameDelta(0.1f);
        Data().SetCurrentPlayType(ZonePlayType::Adventure);
        SceneObject* o = SceneObject::Create("GameManager");
        // Kept inactive until its fields are filled, so that the manager starts up with its
        // pointer, container and click manager in place.
        o->SetActive(false);
        world = o->AddComponent<GameManager>();
        world->movingPointer = SceneObject::Create("movingPointer");
        world->unitContainer = SceneObject::Create("unitContainer");
        world->clkm = SceneObject::Create("ClickManager")->AddComponent<ClickManager>();
        SceneObject::Create("ItemManager")->AddComponent<ItemManager>();
        o->SetActive(true);
        host->RunFrame();
        root = SceneObject::Create("ZoneRoot");
        // Entering the zone reads the variants and spawners, so the root must not wake before the
        // test has added them.
        root->SetActive(false);
        param = root->AddComponent<ZoneParam>();
        zone = root->AddComponent<ZoneInit>();
        water = SceneObject::Create("water", root);
        water->SetTag("Untagged");
        zone->baseWater = water;
    }
    void TearDown() override {
        // The instance pointer is static, so it is cleared to keep this test's world out of the
        // next one.
        GameManager::instance = nullptr;
        ZonesFixture::TearDown();
    }
    // A variant with its entrance at `at`.
    SubZoneInit& AddVariant(std::vector<engine::Ref<SceneObject>>& list, const std::string& name,
                            glm::vec3 at = {10, 100, 20}) {
        // The position in the list matters, since a zone without a root of its own picks its
        // variant by index.
        SceneObject* v = SceneObject::Create(name, root);
        auto* sub = v->AddComponent<SubZoneInit>();
        sub->entrance = SceneObject::Create("entrance", v);
        sub->entrance->SetPosition(at);
        list.emplace_back(v);
        return *sub;
    }
    PointSpawner& AddPoint(SubZoneInit& sub, LoadType type, bool force = false) {
        auto* sp = SceneObject::Create("PointSpawner", sub.Owner())->AddComponent<PointSpawner>();
        sp->loadType = type;
        // A forced spawner is kept by the trimming whatever its kind.
        sp->isForceSub = force;
        return *sp;
    }
    // The zone ID has to be set before the root is activated, because the zone chooses its variant
    // from it while starting up.
    void Enter(int32_t zoneId) {
        zones->SetCurrentZoneID(zoneId);
        root->SetActive(true);
        host->RunFrame();
    }

    GameManager* world = nullptr;
    SceneObject* root = nullptr;
    SceneObject* water = nullptr;
    ZoneParam* param = nullptr;
    ZoneInit* zone = nullptr;
};

TEST_F(ZoneSceneTest, AZoneWithoutARootOfItsOwnAlwaysShowsTheSameVariant) {
    struct Case {
        int32_t zone;
        int32_t count;
        int32_t index;
    } cases[] = {{10150, 100, 51}, {10150, 4, 3}, {10201, 5, 3}, {10201, 0, -1}};
    // The expected values match adding the ID's leading part to its last two digits and taking the
    // remainder by the count: 101 + 50 = 151 gives 51 of 100 and 3 of 4, and 102 + 1 = 103 gives 3
    // of 5. An empty list gives -1.
    for (const Case& c : cases) EXPECT_EQ(ZoneInit::VariantIndex(c.zone, c.count), c.index) << c.zone;
}

TEST_F(ZoneSceneTest, ZoneRootByNameWinsAndTheOthersStayHidden) {
    SubZoneInit& own = AddVariant(zone->zones, "10105");
    AddVariant(zone->zones, "stage");
    AddVariant(zone->mediumStages, "m0");
    Enter(10105);
    // The variant named after the zone ID is taken directly, without an index.
    EXPECT_EQ(zone->curStage.Get(), own.Owner());
    EXPECT_TRUE(own.Owner()->ActiveSelf());
    EXPECT_FALSE(zone->zones[1]->ActiveSelf());
    EXPECT_FALSE(zone->mediumStages[0]->ActiveSelf());
    EXPECT_EQ(world->curZoneBase.Get(), zone);
    EXPECT_EQ(param->nextScene, "zone_10101");
}

TEST_F(ZoneSceneTest, ANamedBossZonePicksABossVariantAndCountsTheBoss) {
    AddVariant(zone->mediumStages, "m0");
    for (int i = 0; i < 5; ++i) AddVariant(zone->bossStages, "b" + std::to_string(i));
    // Zone 10201 with five variants gives index 3, as in the test of VariantIndex, so the spawners
    // go there.
    SubZoneInit& chosen = *zone->bossStages[3]->GetComponent<SubZoneInit>();
    AddPoint(chosen, LoadType::MainA);
    AddPoint(chosen, LoadType::Default);
    SetOffline(false);
    Enter(10201);
    EXPECT_EQ(zone->curStage.Get(), chosen.Owner());
    EXPECT_EQ(param->named, 13);
    EXPECT_EQ(zone->curSoundType, 3);
    // Two spawners and the named boss make three, and the same number becomes the count over which
    // server caps are split.
    EXPECT_EQ(world->allEnemyNum, 3);
    EXPECT_EQ(zones->dropNum, 3);
    EXPECT_EQ(zone->GetCurrentSpawnAmp(), 5);
}

TEST_F(ZoneSceneTest, TrimKeepsAThirdOfTheQuotaForNullSpawnersAndEveryOtherKind) {
    SceneObject* holder = SceneObject::Create("variant");
    auto* sub = holder->AddComponent<SubZoneInit>();
    std::vector<PointSpawner*> points;
    for (int i = 0; i < 6; ++i) points.push_back(&AddPoint(*sub, LoadType::SubNull));
    for (int i = 0; i < 10; ++i) points.push_back(&AddPoint(*sub, i % 2 ? LoadType::SubA : LoadType::SubB));
    points.push_back(&AddPoint(*sub, LoadType::MainA));
    points.push_back(&AddPoint(*sub, LoadType::MainNull));
    points.push_back(&AddPoint(*sub, LoadType::SubA, true));
    // A third of 10 rounds down to 3 null spawners, which leaves 7 for the ten SubA and SubB ones.
    // MainA, MainNull and the forced SubA stay outside the quota and add 3.
    EXPECT_EQ(SubZoneInit::TrimPointSpawners(points, 10), 3 + 7 + 3);
    auto active = [&](LoadType t) {
        int n = 0;
        for (const PointSpawner* sp : points) n += sp->loadType == t && sp->Owner()->ActiveSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(active(LoadType::SubNull), 3);
    // The extra 1 is the forced SubA, which this count cannot tell from the others.
    EXPECT_EQ(active(LoadType::SubA) + active(LoadType::SubB), 7 + 1);
    EXPECT_EQ(active(LoadType::MainA) + active(LoadType::MainNull), 2);
    // Without null spawners the whole quota goes to the sub kinds.
    std::vector<PointSpawner*> subs(points.begin() + 6, points.begin() + 16);
    for (PointSpawner* sp : subs) sp->Owner()->SetActive(true);
    EXPECT_EQ(SubZoneInit::TrimPointSpawners(subs, 4), 4);
}

TEST_F(ZoneSceneTest, OfflineTheCapsAreSplitOverTheCountedEnemies) {
    SubZoneInit& v = AddVariant(zone->zones, "10105");
    AddPoint(v, LoadType::MainA);
    AddPoint(v, LoadType::MainB);
    // Set before entering, because offline the split happens while the zone starts up.
    zones->dropExpCap = 10;
    SetOffline(true);
    Enter(10105);
    EXPECT_EQ(world->allEnemyNum, 2);
    ASSERT_TRUE(ItemManager::instance);
    EXPECT_EQ(DropRecords(*ItemManager::instance), (std::vector<std::vector<int32_t>>{{0, 5, 0, 0}, {0, 5, 0, 0}}));
    EXPECT_EQ(zone->curSoundType, 1);
}

TEST_F(ZoneSceneTest, TheHourMovesOnFromTheLastZoneAndHalvesTheAmbientOutsideTheMorning) {
    AddVariant(zone->zones, "10105");
    zones->SetCurTimeOfDay(22);
    zone->ambColor = {0.8f, 0.6f, 0.4f, 1.0f};
    random.PushInt(3);
    Enter(10105);
    // The draw of 3 is added to the last hour and wraps at 24: 22 + 3 = 25 becomes 1.
    EXPECT_EQ(zones->GetCurTimeOfDay(), 1);
    EXPECT_TRUE(zone->GetIsNight());
    // All four channels are halved, alpha included. Halving a float of this size is exact, so
    // plain equality holds.
    EXPECT_EQ(zone->ambColor, glm::vec4(0.4f, 0.3f, 0.2f, 0.5f));
    EXPECT_EQ(engine::RenderSettings::State().ambientLight, zone->ambColor);
}

TEST_F(ZoneSceneTest, AMorningHourKeepsTheAmbientAndIsDay) {
    AddVariant(zone->zones, "10105");
    zones->SetCurTimeOfDay(2);
    zone->ambColor = {0.8f, 0.6f, 0.4f, 1.0f};
    random.PushInt(5);
    Enter(10105);
    // 2 + 5 = 7, which counts as morning, so the colour stays as it was set.
    EXPECT_EQ(zones->GetCurTimeOfDay(), 7);
    EXPECT_FALSE(zone->GetIsNight());
    EXPECT_EQ(zone->ambColor, glm::vec4(0.8f, 0.6f, 0.4f, 1.0f));
}

TEST_F(ZoneSceneTest, FogStartsCloserAtEachLevel) {
    // The start moves from the far to the near value in four equal steps of (80 - 20) / 4 = 15.
    const float starts[] = {80, 65, 50, 35, 20};
    for (int level = 0; level <= 4; ++level) {
        EXPECT_FLOAT_EQ(ZoneInit::FogStart(level, 80, 20), starts[level]) << level;
    }
    zone->forceFog = true;
    zone->fogDensity = 2;
    zone->InitTod(12);
    EXPECT_TRUE(engine::RenderSettings::State().fog);
    EXPECT_EQ(engine::RenderSettings::State().fogMode, engine::FogMode::Linear);
    // Density 2 gives the same 50 as level 2 in the table above.
    EXPECT_FLOAT_EQ(engine::RenderSettings::State().fogStartDistance, 50.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::State().fogEndDistance, 150.0f);
    // A density of 0 switches the fog off even though forceFog is still set.
    zone->fogDensity = 0;
    zone->InitTod(12);
    EXPECT_FALSE(engine::RenderSettings::State().fog);
}

TEST_F(ZoneSceneTest, WaterAndPointerFollowTheVariantAndThePlayType) {
    struct Case {
        ZonePlayType play;
        float waterHeight;
        bool waterShown;
        glm::vec3 pointer;
    } cases[] = {
        {ZonePlayType::Adventure, 98.0f, true, {10, 100, 20}},
        {ZonePlayType::PlotStorm, 0.0f, false, {10, 100, 15}},
        {ZonePlayType::None, 97.5f, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Data().SetCurrentPlayType(c.play);
        // Put back to the origin on each pass, so that the None case can show that the pointer is
        // not moved.
        world->movingPointer->SetPosition({0, 0, 0});
        // Set by hand because the zone root is never activated here; the variant gets its water
        // object through the current zone.
        world->curZoneBase = zone;
        SceneObject* v = SceneObject::Create("variant");
        // Inactive while its height and entrance are filled in, since both are used when the
        // variant wakes.
        v->SetActive(false);
        auto* sub = v->AddComponent<SubZoneInit>();
        sub->waterHeight = c.waterHeight;
        sub->entrance = SceneObject::Create("entrance", v);
        sub->entrance->SetPosition({10, 100, 20});
        v->SetActive(true);
        EXPECT_EQ(sub->water.Get(), water);
        EXPECT_EQ(water->ActiveSelf(), c.waterShown) << int(c.play);
        if (c.waterShown) EXPECT_EQ(water->Position(), glm::vec3(100, c.waterHeight, 100));
        // Adventure puts the pointer on the entrance, while PlotStorm puts it 5 short of it along
        // z: 20 - 5 = 15.
        EXPECT_EQ(world->movingPointer->Position(), c.pointer) << int(c.play);
    }
}

TEST_F(ZoneSceneTest, BreakingChangingAndReleasingGimmicksAreTheVariantsBoxes) {
    using Type = GimmickControl::ActionType;
    engine::Ref<UIManager> hub = SceneObject::Create("UIManager")->AddComponent<UIManager>();
    SceneObject* v = SceneObject::Create("variant");
    // The gimmicks get their type after being added, so the parent stays inactive until every type
    // is set.
    v->SetActive(false);
    v->AddComponent<SubZoneInit>();
    std::vector<GimmickControl*> made;
    for (Type type : {Type::None, Type::Destruct, Type::LuckyBox, Type::Change, Type::SpawnTrigger}) {
        made.push_back(SceneObject::Create("gimmick", v)->AddComponent<GimmickControl>());
        made.back()->aType = type;
    }
    made.back()->Owner()->SetActive(false);  // inactive ones count too
    v->SetActive(true);
    host->RunFrame();
    std::vector<GimmickControl*> boxes;
    for (const auto& g : world->boxGimmicks) boxes.push_back(g.Get());
    // None and LuckyBox are left out. The others are listed in the order they were created,
    // including the inactive SpawnTrigger at the end.
    EXPECT_EQ(boxes, (std::vector<GimmickControl*>{made[1], made[3], made[4]}));
    engine::Destroy(hub->Owner());
}

TEST_F(ZoneSceneTest, TheNameTagTextFollowsThePlayType) {
    struct Case {
        ZonePlayType play;
        int32_t zone;
        bool tutorial;
        std::string text;
    } cases[] = {
        {ZonePlayType::Adventure, 10203, false, "Misty Marsh3"},
        {ZonePlayType::Adventure, 991, false, "Tutorial Meadow"},
        {ZonePlayType::PlotStorm, 906, false, "Raid on Foe"},
        {ZonePlayType::PlotStorm, 906, true, "Raid on Guide"},
        {ZonePlayType::None, 10203, false, ""},
    };
    // The name tag shows this nick only up to the #, and in tutorial mode it is replaced by Guide.
    Data().GetScanEnemyData().nick = "Foe#77";
    for (const Case& c : cases) {
        Data().SetCurrentPlayType(c.play);
        Data().isTutoMode = c.tutorial;
        // 10203 shows its chapter's name followed by its number within the chapter, 3, while 991
        // has a name of its own.
        zone->curZoneID = c.zone;
        EXPECT_EQ(zone->ZoneNameText(), c.text) << c.zone;
    }
}

TEST_F(ZoneSceneTest, ANameFadesInAndOutAndASecondRequestMeanwhileIsIgnored) {
    SceneObject* o = SceneObject::Create("zoneName");
    auto* text = o->AddComponent<engine::Text>();
    auto* tag = o->AddComponent<ZoneNameTag>();
    tag->zoneInfoT = SceneObject::Create("zoneInfoT")->AddComponent<engine::Text>();
    host->RunFrame();
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);
    tag->InitNameTag("First", 0);
    // Arrives while the first name is still opening, so neither text changes.
    tag->InitNameTag("Second", 0);
    EXPECT_EQ(text->text, "First");
    EXPECT_EQ(tag->zoneInfoT->text, "First");
    host->RunSeconds(0.85f);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    EXPECT_TRUE(tag->isOpening);
    // By now the fade-out has finished too, which frees the tag for the next request.
    host->RunSeconds(2.0f);
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);
    EXPECT_FALSE(tag->isOpening);
    tag->InitNameTag("Third", 1);
    EXPECT_EQ(text->text, "Third");
    // With 1 as the second argument only the tag's own text changes; with 0 the zoneInfoT text was
    // set as well.
    EXPECT_EQ(tag->zoneInfoT->text, "First");
}

TEST_F(ZoneSceneTest, PortalStartsThePickedStageUnlessASwipeIsInProgress) {
    SceneObject* o = SceneObject::Create("portal");
    auto* portal = o->AddComponent<PortalTrigger>();
    portal->mainScene = "Main";
    host->RunSeconds(0.3f);
    // Without a stage picked, the portal leads to zone 991 once it has started.
    EXPECT_EQ(portal->nextZoneID, 991);

    // While the guard is on, SetStage returns without touching the zone state, so the current zone
    // stays 991.
    world->clkm->swipeBtnGuard = true;
    portal->SetStage(10201);
    EXPECT_EQ(zones->CurrentZoneID(), 991);

    world->clkm->swipeBtnGuard = false;
    portal->entrance = 4;
    portal->SetStage(10201);
    EXPECT_EQ(zones->CurrentZoneID(), 10201);
    // The portal's entrance value arrives as the current element, and the current entrance is 0.
    EXPECT_EQ(zones->GetCurEntrance(), 0);
    EXPECT_EQ(zones->GetCurElement(), 4);
    EXPECT_EQ(zones->addScene, "zone_10201");

    // A stage without a row is refused and the zone state stays.
    portal->SetStage(4242);
    EXPECT_EQ(zones->CurrentZoneID(), 10201);
    EXPECT_EQ(zones->addScene, "zone_10201");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "4242"));
}

}  // namespace
}  // namespace zonetest
