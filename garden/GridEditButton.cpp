/*
 * Keeps one bag button in step with one plant: InitButton fills it from the stored plant and the
 * number already planted, and InitEmpty turns it into a blank slot. In InitButton and SetUnitNum
 * the count left, unitNum, decides the lock. A drag hides the face and ResetFaceImage brings it
 * back, with the count untouched by both.
 */
#include "garden/GridEditButton.h"

#include <string>

#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/formulas/GameUtil.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserData.h"

namespace {

const glm::vec4 kUnlockedTint{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kLockedTint{0.5f, 0.5f, 0.5f, 1.0f};

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

// An unplantable unit gets a count of 0 and so ends up locked; its level is ten times the rank, so
// rank 3 reads "Lv.30". For the others, a cap of 5 with 2 in use leaves 3.
void GridEditButton::InitButton(const PlantData& pData, int32_t useNum) {
    plantId = pData.id;
    unitId = pData.unitId;
    const CompanionContents* companions = ContentsManager::Companions();
    const CompanionContent* row = companions ? companions->GetContent(unitId) : nullptr;
    unitSize = row ? row->size : 0;
    if (face) {
        const ::ItemDataManager* items = GameInstance::ItemDataManager();
        face->sprite = items && row ? items->LoadUnitIcon(row->face) : engine::Sprite{};
    }
    ShowFace(true);
    if (IsUnplantable(unitId)) {
        SetText(lvT, "Lv." + std::to_string(pData.rank * 10));
        unitNum = 0;
        cap = 0;
        SetText(capT, "N");
    } else {
        lv = GameUtil::CalLevel(pData.exp);
        SetText(lvT, "Lv." + std::to_string(lv));
        const ::DataManager* data = GameInstance::DataManager();
        cap = data ? data->GetCapacityNum(unitId) : 0;
        unitNum = cap - useNum;
        SetCountText();
    }
    // rank must be set before SetStar, which lights the stars below it.
    rank = pData.rank;
    isEmpty = false;
    SetLock(unitNum > 0);
    SetStar();
}

// isLock keeps its old value here; IsLock still reports true because it tests isEmpty first.
void GridEditButton::InitEmpty() {
    cap = 0;
    unitId = 0;
    unitSize = 0;
    plantId = 0;
    unitNum = 0;
    ShowFace(false);
    SetText(lvT, "");
    SetText(capT, "");
    isEmpty = true;
}

void GridEditButton::SetLock(bool unLock) {
    isLock = !unLock;
    if (face) face->color = unLock ? kUnlockedTint : kLockedTint;
}

void GridEditButton::SetStar() {
    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i]) stars[i]->Owner()->SetActive(static_cast<int32_t>(i) < rank);
    }
}

void GridEditButton::SetUnitNum(bool add) {
    unitNum += add ? 1 : -1;
    SetCountText();
    SetLock(unitNum > 0);
}

void GridEditButton::SetStartDrag() { ShowFace(false); }

void GridEditButton::ResetFaceImage() { ShowFace(true); }

void GridEditButton::ShowFace(bool show) {
    if (face) face->Owner()->SetActive(show);
}

void GridEditButton::SetCountText() { SetText(capT, std::to_string(unitNum)); }
