/*
 * Fills one stage button from a position and a use step, and passes a tap on to the screen that
 * owns the choice. The fill runs in a fixed order: the star count is read first, because the new
 * mark and the reward frame both depend on it. The first fill also stores the layout's colours,
 * which later fills put back when a stage is not locked.
 */
#include "screens/StageParam.h"

#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/ZoneContents.h"
#include "engine/ui/Controls.h"
#include "player/ItemDataManager.h"
#include "screens/ListRows.h"
#include "screens/StagePanel.h"
#include "screens/StageRoute.h"
#include "screens/WeeklyReadyPanel.h"
#include "stage/ZoneManager.h"
#include "ui/UIManager.h"

namespace {

constexpr glm::vec4 kLockedBase{0.5f, 0.5f, 0.5f, 1.0f};
constexpr glm::vec4 kLockedBoss{0.7f, 0.7f, 0.7f, 1.0f};

}  // namespace

// Must run before the first tint: btnC and bossC are to hold the layout's own colours, and read
// after a lock they would hold the grey.
void StageParam::Init() {
    isLoaded = true;
    if (sType == StageType::Stage && UIManager::instance) sPanel = UIManager::instance->stagePanel;
    if (baseImg) btnC = baseImg->color;
    if (bossT) bossC = bossT->color;
    stars = stageroute::CollectStars(starGroup.Get());
}

void StageParam::SetStar() { starNum = stageroute::ShowStars(stars, zoneId); }

void StageParam::DrawNew() {
    if (newT) newT->Owner()->SetActive(useStep == 1 && starNum == 0);
}

// Both colours are written in either case, so a reused button loses its grey when the new stage is
// open.
void StageParam::SetStageUse() {
    if (auto* button = Owner()->GetComponent<engine::Button>()) button->SetInteractable(useStep < 2);
    const bool locked = useStep == 2;
    if (baseImg) baseImg->color = locked ? kLockedBase : btnC;
    if (bossT) bossT->color = locked ? kLockedBoss : bossC;
}

// The frame is hidden first and shown again only at the end, so a reused button that leaves early
// does not keep the reward of its former stage.
void StageParam::SetRewardButton() {
    engine::SceneObject* frame = rewardBtn ? rewardBtn->Owner()->Parent() : nullptr;
    if (!frame) return;
    frame->SetActive(false);
    const ZonePackContents* packs = ContentsManager::ZonePacks();
    if (starNum > 2 || !packs || !packs->Contain(zoneId)) return;
    const ZonePackContent& pack = *packs->GetContent(zoneId);
    if (const ItemDataManager* icons = GameInstance::ItemDataManager()) {
        rewardBtn->sprite = pack.type == 1 ? icons->LoadItemIcon(pack.clearReward) : icons->LoadUnitIcon(pack.clearReward);
    }
    if (auto* count = rewardBtn->Owner()->GetComponentInChildren<engine::Text>(true)) {
        // The number appears from 2 up: clearNum 2 gives "x2", while 1 clears the label.
        count->SetText(pack.clearNum >= 2 ? "x" + std::to_string(pack.clearNum) : std::string());
    }
    frame->SetActive(true);
}

void StageParam::SetStageParam(int pos, int step) {
    if (!isLoaded) Init();
    useStep = step;
    if (zoneId >= 10000) SetStar();
    curPos = pos;
    // Positions count from 0, so pos 0 reads "#1".
    if (stageNameTxt) stageNameTxt->SetText("#" + std::to_string(pos + 1));
    DrawNew();
    SetStageUse();
    if (const ::ZoneManager* zones = GameInstance::ZoneManager()) zones->GetStageParam(zoneId, *this);
    SetRewardButton();
}

void StageParam::CheckRegionStage() {
    if (listrows::SwipeGuard()) return;
    WeeklyReadyPanel* weekly = Owner()->GetComponentInParent<WeeklyReadyPanel>();
    if (!weekly) {
        DebugUtil::LogError("StageParam: a region stage button outside the weekly screen");
        return;
    }
    weekly->SaveStageNumber(this, zoneId);
}

void StageParam::CheckStage() {
    if (listrows::SwipeGuard() || sType != StageType::Stage) return;
    ::ZoneManager* zones = GameInstance::ZoneManager();
    if (!zones) return;
    // Recorded before the panel is called, so the selected zone is already set while the panel
    // runs its checks.
    zones->curSelectStage = zoneId;
    if (StagePanel* panel = sPanel.Get()) panel->SetStageSelected();
    zones->MakeZoneDropCap(zoneId, starNum, nullptr);
}
