// Opening, building once per scene, the bag's place and leaving the garden editor.
#include "garden/GridEditPanel.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/CommonUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/GardenContents.h"
#include "core/content/LocalizationTextManager.h"
#include "engine/device/Device.h"
#include "engine/loop/Random.h"
#include "engine/object/Rotation.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Rect.h"
#include "garden/GridEditBlock.h"
#include "garden/GridEditButton.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/PrefsSave.h"
#include "player/SaveKey.h"
#include "player/UserDataManager.h"
#include "stage/DragScreenControl.h"
#include "stage/GameManager.h"
#include "ui/MessagePanel.h"
#include "ui/SimpleBlink.h"
#include "ui/UIManager.h"
#include "ui/TutoManager.h"

namespace {

// The count includes baseButton itself, so 149 copies are made.
constexpr int32_t kBagButtons = 150;
constexpr int32_t kGuideFace = 101;
constexpr int32_t kHarvestInfoText = 1011401;

bool TutoMode() {
    const DataManager* data = GameInstance::DataManager();
    return data && data->isTutoMode;
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (object) object->SetActive(show);
}

}  // namespace

// Init runs on the first opening and has to come before the refresh steps, as it sizes curGrids
// and fills allButtons. ShowPanel comes last, so the panel appears with its contents already
// refreshed.
void GridEditPanel::SetGridPanel() {
    if (!isLoaded) Init();
    UpdateRobPlantsData();
    ResetBlocks(false);
    ResetButtons();
    ResetRevengeSpot();
    SetUnitEdit(true);
    UpdateCurrentResource();
    isTuto = false;
    ShowPanel();
}

// Takes TutoEdit in place of SetUnitEdit, which returns early in tutorial mode, and hides the two
// resource counters by switching off their parents.
void GridEditPanel::SetTutoGridPanel() {
    if (!isLoaded) Init();
    TutoBlocks();
    ResetButtons();
    TutoRevengeSpot();
    TutoEdit();
    if (curGoldT && curGoldT->Owner()->Parent()) curGoldT->Owner()->Parent()->SetActive(false);
    if (curElT && curElT->Owner()->Parent()) curElT->Owner()->Parent()->SetActive(false);
    isTuto = true;
    ShowPanel();
}

void GridEditPanel::ShowPanel() {
    if (GameManager* world = GameManager::instance.Get()) world->SetOriginPosition();
    if (UIManager* hub = UIManager::instance.Get()) hub->ToggleAllStaticPanel(false);
    isOpen = true;
    Owner()->SetActive(true);
}

// allBlockNum has to be known before InitBlocks, which loops up to it and numbers the outer rocks
// from it. curGrids gets one default entry per block, so one index serves both lists.
void GridEditPanel::Init() {
    isLoaded = true;
    if (auto* labels = Owner()->GetComponent<LocalizationTextManager>()) labels->Init();
    if (GameManager* world = GameManager::instance.Get()) compContainer = world->unitContainer;
    editMask = engine::LayerBit(engine::NameToLayer("GridBlock"));
    allBlockNum = static_cast<int32_t>(allBlocks.size());
    curGrids.assign(static_cast<size_t>(allBlockNum), GridParam{});
    InitBlocks();
    InitBagButtons();
    if (harvestRankImg && harvestRankImg->Owner()->Parent()) {
        harvestRankBack = harvestRankImg->Owner()->Parent()->GetComponent<engine::Image>();
    }
    if (giftLocs && GameManager::instance) giftLocs->SetPosition(GameManager::instance->GetOriginMovingPosition());
    // Tutorial mode stops here: no gift box and no first-visit guide.
    if (TutoMode()) return;
    ResetGiftBox();
    DataManager* data = GameInstance::DataManager();
    if (data && !data->GetFirstGuides(FirstCheck::FirstGarden)) {
        // The flag is set before the popup is asked for, so the guide counts as seen even when
        // there is no message panel to show it.
        data->SetFirstGuides(FirstCheck::FirstGarden, true);
        UIManager* hub = UIManager::instance.Get();
        if (hub && hub->msgPanel) hub->msgPanel->ShowFirstGuideMessagePanel(FirstCheck::FirstGarden, kGuideFace, "");
        if (SimpleBlink* blink = moveLobbyBtn ? moveLobbyBtn->GetComponent<SimpleBlink>() : nullptr) blink->BlinkStart();
    }
}

// Without a farm or garden content the two lists and the capacity keep what they last held.
void GridEditPanel::ReadGrids() {
    UserDataManager* user = GameInstance::UserDataManager();
    const GardenContents* gardens = ContentsManager::Gardens();
    const FarmData* farm = user ? user->GetFarm() : nullptr;
    if (!farm || !gardens) return;
    validGrids = gardens->GetValidGrids(*farm);
    enableGrids = gardens->GetEnableGrids(*farm, user->UserLevel());
    curGridCap = gardens->GetCurrentGridCapacity(*farm, user->UserLevel());
}

// A server answer may come after the panel is gone, so the callback holds a Ref and tests it
// before calling the handler.
std::function<void(const std::string&)> GridEditPanel::Answer(void (GridEditPanel::*handler)(const std::string&)) {
    engine::Ref<GridEditPanel> self(this);
    return [self, handler](const std::string& text) {
        if (self) (self.Get()->*handler)(text);
    };
}

void GridEditPanel::InitBlocks() {
    ReadGrids();
    auto contains = [](const std::vector<int32_t>& list, int32_t v) {
        return std::find(list.begin(), list.end(), v) != list.end();
    };
    for (int32_t i = 0; i < allBlockNum; ++i) {
        GridEditBlock* block = allBlocks[static_cast<size_t>(i)].Get();
        if (!block) continue;
        // A cell ends in one of three states: enabled and valid is usable, enabled alone waits for
        // payment, and the rest are closed. The last two get a rock; being valid without being
        // enabled isn't enough to open a cell.
        const bool enabled = contains(enableGrids, i);
        if (enabled && contains(validGrids, i)) {
            block->SetManager(this, i);
        } else if (enabled) {
            block->SetUnpayedBlock(this, i);
            AddRock(*block, i);
        } else {
            block->SetInvalidBlock();
            AddRock(*block, i);
        }
    }
    for (size_t i = 0; i < outBlocks.size(); ++i) {
        if (!outBlocks[i]) continue;
        outBlocks[i]->SetInvalidBlock();
        // Outer blocks have no cell number, so their rocks are keyed past the board: with 100
        // cells the first gets key 100 and can't replace a board rock.
        AddRock(*outBlocks[i], static_cast<int32_t>(i) + allBlockNum);
    }
}

// rockDecos keeps the rock under its cell so UnlockGrids can hide it later; when MakeRock returns
// null no entry is made.
void GridEditPanel::AddRock(GridEditBlock& block, int32_t key) {
    if (engine::SceneObject* made = MakeRock(rocks, block.Owner()->Position(), rockContainer.Get())) rockDecos[key] = made;
}

engine::SceneObject* GridEditPanel::MakeRock(const std::vector<engine::Ref<engine::SceneObject>>& rocks,
                                             const glm::vec3& pos, engine::SceneObject* parent) {
    if (rocks.empty()) return nullptr;
    // The upper bound of Range must be exclusive for this index to stay inside the list; read the
    // same way, the turn below is 0, 90, 180 or 270 degrees.
    const engine::SceneObject* rock = rocks[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rocks.size())))].Get();
    const float turn = static_cast<float>(engine::Random::Range(0, 4) * 90);
    if (!rock) return nullptr;
    return engine::Instantiate(rock, pos, engine::EulerToQuat({0.0f, turn, 0.0f}), parent);
}

void GridEditPanel::InitBagButtons() {
    allButtons.clear();
    GridEditButton* first = baseButton ? baseButton->GetComponent<GridEditButton>() : nullptr;
    if (!first) return;
    const glm::vec3 origin = baseButton->Position();
    const auto* rect = baseButton->GetComponent<engine::RectTransform>();
    const UIManager* hub = UIManager::instance.Get();
    const float factor = hub ? hub->GetCanvasScaleFactor() : 1.0f;
    // The width in the rect is divided by the canvas factor, and 1.1 leaves a gap of a tenth:
    // width 200 and factor 2 give a step of 110.
    const float unit = (rect ? rect->size.x : 0.0f) / factor * 1.1f;
    const float screenWidth = static_cast<float>(engine::Device::ScreenWidth());
    const int32_t perPage = rowNum * columnNum;
    allButtons.push_back(first);
    for (int32_t n = 1; n < kBagButtons; ++n) {
        // rowNum is the number of buttons in one row, and both it and columnNum must be above 0,
        // as they divide. With rowNum 5 and columnNum 3 a page holds 15, so n = 22 lands on page
        // 1, row 1, column 2.
        const int32_t page = n / perPage;
        const int32_t row = (n % perPage) / rowNum;
        const int32_t column = n % rowNum;
        engine::SceneObject* copy = engine::Instantiate(baseButton.Get(), baseButton->Parent());
        // Named by index, as every list copied from a template, so scripts can reach each.
        copy->SetName(baseButton->Name() + std::to_string(n));
        copy->SetPosition({origin.x + static_cast<float>(page) * screenWidth + static_cast<float>(column) * unit,
                           origin.y - static_cast<float>(row) * unit, origin.z});
        allButtons.push_back(copy->GetComponent<GridEditButton>());
    }
    for (auto& button : allButtons) {
        if (button) button->Owner()->SetActive(false);
    }
}

// Asks whether to save when the board differs from the stored layout. With no change, or no popup
// to ask with, the panel closes and nothing is saved.
void GridEditPanel::HideGridPanel() {
    UIManager* hub = UIManager::instance.Get();
    if (!CheckGridChanged() || !hub || !hub->msgPanel) {
        SetHide();
        return;
    }
    hub->msgPanel->ShowDoubleDelegateMessagePanel(
        MessagePanel::State::CheckSaveEdit, [this] { SaveHide(); }, [this] { SetHide(); });
}

void GridEditPanel::SaveHide() {
    SaveEdit();
    SetHide();
}

void GridEditPanel::SetHide() {
    isOpen = false;
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->lobbyBottom) hub->lobbyBottom->SetActive(true);
    Owner()->SetActive(false);
    if (hub) hub->ToggleAllStaticPanel(true);
    ClearAllBodys();
    // TutoManager is told last, when the static panels are back and ClearAllBodys has run.
    if (TutoManager* director = TutoManager::instance.Get()) director->SetNextLobbyStep();
}

void GridEditPanel::SetEditGroupPosition(float uiFactor) {
    if (!editUnitPanel) return;
    editUnitOgPos = editUnitPanel->Position();
    const auto* rect = editUnitPanel->GetComponent<engine::RectTransform>();
    const float height = rect ? rect->size.y : 0.0f;
    editUnitHidePos = editUnitOgPos - glm::vec3(0.0f, height / uiFactor, 0.0f);
}

// Passing true puts the bag away and brings the planting button back; false does the reverse.
// isUnitEdit copies hide, so it is true while the bag is away.
void GridEditPanel::SetUnitEdit(bool hide) {
    if (TutoMode()) return;
    isUnitEdit = hide;
    DataManager* data = GameInstance::DataManager();
    UIManager* hub = UIManager::instance.Get();
    if (!hide && data && !data->GetFirstGuides(FirstCheck::PlantingGuide)) {
        data->SetFirstGuides(FirstCheck::PlantingGuide, true);
        if (hub && hub->msgPanel) hub->msgPanel->ShowMessagePanel(MessagePanel::State::FirstPlanting);
    }
    SetShown(plantingBtn, hide);
    for (auto& button : buttons) SetShown(button, !hide);
    if (editUnitPanel) editUnitPanel->SetPosition(hide ? editUnitHidePos : editUnitOgPos);
    if (!hide && hub) hub->CheckEditUnit();
    if (pageControl) pageControl->ShowPageButtons(!hide);
}

void GridEditPanel::UpdateGardenInformation() {
    const UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    const int32_t amp = user->GetHarvestAmpValue();
    // An amp of 20 gives 1.2 here, which lasts until UpdateHarvestInfo next gets past its isRun
    // test and sets harvestAmp back to 1.
    harvestAmp = 1.0f + static_cast<float>(amp) * 0.01f;
    if (harvestInfoT) harvestInfoT->SetText(DebugUtil::Format(PopupText(kHarvestInfoText), amp));
    const ItemDataManager* items = GameInstance::ItemDataManager();
    if (harvestRankImg && items) harvestRankImg->sprite = items->LoadBattleRankIcon(user->BattlePoint());
    if (const UIManager* hub = UIManager::instance.Get()) {
        const glm::vec4 colour = hub->GetBattleRankColor(user->BattlePoint());
        if (harvestInfoT) harvestInfoT->color = colour;
        if (harvestRankBack) harvestRankBack->color = colour;
    }
    if (gridInfoT) gridInfoT->SetText(DebugUtil::Format("({0}/{1})", validGrids.size(), curGridCap));
}

void GridEditPanel::UpdateCurrentResource() {
    const UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    if (curGoldT) curGoldT->SetText(std::to_string(user->Gold()));
    if (curElT) curElT->SetText(std::to_string(user->Element()));
}

// Sets the same hidden state as SetUnitEdit but keeps the planting button out of sight too, and
// switches off the parent of the harvest button.
void GridEditPanel::TutoEdit() {
    SetShown(plantingBtn, false);
    for (auto& button : buttons) SetShown(button, false);
    if (editUnitPanel) editUnitPanel->SetPosition(editUnitHidePos);
    if (pageControl) pageControl->ShowPageButtons(false);
    engine::SceneObject* harvestButton = harvestImg ? harvestImg->Owner()->Parent() : nullptr;
    if (harvestButton && harvestButton->Parent()) harvestButton->Parent()->SetActive(false);
}
