#include "ui/ItemDrag.h"

#include "core/DebugUtil.h"
#include "core/formulas/GameUtil.h"
#include "engine/ui/EventSystem.h"
#include "stage/ClickManager.h"
#include "stage/CompanionSpawner.h"
#include "stage/GameManager.h"
#include "ui/Slot.h"

namespace {

void SetClickGuard(bool on) {
    if (GameManager* world = GameManager::instance.Get(); world && world->clkm) world->clkm->SetClickGuard(on);
}

void ShowSpawnCovers(bool show) {
    if (GameManager* world = GameManager::instance.Get()) world->ShowSpawnCoverToggle(show);
}

void ShowFace(Slot* card, bool show) {
    if (card && card->faceImg) card->faceImg->SetEnabled(show);
}

}  // namespace

void ItemDrag::Awake() {
    if (img) emptyImg = img->GetComponent<engine::Image>();
    if (dragType == DragType::Main) slot = Owner()->GetComponent<Slot>();
}

bool ItemDrag::CardReady() const { return slot && !slot->IsLock() && emptyImg && !emptyImg->sprite.IsNone(); }

void ItemDrag::ShowImage(bool show) {
    if (!img) return;
    img->SetActive(show);
    if (show) FollowPointer();
}

void ItemDrag::FollowPointer() {
    if (img) img->SetPosition(glm::vec3(engine::EventSystem::Current().Pointer().position, 0.0f));
}

void ItemDrag::Down() {
    if (dragType == DragType::DefenseEdit) {
        DebugUtil::LogError("ItemDrag: garden plant buttons do not drag yet");
        return;
    }
    if (dragType == DragType::Main) {
        if (!slot || slot->IsLock()) return;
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
        ShowFace(slot.Get(), false);
        SetClickGuard(true);
    }
    ShowImage(true);
}

void ItemDrag::Drag() {
    if (dragLock || dragType != DragType::Main || !CardReady()) return;
    FollowPointer();
    ShowSpawnCovers(true);
}

void ItemDrag::Up() {
    if (dragLock || dragType == DragType::DefenseEdit) return;
    if (dragType == DragType::Main) {
        if (!CardReady()) return;
        ShowFace(slot.Get(), true);
        if (!GameUtil::CheckOverUiObject()) {
            if (auto* spawner = Owner()->GetComponent<CompanionSpawner>()) spawner->SetUnitSproutSpawn();
        }
        ShowSpawnCovers(false);
        SetClickGuard(false);
        // The tutorial tip closes with the tutorial director, which is not built yet.
        isTuto = false;
    }
    ShowImage(false);
}
