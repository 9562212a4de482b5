// A unit card's drawing, returning units and selection.
#include <algorithm>
#include <string>

#include "engine/object/SceneObject.h"
#include "stage/UnitSpawner.h"
#include "ui/Slot.h"
#include "ui/UIManager.h"
#include "ui/UIMotions.h"

namespace {

// Skips a null text, so a card may leave out labels it does not use.
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void Slot::AddEmpty() {
    if (coolImg) {
        coolImg->SetEnabled(false);
        coolImg->SetFillAmount(0.0f);
    }
    // Zeroed before the redraw, so that the badge, level and group texts go away with the face.
    lev = unitNum = cap = 0;
    UpdateInfo(false, defaultImg);
}

// slotFilled has to be set before UpdateStar, which reads it.
void Slot::UpdateInfo(bool filled, const engine::Sprite& face) {
    slotFilled = filled;
    if (slotBase) slotBase->sprite = filled ? fillBase : emptyBase;
    if (faceImg) faceImg->sprite = face;
    UpdateStar();
    SetSlotDetail();
}

// The bool is not read; it only picks this overload. A plain integer as second argument picks the
// one that takes a capacity.
void Slot::UpdateInfo(int32_t n, bool /*recharge*/) {
    unitNum = cap = n;
    if (coolImg) coolImg->SetEnabled(false);
    SetSlotDetail();
}

void Slot::SetSlotDetail() {
    if (unitCap) {
        // With 0 units and a capacity of 5 the battle deck hides the badge, while a lobby card
        // shows "0".
        const bool shown = uType == UseType::Main ? unitNum > 0 : cap > 0;
        if (engine::SceneObject* badge = unitCap->Owner()->Parent()) badge->SetActive(shown);
        if (shown) unitCap->SetText(std::to_string(unitNum));
    }
    // Nothing in this method puts the spark out again; InitSlot does.
    if (uType == UseType::Main && unitNum <= 0 && isAvata && spark) spark->SetEnabled(true);
    SetText(unitLevel.Get(), lev == 0 ? std::string() : "Lv." + std::to_string(lev));
    const int32_t group = slotParam ? slotParam->groupNum : 1;
    SetText(groupNumT.Get(), group != 1 && cap != 0 ? "x" + std::to_string(group) : std::string());
}

void Slot::UpdateStar() {
    // An emptied card keeps its old record, so the rank counts only while the slot is filled.
    const int32_t rank = slotFilled && slotParam ? slotParam->rank : 0;
    for (size_t i = 0; i < ratings.size(); ++i) {
        // Rank 3 lights stars 0 to 2. The cast keeps the comparison signed, so a negative rank
        // lights none.
        if (ratings[i]) ratings[i]->SetEnabled(static_cast<int32_t>(i) < rank);
    }
}

void Slot::HideUnitCap() {
    if (unitCap && unitCap->Owner()->Parent()) unitCap->Owner()->Parent()->SetActive(false);
}

// With a group of 3, the first two returns are only counted; the third resets the counter and
// gives back one spawn. The spawner's group size goes before the record's.
void Slot::UpdateUnspawnNum() {
    ++curUnspawnNum;
    const UnitSpawner* spawner = Owner()->GetComponent<UnitSpawner>();
    const int32_t group = spawner ? spawner->groupNum : (slotParam ? slotParam->groupNum : 1);
    if (curUnspawnNum < group) return;
    curUnspawnNum = 0;
    // Done ahead of the capacity check, so a card already at its full count is uncovered too.
    if (coolImg) coolImg->SetEnabled(false);
    if (unitNum >= cap) return;
    ++unitNum;
    SetSlotDetail();
}

void Slot::ShowSelectUnitFrame(bool show) {
    if (selectBase) selectBase->SetActive(show);
}

void Slot::ActivateSelect(bool show) {
    ShowSelectUnitFrame(show);
    // The hub is told only when a card is selected, not when its frame goes away.
    if (!show) return;
    if (UIManager* hub = UIManager::instance.Get()) hub->SyncSelectFilled(this);
}

void Slot::RechargeSelect(bool show) {
    ShowSelectUnitFrame(show);
    // A card with no spawn left shows its cover again once the frame goes.
    if (unitNum <= 0 && coolImg) coolImg->SetEnabled(!show);
}

void Slot::Pump() {
    if (UIEffect* effect = Owner()->GetComponent<UIEffect>()) effect->SimplePumping();
}
