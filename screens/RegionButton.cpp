/*
 * Draws one map button as open or masked, with its name, lock icons and rank stars.
 * SetChapterButton and SetDefenseChapterButton store the new state first, then go through
 * InitRegionButton on first use and ResetRegionButton afterwards. Init ends in the same reset, so
 * both paths show the state held in playType. The stars depend on starStep and starBasePos, which
 * are measured in Init.
 */
#include "screens/RegionButton.h"

#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/ZoneContents.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Rect.h"
#include "player/ItemDataManager.h"
#include "screens/ChapterPanel.h"
#include "screens/ListRows.h"
#include "screens/RegionPanel.h"
#include "stage/ZoneManager.h"
#include "ui/UIManager.h"

void RegionButton::SetChapterButton(ZonePlayType type, bool isOpen, bool isNow) {
    isCurrentGoal = isNow;
    playType = isOpen ? type : ZonePlayType::None;
    if (!isLoaded) {
        InitRegionButton();
    } else {
        ResetRegionButton();
    }
}

void RegionButton::SetDefenseChapterButton(bool isOpen, const DefenseZoneData& dd, int idx) {
    // A town closed by one draw opens again on a later one with the type its design gave it.
    if (!designTypeKept) {
        designPlayType = playType;
        designTypeKept = true;
    }
    if (isOpen) {
        playType = designPlayType;
        isCurrentGoal = true;
        defData = dd;
        defIdx = idx;
        curRank = dd.rank;
    } else {
        playType = ZonePlayType::None;
    }
    if (!isLoaded) {
        InitRegionButton();
        return;
    }
    ResetRegionButton();
    // InitRegionButton makes its own SetRank call, so only a button that is already set up needs
    // this one to show a changed rank.
    SetRank();
}

void RegionButton::SetRegionPanel(RegionPanel* rp) {
    curPanel = rp;
    if (!isLoaded) InitRegionButton();
}

void RegionButton::SelectRegion() {
    if (listrows::SwipeGuard()) return;
    // The stage type is loaded whatever the play type is; only an Adventure button then goes on to
    // the stage select.
    if (::ZoneManager* zones = GameInstance::ZoneManager()) zones->LoadCurrentStageType(regionId);
    if (playType != ZonePlayType::Adventure) return;
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->chapterPanel) hub->chapterPanel->MoveToStageSelect();
}

void RegionButton::InitRegionButton() {
    isLoaded = true;
    if (regionId > 0) {
        // An open defense button keeps the rank of its record.
        const bool openDefense = playType != ZonePlayType::None && defData.chapterId != 0;
        const ZoneContent* row = ZoneManager::LoadZoneContent(regionId);
        // The table's coverRank would overwrite the rank that SetDefenseChapterButton has just
        // copied from its record.
        if (row && !openDefense) curRank = row->coverRank;
        const ZoneContents* table = ContentsManager::Zones();
        lockEls = table ? table->GetLockElements(regionId) : std::vector<int32_t>{};
        const ItemDataManager* icons = GameInstance::ItemDataManager();
        for (size_t i = 0; i < lockElements.size(); ++i) {
            engine::Image* image = lockElements[i].Get();
            if (!image) continue;
            // Images beyond the lock list are switched off: with 2 lock elements and 4 images, the
            // last two are hidden.
            const bool shown = i < lockEls.size();
            if (shown && icons) image->sprite = icons->LoadLockElementIcon(lockEls[i]);
            image->Owner()->SetActive(shown);
        }
        if (regionName) regionName->SetText(ZoneManager::LoadChapterName(regionId));
    }
    if (engine::SceneObject* templ = star.Get()) {
        const auto* rect = templ->GetComponent<engine::RectTransform>();
        const UIManager* hub = UIManager::instance.Get();
        const float scale = hub && hub->GetCanvasScaleFactor() > 0.0f ? hub->GetCanvasScaleFactor() : 1.0f;
        // Distance from one star to the next: a template 40 wide under a canvas scale of 2 gives
        // 40 / 2 * 1.05 = 21. A missing or non-positive scale counts as 1.
        starStep = (rect ? rect->size.x : 0.0f) / scale * 1.05f;
        stars[0] = templ;
        for (size_t i = 1; i < kStars; ++i) {
            engine::SceneObject* copy = engine::Instantiate(templ, templ->Parent());
            copy->SetName(templ->Name() + std::to_string(i));
            copy->SetPosition(templ->Position() + glm::vec3(starStep * static_cast<float>(i), 0.0f, 0.0f));
            copy->SetEulerAngles(glm::vec3(0.0f));
            copy->SetActive(false);
            stars[i] = copy;
        }
        if (templ->Parent()) starBasePos = templ->Parent()->LocalPosition();
    }
    // A single star needs no copies and no shift, so SetRank is called from rank 2 up.
    if (playType != ZonePlayType::None && curRank >= 2) SetRank();
    ResetRegionButton();
}

void RegionButton::SetRank() {
    for (size_t i = 0; i < kStars; ++i) {
        if (stars[i]) stars[i]->SetActive(static_cast<int32_t>(i) < curRank);
    }
    engine::SceneObject* row = star ? star->Parent() : nullptr;
    if (!row) return;
    // Going back to the built position first keeps the shifts of repeated calls from adding up.
    row->SetLocalPosition(starBasePos);
    // The row moves left by half the width of the extra stars: 3 stars give 2 steps * 0.5, one
    // full step, which puts the middle star where the template stood.
    const float shift = starStep * static_cast<float>(curRank - 1) * 0.5f;
    row->SetPosition(row->Position() - glm::vec3(shift, 0.0f, 0.0f));
}

void RegionButton::ResetRegionButton() {
    switch (playType) {
    case ZonePlayType::None: SetRegionActive(false); break;
    case ZonePlayType::Adventure:
    case ZonePlayType::PlotStorm:
        if (checkMark) checkMark->SetActive(isCurrentGoal);
        SetRegionActive(true);
        break;
    }
}

void RegionButton::SetRegionActive(bool active) {
    if (buttonBlock) buttonBlock->SetActive(active);
    if (maskBlock) maskBlock->SetActive(!active);
}
