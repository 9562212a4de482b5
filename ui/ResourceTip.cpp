/*
 * Sends a tap on an icon to one of three displays picked by resourceType: a unit fills and shows
 * the hub's card, while a relic and every other type go to the tip panel. SetRelicIndex and
 * SetUnitIndex set the type and the id together, so a later ShowTips reads a matching pair. Init
 * runs once, from whichever of Start and ShowTips comes first.
 */
#include "ui/ResourceTip.h"

#include "core/GameInstance.h"
#include "engine/object/SceneObject.h"
#include "player/ItemDataManager.h"
#include "screens/ChangeCard.h"
#include "ui/UIManager.h"

namespace {

::ItemDataManager* Catalogue() { return GameInstance::Existing() ? GameInstance::ItemDataManager() : nullptr; }

}  // namespace

void ResourceTip::Start() {
    if (!isLoaded) Init();
}

void ResourceTip::Init() {
    isLoaded = true;
    myBtn = Owner()->GetComponent<engine::Button>();
    InitAnchor();
    if (!redDot) return;
    const ::ItemDataManager* items = Catalogue();
    redDot->Owner()->SetActive(items && items->CheckFirstChecker(static_cast<int32_t>(resourceType)));
}

void ResourceTip::ShowTips() {
    if (!isLoaded) Init();
    if (!BeginOpen()) return;
    StartWait();
    const glm::vec3 anchor = Owner()->Position();
    if (resourceType == MiniTip::ResouceType::UnitType) {
        const UIManager* hub = UIManager::instance.Get();
        engine::SceneObject* holder = hub ? hub->changeResult.Get() : nullptr;
        if (ChangeCard* card = holder ? holder->GetComponentInChildren<ChangeCard>(true) : nullptr) {
            // The card is filled before its holder is shown, so it does not appear with the
            // previous unit.
            card->SetCraftUnitCard(targetId, false);
            holder->SetActive(true);
        }
    } else if (resourceType == MiniTip::ResouceType::RelicType) {
        tipPanel->ShowRelicTips(targetId, anchor, isRight);
    } else {
        tipPanel->ShowResourceTips(resourceType, anchor, isRight);
    }
    // The dot is keyed by the type alone, so targetId plays no part. Once hidden, later taps skip
    // the record.
    if (redDot && redDot->Owner()->ActiveSelf()) {
        if (::ItemDataManager* items = Catalogue()) items->AddFirstChecker(static_cast<int32_t>(resourceType));
        redDot->Owner()->SetActive(false);
    }
}

void ResourceTip::SetRelicIndex(int32_t idx) {
    resourceType = MiniTip::ResouceType::RelicType;
    targetId = idx;
}

void ResourceTip::SetUnitIndex(int32_t idx) {
    resourceType = MiniTip::ResouceType::UnitType;
    targetId = idx;
}
