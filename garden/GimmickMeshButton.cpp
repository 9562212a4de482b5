/*
 * Shows and hides the icon over a structure in one of two forms: SetMeshButton gives one that
 * takes taps, SetMeshSprite a plain mark with its collider off. Both store the kind and the
 * control, then activate the object; a tap starts a routine that hides it again.
 */
#include "garden/GimmickMeshButton.h"

#include "core/GameInstance.h"
#include "core/formulas/GameUtil.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "player/ItemDataManager.h"
#include "stage/GimmickControl.h"

// The setters may have run Init already; repeating it here would hide an icon that has just been
// shown.
void GimmickMeshButton::Awake() {
    if (!isLoaded) Init();
}

void GimmickMeshButton::Init() {
    isLoaded = true;
    Owner()->SetActive(false);
}

int32_t GimmickMeshButton::CraftItem(ButtonType type) {
    switch (type) {
        case ButtonType::CraftStone: return 86;
        case ButtonType::CraftFertilizer: return 85;
        case ButtonType::CraftSeedFire: return 91;
        case ButtonType::CraftSeedWater: return 92;
        case ButtonType::CraftSeedLand: return 93;
        case ButtonType::CraftSeedHoly: return 94;
        case ButtonType::CraftSeedDark: return 95;
        case ButtonType::CraftWell: return 109;
        default: return 0;
    }
}

void GimmickMeshButton::SetCollider(bool on) {
    if (auto* box = Owner()->GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}

void GimmickMeshButton::SetIcon(const char* name) {
    const ItemDataManager* items = GameInstance::ItemDataManager();
    if (buttonRender && items) buttonRender->sprite = items->LoadItemIcon(std::string_view(name)).Name();
}

// Turns the collider back on, since SetMeshSprite may have switched it off on the same object. A
// kind without an item keeps the sprite already there.
void GimmickMeshButton::SetMeshButton(ButtonType type, GimmickControl* gmk) {
    if (!isLoaded) Init();
    bType = type;
    myControl = gmk;
    const ItemDataManager* items = GameInstance::ItemDataManager();
    if (type == ButtonType::Upgrade) {
        SetIcon("ticket001");
    } else if (const int32_t item = CraftItem(type); item != 0 && buttonRender && items) {
        buttonRender->sprite = items->LoadItemIcon(item).Name();
    }
    SetCollider(true);
    isSet = true;
    Owner()->SetActive(true);
}

void GimmickMeshButton::SetMeshSprite(ButtonType type, GimmickControl* gmk) {
    if (!isLoaded) Init();
    bType = type;
    myControl = gmk;
    if (type == ButtonType::Constructing) SetIcon("mace001");
    SetCollider(false);
    Owner()->SetActive(true);
}

void GimmickMeshButton::OnMouseUpAsButton() {
    if (GameUtil::CheckOverUiObject() || !Owner()->ActiveInHierarchy()) return;
    StartRoutine(WaitClose());
}

// Closes one frame late, so isSet and the active object still hold during the frame of the tap.
engine::Routine GimmickMeshButton::WaitClose() {
    co_await engine::NextFrame();
    CloseButton();
}

void GimmickMeshButton::CloseButton() {
    isSet = false;
    Owner()->SetActive(false);
}
