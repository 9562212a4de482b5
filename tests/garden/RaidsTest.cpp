// Raids suffered: knock-downs, revives, the raiders' footprints and the stored lists;
// the in-world buttons of the garden.
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/loop/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavScene.h"
#include "engine/physics/Collider.h"
#include "garden/GimmickMeshButton.h"
#include "garden/MeshButton.h"
#include "player/PrefsSave.h"
#include "player/SaveKey.h"
#include "server/AnswerLimits.h"
#include "skills/ActionIcon.h"
#include "skills/SkillTypes.h"
#include "tests/garden/GardenFixture.h"
#include "units/UnitAni.h"
#include "units/UnitFSM.h"

namespace gardentest {
namespace {

using S = MessagePanel::State;

// Builds one raid report with the loot and name a test cares about. The face is the same for each
// raider, and fields not set here keep their defaults.
BattleData Raid(int32_t uid, int32_t gold, int32_t el, std::string nick = "raider#1") {
    BattleData b;
    b.uid = uid;
    b.robGold = gold;
    b.robEl = el;
    b.nick = std::move(nick);
    b.face = 1101;
    return b;
}

// Tests hand raid reports to the user's data, open the panel, and compare what it shows with what
// it stored in the preferences. Random rolls come from a script and the ground is a flat walkable
// box, so both knock-downs and footprint places can be checked.
class RaidsTest : public GardenFixture {
protected:
    void SetUp() override {
        GardenFixture::SetUp();
        // The source is set for the whole engine while the script belongs to this test object, so
        // TearDown has to take it out again.
        engine::Random::SetSource(&scripted);
        // The footprint spot: a button under it, with its footprint mark.
        spotBase = engine::SceneObject::Create("revengeBase");
        engine::SceneObject* button = engine::SceneObject::Create("button", spotBase);
        button->AddComponent<engine::SpriteRenderer>();
        auto* mesh = button->AddComponent<MeshButton>();
        mesh->footMark = engine::SceneObject::Create("footMark", spotBase)->AddComponent<engine::SpriteRenderer>();
        // The template is hidden so that it does not stand in the garden as a footprint of its
        // own.
        spotBase->SetActive(false);
        panel->revengeBase = spotBase;
        panel->rockContainer = engine::SceneObject::Create("rockContainer");
        // Footprints stand on the walkable terrain around the garden.
        engine::SceneObject* ground = engine::SceneObject::Create("Terrain");
        ground->SetTag("Terrain");
        ground->SetLayer(engine::kGroundLayer);
        // The box is 1 high and centred at 99.5, so its top lies at 100, the height footprints
        // stand at. Its width of 80 reaches from -40 to 40 on both axes.
        ground->SetPosition({0, 99.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {80, 1, 80};
        ground->AddComponent<engine::NavMeshArea>();
        // Built after the ground is complete, since the walkable mesh comes from what the scenes
        // hold at this moment. Without it no footprint could find a place, so a failure ends the
        // setup.
        ASSERT_TRUE(engine::NavScene::For(host->GetWorld()).BuildFromScenes());
        // The world manager's first frame takes the moving pointer's place as its origin.
        Frames(1);
    }
    void TearDown() override {
        // Cleared before the rest is torn down: the scripted source dies with this object, and the
        // engine must not keep a pointer to it.
        engine::Random::SetSource(nullptr);
        GardenFixture::TearDown();
    }
    // Five plants of size 1 on cells 44 to 48 (48 is locked: four stand).
    void PlantFour() {
        // Plants 6000 to 6003 go on cells 44 to 47, one each, which gives four bodies in that
        // order.
        for (int32_t i = 0; i < 4; ++i) {
            Own(6000 + i, 2001);
            User().grids.Set(44 + i, 6000 + i);
        }
    }
    // Reads the edit step of each body in the panel's order. In these tests 3 is a downed plant
    // and 2 a standing one.
    std::vector<int32_t> Downed() {
        std::vector<int32_t> steps;
        for (const auto& body : panel->editBodys) steps.push_back(body->GetComponent<PlayerParams>()->editStep);
        return steps;
    }
    // Reads a list back from the preferences instead of the panel's memory, so a test sees what
    // would survive a restart. The list stays empty when nothing was stored.
    template <class T>
    std::vector<T> Stored(SaveKey key) {
        std::vector<T> list;
        PrefsSave::LoadObjectArrayData(key, list);
        return list;
    }
    MeshButton* SpotButton(size_t i) { return panel->revenges[i]->GetComponentInChildren<MeshButton>(true); }

    engine::ScriptedRandom scripted;
    engine::SceneObject* spotBase = nullptr;
};

TEST_F(RaidsTest, TwoRaidsKnockDownWithSixteenPercentAndThirteenDownAll) {
    PlantFour();
    User().SetLeague(0, {Raid(1, 100, 5), Raid(2, 50, 0)});
    // One roll per plant, queued before Open because opening draws them. Two raids at 8 percent
    // each give 16, and a plant falls when its roll is below that: 15 and 0 fall, 16 and 99 stand.
    for (int v : {15, 16, 0, 99}) scripted.PushInt(v);
    Open();
    // The notice is filled with the number of raids and the summed loot: 100 plus 50 gold, and 5
    // element.
    EXPECT_EQ(Shown(uitest::kBase + "notice"), uitest::Fmt(1010615, "2", "150", "5"));
    EXPECT_EQ(Downed(), (std::vector<int32_t>{3, 2, 3, 2}));
    // Just the fallen plants are stored, each as its id with a number that tells pairs of the same
    // plant apart.
    EXPECT_EQ(Stored<DownParam>(SaveKey::DOWNPLANT), (std::vector<DownParam>{{6000, 1}, {6002, 1}}));
    EXPECT_EQ(panel->curDownedNum, 0);

    panel->SetHide();
    std::vector<BattleData> thirteen;
    for (int i = 0; i < 13; ++i) thirteen.push_back(Raid(10 + i, 0, 0));
    User().SetLeague(0, thirteen);
    // Drops the reports the panel still holds from the first opening, so the thirteen new ones are
    // the ones taken up.
    panel->newRobs.reset();
    // Thirteen raids at 8 percent make 104, so even the highest roll of 99 falls below it.
    for (int i = 0; i < 4; ++i) scripted.PushInt(99);
    Open();
    EXPECT_EQ(Downed(), (std::vector<int32_t>{3, 3, 3, 3}));
}

TEST_F(RaidsTest, ReviveRemovesOnlyTheExactPair) {
    // The neighbours of the removed pair each share one half with it: the same plant under another
    // number, and another plant under the same number. Both must stay.
    PrefsSave::SaveObjectArrayData(SaveKey::DOWNPLANT, std::vector<DownParam>{{6000, 1}, {6000, 2}, {6001, 2}});
    panel->RemoveDownsData(6000, 2);
    EXPECT_EQ(Stored<DownParam>(SaveKey::DOWNPLANT), (std::vector<DownParam>{{6000, 1}, {6001, 2}}));
    // The panel was never opened; the removal works on the stored list and leaves nothing behind
    // in the panel's own.
    EXPECT_TRUE(panel->downs.empty());
}

// A shipped companion downed by a raid lies with its revive button bound to it; the
// button stands it up again and only its own pair leaves the stored list.
TEST_F(RaidsTest, TheReviveButtonOfAShippedBodyStandsItUp) {
    RegisterSkillTypes();
    // Stat rows for the body to load with.
    Data().specs.specParams.assign(3, SpecParam{0, 1, 0, 97, 0, 1, 0, 10});
    const auto shipped = engine::Files::ReadAllText(savedRoot + "/Companions/Melee/Sprout_1.json");
    ASSERT_TRUE(shipped.has_value());
    engine::Files::WriteAllText(folder.File("Companions/GardenBody.json"), *shipped);
    PlantFour();
    // Stored before Open, which lays down the bodies named in the list. There are no new raids
    // here, so no rolls are needed. The garden has one body of plant 6001, and the second pair is
    // there to show later that it is left alone.
    PrefsSave::SaveObjectArrayData(SaveKey::DOWNPLANT, std::vector<DownParam>{{6001, 1}, {6001, 2}});
    Open();
    ASSERT_EQ(Downed(), (std::vector<int32_t>{2, 3, 2, 2}));

    auto buttonOf = [&](size_t i) {
        return panel->editBodys[i]->GetComponentInChildren<ActionIcon>(true)->downBtn.Get();
    };
    MeshButton* revive = buttonOf(1);
    ASSERT_NE(revive, nullptr);
    UnitFSM* body = panel->editBodys[1]->GetComponent<UnitFSM>();
    EXPECT_TRUE(revive->Owner()->ActiveSelf());
    // Sized in world units: a wider box would swallow the farm's ground drags and taps.
    const engine::Collider* box = revive->Owner()->GetComponent<engine::Collider>();
    ASSERT_NE(box, nullptr);
    const engine::Aabb bounds = box->Bounds();
    EXPECT_LT(bounds.max.x - bounds.min.x, 3.0f);
    EXPECT_LT(bounds.max.z - bounds.min.z, 3.0f);
    // The button must point to the body it lies on; bound to another one, a tap would raise the
    // wrong plant.
    EXPECT_EQ(revive->mainBody.Get(), body);
    EXPECT_EQ(revive->type, MeshButton::ButtonType::Down);
    EXPECT_EQ(panel->editBodys[1]->GetComponentInChildren<engine::Animator>()->GetInteger("aniName"), UnitAni::DEAD);
    // A standing neighbour has the same button, but hidden.
    EXPECT_FALSE(buttonOf(0)->Owner()->ActiveSelf());

    // One call does all of it: the step goes from 3 back to 2, the button hides, the animation
    // returns to idle, and the pair (6001, 1) leaves the stored list.
    revive->ResetDown();
    EXPECT_EQ(Downed(), (std::vector<int32_t>{2, 2, 2, 2}));
    EXPECT_FALSE(revive->Owner()->ActiveSelf());
    EXPECT_EQ(panel->editBodys[1]->GetComponentInChildren<engine::Animator>()->GetInteger("aniName"), UnitAni::IDLE);
    EXPECT_EQ(Stored<DownParam>(SaveKey::DOWNPLANT), (std::vector<DownParam>{{6001, 2}}));
}

TEST_F(RaidsTest, FootprintsAreRedForLootAndBlueWithoutAndTheListRoundTrips) {
    // The semicolon and the hash in the name check that a stored text may hold such characters
    // without breaking the list apart.
    User().SetLeague(0, {Raid(1, 100, 0, "semi;colon#7"), Raid(2, 0, 0)});
    Open();
    ASSERT_EQ(panel->revenges.size(), 2u);
    EXPECT_EQ(SpotButton(0)->footMark->color, SpotButton(0)->revengeC);
    EXPECT_EQ(SpotButton(1)->footMark->color, SpotButton(1)->defC);
    // Opening uses the reports up, so a second opening does not count the same raids again.
    EXPECT_EQ(User().BattleData(), nullptr);
    const auto stored = Stored<RobData>(SaveKey::REVENGE);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].nick, "semi;colon#7");
    EXPECT_EQ(stored, panel->robData);
    // The place was chosen before the list was stored, so the saved entry carries it.
    EXPECT_NE(glm::vec3(stored[0].footPos), glm::vec3(0.0f));

    // Reopening shows the same raiders from the stored list and stores nothing new.
    panel->SetHide();
    Open();
    EXPECT_EQ(panel->robData, stored);
    EXPECT_EQ(panel->revenges.size(), 2u);
}

// The stored raiders are held to the bound, the newest kept: an old list past it (from
// before the bound) is cut and stored cut at the next merge.
TEST_F(RaidsTest, TheStoredRaiderListKeepsTheNewestUpToItsBound) {
    std::vector<RobData> old;
    for (int32_t i = 0; i < static_cast<int32_t>(kMaxRaidReports) + 10; ++i) {
        RobData rob;
        // Assigns the raid part alone; the fields RobData adds keep their defaults.
        static_cast<BattleData&>(rob) = Raid(1000 + i, 1, 0);
        old.push_back(rob);
    }
    PrefsSave::SaveObjectArrayData(SaveKey::REVENGE, old);
    // Loot sums past 32 bits still read as loot taken.
    User().SetLeague(0, {Raid(1, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()),
                         Raid(2, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min())});
    Open();
    const auto stored = Stored<RobData>(SaveKey::REVENGE);
    ASSERT_EQ(stored.size(), kMaxRaidReports);
    // The old list holds the bound plus 10 entries and two new raids join it, 12 too many. The 12
    // oldest go, uids 1000 to 1011, so 1012 is now first and the newest raid, uid 2, is last.
    EXPECT_EQ(stored.front().uid, 1000 + 12);
    EXPECT_EQ(stored.back().uid, 2);
    EXPECT_EQ(panel->robData.size(), kMaxRaidReports);
    EXPECT_LE(panel->revenges.size(), kMaxRaidReports);
    // Counted from the end because fewer footprints than stored raiders may be shown. These two
    // carry the extreme loot: in 32 bits twice the minimum would wrap to 0 and look like a raid
    // without loot.
    const size_t last = panel->revenges.size() - 1;
    EXPECT_EQ(SpotButton(last)->footMark->color, SpotButton(last)->revengeC);
    EXPECT_EQ(SpotButton(last - 1)->footMark->color, SpotButton(last)->revengeC);
}

TEST_F(RaidsTest, ADismissalIsStoredAndFreesTheSpot) {
    User().SetLeague(0, {Raid(1, 100, 0), Raid(2, 0, 3)});
    Open();
    MeshButton& first = *SpotButton(0);
    // Copied before the dismissal, which gives the spot free and may change what the button refers
    // to.
    const glm::vec3 pos = first.rData->footPos;
    first.StopRevenge();
    const auto stored = Stored<RobData>(SaveKey::REVENGE);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].uid, 2);
    // The footprint is hidden, not removed from the list, and the search for an empty spot returns
    // this same object for the next raider.
    EXPECT_FALSE(panel->revenges[0]->ActiveSelf());
    EXPECT_EQ(panel->FindEmptyRevengeSpot(), panel->revenges[0].Get());
    EXPECT_NE(pos, glm::vec3(0.0f));
}

TEST_F(RaidsTest, TheTutorialRaiderIsShownButNotStored) {
    // Tutorial mode and its units are set first, because the tutorial garden is built from them.
    Data().isTutoMode = true;
    Data().SetTutoUnits({2001, 2002});
    panel->SetTutoGridPanel();
    ASSERT_EQ(panel->robData.size(), 1u);
    EXPECT_EQ(panel->robData[0].robGold, 2400);
    EXPECT_EQ(glm::vec3(panel->robData[0].footPos), glm::vec3(30, 100, 32));
    EXPECT_TRUE(panel->revenges[0]->ActiveSelf());
    // The made-up raider must not reach the preferences, where a later ordinary opening would show
    // it as a real one.
    EXPECT_TRUE(Stored<RobData>(SaveKey::REVENGE).empty());
}

TEST_F(RaidsTest, AnUnlockIsRefusedWithoutTheGold) {
    User().userData->player.exp = 1000;
    User().userData->player.gold = 100;
    Open();
    MeshButton* unlock = panel->allBlocks[13]->unlockBtn->AddComponent<MeshButton>();
    unlock->InitUnlockGridButton();
    EXPECT_EQ(unlock->unlockPay, 1600);
    // 100 gold against a price of 1600: the refusal happens on the client. The frames after it
    // give a request time to arrive, so the empty list means that none was sent.
    unlock->RunUnlockGrid();
    host->RunFrames(5);
    EXPECT_TRUE(game.RequestsTo("farm-level").empty());
    EXPECT_EQ(Popup().curState, S::NotEnoughGold);
}

TEST_F(RaidsTest, TwoTapsOnTheGiftBoxSendOneRequestAndAddThePlant) {
    engine::SceneObject* giftBase = engine::SceneObject::Create("giftBase");
    engine::SceneObject* button = engine::SceneObject::Create("button", giftBase);
    button->AddComponent<MeshButton>();
    giftBase->SetActive(false);
    panel->giftBase = giftBase;
    panel->giftLocs = engine::SceneObject::Create("giftLocs");
    // A single spot, so there is just one place the box can stand.
    engine::SceneObject::Create("spot", panel->giftLocs.Get());
    Own(5001, 2001);
    Open();
    MeshButton* gift = panel->rockContainer->GetComponentInChildren<MeshButton>();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->type, MeshButton::ButtonType::GiftBox);
    game.AnswerOnce("first-gift", testsupport::ScriptedAnswer::Json(R"({"err":0,"plant":7777})"));
    // Both taps come before any frame runs, so the second one meets a request that is still
    // unanswered and must not send another.
    gift->RunGiftUnitMenu();
    gift->RunGiftUnitMenu();
    ASSERT_TRUE(host->RunUntil([&] { return User().plants.Contains(7777); }, 200));
    // A few more frames after the plant has arrived, for the box to be taken out of its container.
    host->RunFrames(3);
    EXPECT_EQ(game.RequestsTo("first-gift").size(), 1u);
    // The answer carries nothing but the plant's id; the unit it belongs to is filled in by the
    // client.
    EXPECT_EQ(User().GetUnitId(7777), 3308);
    EXPECT_NE(User().userData->player.midnightUt, 0);
    EXPECT_EQ(panel->rockContainer->ChildCount(), 0);
}

// A structure's icon: a button takes taps and closes a frame after one; a plain
// sprite takes none.
TEST_F(RaidsTest, AStructureButtonClosesAFrameAfterItsTap) {
    engine::SceneObject* o = engine::SceneObject::Create("structureBtn");
    o->AddComponent<engine::BoxCollider>();
    auto* button = o->AddComponent<GimmickMeshButton>();
    button->buttonRender = o->AddComponent<engine::SpriteRenderer>();
    // The component hides its own object on being added, so a structure shows no icon until one is
    // set.
    EXPECT_FALSE(o->ActiveSelf());
    button->SetMeshButton(GimmickMeshButton::ButtonType::CraftWell, nullptr);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_TRUE(button->isSet);
    EXPECT_TRUE(o->GetComponent<engine::BoxCollider>()->IsEnabled());
    // The tap does not hide the object at once; it is still active in the same frame and gone
    // after the next ones have run.
    button->OnMouseUpAsButton();
    EXPECT_TRUE(o->ActiveSelf());
    Frames(2);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_FALSE(button->isSet);

    // The plain sprite uses the same object but switches the collider off, so taps pass it by.
    button->SetMeshSprite(GimmickMeshButton::ButtonType::Constructing, nullptr);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_FALSE(o->GetComponent<engine::BoxCollider>()->IsEnabled());
    EXPECT_EQ(GimmickMeshButton::CraftItem(GimmickMeshButton::ButtonType::CraftSeedDark), 95);
    // A type that crafts nothing gives 0.
    EXPECT_EQ(GimmickMeshButton::CraftItem(GimmickMeshButton::ButtonType::Upgrade), 0);
}

}  // namespace
}  // namespace gardentest
