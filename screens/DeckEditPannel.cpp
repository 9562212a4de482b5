/*
 * Edits working copies of the player's decks, one DeckParam per page. ResetPage(true) loads them
 * from the player state; UpdateDeckData then changes only the copy, and SaveDeck writes a page
 * back when it is left. The page shown is kept twice, as curPage counted from 1 and as the
 * DataManager's curDeckIdx counted from 0, and ResetPage brings the two in line. Saving goes by
 * curPage while edits go by curDeckIdx, so a page change has to save first, then move curPage,
 * then call ResetPage(false).
 */
#include "screens/DeckEditPannel.h"

#include <algorithm>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/formulas/GameDefine.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "screens/PlantControl.h"
#include "screens/UnitPanel.h"
#include "server/WWWPacketRequester.h"
#include "stage/Inventory.h"
#include "ui/MessagePanel.h"
#include "ui/SimpleBlink.h"
#include "ui/Slot.h"
#include "ui/TutoManager.h"
#include "ui/UIManager.h"

namespace {

constexpr size_t kSlots = static_cast<size_t>(GameDefine::DECK_SLOT_SIZE);

Slot* SlotOf(const engine::Ref<engine::SceneObject>& object) { return object ? object->GetComponent<Slot>() : nullptr; }

// A page with no stored deck set counts as an empty deck.
bool SameAsStored(const DeckSet* stored, const std::vector<int64_t>& plants) {
    // The comparison includes order, so the same plants in other places count as a change.
    if (stored) return stored->plants == plants;
    return std::all_of(plants.begin(), plants.end(), [](int64_t id) { return id == 0; });
}

}  // namespace

void DeckEditPannel::Init() {
    isLoaded = true;
    // Replaces the header's default; ShowPageSlots uses it to tell avatar buttons from plant
    // buttons.
    rowNum = GameDefine::DECK_SLOT_SIZE;
    for (const auto& object : allButtons) {
        if (Slot* slot = SlotOf(object)) slot->InitSlot();
    }
    DataManager* data = GameInstance::DataManager();
    if (!data || data->GetFirstGuides(FirstCheck::FirstParty)) return;
    // Set before the message opens, so the first-party guide comes up once and later calls leave
    // above.
    data->SetFirstGuides(FirstCheck::FirstParty, true);
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->msgPanel) hub->msgPanel->ShowMessagePanel(MessagePanel::State::FirstParty);
    if (SimpleBlink* blink = cancelBtn ? cancelBtn->GetComponent<SimpleBlink>() : nullptr) blink->SetEnabled(true);
}

void DeckEditPannel::ShowDeckEditPannel() {
    if (!isLoaded) Init();
    ResetPage(true);
    Owner()->SetActive(true);
}

// With reset true the pages are reloaded from the player state, dropping unsaved edits, and
// curPage follows curDeckIdx. With false the edits stay and curDeckIdx follows curPage.
void DeckEditPannel::ResetPage(bool reset) {
    DataManager* data = GameInstance::DataManager();
    UserDataManager* user = GameInstance::UserDataManager();
    if (!data || !user) return;
    if (reset) {
        const int32_t stored = static_cast<int32_t>(user->deckSets.size());
        // The default count is a minimum, so a player with fewer stored decks still gets empty
        // pages to fill.
        const int32_t pages = std::max(stored, GameDefine::DEFAULT_DECK_COUNT);
        std::vector<int32_t> avatars;
        user->IterateAvatars([&avatars](AvatarData& a) { avatars.push_back(a.id); });
        decks.assign(static_cast<size_t>(pages), DeckParam{});
        for (int32_t i = 0; i < pages; ++i) {
            DeckParam& page = decks[static_cast<size_t>(i)];
            page.avatars = avatars;
            const DeckSet* set = i < stored ? user->GetDeck(i) : nullptr;
            // Without a stored set the page keeps DeckParam's row of zeros, which shows as empty
            // places.
            if (set) page.plants = set->plants;
        }
        pageNum = pages;
        if (data->curDeckIdx < 0 || data->curDeckIdx >= pages) {
            // The battle deck panel may have paged further than the decks there are.
            DebugUtil::LogWarningFormat("DeckEditPannel: deck {0} has no page; showing the first", data->curDeckIdx);
            data->curDeckIdx = 0;
        }
        // Deck index 2 is page 3.
        curPage = data->curDeckIdx + 1;
    } else {
        data->curDeckIdx = curPage - 1;
    }
    ShowPageSlots();
    ResetPageButtonInfo();
    UIManager* hub = UIManager::instance.Get();
    const DeckParam* page = CurrentDeck();
    // Passes the page's plants to the unit grid, so it follows page turns as well as edits.
    if (hub && hub->unitPanel && page) hub->unitPanel->ResetDeckUnits(page->plants);
}

void DeckEditPannel::ShowPageSlots() {
    const DeckParam* page = curPage >= 1 && curPage <= static_cast<int32_t>(decks.size())
                                ? &decks[static_cast<size_t>(curPage - 1)]
                                : nullptr;
    if (!page) return;
    const size_t row = static_cast<size_t>(rowNum);
    for (size_t j = 0; j < allButtons.size(); ++j) {
        Slot* slot = SlotOf(allButtons[j]);
        if (!slot) continue;
        // With a row of 5, buttons 0 to 4 are avatars and button 7 is plant place 2. Avatar
        // buttons without an avatar are hidden, while plant buttons stay visible as empty places.
        if (j < row) {
            const bool shown = j < page->avatars.size();
            if (shown) slot->AddItem(page->avatars[j], false);
            allButtons[j]->SetActive(shown);
            continue;
        }
        const size_t k = j - row;
        if (k < page->plants.size() && page->plants[k] != 0) slot->AddItem(page->plants[k], false);
        else slot->AddEmpty();
        allButtons[j]->SetActive(true);
    }
}

void DeckEditPannel::ResetPageButtonInfo() {
    if (nextBtn) nextBtn->SetInteractable(curPage < pageNum);
    if (backBtn) backBtn->SetInteractable(curPage > 1);
    if (pageT) pageT->SetText("(" + std::to_string(curPage) + "/" + std::to_string(pageNum) + ")");
}

DeckParam* DeckEditPannel::CurrentDeck() {
    const DataManager* data = GameInstance::DataManager();
    // Without a DataManager the index is -1, which takes the same logged null path as an index out
    // of range.
    const int32_t idx = data ? data->curDeckIdx : -1;
    if (idx < 0 || idx >= static_cast<int32_t>(decks.size())) {
        DebugUtil::LogErrorFormat("DeckEditPannel: no page for deck {0}", idx);
        return nullptr;
    }
    return &decks[static_cast<size_t>(idx)];
}

bool DeckEditPannel::UpdateDeckData(int64_t plantId, bool add) {
    DeckParam* deck = CurrentDeck();
    if (!deck) return false;
    std::vector<int64_t>& plants = deck->plants;
    // Keeps the search and the copy inside the stored list when it is shorter than a full deck.
    const size_t slots = std::min(plants.size(), kSlots);
    if (add) {
        // A new plant takes the first place holding 0, so a gap in the middle is filled before the
        // end.
        auto empty = std::find(plants.begin(), plants.begin() + static_cast<std::ptrdiff_t>(slots), 0);
        if (empty == plants.begin() + static_cast<std::ptrdiff_t>(slots)) return false;
        *empty = plantId;
    } else {
        if (plantId == 0) return false;
        std::vector<int64_t> kept;
        for (size_t i = 0; i < slots; ++i) {
            // Taking a plant out also closes the gaps. With five places, removing 9 from 7, 0, 9,
            // 4, 0 leaves 7, 4, 0, 0, 0.
            if (plants[i] != 0 && plants[i] != plantId) kept.push_back(plants[i]);
        }
        kept.resize(kSlots, 0);
        plants = std::move(kept);
    }
    // Redraws the slots and the unit grid from the changed copy. Nothing is stored or sent until
    // SaveDeck.
    ResetPage(false);
    return true;
}

void DeckEditPannel::SaveDeck() {
    UserDataManager* user = GameInstance::UserDataManager();
    const int32_t index = curPage - 1;
    if (!user || index < 0 || index >= static_cast<int32_t>(decks.size())) return;
    const std::vector<int64_t>& plants = decks[static_cast<size_t>(index)].plants;
    const DeckSet* stored = user->GetDeck(index);
    // An unchanged page sends no request, and an untouched page without a stored deck doesn't
    // create one.
    if (SameAsStored(stored, plants)) return;
    // The player state below is updated without looking at a reply; offline that update is the
    // only effect.
    if (!GameInstance::IsOffline()) WWWPacketRequester::Deck(index, plants);
    // A page beyond the stored decks gets its deck set, so the edit is kept and the
    // battle deck panel shows it.
    if (!stored) user->AddEmptyDecks(pageNum);
    user->SetDeck(index, plants);
}

void DeckEditPannel::SetNext() {
    if (curPage >= pageNum) return;
    // Has to come before curPage moves, because SaveDeck picks the page and the deck index from
    // it.
    SaveDeck();
    ++curPage;
    ResetPage(false);
}

void DeckEditPannel::SetBack() {
    if (curPage <= 1) return;
    SaveDeck();
    --curPage;
    ResetPage(false);
}

void DeckEditPannel::HidePannel() {
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->plantPanel) hub->plantPanel->HidePanel();
    Owner()->SetActive(false);
    // Covers edits on the page still open, since turning pages saves only the page being left.
    SaveDeck();
    // Outside the tutorial the director ignores it.
    if (TutoManager* director = TutoManager::instance.Get()) director->SetNextLobbyStep();
}

void DeckEditPannel::ReturnToBackStep() {
    // Closes and saves first, so the bag or inventory opens after the player state holds the
    // edited deck.
    HidePannel();
    UIManager* hub = UIManager::instance.Get();
    if (!hub) return;
    if (isFromBag) {
        if (hub->plantPanel) hub->plantPanel->ShowPanel(PlantControl::PanelType::UnitBag);
    } else if (hub->inven) {
        hub->inven->ShowControlPannel();
    }
}
