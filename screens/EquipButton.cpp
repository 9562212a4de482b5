/*
 * Drives a slot button through three states kept in useStep: filled, free or locked. The setters
 * choose the state and the look and prepare the item's description; the two tap handlers first let
 * RefuseEmpty answer for free and locked slots, then use what the setters stored. The setters and
 * tap handlers run InitLoad on first use, so no separate setup call is needed.
 */
#include "screens/EquipButton.h"

#include <algorithm>

#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "player/ItemDataManager.h"
#include "screens/EquipPanel.h"
#include "ui/MessagePanel.h"
#include "ui/MiniTip.h"
#include "ui/UIManager.h"

void EquipButton::InitLoad() {
    isLoaded = true;
    // Measured once, at first use; a button moved later keeps its side.
    isRight = Owner()->Position().x > static_cast<float>(engine::Device::ScreenWidth() / 2);
}

void EquipButton::SetLevelText(std::string text) {
    if (lvT) lvT->SetText(std::move(text));
    // Refilling a button in any state also drops its selection.
    if (selectFrame) selectFrame->SetActive(false);
}

void EquipButton::SetEquipButton(int32_t id, int32_t lv, int32_t step) {
    if (!isLoaded) InitLoad();
    slotIdx = step;
    useStep = 0;
    SetLevelText("+" + std::to_string(lv));
    // Levels 1 and 2 share colour 1, level 3 gets colour 2, and level 5 and above get colour 4.
    // Colour 0 is left for free slots.
    if (baseImg) baseImg->color = RankColors[static_cast<size_t>(std::clamp(lv - 1, 1, 4))];
    const EquipContents* equips = ContentsManager::Equips();
    const EquipContent* row = equips ? equips->GetContent(id) : nullptr;
    if (itemImg) {
        const ItemDataManager* items = GameInstance::ItemDataManager();
        itemImg->sprite = row && items ? items->LoadEquipIcon(row->icon) : engine::Sprite{};
        // SetEmptyButton hides the icon object, so a reused button has to show it again.
        itemImg->Owner()->SetActive(true);
    }
    const LocalizationTextContents* texts = ContentsManager::Texts;
    if (!row || !texts) {
        // Otherwise the popup would show the text of the item held before.
        equipDesc.clear();
        return;
    }
    const SkillContents* skills = ContentsManager::Skills();
    const SkillContent* skill = skills ? skills->GetContent(row->skill) : nullptr;
    // An item named Sword at level 3 gives "<Sword+3>", then the skill text on the next line, or
    // nothing there if the skill has no row.
    equipDesc = "<" + texts->LoadSingleText(row->nameId) + "+" + std::to_string(lv) + ">\n" +
                (skill ? texts->LoadSingleText(skill->textId) : std::string());
}

void EquipButton::SetEmptyBase(bool isCan) {
    if (!isLoaded) InitLoad();
    useStep = isCan ? 1 : 2;
    if (itemImg) {
        const ItemDataManager* items = GameInstance::ItemDataManager();
        itemImg->sprite = items ? items->LoadEquipIcon(isCan ? "useEquip" : "notUse") : engine::Sprite{};
    }
    if (baseImg) baseImg->color = isCan ? RankColors[0] : emptyBaseC;
    SetLevelText({});
}

void EquipButton::SetEmptyButton(int32_t step) {
    if (!isLoaded) InitLoad();
    slotIdx = step;
    // An empty bag slot counts as state 0, so RefuseEmpty lets its taps through.
    useStep = 0;
    if (itemImg) itemImg->Owner()->SetActive(false);
    SetLevelText({});
}

void EquipButton::SetSelectFrame(bool show) {
    if (selectFrame) selectFrame->SetActive(show);
}

bool EquipButton::RefuseEmpty(bool inEditor) const {
    if (useStep == 0) return false;
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->msgPanel) {
        using S = MessagePanel::State;
        // A locked slot gives the same message everywhere; a free one depends on whether the tap
        // came from the editor.
        hub->msgPanel->ShowMessagePanel(useStep == 2 ? S::InvalidEquipSlot : inEditor ? S::UseEquipItem : S::UseEditEquip);
    }
    return true;
}

void EquipButton::ShowEquipTips() {
    if (!isLoaded) InitLoad();
    if (RefuseEmpty(false)) return;
    UIManager* hub = UIManager::instance.Get();
    MiniTip* tip = hub ? hub->miniTip.Get() : nullptr;
    // isRun swallows repeated taps until ClearRun lifts it after runDelay, 0.3 seconds by default.
    if (!tip || tip->CheckIsRun() || isRun) return;
    isRun = true;
    tip->ShowEquipTips(*this);
    StartRoutine(ClearRun());
}

engine::Routine EquipButton::ClearRun() {
    co_await engine::Seconds(runDelay);
    isRun = false;
}

void EquipButton::ShowEquipMessage() {
    if (!isLoaded) InitLoad();
    if (RefuseEmpty(true)) return;
    UIManager* hub = UIManager::instance.Get();
    if (!hub) return;
    if (hub->msgPanel) hub->msgPanel->ShowEquipMessage(equipDesc, type == EquipSlotType::Bag);
    // The slot type goes along with the index, telling the panel whether an equipped or a bag slot
    // was tapped.
    if (hub->equipPanel) hub->equipPanel->SetSelectSlot(slotIdx, type);
}
