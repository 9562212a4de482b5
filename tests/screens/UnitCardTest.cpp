// The lobby's unit card: a rank-up result with old and new values, the newest buff
// marked, the banner and the back light; a shop bonus seed and a crafted unit at level 1.
#include <string>

#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "screens/ChangeCard.h"
#include "screens/FriendParam.h"
#include "tests/ui/InfoPanelFixture.h"

namespace infotest {
namespace {

const std::string kCard = "Canvas/UIManager/changeResult/ChangeCard/";

class UnitCardTest : public InfoPanelFixture {
protected:
    void SetUp() override {
        InfoPanelFixture::SetUp();
        engine::SceneObject* holder = Object("changeResult", hub->Owner());
        hub->changeResult = holder;
        engine::SceneObject* object = Object("ChangeCard", holder);
        card = object->AddComponent<ChangeCard>();
        engine::SceneObject* spec = Object("defaultSpecObj", object);
        card->defaultSpecObj = spec;
        card->sourceObj = Object("sourceObj", object);
        card->face = ImageAt("face", object);
        card->element = ImageAt("element", object);
        card->uNameT = TextAt("uNameT", object);
        card->atkT = TextAt("atkT", spec);
        card->atkSpeedT = TextAt("atkSpeedT", spec);
        card->hpT = TextAt("hpT", spec);
        card->moveT = TextAt("moveT", spec);
        card->rangeT = TextAt("rangeT", spec);
        card->skillT = TextAt("skillT", object);
        card->ranks = MakeStars("ranks", object);
        card->tips.push_back(MakeSkillIcon(object));
        card->newTag = Object("newTag", object);
        TextAt("banner", card->newTag.Get());
        card->infoTag = Object("infoTag", object);
        card->backLight = Object("backLight", object);
        holder->SetActive(false);
    }
    // Attack and hit points of a unit at a level and rank, as the balance formula gives them.
    std::pair<int32_t, int32_t> Stats(int32_t unitId, int32_t level, int8_t rank) {
        const CompanionContent& row = *ContentsManager::Companions()->GetContent(unitId);
        DataManager::BaseSpec spec;
        spec.lev = level;
        spec.type = row.weight / 100;
        spec.size = row.weight % 100;
        spec.aspd = static_cast<float>(row.aspdVar) * 0.1f;
        spec.modify = 1.0f + static_cast<float>(row.modify) * 0.1f;
        EXPECT_TRUE(Data().InitBaseSpec(spec, rank));
        return {spec.atk, spec.hp};
    }

    ChangeCard* card = nullptr;
};

TEST_F(UnitCardTest, RankUpToThreeShowsOldAndNewValuesWithTheNewBanner) {
    hub->ShowChangeResult(1101, 3, "0312", true);
    ASSERT_TRUE(driver.IsShown(kCard));
    const auto [oldAtk, oldHp] = Stats(1101, 20, 2);
    const auto [atk, hp] = Stats(1101, 1, 3);
    EXPECT_EQ(Shown(kCard + "defaultSpecObj/atkT"), std::to_string(oldAtk) + "->" + std::to_string(atk));
    EXPECT_EQ(Shown(kCard + "defaultSpecObj/hpT"), std::to_string(oldHp) + "->" + std::to_string(hp));
    EXPECT_EQ(Shown(kCard + "defaultSpecObj/rangeT"), "2.1");
    EXPECT_EQ(Shown(kCard + "defaultSpecObj/atkSpeedT"), "1.2");
    EXPECT_EQ(Shown(kCard + "uNameT"), "unit1101 (#53)");
    EXPECT_EQ(Shown(kCard + "newTag/banner"), "#1000126");
    EXPECT_TRUE(driver.IsShown(kCard + "backLight"));
    EXPECT_FALSE(driver.IsShown(kCard + "infoTag"));
    // Only the newest buff skill carries the mark.
    EXPECT_EQ(card->tips[1]->id, 9011);
    EXPECT_TRUE(card->tips[1]->backLight->ActiveSelf());
    EXPECT_FALSE(card->tips[0]->backLight->ActiveSelf());
    // Rank cap 3: all three reached at rank 3, the rest hidden.
    EXPECT_TRUE(card->ranks[2]->Owner()->ActiveSelf());
    EXPECT_FALSE(card->ranks[3]->Owner()->ActiveSelf());
    EXPECT_EQ(card->ranks[2]->color, glm::vec4(1.0f));
}

TEST_F(UnitCardTest, BonusSeedAndCraftedUnitShowPlainNumbersAtLevelOne) {
    hub->ShowChangeResult(1102, 1, "", false);
    const auto [atk, hp] = Stats(1102, 1, 1);
    EXPECT_EQ(Shown(kCard + "defaultSpecObj/atkT"), std::to_string(atk));
    EXPECT_EQ(Shown(kCard + "defaultSpecObj/hpT"), std::to_string(hp));
    EXPECT_EQ(Shown(kCard + "defaultSpecObj/rangeT"), "#1010050");
    EXPECT_EQ(Shown(kCard + "skillT"), "#800000");
    EXPECT_FALSE(driver.IsShown(kCard + "newTag"));
    EXPECT_FALSE(driver.IsShown(kCard + "backLight"));
    EXPECT_TRUE(driver.IsShown(kCard + "infoTag"));
    EXPECT_FALSE(card->ranks[1]->color == glm::vec4(1.0f));

    card->SetCraftUnitCard(1103, true);
    EXPECT_EQ(Shown(kCard + "uNameT"), "Lv.1 unit1103");
    EXPECT_EQ(Shown(kCard + "defaultSpecObj/moveT"), "#1010051");
    EXPECT_EQ(Shown(kCard + "newTag/banner"), "#1000122");
    EXPECT_FALSE(card->tips[0]->backLight->ActiveSelf());

    card->SetCraftUnitCard(9150, false);
    EXPECT_FALSE(driver.IsShown(kCard + "defaultSpecObj"));
    EXPECT_TRUE(driver.IsShown(kCard + "sourceObj"));
    card->HideCard();
    EXPECT_FALSE(driver.IsShown(kCard));
}

// A friend row's tap shows the supporter's unit at its level and rank; the supporter fill
// has no old values, so even at rank 2 the card shows plain numbers, never the last card's.
TEST_F(UnitCardTest, SupporterRowShowsItsUnitWithoutTheLastCardsOldValues) {
    hub->ShowChangeResult(1101, 3, "0312", true);
    hub->changeResult->SetActive(false);
    engine::SceneObject* object = Object("friendBtn", hub->Owner());
    auto* row = object->AddComponent<FriendParam>();
    // A row no supporter filled opens nothing.
    row->ShowInformation();
    EXPECT_FALSE(driver.IsShown(kCard));

    row->sParam.unit = 1101;
    row->sParam.unitLv = 15;
    row->sParam.rank = 2;
    row->ShowInformation();
    ASSERT_TRUE(driver.IsShown(kCard));
    const auto [atk, hp] = Stats(1101, 15, 2);
    EXPECT_EQ(Shown(kCard + "uNameT"), "Lv.15 unit1101");
    EXPECT_EQ(Shown(kCard + "defaultSpecObj/atkT"), std::to_string(atk));
    EXPECT_EQ(Shown(kCard + "defaultSpecObj/hpT"), std::to_string(hp));
    EXPECT_FALSE(driver.IsShown(kCard + "newTag"));
    EXPECT_TRUE(driver.IsShown(kCard + "infoTag"));
    EXPECT_EQ(card->ranks[1]->color, glm::vec4(1.0f));
    EXPECT_EQ(card->ranks[2]->color, card->darkStar);
    // The unit's own skills with no buffs and no new mark.
    EXPECT_EQ(card->tips[0]->id, 101);
    EXPECT_FALSE(card->tips[0]->backLight->ActiveSelf());
}

}  // namespace
}  // namespace infotest
