/*
 * Lays out the bag's slots and refreshes them each time the panel is shown. InitLoad runs once, on
 * the first ShowPanel, and copies baseSlot into pages held in allSlots; ResetPanel then fills the
 * currency labels, empties the slots and returns to the first page.
 */
#include "screens/BagPanel.h"

#include "core/GameInstance.h"
#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Rect.h"
#include "player/UserDataManager.h"
#include "screens/EquipPanel.h"
#include "stage/ClickManager.h"
#include "stage/DragScreenControl.h"
#include "stage/GameManager.h"
#include "ui/UIManager.h"

void BagPanel::InitLoad() {
    isLoaded = true;
    const int32_t width = engine::Device::ScreenWidth();
    // Whole-pixel division, then 90% of it: a width of 1080 and 6 per row give 180 and a step of
    // 162. A rowNum of 0 gives 0 instead of a division by zero.
    bStep = static_cast<float>(rowNum > 0 ? width / rowNum : 0) * 0.9f;
    EquipButton* base = baseSlot.Get();
    const int32_t perPage = rowNum * columnNum;
    // isLoaded is already set, so a panel stopped here keeps an empty slot list and does not try
    // again.
    if (!base || perPage <= 0 || pageNum <= 0) return;
    engine::SceneObject* first = base->Owner();
    const auto* rect = first->GetComponent<engine::RectTransform>();
    const UIManager* hub = UIManager::instance.Get();
    const float scale = hub && hub->GetCanvasScaleFactor() > 0.0f ? hub->GetCanvasScaleFactor() : 1.0f;
    // Scales the slot to 86% of a step, leaving a gap between neighbours. This precedes the
    // copying, so that the copies start from the scaled slot.
    if (rect && rect->size.x > 0.0f) first->SetLocalScale(first->LocalScale() * (bStep / rect->size.x * scale * 0.86f));
    // A row of 6 centred on the screen; pages side by side one screen apart.
    const glm::vec3 origin(static_cast<float>(width / 2) - 2.5f * bStep, first->Position().y, first->Position().z);
    // With width 1080 and step 162 the first slot is at 540 - 405 = 135 and the sixth at 945,
    // equally far from the middle.
    first->SetPosition(origin);
    allSlots.push_back(base);
    // Starts at 1 because the base slot itself is slot 0.
    for (int32_t i = 1; i < perPage * pageNum; ++i) {
        const int32_t page = i / perPage;
        // The place within the page. With 6 per row and 24 per page, slot 31 is on page 1 with k =
        // 7: second column, second row.
        const int32_t k = i - page * perPage;
        engine::SceneObject* copy = engine::Instantiate(first, first->Parent());
        copy->SetName(first->Name() + std::to_string(i));
        copy->SetPosition(origin + glm::vec3(bStep * static_cast<float>(k % rowNum) + static_cast<float>(width * page),
                                             -bStep * static_cast<float>(k / rowNum), 0.0f));
        allSlots.push_back(copy->GetComponent<EquipButton>());
    }
}

void BagPanel::ShowPanel() {
    if (!isLoaded) InitLoad();
    // Shown first: the page snap runs a routine, which an inactive panel cannot start.
    Owner()->SetActive(true);
    ResetPanel();
}

void BagPanel::ResetPanel() {
    if (const UserDataManager* user = GameInstance::UserDataManager()) {
        const auto show = [](const engine::Ref<engine::Text>& text, int32_t value) {
            if (text) text->SetText(" " + std::to_string(value));
        };
        show(gemT, user->Gem());
        show(magicStone, user->MagicStone());
        show(magicChip, user->MagicChip());
        show(elementT, user->Element());
        show(timeStoneT, user->TimeStone());
    }
    for (size_t i = 0; i < allSlots.size(); ++i) {
        // An entry is null if a copy had no EquipButton, hence the test.
        if (allSlots[i]) allSlots[i]->SetEmptyButton(static_cast<int32_t>(i));
    }
    if (auto* drag = Owner()->GetComponent<DragScreenControl>()) {
        drag->SetSnapLobbyTarget(DragScreenControl::UseType::SnapSwipe, 0,
                                 static_cast<float>(engine::Device::ScreenWidth() / 10), 0);
    }
}

void BagPanel::HidePanel() {
    // A drag still in progress is cancelled first, so it does not outlive the panel.
    if (GameManager::instance && GameManager::instance->clkm) GameManager::instance->clkm->CancelScreenDrag();
    Owner()->SetActive(false);
}

// Taken from EquipPanel, so the bag's contents have one source.
std::vector<TestEquipData> BagPanel::GetTestEquipDatas() const { return EquipPanel::TestBag(); }
