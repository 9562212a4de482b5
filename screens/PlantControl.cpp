/*
 * Switches one hub object between several sub-screens. A tab tap enters through SelectBags, which
 * colours the tabs, picks the heading and hands over to ShowPanel; other code can call ShowPanel
 * directly for the work screens. ShowPanel first hides every sub-screen and then opens the one
 * asked for, so two are not left open together. Both entries run InitLoad on first use.
 */
#include "screens/PlantControl.h"

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/LocalizationTextManager.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "screens/BagPanel.h"
#include "screens/StagePanel.h"
#include "screens/UnitPanel.h"
#include "stage/ClickManager.h"
#include "stage/GameManager.h"
#include "ui/InfoPanelParts.h"
#include "ui/UIManager.h"

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (object) object->SetActive(on);
}
}  // namespace

void PlantControl::InitLoad() {
    isLoaded = true;
    LocalizationTextManager::InitPanel(*Owner());
}

void PlantControl::ResetPanel() {
    SetShown(title, false);
    if (bagPanel) bagPanel->Owner()->SetActive(false);
    if (unitPanel) unitPanel->Owner()->SetActive(false);
    if (avatarPanel) avatarPanel->Owner()->SetActive(false);
    SetShown(unitSortBtn, false);
}

bool PlantControl::ResetNewTag() {
    for (const auto& tag : newTags) SetShown(tag, false);
    // The answer is independent of the marks hidden above, and is false when there is no player
    // data.
    const DataManager* data = GameInstance::DataManager();
    return data && !data->GetNewAvataTagList().empty();
}

void PlantControl::ShowPanel(PanelType type) {
    if (!isLoaded) InitLoad();
    // Shown first, so that the screens it opens can start their routines.
    Owner()->SetActive(true);
    // Has to run before the switch: it hides unitPanel, which four of the six types then open
    // again in a different mode, and the sort button, which UnitBag alone turns back on.
    ResetPanel();
    ResetNewTag();
    const bool bagTab = type == PanelType::UnitBag || type == PanelType::AvataBag || type == PanelType::MaterialBag;
    if (bagTab) SetShown(title, true);
    switch (type) {
        case PanelType::UnitBag:
            if (unitPanel) unitPanel->ShowUnitPanel(UnitPanel::PannelType::Bag);
            SetShown(unitSortBtn, true);
            break;
        case PanelType::AvataBag:
            if (avatarPanel) avatarPanel->ShowAvataPanel();
            break;
        case PanelType::MaterialBag:
            if (bagPanel) bagPanel->ShowPanel();
            break;
        case PanelType::EasyUpgrade:
            if (unitPanel) unitPanel->ShowUnitPanel(UnitPanel::PannelType::EasyUpgrade);
            break;
        case PanelType::UnitUpgrade:
            if (unitPanel) unitPanel->ShowUnitPanel(UnitPanel::PannelType::Upgrade);
            break;
        case PanelType::EditDeck:
            if (unitPanel) unitPanel->ShowUnitPanel(UnitPanel::PannelType::Deck);
            break;
    }
}

void PlantControl::SelectBags(int32_t type) {
    if (!isLoaded) InitLoad();
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto* image = buttons[i] ? buttons[i]->Owner()->GetComponent<engine::Image>() : nullptr;
        // Button i stands for panel type i, so type 1 leaves the second button white and dims the
        // others. A type beyond the last button dims them all.
        if (image) image->color = static_cast<int32_t>(i) == type ? glm::vec4(1.0f) : deactiveC;
    }
    int32_t subject = 0;
    switch (static_cast<PanelType>(type)) {
        case PanelType::UnitBag: subject = 1000075; break;
        case PanelType::AvataBag: subject = 1000076; break;
        case PanelType::MaterialBag: subject = 1000074; break;
        case PanelType::EasyUpgrade: subject = 1000075; break;
        // UnitUpgrade, EditDeck and numbers outside the enum open nothing from here; the tab
        // colours have already changed by this point.
        default: return;
    }
    ShowPanel(static_cast<PanelType>(type));
    if (subjectT) subjectT->SetText(infopanel::Text(subject));
}

void PlantControl::HidePanel() {
    // A list may still be under the finger when the hub closes, so its drag is ended before the
    // object goes inactive.
    if (GameManager::instance && GameManager::instance->clkm) GameManager::instance->clkm->CancelScreenDrag();
    Owner()->SetActive(false);
}

void PlantControl::ReturnSelectStage() {
    const DataManager* data = GameInstance::DataManager();
    // For any other play type the call does nothing and the bag stays open.
    if (!data || data->CurrentPlayType() != ZonePlayType::Adventure) return;
    HidePanel();
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->stagePanel) hub->stagePanel->ShowStageMap();
}
