/*
 * Turns a press, drag and release on a card or an edit button into placing a unit, with an icon
 * following the pointer. dragType picks the path: DefenseEdit works through the grid edit panel,
 * Main through the card's slot and the companion spawner. Down puts the unit's sprite on the
 * shared icon and raises the click guard; Up hides the icon and drops the guard, so a started drag
 * has to reach Up.
 */
#include "ui/ItemDrag.h"

#include "core/DebugUtil.h"
#include "core/formulas/GameUtil.h"
#include "engine/ui/EventSystem.h"
#include "garden/GridEditButton.h"
#include "garden/GridEditPanel.h"
#include "stage/ClickManager.h"
#include "stage/CompanionSpawner.h"
#include "stage/GameManager.h"
#include "ui/Slot.h"
#include "ui/UIManager.h"

namespace {

void SetClickGuard(bool on) {
    if (GameManager* world = GameManager::instance.Get(); world && world->clkm) world->clkm->SetClickGuard(on);
}

void ShowSpawnCovers(bool show) {
    if (GameManager* world = GameManager::instance.Get()) world->ShowSpawnCoverToggle(show);
}

glm::vec3 PointerAt() { return glm::vec3(engine::EventSystem::Current().Pointer().position, 0.0f); }

void ShowFace(Slot* card, bool show) {
    if (card && card->faceImg) card->faceImg->SetEnabled(show);
}

}  // namespace

void ItemDrag::Awake() {
    if (img) emptyImg = img->GetComponent<engine::Image>();
    editBtn = Owner()->GetComponent<GridEditButton>();
    if (dragType == DragType::Main) slot = Owner()->GetComponent<Slot>();
    // Tries to find the panel early; EditPanel looks again on later calls if the hub was not there
    // yet.
    if (dragType == DragType::DefenseEdit) EditPanel();
}

GridEditPanel* ItemDrag::EditPanel() {
    // The bag's template may wake before the hub.
    if (!defEditPanel && UIManager::instance) defEditPanel = UIManager::instance->gridPanel.Get();
    return defEditPanel.Get();
}

bool ItemDrag::ButtonReady() const { return editBtn && !editBtn->IsLock(); }

void ItemDrag::DownOnButton() {
    GridEditPanel* panel = EditPanel();
    if (!ButtonReady() || !panel) return;
    // A button without a face leaves an empty sprite, which makes DragButton stop with a warning.
    if (emptyImg) emptyImg->sprite = editBtn->face ? editBtn->face->sprite : engine::Sprite();
    editBtn->SetStartDrag();
    panel->SetEditBlock(editBtn->unitSize);
    SetClickGuard(true);
    ShowImage(true);
}

void ItemDrag::DragButton() {
    if (!ButtonReady()) return;
    if (!emptyImg || emptyImg->sprite.IsNone()) {
        DebugUtil::LogWarning("Drag Slot Null");
        return;
    }
    FollowPointer();
    if (GridEditPanel* panel = EditPanel()) panel->UpdateSpotInfo(PointerAt());
}

void ItemDrag::DropButton() {
    GridEditPanel* panel = EditPanel();
    if (!ButtonReady() || !panel) return;
    // Only a placement the panel accepts changes the button's count and the skip time. The cleanup
    // below runs either way, or the guard and the icon would remain after a refused drop.
    if (panel->SetAddUnitBody(editBtn->plantId)) {
        editBtn->SetUnitNum(false);
        if (GameManager* world = GameManager::instance.Get(); world && world->clkm) world->clkm->SetSkipTime();
    }
    panel->ResetActiveBlock();
    editBtn->ResetFaceImage();
    SetClickGuard(false);
    ShowImage(false);
}

// The sprite is part of the test, so Drag and Up ignore a card while the icon has nothing to show.
bool ItemDrag::CardReady() const { return slot && !slot->IsLock() && emptyImg && !emptyImg->sprite.IsNone(); }

void ItemDrag::ShowImage(bool show) {
    if (!img) return;
    img->SetActive(show);
    // Placed at once, so the icon does not appear where the last drag left it.
    if (show) FollowPointer();
}

void ItemDrag::FollowPointer() {
    if (img) img->SetPosition(PointerAt());
}

void ItemDrag::Down() {
    if (dragType == DragType::DefenseEdit) {
        DownOnButton();
        return;
    }
    if (dragType == DragType::Main) {
        if (!slot || slot->IsLock()) return;
        // With the drag locked a press spawns straight away, and Drag and Up return without doing
        // anything.
        if (dragLock) {
            if (auto* spawner = Owner()->GetComponent<CompanionSpawner>()) spawner->SetUnitSproutSpawn();
            return;
        }
        const SlotParam* record = slot->ItemReturn();
        if (!record || record->iconImg.IsNone() || !emptyImg) {
            DebugUtil::Assert(false);
            return;
        }
        emptyImg->sprite = record->iconImg;
        // The face seems to leave the card with the icon; Up shows it again.
        ShowFace(slot.Get(), false);
        SetClickGuard(true);
    }
    ShowImage(true);
}

void ItemDrag::Drag() {
    if (dragLock) return;
    if (dragType == DragType::DefenseEdit) {
        DragButton();
        return;
    }
    if (dragType != DragType::Main || !CardReady()) return;
    FollowPointer();
    // Raised here and not in Down, so a press without movement shows no covers.
    ShowSpawnCovers(true);
}

void ItemDrag::Up() {
    if (dragLock) return;
    if (dragType == DragType::DefenseEdit) {
        DropButton();
        return;
    }
    if (dragType == DragType::Main) {
        if (!CardReady()) return;
        ShowFace(slot.Get(), true);
        // A release over the interface cancels the spawn, but the face, covers and guard are still
        // restored.
        if (!GameUtil::CheckOverUiObject()) {
            if (auto* spawner = Owner()->GetComponent<CompanionSpawner>()) spawner->SetUnitSproutSpawn();
        }
        ShowSpawnCovers(false);
        SetClickGuard(false);
        // The first finished card drag closes the tutorial tip, even if it spawned nothing; later
        // drags leave the tips alone.
        if (isTuto) {
            isTuto = false;
            if (UIManager* hub = UIManager::instance.Get()) hub->ShowTutorialTip(TutorialTip::TipType::None, 0, 0);
        }
    }
    ShowImage(false);
}
