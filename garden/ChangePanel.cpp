/*
 * Sets the slots up as empty ones with the later ones hidden, and writes the held magic stones
 * into their label.
 */
#include "garden/ChangePanel.h"

#include "core/GameInstance.h"
#include "engine/object/SceneObject.h"
#include "player/UserDataManager.h"
#include "ui/Slot.h"

void ChangePanel::InitPanel() {
    isLoaded = true;
    for (size_t i = 0; i < allSlot.size(); ++i) {
        Slot* slot = allSlot[i].Get();
        if (!slot) continue;
        slot->InitSlot();
        slot->AddEmpty();
        // Slot 0 is not touched here; the others are hidden after they have been initialised and
        // emptied.
        if (i > 0) slot->Owner()->SetActive(false);
    }
    changeBtnT = changeBtn ? changeBtn->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void ChangePanel::UpdateChangeResourceInfo() {
    const UserDataManager* user = GameInstance::UserDataManager();
    if (magicStone && user) magicStone->SetText(" " + std::to_string(user->MagicStone()));
}

void PlantPanel::ShowPanel(bool isPlant) {
    (void)isPlant;
    Owner()->SetActive(true);
}
