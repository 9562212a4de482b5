/*
 * Runs a paged grid of unit buttons that serves the bag, deck editing, upgrades and avatars. A
 * show call sets the grid up once, activates it and refills it: pooled buttons take the player's
 * units in order, GetFixPosition places them, and the buttons left over are emptied or hidden.
 * Each unit refill also rebuilds the lists of ids used in decks and in the garden, which
 * CheckInUse reads and smaller calls adjust in between. In the layout arithmetic rowNum is the
 * number of buttons in a row, while columnNum and bagColumn are the numbers of rows on a page.
 */
#include "screens/UnitPanel.h"

#include <algorithm>
#include <cmath>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/formulas/GameDefine.h"
#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "player/DataManager.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "screens/DeckEditPannel.h"
#include "screens/PlantControl.h"
#include "screens/UnitUpgradePannel.h"
#include "stage/ClickManager.h"
#include "stage/DragScreenControl.h"
#include "stage/GameManager.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {

ClickManager* SceneInput() { return GameManager::instance ? GameManager::instance->clkm.Get() : nullptr; }

bool Holds(const std::vector<int64_t>& ids, int64_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

// An Avata grid stops after making its buttons and keeps the columnNum it already has. The other
// grids go on to restore the saved sort type and to measure how many rows fit on a page.
void UnitPanel::Init() {
    isLoaded = true;
    rowNum = GameDefine::DECK_SLOT_SIZE;
    const UserDataManager* user = GameInstance::UserDataManager();
    curBagSize = user ? user->UnitBagSize() : 0;
    // Integer division drops the fraction before the cast: a width of 1080 with 7 buttons in a row
    // gives a step of 154.
    baseStep = static_cast<float>(engine::Device::ScreenWidth() / rowNum);
    if (BattleUnitButton* first = baseUnit.Get()) {
        first->FitToColumns(rowNum);
        engine::SceneObject* object = first->Owner();
        firstPos = object->LocalPosition();
        first->owner = this;
        // The template is entry 0 of the pool, so the counts passed to EnsureButtons include it.
        allUnits.push_back(first);
        EnsureButtons(static_cast<size_t>(uType == UseType::Avata ? rowNum * columnNum : std::max(curBagSize, 1)));
    }
    if (uType == UseType::Avata) return;
    if (engine::SceneObject* chooser = SortButton::ChooserOf(allSorts)) sortPanel = chooser;
    curSortType = engine::Prefs::GetInt(kSortKey, 0);
    ResetSortPanel(curSortType);
    if (sortPanel) sortPanel->SetActive(false);
    if (unitContainer) originPos = unitContainer->Position();
    // The bag rests at the same x and z as the other modes; only its y is taken from bagTr, which
    // is why it has its own row count.
    bagPos = originPos;
    if (bagTr) bagPos.y = bagTr->Position().y;
    if (baseStep > 0.0f) {
        // Only whole rows count: a container y of 1000 with a step of 216 gives 4.
        columnNum = static_cast<int32_t>(std::floor(originPos.y / baseStep));
        bagColumn = static_cast<int32_t>(std::floor(bagPos.y / baseStep));
    }
}

// Copies the template beside itself under the same parent. The name takes the pool size before the
// copy is added, so the first copy ends in 1. The owner is set here because each button needs this
// panel.
BattleUnitButton* UnitPanel::MakeButton() {
    engine::SceneObject* first = baseUnit->Owner();
    engine::SceneObject* copy = engine::Instantiate(first, first->Parent());
    copy->SetName(first->Name() + std::to_string(allUnits.size()));
    auto* button = copy->GetComponent<BattleUnitButton>();
    button->owner = this;
    allUnits.push_back(button);
    return button;
}

// Grows the pool up to `count` and never shrinks it. MakeButton reads the template without a test,
// hence the check here.
void UnitPanel::EnsureButtons(size_t count) {
    if (!baseUnit) return;
    while (allUnits.size() < count) MakeButton();
}

// Adds the slots between the old capacity and the new one. Buttons made earlier for an overfull
// bag are reused: with 20 slots and 23 buttons, growing to 25 empties 20 to 22 as they are and
// makes only 23 and 24. A smaller capacity changes nothing.
void UnitPanel::SizeUpUnitBag() {
    const UserDataManager* user = GameInstance::UserDataManager();
    const int32_t capacity = user ? user->UnitBagSize() : 0;
    if (curBagSize >= capacity) return;
    for (size_t i = static_cast<size_t>(curBagSize); i < static_cast<size_t>(capacity); ++i) {
        if (i >= allUnits.size()) MakeButton();
        if (allUnits[i]) allUnits[i]->EmptyButton();
    }
    curBagSize = capacity;
}

// Leaves curBagSize alone, so a button past the capacity is shown only while a unit fills it; the
// refill hides it otherwise.
void UnitPanel::SizeUpUnitBagTemporary(int32_t over) { EnsureButtons(static_cast<size_t>(curBagSize + over)); }

// Pages lie side by side, one screen width apart, and rows run downwards. With 5 buttons in a row
// and 4 rows, step 27 is on page 1, column 2, row 1: one screen width plus two steps to the right
// and one step down. A page holds whole rows, so step % rowNum gives the column on every page.
glm::vec3 UnitPanel::GetFixPosition(int32_t step, int32_t col) const {
    const int32_t perPage = col * rowNum;
    if (perPage <= 0) return firstPos;
    const int32_t page = step / perPage;
    const int32_t column = step % rowNum;
    const int32_t row = (step - page * perPage) / rowNum;
    const float width = static_cast<float>(engine::Device::ScreenWidth());
    return firstPos + glm::vec3(static_cast<float>(page) * width + static_cast<float>(column) * baseStep,
                                -static_cast<float>(row) * baseStep, 0.0f);
}

// The drag control gets the same position, so that it and the container agree on where the grid
// rests.
void UnitPanel::MoveContainer(const glm::vec3& pos) {
    if (unitContainer) unitContainer->SetPosition(pos);
    if (auto* drag = Owner()->GetComponent<DragScreenControl>()) drag->FixOriginPosition(pos);
}

void UnitPanel::SnapPages(int32_t pages) {
    if (auto* drag = Owner()->GetComponent<DragScreenControl>()) {
        drag->SetSnapLobbyTarget(DragScreenControl::UseType::SnapSwipe, pages,
                                 static_cast<float>(engine::Device::ScreenWidth() / 10), 0);
    }
}

void UnitPanel::ShowUnitPanel(PannelType type) {
    // Set ahead of everything else because ResetUnitPanel picks the button use and the row count
    // from it.
    curType = type;
    if (!isLoaded) Init();
    // Shown first: the page snap runs a routine, which an inactive grid cannot start.
    Owner()->SetActive(true);
    UIManager* hub = UIManager::instance.Get();
    UnitUpgradePannel* upgrade = hub ? hub->unitUpgradePannel.Get() : nullptr;
    if (type == PannelType::Bag) {
        MoveContainer(bagPos);
    } else {
        MoveContainer(originPos);
        // Opened before the refill, which reads the upgrade panel's curPlant to mark the selected
        // unit.
        if ((type == PannelType::Upgrade || type == PannelType::EasyUpgrade) && upgrade) upgrade->ShowUpgradePannel();
    }
    ResetUnitPanel();
    if (type == PannelType::Deck && hub && hub->deckEditPannel) hub->deckEditPannel->ShowDeckEditPannel();
    DataManager* data = GameInstance::DataManager();
    if (type == PannelType::Bag && data && !data->GetFirstGuides(FirstCheck::GuideInfo)) {
        // The guide is marked as seen before its message opens, so later visits to the bag skip
        // it.
        data->SetFirstGuides(FirstCheck::GuideInfo, true);
        if (hub && hub->msgPanel) hub->msgPanel->ShowFirstGuideMessagePanel(FirstCheck::GuideInfo, 101, "");
    }
}

void UnitPanel::ResetUnitPanel() {
    if (!isLoaded) Init();
    UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    SizeUpUnitBag();
    const int32_t over = std::max(user->GetUnitBagOverSize(), 0);
    // Units beyond the capacity still get a button, so an overfull bag can be seen whole.
    if (over >= 1) SizeUpUnitBagTemporary(over);
    // Both lists are rebuilt before any button is filled, so CheckInUse answers from current data
    // during the fill.
    UpdateDeckData();
    UpdateGardenData();
    // EasyUpgrade has no case of its own and falls through to the Bag use.
    const BattleUnitButton::UseType use = curType == PannelType::Deck      ? BattleUnitButton::UseType::Edit
                                          : curType == PannelType::Upgrade ? BattleUnitButton::UseType::Upgrade
                                                                           : BattleUnitButton::UseType::Bag;
    const int32_t fixColumn = curType == PannelType::Bag ? bagColumn : columnNum;
    // Leaving here also keeps perPage above 0 for the page count at the end.
    if (fixColumn <= 0 || rowNum <= 0) {
        // A layout with no room for a row: nothing to page through.
        DebugUtil::LogErrorFormat("UnitPanel: the grid has {0} rows per page; no unit is shown", fixColumn);
        for (const auto& button : allUnits) {
            if (button) button->Owner()->SetActive(false);
        }
        return;
    }
    UIManager* hub = UIManager::instance.Get();
    const int64_t target = hub && hub->unitUpgradePannel ? hub->unitUpgradePannel->curPlant : 0;
    size_t index = 0;
    // The index moves on only when a unit has taken a button, so the units fill the grid without
    // gaps from the first place. Units that find no button left are skipped.
    user->IteratePlants([&](PlantData& plant) {
        if (index >= allUnits.size() || !allUnits[index]) return;
        BattleUnitButton& button = *allUnits[index];
        button.InitButton(plant.id, use, plant.id == target);
        button.Owner()->SetLocalPosition(GetFixPosition(static_cast<int32_t>(index), fixColumn));
        ++index;
    });
    // Goes on where the units stopped: places within the capacity are shown as free slots, and
    // buttons past it are hidden.
    for (; index < allUnits.size(); ++index) {
        if (!allUnits[index]) continue;
        if (static_cast<int32_t>(index) < curBagSize) {
            allUnits[index]->EmptyButton();
            allUnits[index]->Owner()->SetLocalPosition(GetFixPosition(static_cast<int32_t>(index), fixColumn));
        } else {
            allUnits[index]->Owner()->SetActive(false);
        }
    }
    const float perPage = static_cast<float>(rowNum * fixColumn);
    // Rounded up so that a part-filled page counts: 20 slots and 3 extra units at 20 per page give
    // 1.15, hence 2 pages.
    SnapPages(static_cast<int32_t>(std::ceil(static_cast<float>(curBagSize + over) / perPage)));
}

void UnitPanel::ShowAvataPanel() {
    if (!isLoaded) Init();
    // Shown first: the page snap runs a routine, which an inactive grid cannot start.
    Owner()->SetActive(true);
    ResetAvataPanel();
}

// Avatars have no free slots, so a button without an avatar is hidden and not emptied.
void UnitPanel::ResetAvataPanel() {
    UserDataManager* user = GameInstance::UserDataManager();
    const int32_t count = user ? user->AvatarNum() : 0;
    for (size_t i = 0; i < allUnits.size(); ++i) {
        BattleUnitButton* button = allUnits[i].Get();
        if (!button) continue;
        // Without a user the count is 0, so `user` is not dereferenced when it is null.
        AvatarData* avatar = static_cast<int32_t>(i) < count ? user->GetAvatar(static_cast<int32_t>(i)) : nullptr;
        if (!avatar) {
            button->Owner()->SetActive(false);
            continue;
        }
        button->InitButton(avatar->id, BattleUnitButton::UseType::Bag, false);
        button->Owner()->SetLocalPosition(GetFixPosition(static_cast<int32_t>(i), columnNum));
    }
    const int32_t perPage = rowNum * columnNum;
    SnapPages(perPage > 0 ? count / perPage + 1 : 1);
}

// Joins the ids of all decks without removing repeats: a unit in two decks is listed twice.
// ResetInDeckUse relies on this.
void UnitPanel::UpdateDeckData() {
    deckUses.clear();
    UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    const int32_t decks = static_cast<int32_t>(user->deckSets.size());
    for (int32_t i = 0; i < decks; ++i) {
        const DeckSet* deck = user->GetDeck(i);
        if (deck) deckUses.insert(deckUses.end(), deck->plants.begin(), deck->plants.end());
    }
}

void UnitPanel::UpdateGardenData() {
    gardenUses.clear();
    const UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    user->grids.IterateKeyValue([this](const int32_t&, const int64_t& plantId) { gardenUses.push_back(plantId); });
}

// Returns 1 for a deck, 2 for the garden and 0 for neither. The deck is tested first, so a unit in
// both gives 1.
int32_t UnitPanel::CheckInUse(int64_t plantId) const {
    if (Holds(deckUses, plantId)) return 1;
    return Holds(gardenUses, plantId) ? 2 : 0;
}

// An index outside the colour list gives white, which leaves a tinted image as drawn.
glm::vec4 UnitPanel::GetUseColor(int32_t index) const {
    return index >= 0 && index < static_cast<int32_t>(useC.size()) ? useC[static_cast<size_t>(index)] : glm::vec4(1.0f);
}

// Removing takes out one entry only, so a unit listed for two decks still counts as in use after
// it leaves one of them.
void UnitPanel::ResetInDeckUse(int64_t plantId, bool add) {
    if (add) {
        deckUses.push_back(plantId);
        return;
    }
    auto it = std::find(deckUses.begin(), deckUses.end(), plantId);
    if (it != deckUses.end()) deckUses.erase(it);
}

// Sets the frame on each filled button, on or off, so units that have left the deck lose theirs in
// the same pass. Id 0 marks an empty place and matches nothing.
void UnitPanel::ResetDeckUnits(const std::vector<int64_t>& units) {
    for (const auto& button : allUnits) {
        if (!button || button->plantId == 0) continue;
        const bool inDeck = std::any_of(units.begin(), units.end(), [&](int64_t id) { return id != 0 && id == button->plantId; });
        button->ShowFrame(inDeck);
    }
}

// Hidden buttons are passed over because they may still carry the id of an earlier fill. Among the
// others, only a selected one has its frame taken away.
void UnitPanel::ResetTargetButton(int64_t id) {
    for (const auto& button : allUnits) {
        if (!button || !button->Owner()->ActiveSelf()) continue;
        if (button->plantId == id) button->SimpleUnlockButton();
        else if (button->isSelected) button->ShowFrame(false);
    }
}

void UnitPanel::ResetNewTags() {
    for (const auto& button : allUnits) {
        if (button && button->plantId > 0) button->ResetNewTag();
    }
}

// Stops at the first match, which is enough because the refill gives each unit one button.
void UnitPanel::ResetHoldTags(int64_t plantId, bool hold) {
    for (const auto& button : allUnits) {
        if (button && button->plantId == plantId) return button->ResetHoldTag(hold);
    }
}

void UnitPanel::SetDeselectButton(int64_t plantId) {
    for (const auto& button : allUnits) {
        if (button && button->plantId == plantId) return button->ShowFrame(false);
    }
}

// Keeps the list in step with the garden without a full rebuild; an id that is not listed changes
// nothing.
void UnitPanel::RemoveInGardenUse(int64_t plantId) {
    auto it = std::find(gardenUses.begin(), gardenUses.end(), plantId);
    if (it != gardenUses.end()) gardenUses.erase(it);
}

// The drag is cancelled before the chooser opens, so the grid does not go on scrolling beneath it;
// HideSortPanel starts the scroll again.
void UnitPanel::StartSortUnits() {
    if (ClickManager* input = SceneInput()) input->CancelScreenDrag();
    if (sortPanel) sortPanel->SetActive(true);
}

// The choice is written to the preferences under the key that Init reads, so it is restored the
// next time the grid is set up.
void UnitPanel::RunSortSeeds(int32_t sortType) {
    curSortType = sortType;
    engine::Prefs::SetInt(kSortKey, sortType);
    ResetSortPanel(sortType);
    HideSortPanel();
}

// Updates the current type and the marked button without saving, which lets Init use it for the
// stored value as well.
void UnitPanel::ResetSortPanel(int32_t type) {
    curSortType = type;
    SortButton::SetButtons(allSorts, type);
}

// Also serves to close the chooser without a choice: the sort type is left as it was.
void UnitPanel::HideSortPanel() {
    if (ClickManager* input = SceneInput()) input->RestartStageScroll(static_cast<int>(DragScreenControl::UseType::Scroll));
    if (sortPanel) sortPanel->SetActive(false);
}

void UnitPanel::ShowEditDeckPanel() {
    UIManager* hub = UIManager::instance.Get();
    PlantControl* bag = hub ? hub->plantPanel.Get() : nullptr;
    if (!bag) return;
    bag->HidePanel();
    // Set before ShowPanel, so the deck editor already carries the flag when the bag reopens in
    // its EditDeck form.
    if (hub->deckEditPannel) hub->deckEditPannel->isFromBag = true;
    bag->ShowPanel(PlantControl::PanelType::EditDeck);
}
