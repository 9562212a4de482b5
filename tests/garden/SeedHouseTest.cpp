// The seed house: rank-up picks and their cost, merge picks, unopened seeds, the sort
// choice and the offline rank-up.
#include "engine/prefs/Prefs.h"
#include "garden/SeedPanel.h"
#include "ui/InformationPanel.h"
#include "tests/garden/GardenFixture.h"

namespace gardentest {
namespace {

using S = MessagePanel::State;
using P = SeedPanel::PanelType;

// The tests build a small seed panel by hand, fill it with seed buttons and tap them through
// SelectButton. Picks, costs and locks are then read from the panel and from the buttons, which
// share their state through the panel pointer each button holds.
class SeedHouseTest : public GardenFixture {
protected:
    void SetUp() override {
        GardenFixture::SetUp();
        engine::SceneObject* o = engine::SceneObject::Create("SeedPanel", canvas);
        house = o->AddComponent<SeedPanel>();
        house->seedContainer = engine::SceneObject::Create("seedContainer", o);
        house->baseUnit = Button("baseUnit", house->seedContainer.Get());
        house->upgradeBase = engine::SceneObject::Create("upgradeBase", o);
        house->upgradeBaseUnit = Button("upgradeBaseUnit", house->upgradeBase.Get());
        house->sourceSeeds = {Button("source", house->upgradeBase.Get())};
        // The label is a child of the button, which is where UpgradeLabel looks for it.
        engine::SceneObject* upgrade = engine::SceneObject::Create("upgradeBtn", house->upgradeBase.Get());
        house->upgradeBtn = upgrade->AddComponent<engine::Button>();
        engine::SceneObject::Create("label", upgrade)->AddComponent<engine::Text>();
        house->growMStoneT = engine::SceneObject::Create("growMStoneT", o)->AddComponent<engine::Text>();
        house->curMStoneT = engine::SceneObject::Create("curMStoneT", o)->AddComponent<engine::Text>();
        house->growSeedNoteT = engine::SceneObject::Create("growSeedNoteT", o)->AddComponent<engine::Text>();
        // Two different colours, so a check can tell an affordable cost from one that is too high.
        house->confirmC = {1, 1, 1, 1};
        house->rejectC = {1, 0, 0, 1};
        // 20 stones lie between the cost of rank 2, which is 14, and that of rank 3, which is 24,
        // so the cases fall on both sides.
        User().userData->player.magicStone = 20;
    }
    // Makes a button with its image, frame and link to the panel. The house must exist before the
    // first call, because the link is copied from it here.
    engine::SceneObject* Button(const std::string& name, engine::SceneObject* parent) {
        engine::SceneObject* o = engine::SceneObject::Create(name, parent);
        auto* b = o->AddComponent<SeedSelectButton>();
        b->face = o->AddComponent<engine::Image>();
        b->frame = engine::SceneObject::Create("frame", o)->AddComponent<engine::Image>();
        b->panel = house;
        return o;
    }
    // The panel in a mode with seeds of these ids after the template.
    void Show(P mode, const std::vector<int32_t>& ids) {
        // The mode is shown first and the seeds are added after it. The template sits at index 0
        // of the list, so the first id becomes step 1, and a button's step equals its index.
        house->ShowSeedPanel(mode);
        for (size_t i = 0; i < ids.size(); ++i) {
            engine::SceneObject* o = Button("seed" + std::to_string(i), house->seedContainer.Get());
            house->allUnits.emplace_back(o);
            SeedSelectButton* b = Seed(i + 1);
            b->InitButton(mode, static_cast<int32_t>(i + 1), false);
            b->seedId = ids[i];
        }
    }
    SeedSelectButton* Seed(size_t step) { return house->allUnits[step]->GetComponent<SeedSelectButton>(); }
    std::string UpgradeLabel() { return house->upgradeBtn->Owner()->GetComponentInChildren<engine::Text>()->text; }
    // Makes plant 5001 of the given rank the base of the rank-up. The step of -1 says that it is
    // none of the seeds in the list, so no button is taken out as the base. The information object
    // is inactive before its component is added, so it is never shown.
    void RankUpBase(int8_t rank) {
        engine::SceneObject* o = engine::SceneObject::Create("unitInfo");
        o->SetActive(false);
        auto* info = o->AddComponent<InformationPanel>();
        info->curId = 5001;
        info->curRankUp = rank;
        info->curSeedStep = -1;
        house->SetUpgradeBaseParam(*info, false);
    }

    SeedPanel* house = nullptr;
};

TEST_F(SeedHouseTest, ARankUpNeedsExactlyTheBaseRankOfSourcesAndItsCost) {
    const struct {
        int8_t rank;
        int32_t cost;
        bool affordable;
    } cases[] = {{1, 6, true}, {2, 14, true}, {3, 24, false}, {4, 36, false}};
    // The four costs fit rank times rank plus 5: 1 x 6, 2 x 7, 3 x 8 and 4 x 9.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rank));
        // Back to the template alone; otherwise Seed(1) would still be a button of the previous
        // case.
        house->allUnits = {house->baseUnit};
        RankUpBase(c.rank);
        Show(P::RankUpSeed, {101, 102, 103, 104, 105, 106});
        EXPECT_EQ(house->payMagicStone, c.cost);
        EXPECT_EQ(house->growMStoneT->text, "x" + std::to_string(c.cost));
        EXPECT_EQ(house->growMStoneT->color, c.affordable ? house->confirmC : house->rejectC);
        EXPECT_EQ(house->curMStoneT->text, "x20");
        // Picks one source fewer than the rank asks for, which is none at all for rank 1. The
        // button has to stay off until the last pick.
        for (int8_t i = 1; i < c.rank; ++i) Seed(static_cast<size_t>(i))->SelectButton();
        EXPECT_FALSE(house->upgradeBtn->IsInteractable());
        EXPECT_EQ(UpgradeLabel(), "Upgrade");
        Seed(static_cast<size_t>(c.rank))->SelectButton();
        // This holds for ranks 3 and 4 too, although their cost is above 20. The button follows
        // the number of picks, the colour shows the cost, and lack of stones is answered when the
        // upgrade is run.
        EXPECT_TRUE(house->upgradeBtn->IsInteractable());
        EXPECT_EQ(UpgradeLabel(), "Upgrade now");
        // Seed 6 is never picked, not even at rank 4. It is held as soon as the sources are
        // complete, so no further one can be added.
        EXPECT_TRUE(Seed(6)->isHold);
        // Dropping one source turns the button off and frees the held seeds again.
        Seed(1)->SelectButton();
        EXPECT_FALSE(house->upgradeBtn->IsInteractable());
        EXPECT_FALSE(Seed(6)->isHold);
        EXPECT_EQ(house->upgradeSources.size(), static_cast<size_t>(c.rank - 1));
    }
}

TEST_F(SeedHouseTest, AMergeTakesThreePicksAtMost) {
    Show(P::Revolution, {101, 102, 103, 104});
    // The fourth tap finds three picks and is ignored: its step is not listed and the button stays
    // unselected.
    for (size_t i = 1; i <= 4; ++i) Seed(i)->SelectButton();
    EXPECT_EQ(house->revolStep, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FALSE(Seed(4)->isSelected);
    // Tapping a pick drops the picks; the list of steps stays until it is cleared.
    Seed(2)->SelectButton();
    EXPECT_FALSE(Seed(1)->isSelected);
    EXPECT_EQ(house->revolStep.size(), 3u);
}

TEST_F(SeedHouseTest, AnUnopenedSeedAsksToBeOpenedInsteadOfBeingPicked) {
    for (P mode : {P::SeedHouse, P::Revolution, P::RankUpSeed}) {
        SCOPED_TRACE(static_cast<int>(mode));
        house->allUnits = {house->baseUnit};
        RankUpBase(2);
        // The seed with id 3 is the unopened one; it stands at step 2, and that step is what the
        // panel remembers in curUnknown.
        Show(mode, {101, 3});
        // Closes the popup of the previous mode, so the one checked below comes from this tap.
        Popup().HideMessagePanel();
        Seed(2)->SelectButton();
        EXPECT_EQ(house->curUnknown, 2);
        // The popup keeps the panel that asked, so its answer can go back to the house.
        EXPECT_EQ(Popup().sPanel.Get(), house);
        EXPECT_FALSE(Seed(2)->isSelected);
        EXPECT_TRUE(house->revolStep.empty());
        EXPECT_TRUE(house->upgradeSources.empty());
    }
}

TEST_F(SeedHouseTest, TheSortChoiceIsStoredForTheNextLayout) {
    Show(P::SeedHouse, {});
    house->RunSortSeeds(2);
    EXPECT_EQ(engine::Prefs::GetInt("curSort", 0), 2);
    // A second panel shares nothing with the first but the preferences, so the sort type it shows
    // must have been read from there.
    SeedPanel* next = engine::SceneObject::Create("next", canvas)->AddComponent<SeedPanel>();
    next->ShowSeedPanel(P::SeedHouse);
    EXPECT_EQ(next->curSortType, 2);
}

// The button-side checks: which buttons a base, a rank or the level cap rules out.
TEST_F(SeedHouseTest, SourceButtonsLockTheBaseOtherRanksAndMaxLevels) {
    const struct {
        int32_t step;
        int8_t rank;
        bool maxLv;
        bool locked;
        bool lockedAtMaxLv;
    } cases[] = {{4, 2, false, true, true}, {1, 2, false, false, false}, {1, 3, false, true, true},
                 {1, 2, true, false, true}};
    auto* b = house->baseUnit->GetComponent<SeedSelectButton>();
    // The base has rank 2 and stands at step 4. Step 4 is locked as the base itself, step 1 of
    // rank 3 for its rank, and step 1 of rank 2 is free. The last row is locked only once the
    // level check has run, since InitButton does not look at the level.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step * 100 + c.rank * 10 + c.maxLv);
        // Set before InitButton, which compares the rank with that of the base.
        b->seedRank = c.rank;
        b->isMaxLv = c.maxLv;
        b->InitButton(P::RankUpSeed, c.step, 2, 4, 1);
        EXPECT_EQ(b->isLock, c.locked);
        EXPECT_EQ(b->myStep, c.step);
        b->CheckMaxLvButton();
        EXPECT_EQ(b->isLock, c.lockedAtMaxLv);
    }
    // Holding leaves locked and picked buttons alone; releasing frees only held ones.
    b->InitButton(P::RankUpSeed, 1, false);
    b->isSelected = true;
    b->CheckHoldButton();
    EXPECT_FALSE(b->isHold);
    b->isSelected = false;
    b->CheckHoldButton();
    EXPECT_TRUE(b->isHold);
    EXPECT_EQ(b->face->color, b->lockColor);
    b->CheckUnholdButton();
    EXPECT_FALSE(b->isHold);
    EXPECT_EQ(b->face->color, glm::vec4(1.0f));
}

// Offline the rank-up has nothing to raise: it must not take the stones.
TEST_F(SeedHouseTest, TheOfflineRankUpTakesNoStonesForNothing) {
    // Set before the base and the picks, so the whole rank-up runs offline.
    SetOffline(true);
    RankUpBase(2);
    Show(P::RankUpSeed, {101, 102});
    Seed(1)->SelectButton();
    Seed(2)->SelectButton();
    // Two sources for rank 2 and 20 stones for a cost of 14: everything the upgrade asks for is
    // there, so being offline is what keeps stones and rank unchanged.
    house->RunUpgradeSeed();
    EXPECT_EQ(User().MagicStone(), 20);
    EXPECT_EQ(house->baseParam.rank, 2);

    RankUpBase(4);
    // Rank 4 costs 36 and would need four sources, yet the popup speaks of the stones: the cost is
    // answered first, offline as well.
    house->RunUpgradeSeed();
    EXPECT_EQ(Popup().curState, S::NotEnoughMStone);
    EXPECT_EQ(User().MagicStone(), 20);
}

}  // namespace
}  // namespace gardentest
