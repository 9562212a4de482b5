#include "ui/ItemParams.h"

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "ui/CoolCover.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {

// What the stored choice answers to an added battle item.
constexpr int32_t kAdded = 0;
constexpr int32_t kNoneLeft = 1;
constexpr int32_t kChoiceFull = 2;

void ShowPopup(MessagePanel::State state) {
    const UIManager* hub = UIManager::instance.Get();
    if (hub && hub->msgPanel) hub->msgPanel->ShowMessagePanel(state);
}

}  // namespace

void ItemParams::Init(const std::string& icon) {
    ::ItemDataManager* items = GameInstance::Existing() ? GameInstance::ItemDataManager() : nullptr;
    if (!items) return;
    if (icon.empty()) {
        items->LoadUseItemFromCSV(id, *this);
    } else {
        items->LoadUseItemFromCSV(id, *this, icon);
    }
}

void ItemParams::ShowFace() {
    Init({});
    if (postFace) postFace->sprite = iconImage;
}

void ItemParams::PotionInit(bool lobby) {
    isLobby = lobby;
    if (id == 0) {
        Owner()->SetActive(false);
        return;
    }
    ShowFace();
}

void ItemParams::ExtendPotionInit(int32_t potionId, int32_t num) {
    id = potionId;
    isExtPotion = true;
    ShowFace();
    pNum = num;
    if (portionNum) portionNum->SetText(std::to_string(num));
}

bool ItemParams::IsSelected() const { return portionSelect && portionSelect->IsEnabled(); }

void ItemParams::SelectItem() {
    if (IsSelected()) return;
    ::DataManager* data = GameInstance::Existing() ? GameInstance::DataManager() : nullptr;
    if (!data) return;
    switch (const int32_t answer = data->AddBattleItem(id)) {
    case kAdded:
        if (portionSelect) portionSelect->SetEnabled(true);
        break;
    case kNoneLeft:
        ShowPopup(MessagePanel::State::BattleItemEmpty);
        break;
    case kChoiceFull:
        ShowPopup(MessagePanel::State::ItemOverSelect);
        break;
    default:
        DebugUtil::LogErrorFormat("battle item {0}: unknown choice answer {1}", id, answer);
        break;
    }
}

void ItemParams::DeselectItem() {
    if (!IsSelected()) return;
    if (::DataManager* data = GameInstance::Existing() ? GameInstance::DataManager() : nullptr) {
        data->RemoveBattleItem(id);
    }
    portionSelect->SetEnabled(false);
}

void ItemParams::RunCoolTimeDelay(float cool, bool isHave) {
    if (!coolImg) return;
    coolImg->SetEnabled(true);
    coolImg->SetFillAmount(1.0f);
    if (isHave) StartRoutine(DrainCoolCover(coolImg, cool));
}
