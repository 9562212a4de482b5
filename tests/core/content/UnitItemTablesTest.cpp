/*
 * Checks what the unit, skill and shop tables hold once Load has run over their rows. Each test
 * feeds a few inline JSON rows to Parse, which reads and loads a table of its own, so the tests
 * share no state. The expected numbers are worked out by hand from the raw columns, and the rows
 * are picked to sit on both sides of a rule, such as a rank floor or an id range.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/content/CompanionContents.h"
#include "core/content/ItemContents.h"
#include "tests/core/content/TableFixture.h"

namespace {

using tablefixture::Parse;
using Ids = std::vector<int32_t>;

// The seed pools repeat an id to weight the draw, so the tests count copies instead of asking
// whether an id is present.
int Occurrences(const Ids& list, int32_t id) { return static_cast<int>(std::count(list.begin(), list.end(), id)); }

TEST(CompanionContentsTest, DerivedFieldsOfAPlantAndAnAvatar) {
    auto units = Parse<CompanionContents>(R"({"companions":[
        {"id":1203,"weight":1503,"elValue":23,"profit":25040,"speedV":20100,"subNum":2,"sPrefab":"skill_x"},
        {"id":3,"weight":101,"elValue":4,"subNum":40,"sPrefab":"7"},
        {"id":0,"weight":1503,"elValue":23}]})");
    ASSERT_TRUE(units);
    const CompanionContent* p = units->GetContent(1203);
    ASSERT_NE(p, nullptr);
    struct Case { const char* name; int32_t got; int32_t want; };
    // Weight 1503 has size 3 as its last digit, elValue 23 splits into element 2 and shape 3, and
    // profit 25040 into 25 and 40. speedV 20100 gives 2 and 100 * 0.75 = 75, and nameId is 100000
    // + 1203.
    for (Case c : {Case{"size", p->size, 3}, Case{"growth", p->growth, 240}, Case{"cool", p->cool, 16},
                   Case{"element", p->element, 2}, Case{"shape", p->shape, 3}, Case{"elementAmp", p->elementAmp, 25},
                   Case{"goldAmp", p->goldAmp, 40}, Case{"aspdVar", p->aspdVar, 2}, Case{"moveVar", p->moveVar, 75},
                   Case{"nameId", p->nameId, 101203}, Case{"subNum", p->subNum, 2}}) {
        EXPECT_EQ(c.got, c.want) << c.name;
    }
    EXPECT_EQ(p->sPrefab, "skill_x");

    // For id 3 the row's subNum of 40 is expected in cool while subNum itself reads 1. A one-digit
    // elValue is the element alone, with shape 0, and a numeric sPrefab becomes the shared name
    // with its number kept in meeleType.
    const CompanionContent* a = units->GetContent(3);
    EXPECT_EQ(a->cool, 40);
    EXPECT_EQ(a->subNum, 1);
    EXPECT_EQ(a->element, 4);
    EXPECT_EQ(a->shape, 0);
    EXPECT_EQ(a->sPrefab, "skill_meele");
    EXPECT_EQ(a->meeleType, 7);
    EXPECT_EQ(units->selectableChars, (Ids{3}));

    const CompanionContent* zero = units->GetContent(0);
    ASSERT_NE(zero, nullptr);  // mapped, but the load fixes skip it
    EXPECT_EQ(zero->size, 0);
    EXPECT_EQ(zero->nameId, 0);
}

// A C++ remainder takes the sign of the dividend, so weight -102 gives size -2, and growth comes
// to 40 - 100 = -60.
TEST(CompanionContentsTest, NegativeWeightKeepsTheSignOfItsRemainder) {
    auto units = Parse<CompanionContents>(R"({"companions":[{"id":1001,"weight":-102,"elValue":11}]})");
    const CompanionContent* r = units->GetContent(1001);
    EXPECT_EQ(r->size, -2);
    EXPECT_EQ(r->growth, 10 * 4 - 100);
    EXPECT_EQ(r->cool, -24);
}

TEST(CompanionContentsTest, SeedHousePools) {
    auto units = Parse<CompanionContents>(R"({"companions":[
        {"id":1,"elValue":2,"rankCap":5},
        {"id":1101,"elValue":21,"rankCap":1},
        {"id":1102,"elValue":22,"rankCap":2},
        {"id":1103,"elValue":13,"rankCap":5},
        {"id":1104,"elValue":23,"rankCap":6},
        {"id":9200,"elValue":21,"rankCap":3},
        {"id":9201,"elValue":21,"rankCap":5}]})");
    ASSERT_TRUE(units);
    Ids merge = units->GetMergeUnitList(1103, 2);
    struct Case { int32_t id; int merge; int any; int water; };
    // merge: floor 2 drops rank 1, caps above 5 and ids above 9100; unit 1103 never occurs.
    for (Case c : {Case{1, 0, 0, 0}, Case{1101, 0, 15, 15}, Case{1102, 4, 12, 12}, Case{1103, 0, 3, 0},
                   Case{1104, 0, 0, 0}, Case{9200, 0, 0, 12}, Case{9201, 0, 0, 0}}) {
        EXPECT_EQ(Occurrences(merge, c.id), c.merge) << "merge " << c.id;
        // Copies fall as the rank rises: 15 at rank 1, 12 at rank 2, 3 at rank 5 and none at rank
        // 6. Argument 10 draws from both elements here, while 2 leaves out 1103 of element 1 and
        // lets 9200 in.
        EXPECT_EQ(Occurrences(units->GetRandomUnitList(10), c.id), c.any) << "any " << c.id;
        EXPECT_EQ(Occurrences(units->GetRandomUnitList(2), c.id), c.water) << "water " << c.id;
    }
    // Excluding id 0 matches none of these rows, so 1103 is back, with one copy at rank 5 against
    // four for 1102 at rank 2.
    EXPECT_EQ(Occurrences(units->GetMergeUnitList(0, 2), 1103), 1);
    // This list leaves out just id 1 and keeps rank 6 and both 9200 ids; the next one drops 9200
    // and 9201 as well.
    EXPECT_EQ(units->GetRankUpMixUnitList(), (Ids{1101, 1102, 1103, 1104, 9200, 9201}));
    EXPECT_EQ(units->GetAllSystemUnits(), (Ids{1101, 1102, 1103, 1104}));
}

// Only a prefab that is a number is replaced by the shared name; a real name passes through, and a
// row without one keeps meeleType 0.
TEST(SkillContentsTest, NumericPrefabIsTheSharedMelee) {
    auto skills = Parse<SkillContents>(R"({"skills":[{"id":1,"prefab":"2"},{"id":2,"prefab":"fx_fire"},{"id":3}]})");
    ASSERT_TRUE(skills);
    EXPECT_EQ(skills->GetContent(1)->prefab, "skill_meele");
    EXPECT_EQ(skills->GetContent(1)->meeleType, 2);
    EXPECT_EQ(skills->GetContent(2)->prefab, "fx_fire");
    EXPECT_EQ(skills->GetContent(3)->prefab, "");
    EXPECT_EQ(skills->GetContent(3)->meeleType, 0);
}

TEST(ShopContentsTest, IterateShopsVisitsStoreProductsOnly) {
    auto shops = Parse<ShopContents>(
        R"({"shops":[{"id":1},{"id":2,"productId":""},{"id":3,"productId":"farm_gem_100"},{"id":4,"productId":"b"}]})");
    ASSERT_TRUE(shops);
    Ids seen;
    shops->IterateShops([&](const ShopContent& s) { seen.push_back(s.id); });
    EXPECT_EQ(seen, (Ids{3, 4}));
}

}  // namespace
