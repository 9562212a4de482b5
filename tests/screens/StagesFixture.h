/*
 * Builds zone tables as JSON text and puts together by hand the panels that the stage screens
 * need, wiring every field and button that would otherwise come from a scene. A test calls
 * SetUpStages first, which loads the tables and gives the player a known stock, then the Make
 * functions for the panels it wants. Those hang their objects under hub and, for the main panels,
 * register them there so that the screens can find each other. Tests reach buttons by object path,
 * so the names used here and the path constants must stay in step. Stage and region buttons are
 * shared builders, used by more than one panel.
 */
#pragma once
// The chapter map, the stage list and the adventure ready dialog built in code with
// the names the shipped layout uses, over a zone table of sixteen Adventure chapters
// (chapter c holding the stage counts given) and buttons for ten defense towns.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/event/BoundCall.h"
#include "engine/loop/Random.h"
#include "player/ItemDataManager.h"
#include "screens/AdventureReadyPannel.h"
#include "screens/ChapterPanel.h"
#include "screens/RegionPanel.h"
#include "screens/StagePanel.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {

// Paths for the click driver and text lookups, ending in a slash so a test only appends the object
// name. They repeat the names given to Object in the Make functions; renaming one side alone
// breaks the lookups.
inline const std::string kStages = "Canvas/UIManager/StagePanel/stageGroup/";
inline const std::string kReady = "Canvas/UIManager/AdventureReadyPannel/";
inline const std::string kMap = "Canvas/UIManager/ChapterPanel/adventureMap/";

class StagesFixture : public ScreensFixture {
protected:
    // Stage counts by chapter; chapters not named have none. Zone c×100+s of chapter c.
    // `moreTables` adds tables by path.
    void SetUpStages(const std::map<int, int>& counts, const std::string& extraZones = "",
                     std::map<std::string, std::string> moreTables = {}) {
        std::string zones;
        // Puts a comma before every row but the first, since JSON allows no trailing comma.
        auto add = [&zones](const std::string& row) { zones += (zones.empty() ? "" : ",") + row; };
        // All sixteen chapters get a row even when they hold no stages, because the last stage of
        // a chapter names the following chapter as its next zone.
        for (int c = 101; c <= 116; ++c) add(R"({"id":)" + std::to_string(c) + R"(,"numAmp":0,"coverRank":1})");
        for (const auto& [chapter, count] : counts) {
            for (int s = 1; s <= count; ++s) {
                // Chapter 102, stage 12 becomes 10212. Two digits are left for the stage, so a
                // count above 99 would run into the ids of the next chapter.
                const int zid = chapter * 100 + s;
                // Inside a chapter a stage leads to the next stage; the last to the next chapter.
                const int next = s < count ? zid + 1 : chapter + 1;
                // With a count of 3, chapter 101 chains 10101 to 10102, 10102 to 10103, and 10103
                // to chapter 102.
                add(R"({"id":)" + std::to_string(zid) + R"(,"scene":"Zone_)" + std::to_string(zid) +
                    R"(","coverage":4,"coverRank":1,"numAmp":2,"next":[)" + std::to_string(next) + "]}");
            }
        }
        // Taken as finished JSON rows and joined as they are, so several rows need their own
        // commas between them but none at either end.
        if (!extraZones.empty()) add(extraZones);
        // This entry and the pack table below replace any table a caller passed under the same
        // path; other zone rows have to come through extraZones.
        moreTables["tables/zone_table"] = R"({"zones":[)" + zones + "]}";
        // The two rows differ on purpose: a count of 2 is written on the button and a count of 1
        // is not. Zones without a row here show no reward frame.
        moreTables["tables/zone_pack_table"] = R"({"zone_packs":[{"id":10101,"type":1,"clearReward":84,"clearNum":2},)"
                                               R"({"id":10102,"type":2,"clearReward":2001,"clearNum":1}]})";
        SetUpWith(std::move(moreTables));
        GameInstance::ItemDataManager()->Start();
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::InitState(7);
        // Enough of everything to pass the bag, fee and time stone checks, so a test lowers only
        // the one it wants refused. The sweep tests count down from these exact amounts.
        User().userData->player.bagSize = 10;
        User().userData->player.gold = 100000;
        User().userData->player.timeStone = 3;
        input = MakeSceneInput();
    }

    static engine::Button* Bind(engine::SceneObject* object, engine::Object* target, const char* method,
                                engine::MethodArg arg = {}) {
        // A caller such as MakeStageButton may have added and coloured its own image already; a
        // second one would not be the image its fields point to.
        if (!object->GetComponent<engine::Image>()) object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        // The call is kept as a target, a method name and an argument, not as a function. The name
        // must therefore match a method the target exposes; the compiler does not check it.
        button->onClick.AddBoundListener(engine::BoundCall{engine::Ref<engine::Object>(target), method, arg});
        return button;
    }

    // Stage list with its template button and one route of twenty points.
    StagePanel* MakeStageList() {
        engine::SceneObject* object = Object("StagePanel", hub->Owner());
        stagePanel = object->AddComponent<StagePanel>();
        stagePanel->stageGroup = Object("stageGroup", object);
        // The route lies inside stageGroup together with the buttons, so both move when the group
        // is scrolled.
        stagePanel->drawLine = MakeRoute(stagePanel->stageGroup.Get());
        stagePanel->zoneNameT = TextAt("zoneNameT", object);
        // Only one button is made by hand. The list makes the others from it when a chapter with
        // more stages is shown.
        stagePanel->sParams.emplace_back(MakeStageButton(stagePanel->stageGroup.Get()));
        hub->stagePanel = stagePanel;
        // Hidden last, once all fields are set, so that a test sees the panel become active only
        // through the screen code.
        object->SetActive(false);
        return stagePanel;
    }

    // A route of twenty points running down from y 1500 in steps of 220.
    static DrawUILine* MakeRoute(engine::SceneObject* parent) {
        engine::SceneObject* drawer = Object("drawLine", parent);
        auto* line = drawer->AddComponent<DrawUILine>();
        engine::SceneObject* piece = Object("linePiece", drawer);
        piece->AddComponent<LineBetweenObjects>();
        // The piece is a pattern for the line segments and should not itself appear on the route.
        piece->SetActive(false);
        line->linePiece = piece;
        engine::SceneObject* pattern = engine::SceneObject::Create("pattern0", drawer);
        for (int k = 0; k < 20; ++k) {
            // Point k stands at 1500 − 220k, so point 0 is at 1500 and point 11 at −920. A chapter
            // needs at least as many points as stages.
            engine::SceneObject::Create("point" + std::to_string(k), pattern)->SetPosition({540.0f, 1500.0f - 220.0f * k, 0.0f});
        }
        line->patterns.emplace_back(pattern);
        return line;
    }

    // Unlike the stage list, this panel is neither registered in hub nor hidden, and no field
    // keeps it: the caller has to hold the returned pointer.
    RegionPanel* MakeRegionPanel() {
        engine::SceneObject* object = Object("RegionPanel", hub->Owner());
        auto* panel = object->AddComponent<RegionPanel>();
        panel->drawLine = MakeRoute(object);
        panel->stageParams.emplace_back(MakeStageButton(object));
        return panel;
    }

    // Makes the template for both the stage list and the region panel. Its colours differ from
    // those a fill sets, so a test can tell a greyed button from an untouched one.
    static StageParam* MakeStageButton(engine::SceneObject* parent) {
        engine::SceneObject* object = Object("stageBtn", parent);
        auto* param = object->AddComponent<StageParam>();
        param->baseImg = object->AddComponent<engine::Image>();
        param->baseImg->color = {0.9f, 0.8f, 0.7f, 1.0f};
        Bind(object, param, "CheckStage");
        param->stageNameTxt = TextAt("stageNameTxt", object);
        param->stageCoverT = TextAt("stageCoverT", object);
        param->elementImg = ImageAt("elementImg", object);
        param->starGroup = Object("starGroup", object);
        // The stars are placed as children only; the button's own stars list is left for its code
        // to fill.
        for (int k = 0; k < 3; ++k) ImageAt("star" + std::to_string(k), param->starGroup.Get());
        param->newT = TextAt("newT", object);
        param->bossT = TextAt("bossT", object);
        param->bossT->color = {1.0f, 0.2f, 0.2f, 1.0f};
        // The reward icon sits in its own frame object, so hiding the frame hides the icon and its
        // number with it.
        engine::SceneObject* frame = Object("rewardFrame", object);
        param->rewardBtn = ImageAt("rewardBtn", frame);
        TextAt("num", param->rewardBtn->Owner());
        return param;
    }

    // The start and close buttons are reached only by path, but autoClearBtn is also kept in a
    // field because tests read whether it can be pressed.
    AdventureReadyPannel* MakeReadyDialog() {
        engine::SceneObject* object = Object("AdventureReadyPannel", hub->Owner());
        ready = object->AddComponent<AdventureReadyPannel>();
        ready->subjectT = TextAt("subjectT", object);
        ready->goldT = TextAt("goldT", object);
        ready->timeStoneT = TextAt("timeStoneT", object);
        Bind(Object("startBtn", object), ready, "StartBattlePlay");
        ready->autoClearBtn = Bind(Object("autoClearBtn", object), ready, "StartAutoComplete");
        Bind(Object("closeBtn", object), ready, "HidePannel");
        hub->adventurePannel = ready;
        object->SetActive(false);
        return ready;
    }

    static RegionButton* MakeRegionButton(engine::SceneObject* parent, int regionId, ZonePlayType type) {
        engine::SceneObject* object = Object("region" + std::to_string(regionId), parent);
        auto* button = object->AddComponent<RegionButton>();
        button->regionId = regionId;
        button->playType = type;
        button->buttonBlock = Object("buttonBlock", object);
        // The tap target is the child buttonBlock, while the call goes to the region button on the
        // parent. A click path must therefore end in buttonBlock.
        Bind(button->buttonBlock.Get(), button, "SelectRegion");
        button->maskBlock = Object("maskBlock", object);
        button->regionName = TextAt("regionName", object);
        // Only Adventure buttons get a check mark; for the defense towns the field stays unset.
        if (type == ZonePlayType::Adventure) {
            button->checkMark = Object("checkMark", object);
            button->checkMark->SetActive(false);
        }
        engine::SceneObject* row = Object("starRow", object);
        button->star = Object("star", row, {40.0f, 40.0f});
        for (int i = 0; i < 3; ++i) button->lockElements.emplace_back(ImageAt("lockElements" + std::to_string(i), object));
        return button;
    }

    // Buttons for chapters 101 to 116 and defense towns 601 to 610.
    ChapterPanel* MakeChapterMap() {
        engine::SceneObject* object = Object("ChapterPanel", hub->Owner());
        chapterPanel = object->AddComponent<ChapterPanel>();
        engine::SceneObject* map = Object("adventureMap", object, {2160.0f, 3840.0f});
        map->SetPosition({540.0f, 960.0f, 0.0f});
        chapterPanel->adventureMap = map;
        for (int c = 101; c <= 116; ++c) {
            RegionButton* button = MakeRegionButton(map, c, ZonePlayType::Adventure);
            // Spreads the chapters in a row local to the map, 100 apart: chapter 101 at x 100 and
            // chapter 116 at x 1600. Each one has its own position to scroll to.
            button->Owner()->SetLocalPosition({100.0f * static_cast<float>(c - 100), 50.0f, 0.0f});
            chapterPanel->regionBtns.emplace_back(button);
        }
        engine::SceneObject* group = Object("defGroup", map);
        chapterPanel->defGroup = group;
        for (int c = 601; c <= 610; ++c) chapterPanel->defRegionBtns.emplace_back(MakeRegionButton(group, c, ZonePlayType::PlotStorm));
        chapterPanel->defOriginPos = Object("defOriginPos", object);
        chapterPanel->defOriginPos->SetPosition({-300.0f, 400.0f, 0.0f});
        chapterPanel->guidePanel = Object("guidePanel", object);
        chapterPanel->guideFace = ImageAt("guideFace", chapterPanel->guidePanel.Get());
        chapterPanel->guideT = TextAt("guideT", chapterPanel->guidePanel.Get());
        hub->chapterPanel = chapterPanel;
        object->SetActive(false);
        return chapterPanel;
    }

    // The use steps of the last fill (0 played, 1 next, 2 locked), checked against what
    // the button shows: only a locked button is greyed and refuses taps, and the new
    // mark shows only on a next stage without stars.
    static int ShownStep(const StageParam& button) {
        const auto* tap = button.Owner()->GetComponent<engine::Button>();
        // Prints the zone id on failure, since the same check runs for every button of a chapter.
        EXPECT_EQ(!tap->interactable, button.useStep == 2) << button.zoneId;
        // The star count is part of the condition because the mark announces a stage not yet
        // cleared, not just any open one.
        EXPECT_EQ(button.newT->Owner()->ActiveSelf(), button.useStep == 1 && button.starNum == 0) << button.zoneId;
        return button.useStep;
    }
    // An empty entry gives −1, which is no valid step, so a gap in the list fails the comparison
    // instead of passing unnoticed.
    std::vector<int> ShownSteps(const std::vector<engine::Ref<StageParam>>& buttons) {
        std::vector<int> steps;
        for (const auto& b : buttons) steps.push_back(b ? ShownStep(*b) : -1);
        return steps;
    }

    // Null until the matching function has run: input is set by SetUpStages and the others by
    // their Make functions. The panels are components of scene objects, so nothing here deletes
    // them.
    ClickManager* input = nullptr;
    StagePanel* stagePanel = nullptr;
    AdventureReadyPannel* ready = nullptr;
    ChapterPanel* chapterPanel = nullptr;
};

}  // namespace screentest
