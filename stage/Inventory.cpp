/*
 * Builds the deck panel by copying one template button, then fills it from the player's decks.
 * InitLoad runs once and sets out ten buttons per page, five for avatars and five for plants;
 * ResetPannel refills them each time the panel is shown. A button's place in unitButtons encodes
 * its page and slot, and the filling, the empty check and the battle start all rely on that order.
 * The lobby's ready button follows the page in view, while test mode lays out spawners and leaves
 * unitButtons empty.
 */
#include "stage/Inventory.h"

#include <algorithm>
#include <memory>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "core/formulas/GameDefine.h"
#include "engine/device/Device.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Rect.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "screens/PlantControl.h"
#include "screens/StagePanel.h"
#include "stage/DragScreenControl.h"
#include "stage/GameManager.h"
#include "stage/UnitSpawner.h"
#include "stage/ZoneManager.h"
#include "ui/MessagePanel.h"
#include "ui/Slot.h"
#include "ui/UIManager.h"

namespace {

constexpr int kPageSlots = 10;
constexpr int kAvatarSlots = 5;
const glm::vec4 kEmptyDeckColour{0.4f, 0.4f, 0.4f, 1.0f};

Slot* SlotOf(const engine::Ref<engine::SceneObject>& button) {
    return button ? button->GetComponent<Slot>() : nullptr;
}

}  // namespace

// These strings are the names the methods can be called by, so they keep the spelling of the C++
// names.
void Inventory::DeclareMethods(engine::MethodTable& t) {
    t.Add("ShowControlPannel", &Inventory::ShowControlPannel);
    t.Add("HideControlPannel", &Inventory::HideControlPannel);
    t.Add("StartBattlePlay", &Inventory::StartBattlePlay);
    t.Add("ShowEditDeckPanel", &Inventory::ShowEditDeckPanel);
    t.Add("ReturnSelectStage", &Inventory::ReturnSelectStage);
}

// Only the test panel builds itself here; the other uses wait for ShowControlPannel.
void Inventory::Start() {
    if (useType == UseType::Test && !isLoaded) InitLoad();
}

// The order matters: the buttons must exist before ResetPannel fills them, and the ready button
// reads the filled slots.
void Inventory::ShowControlPannel() {
    if (!isLoaded) InitLoad();
    ResetPannel();
    if (useType == UseType::Lobby) SetBattleButton();
    Owner()->SetActive(true);
}

// A drag still under way is cancelled first, so it does not outlive the panel it began on.
void Inventory::HideControlPannel() {
    GameManager* world = GameManager::instance.Get();
    if (world && world->clkm) world->clkm->CancelScreenDrag();
    Owner()->SetActive(false);
}

void Inventory::ShowEditDeckPanel() {
    HideControlPannel();
    UIManager* hub = UIManager::instance.Get();
    if (!hub) return;
    // Set before the panel opens, so the deck editor does not take this visit for one from the
    // bag.
    if (hub->deckEditPannel) hub->deckEditPannel->isFromBag = false;
    if (hub->plantPanel) hub->plantPanel->ShowPanel(PlantControl::PanelType::EditDeck);
}

void Inventory::ReturnSelectStage() {
    const ::DataManager* data = GameInstance::DataManager();
    if (!data || data->CurrentPlayType() != ZonePlayType::Adventure) return;
    HideControlPannel();
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->stagePanel) hub->stagePanel->ShowStageMap();
}

// The number of stored decks, or the default count for a player with none, so that there are still
// pages to lay out.
int32_t Inventory::PageCount() const {
    const ::UserDataManager* user = GameInstance::UserDataManager();
    const size_t stored = user ? user->deckSets.size() : 0;
    return stored > 0 ? static_cast<int32_t>(stored) : GameDefine::DEFAULT_DECK_COUNT;
}

// Fits the template to the screen and returns the grid's first position and cell size. It must run
// before any copying, since the copies take over the template's scale.
Inventory::Grid Inventory::PlaceTemplate() {
    // Set even when there is no template, so a panel without one is not built again on the next
    // show.
    isLoaded = true;
    rowNum = GameDefine::DECK_SLOT_SIZE;
    Grid g;
    engine::SceneObject* base = baseUnit.Get();
    if (!base) return g;
    const int32_t width = engine::Device::ScreenWidth();
    // A fifth of the screen, less a margin: a width of 1080 gives 216 and a cell of 203.04.
    g.d = 0.94f * static_cast<float>(width / 5);
    float factor = 1.0f;
    if (useType == UseType::Test) {
        const engine::SceneObject* canvas = Owner()->Parent();
        // Cancels the parent canvas's scale, so 2 gives a factor of 0.5. A scale of zero would
        // divide by zero and falls back to 1.
        factor = canvas && canvas->LocalScale().x != 0.0f ? 1.0f / canvas->LocalScale().x : 1.0f;
    } else if (const UIManager* hub = UIManager::instance.Get()) {
        factor = hub->GetCanvasScaleFactor();
    }
    const engine::RectTransform* rect = base->GetComponent<engine::RectTransform>();
    const float templateWidth = rect && rect->size.x > 0.0f ? rect->size.x : g.d;
    // Scales the button to its cell whatever size the template was drawn at; the last 0.94 leaves
    // a gap between neighbours.
    const float k = factor * (g.d / templateWidth) * 0.94f;
    base->SetLocalScale(base->LocalScale() * k);
    // Two cells left of the centre puts the third of five columns in the middle: 540 - 406.08 =
    // 133.92 for a width of 1080.
    g.x0 = static_cast<float>(width / 2) - 2.0f * g.d;
    g.y0 = base->Position().y;
    g.z0 = base->Position().z;
    base->SetPosition({g.x0, g.y0, g.z0});
    return g;
}

engine::SceneObject* Inventory::CopyAt(const engine::SceneObject& original, glm::vec3 at) {
    engine::SceneObject* copy = engine::Instantiate(&original, original.Parent());
    copy->SetPosition(at);
    return copy;
}

// Places the pages side by side, one screen width apart. With a rowNum of 5, index 17 lands on
// page 1, row 1, column 2.
void Inventory::LayoutPages(const Grid& g) {
    const float width = static_cast<float>(engine::Device::ScreenWidth());
    const int count = PageCount() * kPageSlots;
    for (int i = 0; i < count; ++i) {
        const int page = i / kPageSlots;
        const int row = (i - kPageSlots * page) / rowNum;
        // The template itself serves as the first button, already placed by PlaceTemplate; the
        // others are copies of it.
        engine::SceneObject* button = baseUnit.Get();
        if (i > 0) {
            const glm::vec3 at{g.x0 + static_cast<float>(page) * width + g.d * static_cast<float>(i % rowNum),
                               g.y0 - g.d * static_cast<float>(row), g.z0};
            button = CopyAt(*baseUnit, at);
            // Named by index, as every list copied from a template, so scripts can reach each.
            button->SetName(baseUnit->Name() + std::to_string(i));
        }
        // Appending in index order is what lets the other methods find page p at 10 * p.
        unitButtons.emplace_back(button);
        if (Slot* slot = button->GetComponent<Slot>()) slot->InitSlot();
    }
    // Remembers the ready button's normal colour before SetBattleButton can grey it. White stands
    // in when there is no image.
    const engine::SceneObject* label = readyBtnT ? readyBtnT->Owner()->Parent() : nullptr;
    const engine::Image* image = label ? label->GetComponent<engine::Image>() : nullptr;
    readyBtnC = image ? image->color : glm::vec4(1.0f);
}

// Lays out test spawners instead of slots. The own units fill rows of five going upwards, so index
// 6 is the second column of the second row; the enemies share a single row near the top.
void Inventory::LayoutTest(const Grid& g) {
    if (!testParam) return;
    const std::vector<BalanceInfo>& own = testParam->GetTestUnitParams(false);
    for (size_t i = 0; i < own.size(); ++i) {
        const int n = static_cast<int>(i);
        engine::SceneObject* button = baseUnit.Get();
        if (i > 0) {
            button = CopyAt(*baseUnit, {g.x0 + g.d * static_cast<float>(n % 5), g.y0 + g.d * static_cast<float>(n / 5),
                                        g.z0});
        }
        if (auto* spawner = button->GetComponent<UnitSpawner>()) spawner->testParam = own[i];
    }
    const std::vector<BalanceInfo>& enemy = testParam->GetTestUnitParams(true);
    const float top = static_cast<float>(engine::Device::ScreenHeight() - 200);
    for (size_t i = 0; i < enemy.size(); ++i) {
        // Enemies are always copies, even the first, because the template belongs to the own side.
        engine::SceneObject* button = CopyAt(*baseUnit, {g.x0 + g.d * static_cast<float>(i), top, g.z0});
        if (auto* spawner = button->GetComponent<UnitSpawner>()) {
            spawner->testParam = enemy[i];
            spawner->bEnemy = true;
        }
    }
}

void Inventory::InitLoad() {
    const Grid g = PlaceTemplate();
    if (!baseUnit) return;
    if (useType == UseType::Test) {
        LayoutTest(g);
    } else {
        LayoutPages(g);
    }
}

// Rebuilds curDecks from the user's data, then writes it into the existing buttons. Without user
// data the slots keep what they had.
void Inventory::ResetPannel() {
    ::UserDataManager* user = GameInstance::UserDataManager();
    const ::DataManager* data = GameInstance::DataManager();
    if (!user || !user->userData) return;
    std::vector<int32_t> avatars;
    user->IterateAvatars([&avatars](AvatarData& a) { avatars.push_back(a.id); });
    curDecks.assign(static_cast<size_t>(PageCount()), DeckParam{});
    const bool stored = !user->deckSets.empty();
    for (size_t i = 0; i < curDecks.size(); ++i) {
        // Every page shows the same avatars; only the plants differ from deck to deck.
        curDecks[i].avatars = avatars;
        if (const DeckSet* deck = stored ? user->GetDeck(static_cast<int32_t>(i)) : nullptr) curDecks[i].plants = deck->plants;
    }
    // The tutorial deck goes on the first page, and only while the player has no stored decks.
    if (!stored && data && data->isTutoMode) {
        const std::vector<int32_t>& tuto = data->TutoUnits();
        curDecks[0].plants.clear();
        // At most four units are taken, and each id is multiplied by 100 for the slot, so 7
        // becomes 700.
        for (size_t i = 0; i < tuto.size() && i < 4; ++i) curDecks[0].plants.push_back(static_cast<int64_t>(tuto[i]) * 100);
    }
    for (size_t j = 0; j < unitButtons.size(); ++j) {
        Slot* slot = SlotOf(unitButtons[j]);
        // Splits the flat index: button 17 is page 1, slot 7, and so the third plant of the second
        // deck.
        const size_t p = j / kPageSlots;
        if (!slot || p >= curDecks.size()) continue;
        const DeckParam& deck = curDecks[p];
        const size_t q = j - kPageSlots * p;
        if (q < kAvatarSlots) {
            // An avatar slot with nobody in it is hidden, whereas a plant slot without a plant is
            // shown as empty.
            const bool shown = q < deck.avatars.size();
            if (shown) slot->AddItem(deck.avatars[q], true);
            unitButtons[j]->SetActive(shown);
            continue;
        }
        const size_t k = q - kAvatarSlots;
        // An id of zero or less marks a gap within the deck, treated like a slot past its end.
        if (k >= deck.plants.size() || deck.plants[k] <= 0) {
            slot->AddEmpty();
        } else {
            slot->AddItem(deck.plants[k], true);
            unitButtons[j]->SetActive(true);
        }
    }
    DragScreenControl* pages = Owner()->GetComponent<DragScreenControl>();
    if (pages) pages->SetPageTarget(DragScreenControl::UseType::Page, static_cast<int>(curDecks.size()));
    if (useType == UseType::Lobby && enemyInfo) {
        const ::ZoneManager* zones = GameInstance::ZoneManager();
        enemyInfo->ResetEnemyInfo(zones ? zones->CurrentSelectStage() : 0);
        enemyInfo->Owner()->SetActive(true);
    }
    if (useType == UseType::Lobby && pages) {
        // The callback outlives this call, so it holds Refs and tests them in case the panel or
        // its pages are gone by then.
        engine::Ref<Inventory> self(this);
        engine::Ref<DragScreenControl> control(pages);
        pages->GetPointCallback([self, control] {
            ::DataManager* d = GameInstance::DataManager();
            // Must come before SetBattleButton, whose empty check reads curDeckIdx to find the
            // page.
            if (d && control) d->curDeckIdx = control->GetScanStep();
            if (self) self->SetBattleButton();
        });
    }
}

// Adds up unitNum over the ten slots of the current deck: index 2 covers buttons 20 to 29. A
// negative index counts as the first page, and a page with no buttons is reported as empty.
bool Inventory::CheckUnitEmpty() const {
    const ::DataManager* data = GameInstance::DataManager();
    const int idx = data ? std::max(data->curDeckIdx, 0) : 0;
    int64_t sum = 0;
    for (size_t i = static_cast<size_t>(kPageSlots * idx);
         i < static_cast<size_t>(kPageSlots * (idx + 1)) && i < unitButtons.size(); ++i) {
        if (const Slot* slot = SlotOf(unitButtons[i])) sum += slot->unitNum;
    }
    return sum == 0;
}

// Switches the ready button's text and colour together. The button stays pressable when grey, and
// StartBattlePlay makes the check again.
void Inventory::SetBattleButton() {
    const bool empty = CheckUnitEmpty();
    if (readyBtnT) {
        const LocalizationTextContents* texts = ContentsManager::Texts;
        readyBtnT->SetText(texts ? texts->LoadSingleText(empty ? 1010391 : 1010392) : std::string());
        engine::SceneObject* button = readyBtnT->Owner()->Parent();
        if (engine::Image* image = button ? button->GetComponent<engine::Image>() : nullptr) {
            image->color = empty ? kEmptyDeckColour : readyBtnC;
        }
    }
}

// An empty deck only brings up the message asking for units. Otherwise the selected stage is given
// to the world's portal, for Adventure and PlotStorm alone.
void Inventory::StartBattlePlay() {
    if (CheckUnitEmpty()) {
        UIManager* hub = UIManager::instance.Get();
        if (hub && hub->msgPanel) hub->msgPanel->ShowMessagePanel(MessagePanel::State::SelectUnits);
        return;
    }
    const ::DataManager* data = GameInstance::DataManager();
    const ZonePlayType type = data ? data->CurrentPlayType() : ZonePlayType::None;
    if (type != ZonePlayType::Adventure && type != ZonePlayType::PlotStorm) return;
    GameManager* world = GameManager::instance.Get();
    const ZoneManager* zones = GameInstance::ZoneManager();
    if (world && world->portal && zones) world->portal->SetStage(zones->CurrentSelectStage());
}

// Applies to the slots of every page, not just the one in view.
void Inventory::SetAllSlotDelay(float t) {
    for (const auto& button : unitButtons) {
        if (Slot* slot = SlotOf(button)) slot->RunForceCoolTime(t);
    }
}

// Readies only the ten slots of the page in view. The page comes straight from the drag control,
// not from curDeckIdx, and is 0 when there is no such control.
void Inventory::SetBattleStartDeck() {
    const DragScreenControl* pages = Owner()->GetComponent<DragScreenControl>();
    const int page = pages ? std::max(pages->GetScanStep(), 0) : 0;
    const ::DataManager* data = GameInstance::DataManager();
    const bool tuto = data && data->isTutoMode;
    for (size_t i = static_cast<size_t>(page * kPageSlots);
         i < static_cast<size_t>((page + 1) * kPageSlots) && i < unitButtons.size(); ++i) {
        if (Slot* slot = SlotOf(unitButtons[i])) slot->SetBattleReady(tuto);
    }
}

// More than a query: when the limit is reached it also shows the player the message, so call it
// only in answer to an attempt to place a unit.
bool Inventory::CheckIsFull() const {
    if (!isControlUnitFull) return false;
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->msgPanel) hub->msgPanel->ShowMessagePanel(MessagePanel::State::UnitSlotFull);
    return true;
}
