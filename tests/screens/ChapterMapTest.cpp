// The chapter map (Adventure and Defense) and the weekly region lists: open, masked
// and marked chapters, the guide, the drawn defense towns with their stars, the map's
// start position, and the regions' own lock rule.
#include <set>
#include <string>
#include <vector>

#include "core/GameInstance.h"
#include "stage/ZoneManager.h"
#include "tests/screens/StagesFixture.h"

namespace screentest {
namespace {

class ChapterMapTest : public StagesFixture {
protected:
    void SetUp() override {
        SetUpStages({{101, 3}, {102, 3}, {117, 3}, {118, 3}, {119, 3}, {120, 3}},
                    R"({"id":11603,"next":[117]},{"id":117,"numAmp":0},{"id":118,"numAmp":0},{"id":119,"numAmp":0},)"
                    R"({"id":120,"numAmp":0},{"id":601,"coverRank":4,"tod":213},{"id":602,"coverRank":2})");
        MakeChapterMap();
        MakeStageList();
    }
    void Stars(int zone, int stars) { User().SetZoneClearStarNum(zone, static_cast<int8_t>(stars)); }
    static bool Open(const RegionButton& b) { return b.buttonBlock->ActiveSelf() && !b.maskBlock->ActiveSelf(); }
    // The chapters of the buttons that are open and of those marked as current.
    std::pair<std::set<int>, std::set<int>> OpenAndMarked() {
        std::set<int> open, marked;
        for (const auto& b : chapterPanel->regionBtns) {
            if (Open(*b)) open.insert(b->regionId);
            if (b->checkMark->ActiveSelf()) marked.insert(b->regionId);
        }
        return {open, marked};
    }
    static int StarsShown(const RegionButton& b) {
        int n = 0;
        for (const auto& s : b.stars) n += s && s->ActiveSelf();
        return n;
    }
    // Rebuilds the Adventure map, as a change of kind does.
    void ShowAdventureAgain() {
        chapterPanel->ShowChapterMap(true);
        chapterPanel->ShowChapterMap(false);
    }
};

TEST_F(ChapterMapTest, TheAdventureMapOpensUpToTheCurrentChapterAndMarksIt) {
    std::set<int> all;
    for (int c = 101; c <= 116; ++c) all.insert(c);
    chapterPanel->ShowChapterMap(false);
    auto [open, marked] = OpenAndMarked();
    EXPECT_EQ(open, std::set<int>{101});
    EXPECT_EQ(marked, std::set<int>{101});
    EXPECT_TRUE(chapterPanel->guidePanel->ActiveSelf());
    EXPECT_EQ(chapterPanel->guideT->text, uitest::Fmt(1019001, "Chapter101"));
    EXPECT_FALSE(chapterPanel->defGroup->ActiveSelf());

    // Inside a chapter a cleared stage's next names a stage: its chapter stays current.
    Data().SetLastClearZone(10101);
    Stars(10101, 3);
    ShowAdventureAgain();
    EXPECT_EQ(OpenAndMarked().second, std::set<int>{101});
    EXPECT_EQ(ZoneManager::LoadCurrentAdventureChapter(), 101);

    // Past the last chapter every chapter is open and the last one marked.
    Data().SetLastClearZone(11603);
    Stars(11603, 3);
    ShowAdventureAgain();
    std::tie(open, marked) = OpenAndMarked();
    EXPECT_EQ(open, all);
    EXPECT_EQ(marked, std::set<int>{116});

    Stars(10116, 1);
    ShowAdventureAgain();
    EXPECT_FALSE(chapterPanel->guidePanel->ActiveSelf());
}

TEST_F(ChapterMapTest, TheCurrentChapterStartsWhereTheMapOriginWasAndStaysThere) {
    chapterPanel->ShowChapterMap(false);
    // Button 101 sits (100, 50) from the map's centre.
    const glm::vec3 start = chapterPanel->originMapPos - glm::vec3(100.0f, 50.0f, 0.0f);
    EXPECT_EQ(chapterPanel->initPos, start);
    EXPECT_EQ(chapterPanel->adventureMap->Position(), start);
    // More clears without a change of kind: the same start.
    Data().SetLastClearZone(10103);
    Stars(10103, 3);
    chapterPanel->adventureMap->SetPosition({0.0f, 0.0f, 0.0f});
    chapterPanel->ShowChapterMap(false);
    EXPECT_EQ(chapterPanel->adventureMap->Position(), start);
    // A dragged map, then the Defense map and back: the chapter's place is measured
    // from the map, not from where it was left.
    chapterPanel->adventureMap->SetPosition({-700.0f, 300.0f, 0.0f});
    chapterPanel->ShowChapterMap(true);
    EXPECT_EQ(chapterPanel->adventureMap->Position(), chapterPanel->defOriginPos->Position());
    chapterPanel->ShowChapterMap(false);
    EXPECT_EQ(OpenAndMarked().second, std::set<int>{102});
    EXPECT_EQ(chapterPanel->initPos, chapterPanel->originMapPos - glm::vec3(200.0f, 50.0f, 0.0f));
}

TEST_F(ChapterMapTest, TheDefenseMapOpensExactlyTheFiveDrawnTownsWithTheirStars) {
    const auto& records = GameInstance::ZoneManager()->curDefDatas;
    // Every draw, not only the first: a town closed by one draw opens on a later one.
    for (int draw = 0; draw < 6; ++draw) {
        SCOPED_TRACE(draw);
        if (draw > 0) chapterPanel->ShowChapterMap(false);
        chapterPanel->ShowChapterMap(true);
        std::set<int> drawn;
        for (const DefenseZoneData& r : records) drawn.insert(r.chapterId);
        ASSERT_EQ(drawn.size(), 5u);
        std::set<int> open;
        for (const auto& b : chapterPanel->defRegionBtns) {
            if (!Open(*b)) continue;
            open.insert(b->regionId);
            EXPECT_EQ(b->playType, ZonePlayType::PlotStorm) << b->regionId;
            EXPECT_EQ(StarsShown(*b), b->defIdx + 1) << b->regionId;
            EXPECT_EQ(records[static_cast<size_t>(b->defIdx)].chapterId, b->regionId);
        }
        EXPECT_EQ(open, drawn);
        EXPECT_TRUE(OpenAndMarked().first.empty());
        EXPECT_TRUE(chapterPanel->defGroup->ActiveSelf());
        EXPECT_EQ(chapterPanel->guideT->text, "#1019002 {0}|{1}|{2}|{3}");
    }
    // Showing the same kind again keeps the draw.
    const auto kept = records;
    chapterPanel->ShowChapterMap(true);
    EXPECT_EQ(GameInstance::ZoneManager()->curDefDatas, kept);
}

TEST_F(ChapterMapTest, StarsAreCentredOverTheButton) {
    struct Case {
        int rank;
        int shown;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        RegionButton* button = MakeRegionButton(hub->Owner(), 0, ZonePlayType::Adventure);
        button->Owner()->SetPosition({500.0f, 500.0f, 0.0f});
        button->curRank = c.rank;
        button->SetChapterButton(ZonePlayType::Adventure, true, false);
        EXPECT_EQ(StarsShown(*button), c.shown);
        // 40 wide at canvas scale 1: a step of 42; the row moves left by half the extra stars.
        const float shift = 42.0f * static_cast<float>(c.rank - 1) * 0.5f;
        EXPECT_FLOAT_EQ(button->star->Parent()->LocalPosition().x, button->starBasePos.x - shift);
        EXPECT_FLOAT_EQ(button->stars[1]->Position().x - button->stars[0]->Position().x, 42.0f);
    }
}

TEST_F(ChapterMapTest, ChoosingAChapterRecordsItAndOnlyAdventureOpensTheStageList) {
    chapterPanel->ShowChapterMap(false);
    input->swipeBtnGuard = true;
    ASSERT_TRUE(driver.Click(kMap + "region101/buttonBlock"));
    EXPECT_TRUE(chapterPanel->Owner()->ActiveSelf());
    input->swipeBtnGuard = false;
    ASSERT_TRUE(driver.Click(kMap + "region101/buttonBlock"));
    EXPECT_FALSE(chapterPanel->Owner()->ActiveSelf());
    EXPECT_TRUE(stagePanel->Owner()->ActiveSelf());
    EXPECT_EQ(stagePanel->targetChapterId, 101);
    EXPECT_EQ(stagePanel->zoneNameT->text, "Chapter101");
    // A masked chapter cannot be chosen.
    chapterPanel->ShowChapterMap(false);
    EXPECT_FALSE(driver.Click(kMap + "region102/buttonBlock"));
    // A defense town only records the chapter.
    chapterPanel->ShowChapterMap(true);
    for (const auto& b : chapterPanel->defRegionBtns) {
        if (!Open(*b)) continue;
        b->SelectRegion();
        EXPECT_EQ(GameInstance::ZoneManager()->GetCurStageChapter(), b->regionId);
        EXPECT_TRUE(chapterPanel->Owner()->ActiveSelf());
        break;
    }
}

TEST_F(ChapterMapTest, SetUpReadsTheRankLockElementsAndNameOfTheRow) {
    chapterPanel->ShowChapterMap(true);
    RegionButton& town = *chapterPanel->defRegionBtns[0];
    EXPECT_EQ(town.regionName->text, "");
    EXPECT_EQ(town.lockEls, (std::vector<int32_t>{3, 1, 2}));
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(town.lockElements[i]->Owner()->ActiveSelf()) << i;
    RegionButton& second = *chapterPanel->defRegionBtns[1];
    EXPECT_TRUE(second.lockEls.empty());
    EXPECT_FALSE(second.lockElements[0]->Owner()->ActiveSelf());
    // A closed town shows its row's cover rank once reset; an open one its record's.
    if (!Open(town)) EXPECT_EQ(town.curRank, 4);
    RegionButton& chapter = *chapterPanel->regionBtns[0];
    EXPECT_EQ(chapter.regionName->text, "Chapter101");
}

TEST_F(ChapterMapTest, RegionListsPlayTheFirstUnclearedStageAndLockTheRest) {
    struct Case {
        int region;
        std::vector<int> stars;
        std::vector<int> steps;
    } cases[] = {
        {117, {3, 0, 0}, {0, 1, 2}},
        {118, {2, 0, 0}, {1, 2, 2}},
        {119, {2, 3, 0}, {1, 0, 2}},
        {120, {0, 0, 0}, {1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        for (size_t i = 0; i < c.stars.size(); ++i) {
            if (c.stars[i] > 0) Stars(c.region * 100 + static_cast<int>(i) + 1, c.stars[i]);
        }
        RegionPanel* region = MakeRegionPanel();
        region->ShowRegionPanel(c.region * 100, c.region);
        ASSERT_EQ(region->stageParams.size(), 3u);
        EXPECT_EQ(ShownSteps(region->stageParams), c.steps);
        EXPECT_EQ(region->GetStageStep(region->stageParams[2].Get()), 2);
        EXPECT_EQ(region->originPos, region->Owner()->Position());
        // A second show with other ids keeps the list.
        region->ShowRegionPanel(10100, 101);
        EXPECT_EQ(region->stageParams[0]->zoneId, c.region * 100 + 1);
    }
}

}  // namespace
}  // namespace screentest
