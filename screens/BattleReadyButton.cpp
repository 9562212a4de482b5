/*
 * Fills one unit button from an id and clears it again. InitParam is the entry: it captures the
 * layout sprite once, then either empties the button or lets DataManager write into it before the
 * rank stars and capacity are drawn from its fields.
 */
#include "screens/BattleReadyButton.h"

#include <string>

#include "core/GameInstance.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"

void BattleReadyButton::InitLoad() {
    isLoaded = true;
    // SetEmptyFace restores this sprite, so it must be captured before a unit's face replaces it.
    if (face) emptySpr = face->sprite;
}

void BattleReadyButton::InitParam(int64_t set) {
    if (!isLoaded) InitLoad();
    if (set <= 0) {
        if (lvTxt) lvTxt->SetEnabled(false);
        if (numBase) numBase->SetActive(false);
        if (element) element->SetEnabled(false);
        SetEmptyFace();
        cap = 0;
        ShowCapacity(false);
        return;
    }
    if (DataManager* data = GameInstance::DataManager()) data->LoadBattleUnitInfo(set, *this);
    ShowCapacity(true);
    if (capTxt) capTxt->SetText(std::to_string(cap));
    SetRank();
}

void BattleReadyButton::SetRank() {
    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i]) stars[i]->SetEnabled(static_cast<int32_t>(i) < rank);
    }
}

void BattleReadyButton::SetEmptyFace() {
    if (face) face->sprite = emptySpr;
    for (const auto& star : stars) {
        if (star) star->SetEnabled(false);
    }
}

void BattleReadyButton::ShowCapacity(bool show) {
    engine::SceneObject* frame = capTxt ? capTxt->Owner()->Parent() : nullptr;
    if (frame) frame->SetActive(show);
}
