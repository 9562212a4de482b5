/*
 * Shows, hides and fills the list of stage cards. A defense town enters through ShowDefenseStages,
 * which makes the town's record current, draws the element's reward, fills the first card and then
 * hands the view over from the chapter map. Hiding puts the group back at its rest position, while
 * returning attaches the scroll again before the list becomes active.
 */
#include "screens/WeekStagePanel.h"

#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ZoneContents.h"
#include "engine/object/SceneObject.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"
#include "screens/ChapterPanel.h"
#include "screens/ListRows.h"
#include "screens/WeekStageParam.h"
#include "stage/ClickManager.h"
#include "stage/ZoneManager.h"
#include "ui/ResourceTip.h"
#include "ui/UIManager.h"

namespace {
// The resource tip of element e is the tip of token e + 71.
constexpr int32_t kElementTokenBase = 71;
}  // namespace

void WeekStagePanel::HideWeekStagePanel() {
    if (ClickManager* input = listrows::SceneInput()) input->CancelScreenDrag();
    Owner()->SetActive(false);
    if (stageGroup) stageGroup->SetPosition(originPos);
}

void WeekStagePanel::ReturnWeekStagePanel() {
    if (ClickManager* input = listrows::SceneInput(); input && stageGroup) {
        input->SetStageScroll(stageGroup.Get(), lastHeight);
    }
    Owner()->SetActive(true);
}

// The row of targetChapterId gives the element, so that field must be set first. Element 2 gives
// the icon "element003" and the tip of token 73. Without a row or an image the old icon stays.
void WeekStagePanel::SetRewardInfo() {
    const ZoneContent* row = ZoneManager::LoadZoneContent(targetChapterId);
    if (!row || !dropEl) return;
    const int32_t element = row->element;
    if (const ItemDataManager* icons = GameInstance::ItemDataManager()) {
        dropEl->sprite = icons->LoadItemIcon("element00" + std::to_string(element + 1));
        if (auto* tip = dropEl->Owner()->GetComponent<ResourceTip>()) {
            tip->resourceType = icons->GetResourceTipType(element + kElementTokenBase);
        }
    }
}

void WeekStagePanel::ShowDefenseStages(int chapterId) {
    if (listrows::SwipeGuard()) return;
    ::ZoneManager* zones = GameInstance::ZoneManager();
    if (!zones) return;
    int32_t idx = -1;
    // The search ends at the first record of the town, since a found index makes the second
    // condition false.
    for (size_t k = 0; k < zones->curDefDatas.size() && idx < 0; ++k) {
        if (zones->curDefDatas[k].chapterId == chapterId) idx = static_cast<int32_t>(k);
    }
    if (idx < 0) {
        DebugUtil::LogError("WeekStagePanel: town " + std::to_string(chapterId) + " has no open defense stage");
        return;
    }
    // The battle's towers and tides read the record in play.
    zones->SetCurrentDefenseData(idx);
    // A reference into curDefDatas, not a copy: the vector must not grow or shrink before the card
    // is filled below.
    const DefenseZoneData& record = zones->curDefDatas[static_cast<size_t>(idx)];
    stageType = StageType::Defense;
    targetChapterId = chapterId;
    SetRewardInfo();
    const ::UserDataManager* user = GameInstance::UserDataManager();
    // The condition groups as (user && cleared) ? 0 : 1, so missing user data counts as not
    // cleared.
    const int32_t useStep = user && user->IsClearedZone(record.zoneId) ? 0 : 1;
    for (size_t k = 0; k < wParams.size(); ++k) {
        WeekStageParam* card = wParams[k].Get();
        if (!card) continue;
        // A town has one open stage here, so the first card shows it and the others are hidden.
        card->Owner()->SetActive(k == 0);
        if (k == 0) card->SetStageParam(StageType::Defense, record.zoneId, useStep);
    }
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->chapterPanel) hub->chapterPanel->MoveToDefenseStageSelect();
    if (stageGroup) stageGroup->SetPosition(originPos);
    ReturnWeekStagePanel();
}
