#include "screens/WeekStagePanel.h"

#include <string>

#include "core/GameInstance.h"
#include "core/content/ZoneContents.h"
#include "engine/object/SceneObject.h"
#include "player/ItemDataManager.h"
#include "screens/ListRows.h"
#include "stage/ClickManager.h"
#include "stage/ZoneManager.h"
#include "ui/ResourceTip.h"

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
