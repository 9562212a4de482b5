/*
 * Draws a bag grid and a row of equipped slots from two arrays and moves records between them.
 * Each way of opening runs InitLoad on first use, then ResetPanel, then StartScroll, which needs
 * the height that ResetPanel worked out. SetSelectSlot stores selectIdx, and RunEquip reads it as
 * a bag index or a row index depending on its flag. After a successful move both views are drawn
 * again from the arrays.
 */
#include "screens/EquipPanel.h"

#include <algorithm>
#include <memory>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Rect.h"
#include "stage/ClickManager.h"
#include "stage/GameManager.h"
#include "ui/InfoPanelParts.h"
#include "ui/InformationPanel.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {

ClickManager* SceneInput() { return GameManager::instance ? GameManager::instance->clkm.Get() : nullptr; }

// Falls back to 1 when there is no hub or its factor is not positive, so the product in InitLoad
// cannot shrink a slot to nothing.
float CanvasScale() {
    const UIManager* hub = UIManager::instance.Get();
    return hub && hub->GetCanvasScaleFactor() > 0.0f ? hub->GetCanvasScaleFactor() : 1.0f;
}

}  // namespace

std::vector<TestEquipData> EquipPanel::TestBag() {
    return {{1, 1}, {2, 3}, {4, 2}, {5, 4}, {6, 1}, {10, 5}, {13, 1}, {14, 5}};
}

void EquipPanel::InitLoad() {
    isLoaded = true;
    if (subjectT) subjectT->SetText(infopanel::Text(1000148));
    if (swipeGroup) swipeOriPos = swipeGroup->Position();
    bStep = static_cast<float>(engine::Device::ScreenWidth() / kBagRow);
    if (EquipButton* base = baseSlot.Get()) {
        engine::SceneObject* first = base->Owner();
        const auto* rect = first->GetComponent<engine::RectTransform>();
        // A zero width would break the division. With a step of 180, a width of 200 and a canvas
        // scale of 1, the slot's scale is multiplied by 0.774. This is done before the copies are
        // made from it.
        if (rect && rect->size.x > 0.0f) {
            first->SetLocalScale(first->LocalScale() * (bStep / rect->size.x * CanvasScale() * 0.86f));
        }
        const glm::vec3 origin = first->Position();
        allSlots.push_back(base);
        for (int32_t i = 1; i < kBagSlots; ++i) {
            engine::SceneObject* copy = engine::Instantiate(first, first->Parent());
            copy->SetName(first->Name() + std::to_string(i));
            allSlots.push_back(copy->GetComponent<EquipButton>());
        }
        for (int32_t i = 0; i < kBagSlots; ++i) {
            // Columns are centred in their cells and rows go down. With a step of 180, slot 8 is
            // column 2 of row 1, so x is 450 and y is 180 below the first slot.
            const glm::vec3 at(bStep * (static_cast<float>(i % kBagRow) + 0.5f),
                               origin.y - bStep * static_cast<float>(i / kBagRow), origin.z);
            allSlots[static_cast<size_t>(i)]->Owner()->SetPosition(at);
            allSlots[static_cast<size_t>(i)]->Owner()->SetActive(false);
        }
    }
    infopanel::MeasureEquipRow(equipButtons, {equipGroup, equipOriPos, equipedDist});
}

void EquipPanel::ShowEquipPanel(const EquipArrayRef& eqDatas, int8_t rank, bool unit) {
    if (!isLoaded) InitLoad();
    // The caller's array is shared, not copied, so equipping writes straight into it. A null one
    // is replaced because Equip and Unequip dereference it.
    curEquipDatas = eqDatas ? eqDatas : std::make_shared<EquipArray>();
    isUnit = unit;
    curRank = rank;
    ResetEquipedItems();
    ResetPanel();
    StartScroll();
    Owner()->SetActive(true);
}

void EquipPanel::ShowEquipBagPanel() {
    if (!isLoaded) InitLoad();
    ResetPanel();
    StartScroll();
    Owner()->SetActive(true);
}

void EquipPanel::HideEquipPanel() {
    if (ClickManager* input = SceneInput()) input->CancelScreenDrag();
    Owner()->SetActive(false);
    // Goes back to the place saved in InitLoad, so the next opening does not start half scrolled.
    if (swipeGroup) swipeGroup->SetPosition(swipeOriPos);
}

void EquipPanel::StartScroll() {
    if (ClickManager* input = SceneInput(); input && swipeGroup) input->SetStageScroll(swipeGroup.Get(), lastHeight);
}

void EquipPanel::ResetEquipedItems() {
    static const EquipArray kNone;
    const EquipArray& entries = curEquipDatas ? *curEquipDatas : kNone;
    infopanel::ShowEquipRow(equipButtons, {equipGroup, equipOriPos, equipedDist}, static_cast<int32_t>(entries.size()),
                            entries);
}

void EquipPanel::ResetPanel() {
    if (!bagMade) {
        bagMade = true;
        curBagDatas = TestBag();
    }
    for (size_t s = 0; s < allSlots.size(); ++s) {
        EquipButton* button = allSlots[s].Get();
        if (!button) continue;
        const bool shown = s < curBagDatas.size();
        // The button gets its index in curBagDatas, the same index Equip later looks up, so the
        // bag must be redrawn whenever its records shift.
        if (shown) button->SetEquipButton(curBagDatas[s].id, curBagDatas[s].level, static_cast<int32_t>(s));
        button->Owner()->SetActive(shown);
    }
    // The drag range reaches 0.7 of a step below the last filled slot. With that slot at y -300, a
    // step of 180 and a screen 1920 high, bottom is -426 and lastHeight is 960 + 426 = 1386. An
    // empty bag gives just half the screen.
    const size_t last = std::min(curBagDatas.size(), allSlots.size());
    const float bottom = last > 0 && allSlots[last - 1] ? allSlots[last - 1]->Owner()->LocalPosition().y - 0.7f * bStep
                                                        : 0.0f;
    const float half = static_cast<float>(engine::Device::ScreenHeight() / 2);
    lastHeight = bottom < 0.0f ? half - bottom : half;
}

void EquipPanel::ShowFrame(const std::vector<engine::Ref<EquipButton>>& buttons, int32_t idx, bool show) {
    if (idx < 0 || static_cast<size_t>(idx) >= buttons.size() || !buttons[static_cast<size_t>(idx)]) return;
    buttons[static_cast<size_t>(idx)]->SetSelectFrame(show);
}

// Leaves the frame of an earlier selection on; ResetSelected takes it off, and must run while
// selectIdx still holds that slot.
void EquipPanel::SetSelectSlot(int32_t idx, EquipButton::EquipSlotType type) {
    selectIdx = idx;
    ShowFrame(type == EquipButton::EquipSlotType::Bag ? allSlots : equipButtons, idx, true);
}

void EquipPanel::ResetSelected(bool isEquip) { ShowFrame(isEquip ? equipButtons : allSlots, selectIdx, false); }

bool EquipPanel::Equip() {
    if (selectIdx < 0 || static_cast<size_t>(selectIdx) >= curBagDatas.size()) {
        DebugUtil::LogErrorFormat("EquipPanel: bag slot {0} holds no item", selectIdx);
        return false;
    }
    EquipArray& entries = *curEquipDatas;
    // A free slot is an entry that exists and has a negative id; an entry with no value does not
    // count as free.
    auto free = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e && e->id < 0; });
    if (free == entries.end()) {
        ResetSelected(false);
        if (UIManager* hub = UIManager::instance.Get(); hub && hub->msgPanel) {
            hub->msgPanel->ShowMessagePanel(MessagePanel::State::NotEnoughEquipSlot);
        }
        return false;
    }
    *free = curBagDatas[static_cast<size_t>(selectIdx)];
    // The record is copied into its slot before it leaves the bag, since removal changes what
    // selectIdx points at.
    return CommonUtil::RemoveArrayElement(curBagDatas, selectIdx);
}

bool EquipPanel::Unequip() {
    EquipArray& entries = *curEquipDatas;
    if (selectIdx < 0 || static_cast<size_t>(selectIdx) >= entries.size() || !entries[static_cast<size_t>(selectIdx)] ||
        entries[static_cast<size_t>(selectIdx)]->id < 0) {
        DebugUtil::LogErrorFormat("EquipPanel: slot {0} holds no item", selectIdx);
        return false;
    }
    // The record goes to the bag before its slot is overwritten with id -1, the mark Equip
    // searches for.
    CommonUtil::AddArrayElement(curBagDatas, *entries[static_cast<size_t>(selectIdx)]);
    entries[static_cast<size_t>(selectIdx)] = TestEquipData{-1, 0};
    return true;
}

void EquipPanel::RunEquip(bool isAdd) {
    if (!curEquipDatas) curEquipDatas = std::make_shared<EquipArray>();
    // A refused move ends here, with both views and the scroll position left as they were.
    if (!(isAdd ? Equip() : Unequip())) return;
    ResetEquipedItems();
    ResetPanel();
    UIManager* hub = UIManager::instance.Get();
    if (isUnit && hub && hub->infoPanel) hub->infoPanel->SetEquipedItems(curEquipDatas);
    if (swipeGroup) swipeGroup->SetPosition(swipeOriPos);
    StartScroll();
}
