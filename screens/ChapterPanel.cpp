/*
 * Shows one regional map in two modes and prepares it for dragging. A change of mode rebuilds the
 * buttons and works out initPos, the place where the map starts; a showing in either mode then
 * moves the map there and hands it to the scene's ClickManager. Both modes share the same map
 * object, guide panel and start position, so whichever was built last owns them. Leaving the map
 * cancels a running drag before the panel is hidden.
 */
#include "screens/ChapterPanel.h"

#include <array>
#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "core/content/LocalizationTextManager.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"
#include "screens/ListRows.h"
#include "screens/StagePanel.h"
#include "stage/ClickManager.h"
#include "stage/ZoneManager.h"
#include "ui/UIManager.h"

namespace {

constexpr int32_t kGuideUnit = 10;
constexpr int32_t kGuideChapterText = 1019001;
constexpr int32_t kGuideDefenseText = 1019002;
constexpr int32_t kGuideZone = 10116;
constexpr int32_t kFirstChapter = 101;
constexpr int32_t kLastMarkedChapter = 115;

void StopScreenDrag() {
    if (ClickManager* input = listrows::SceneInput()) input->CancelScreenDrag();
}

std::string TextOf(int32_t id) {
    const LocalizationTextContents* texts = ContentsManager::Texts;
    return texts ? texts->LoadSingleText(id) : std::string();
}

}  // namespace

void ChapterPanel::ShowChapterMap(bool isDef) {
    const ChapterType wanted = isDef ? ChapterType::Defense : ChapterType::Adventure;
    // curChapterType starts as None, so the first showing goes through ResetMap and InitMap before
    // SetSwipeMap uses initPos. Showing the same kind again skips the rebuild but still puts the
    // map back at its start.
    if (wanted != curChapterType) {
        curChapterType = wanted;
        ResetMap();
    }
    SetSwipeMap();
    Owner()->SetActive(true);
}

void ChapterPanel::InitMap() {
    isLoaded = true;
    if (auto* labels = Owner()->GetComponent<LocalizationTextManager>()) labels->Init();
    // Must be read before SetSwipeMap first moves the map; later the position would include that
    // move or a drag.
    if (adventureMap) originMapPos = adventureMap->Position();
}

void ChapterPanel::ResetMap() {
    if (!isLoaded) InitMap();
    if (curChapterType == ChapterType::Adventure) ResetAdventureMap();
    if (curChapterType == ChapterType::Defense) ResetDefenseMap();
}

void ChapterPanel::ResetAdventureMap() {
    if (defGroup) defGroup->SetActive(false);
    const int32_t c = ZoneManager::LoadCurrentAdventureChapter();
    for (const engine::Ref<RegionButton>& ref : regionBtns) {
        RegionButton* button = ref.Get();
        if (!button) continue;
        const int32_t r = button->regionId;
        if (r == c && adventureMap) {
            // Measured from the map's own origin, so a dragged map places it the same.
            const glm::vec3 offset = button->Owner()->Position() - adventureMap->Position();
            // With the origin at (0, 0), a map dragged to (30, 0) and the button at (130, 50), the
            // offset is (100, 50) and the map starts at (-100, -50).
            initPos = originMapPos - offset;
        }
        // With current chapter 103, regions 101 to 103 are open and 103 is marked. Once the
        // current chapter is past 115, all regions are open and the mark moves to those numbered
        // above 115.
        const bool isOpen = c > kLastMarkedChapter || r <= c;
        const bool isNow = c <= kLastMarkedChapter ? r == c : r > kLastMarkedChapter;
        button->SetChapterButton(ZonePlayType::Adventure, isOpen, isNow);
    }
    const ::UserDataManager* user = GameInstance::UserDataManager();
    // The guide stays up until the guide zone has at least one star; without user data it is shown
    // as well.
    if (!user || user->GetZoneClearStarNum(kGuideZone) == 0) {
        SetMapGuide(kGuideUnit, kGuideChapterText, kFirstChapter);
    } else if (guidePanel) {
        guidePanel->SetActive(false);
    }
}

void ChapterPanel::ResetDefenseMap() {
    for (const engine::Ref<RegionButton>& button : regionBtns) {
        // Closed and unmarked, so the Adventure chapters can't be taken for open ones while the
        // defense group lies over the map.
        if (button) button->SetChapterButton(ZonePlayType::Adventure, false, false);
    }
    ::ZoneManager* zones = GameInstance::ZoneManager();
    if (!zones) return;
    const std::array<DefenseZoneData, 5>& records = zones->MakeCurrentDefenseDatas();
    for (const engine::Ref<RegionButton>& ref : defRegionBtns) {
        RegionButton* button = ref.Get();
        if (!button) continue;
        // Stays -1 when no record names this region. The search stops at the first match, and its
        // index goes to the button along with the record.
        int idx = -1;
        for (size_t k = 0; k < records.size() && idx < 0; ++k) {
            if (records[k].chapterId == button->regionId) idx = static_cast<int>(k);
        }
        if (idx >= 0) {
            button->SetDefenseChapterButton(true, records[static_cast<size_t>(idx)], idx);
        } else {
            // A region that was not drawn gets a blank record, which replaces what an earlier draw
            // left on it.
            button->SetDefenseChapterButton(false, DefenseZoneData{}, 0);
        }
    }
    if (defOriginPos) initPos = defOriginPos->Position();
    if (defGroup) defGroup->SetActive(true);
    // The defense text has no chapter name to fill in, so the chapter id is unused and passed as
    // 0.
    SetMapGuide(kGuideUnit, kGuideDefenseText, 0);
}

void ChapterPanel::SetSwipeMap() {
    if (adventureMap) adventureMap->SetPosition(initPos);
    // Runs after the map has been placed, so the swipe begins from the start position.
    if (ClickManager* input = listrows::SceneInput()) input->SetMapSwipe(adventureMap.Get(), guidePanel.Get());
}

void ChapterPanel::SetMapGuide(int unitId, int textId, int chapterId) {
    const ItemDataManager* icons = GameInstance::ItemDataManager();
    // Other text ids leave the face and text as they were and only open the panel.
    if (textId == kGuideDefenseText || textId == kGuideChapterText) {
        if (guideFace && icons) guideFace->sprite = icons->LoadUnitIcon(unitId);
        std::string text = TextOf(textId);
        // The chapter text is a pattern that takes the chapter's name.
        if (textId == kGuideChapterText) text = DebugUtil::Format(text, ZoneManager::LoadChapterName(chapterId));
        if (guideT) guideT->SetText(text);
    }
    if (guidePanel) guidePanel->SetActive(true);
}

void ChapterPanel::ClseMapGuide() {
    if (guidePanel) guidePanel->SetActive(false);
}

void ChapterPanel::HideChapterMap() {
    StopScreenDrag();
    Owner()->SetActive(false);
}

void ChapterPanel::MoveToStageSelect() {
    StopScreenDrag();
    Owner()->SetActive(false);
    // The stage map opens only after this panel is hidden, and only if the UI manager has one.
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->stagePanel) hub->stagePanel->ShowStageMap();
}

void ChapterPanel::MoveToDefenseStageSelect() {
    StopScreenDrag();
    Owner()->SetActive(false);
}
