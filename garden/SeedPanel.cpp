/*
 * Runs a panel of seed buttons whose taps are judged by the current mode, above all the picking of
 * source seeds for a rank-up and its payment. The first show does the one-time setup; each show
 * then places the list and its scroll range. SetUpgradeBaseParam records what is ranked up, and
 * its rank decides how many sources are needed, so it has to run before sources are picked. Taps
 * arrive in SelectSeed, which moves list steps in and out of upgradeSources and upgradeCheck
 * together. Questions go to a popup that receives this panel, and the Run methods carry out what
 * was confirmed.
 */
#include "garden/SeedPanel.h"

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Rect.h"
#include "player/DataManager.h"
#include "player/TokenType.h"
#include "player/UserDataManager.h"
#include "screens/PlantControl.h"
#include "stage/ClickManager.h"
#include "stage/GameManager.h"
#include "ui/GuideTips.h"
#include "ui/InfoPanelParts.h"
#include "ui/InformationPanel.h"
#include "ui/MessagePanel.h"
#include "ui/PlayerInfoPanel.h"
#include "ui/SortButton.h"
#include "ui/UIManager.h"
#include "ui/TutoManager.h"

namespace {

constexpr int32_t kRankUpTitle = 1010322;
constexpr int32_t kChangeNotReady = 1010323;
// The text for the ready state has the next id, 1010326, which SetUpgradeButton reaches by adding
// 1; the two ids must stay adjacent.
constexpr int32_t kUpgradeNotReady = 1010325;
constexpr int32_t kRankNote = 1000098;
constexpr int32_t kUpgradeQuestion = 3;
constexpr int32_t kChangeQuestion = 0;
constexpr int32_t kOpenQuestion = 2;
constexpr int32_t kRankUpGuide = 5;
// Counts the scene's own first slot, so InitLoad adds five copies, numbered 1 to 5.
constexpr int kSourceSlots = 6;

using infopanel::Text;

UIManager* Hub() { return UIManager::instance.Get(); }

ClickManager* Clicks() {
    GameManager* world = GameManager::instance.Get();
    return world ? world->clkm.Get() : nullptr;
}

// Callers divide by this, so a missing hub or a scale of zero or less gives 1.
float CanvasScale() {
    UIManager* hub = Hub();
    const float scale = hub ? hub->GetCanvasScaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

SeedSelectButton* ButtonOf(engine::SceneObject* o) { return o ? o->GetComponent<SeedSelectButton>() : nullptr; }

void SetLabel(engine::Button* button, const std::string& text) {
    engine::Text* label = button ? button->Owner()->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (label) label->SetText(text);
}

void ShowBag(PlantControl::PanelType type) {
    UIManager* hub = Hub();
    if (hub && hub->plantPanel) hub->plantPanel->ShowPanel(type);
}

}  // namespace

// A list step is an index into allUnits. A step outside the list gives null, as does an entry
// without a button, so callers check the result.
SeedSelectButton* SeedPanel::ButtonAt(int32_t step) const {
    if (step < 0 || static_cast<size_t>(step) >= allUnits.size()) return nullptr;
    return ButtonOf(allUnits[static_cast<size_t>(step)].Get());
}

SeedSelectButton* SeedPanel::SourceSlot(size_t i) const {
    return i < sourceSeeds.size() ? ButtonOf(sourceSeeds[i].Get()) : nullptr;
}

// Entries whose object is gone or has no SeedSelectButton are skipped, so f gets a valid button.
template <class F>
void SeedPanel::ForEachButton(F&& f) const {
    for (const auto& unit : allUnits) {
        if (SeedSelectButton* button = ButtonOf(unit.Get())) f(*button);
    }
}

// Runs on the first show only and measures the positions that later shows start from. ResetPanel
// comes last so that the slot copies made here are shown or hidden along with the first one.
void SeedPanel::InitLoad() {
    isLoaded = true;
    ResetBase();
    allUnits = {baseUnit};
    curBagSize = 0;
    // No seed fills the list, so the template shows empty and offers nothing to open.
    if (SeedSelectButton* first = ButtonOf(baseUnit.Get())) first->InitEmpty();
    if (engine::SceneObject* base = baseUnit.Get()) {
        const auto* rect = base->GetComponent<engine::RectTransform>();
        // The row pitch is 1.2 button heights after dividing by the canvas scale: a height of 200
        // at scale 2 gives 120.
        stepY = (rect ? rect->size.y : 0.0f) / CanvasScale() * 1.2f;
        const glm::vec3 at = base->Position();
        base->SetPosition({static_cast<float>(engine::Device::ScreenWidth() / 10), at.y, 0.0f});
    }
    originPos = seedContainer ? seedContainer->Position() : glm::vec3(0.0f);
    topMargin = 0.0f;
    // The height between the upper bar and the first button. SetSwipePanel raises the list by this
    // much in the SeedHouse mode.
    sizeMargin = upperBar && baseUnit ? upperBar->Position().y - baseUnit->Position().y : 0.0f;
    if (engine::SceneObject* first = sourceSeeds.empty() ? nullptr : sourceSeeds[0].Get()) {
        const auto* rect = first->GetComponent<engine::RectTransform>();
        const float step = (rect ? rect->size.x : 0.0f) / CanvasScale() * 0.5f;
        // Copies stand half a slot width apart along the first slot's right side: with a width of
        // 100 at scale 1, copy 3 is 150 away. The pointer first refers to the scene object and not
        // to a vector element, so growing sourceSeeds does not disturb it.
        for (int i = 1; i < kSourceSlots; ++i) {
            const glm::vec3 at = first->Position() + first->Right() * (static_cast<float>(i) * step);
            engine::SceneObject* copy = engine::Instantiate(first, at, first->Rotation(), first->Parent());
            if (SeedSelectButton* slot = ButtonOf(copy)) slot->InitEmpty();
            sourceSeeds.emplace_back(copy);
        }
    }
    curSortType = engine::Prefs::GetInt(kSortKey, 0);
    // sortPanel is not among the scene fields; it is found through the sort buttons and stays
    // unset if they lead to none.
    if (engine::SceneObject* chooser = SortButton::ChooserOf(allSorts)) sortPanel = chooser;
    SortButton::SetButtons(allSorts, curSortType);
    if (sortPanel) sortPanel->SetActive(false);
    ResetPanel();
}

// Shows one source slot for each rank, and only in rank-up mode: rank 3 shows slots 0 to 2 and
// rank 0 shows none. It reads baseParam as it stands, so the rank must be set beforehand.
void SeedPanel::ResetPanel() {
    for (size_t i = 0; i < sourceSeeds.size(); ++i) {
        if (!sourceSeeds[i]) continue;
        sourceSeeds[i]->SetActive(curType == PanelType::RankUpSeed && static_cast<int32_t>(i) < baseParam.rank);
    }
}

// Touches only what is displayed. The picks in upgradeSources and upgradeCheck stay;
// ClearUpgradeSources drops those as well.
void SeedPanel::ResetBase() {
    if (changeBase) changeBase->SetActive(false);
    if (upgradeBase) upgradeBase->SetActive(false);
    for (size_t i = 0; i < sourceSeeds.size(); ++i) {
        if (SeedSelectButton* slot = SourceSlot(i)) slot->InitEmpty();
    }
    if (changeUnits.size() > 1) {
        if (SeedSelectButton* target = ButtonOf(changeUnits[1].Get())) target->InitEmpty();
    }
}

void SeedPanel::ShowSeedPanel(PanelType type) {
    // Set before the setup, because ResetPanel reads the mode to decide which slots show. InitLoad
    // ends with ResetPanel, so the first show needs no second call.
    curType = type;
    if (!isLoaded) {
        InitLoad();
    } else {
        ResetPanel();
    }
    if (type == PanelType::RankUpSeed) {
        if (subjectT) subjectT->SetText(Text(kRankUpTitle));
        if (upgradeGuide) upgradeGuide->SetCurrentGuideType(kRankUpGuide);
        // Has to follow InitLoad, whose ResetBase hides this object.
        if (upgradeBase) upgradeBase->SetActive(true);
    }
    SetSwipePanel();
    Owner()->SetActive(true);
}

void SeedPanel::ShowSeedPanel(int32_t type) {
    // Numbers outside 0 to 4 are refused here, since the cast would turn them into a mode that no
    // case handles.
    if (type < static_cast<int32_t>(PanelType::SeedHouse) || type > static_cast<int32_t>(PanelType::RankUpSeed)) {
        DebugUtil::LogErrorFormat("SeedPanel: no mode {0}", type);
        return;
    }
    ShowSeedPanel(static_cast<PanelType>(type));
}

void SeedPanel::SetSwipePanel() {
    engine::SceneObject* container = seedContainer.Get();
    if (!container) return;
    // Starts from the position measured at setup rather than the current one, so earlier scrolling
    // does not carry over into this show.
    glm::vec3 at = originPos;
    if (curType == PanelType::SeedHouse) {
        at.y += sizeMargin;
        topMargin += sizeMargin;
    }
    container->SetPosition(at);
    engine::SceneObject* last = allUnits.empty() ? nullptr : allUnits.back().Get();
    // The scroll range covers half the screen plus whatever lies below y = 0, counted to one row
    // pitch under the last button. With a screen height of 1920, lastUnitY at -300 and topMargin
    // at 100, height is 960 + 300 and lastHeight is 1360.
    lastUnitY = (last ? last->Position().y : 0.0f) - stepY;
    float height = static_cast<float>(engine::Device::ScreenHeight() / 2);
    if (lastUnitY < 0.0f) height += -lastUnitY;
    lastHeight = topMargin + height;
    if (ClickManager* clicks = Clicks()) clicks->SetMarginScroll(container, lastHeight, topMargin);
}

void SeedPanel::HidePanel() {
    // While the lock is set the call does nothing at all: no reset, no cancelled drag, and the
    // panel stays up.
    if (closeLock) return;
    ResetBase();
    if (seedContainer) seedContainer->SetPosition(originPos);
    if (ClickManager* clicks = Clicks()) clicks->CancelScreenDrag();
    UIManager* hub = Hub();
    if (hub && hub->plantPanel) hub->plantPanel->HidePanel();
    // The house is a screen of its own beside the bag hub: closing closes it too.
    Owner()->SetActive(false);
}

void SeedPanel::SetUpgradeBaseParam(const InformationPanel& info, bool isRankUp) {
    // A seed step of 0 or more means the subject is a seed from the list; a negative one means a
    // unit. Client_RunUpgradeSeed later uses this type to choose the bag it opens.
    baseParam.unitType = info.curSeedStep >= 0 ? SeedSelectButton::UnitType::Seed : SeedSelectButton::UnitType::Unit;
    baseParam.isRankUp = isRankUp;
    baseParam.curId = info.curId;
    baseParam.rank = info.curRankUp;
    baseParam.element = info.curElement;
    baseParam.seedStep = info.curSeedStep;
    ReadyUpgradeSeed();
}

void SeedPanel::SetUpgradeBaseParam(const PlayerInfoPanel& info, bool isRankUp) {
    baseParam.unitType = SeedSelectButton::UnitType::Avatar;
    baseParam.isRankUp = isRankUp;
    baseParam.curId = info.curId;
    baseParam.rank = info.curRank;
    baseParam.element = info.curElement;
    // An avatar has no place in the seed list, and -1 marks that.
    baseParam.seedStep = -1;
    ReadyUpgradeSeed();
}

// Starts a rank-up afresh: one free slot per rank, the cost for that rank, no sources and a
// disabled button. Rank 3 needs three sources and 24 stones. A negative rank counts as 0, which
// keeps the vector size valid.
void SeedPanel::ReadyUpgradeSeed() {
    const int32_t rank = std::max<int32_t>(baseParam.rank, 0);
    upgradeCheck.assign(static_cast<size_t>(rank), -1);
    payMagicStone = RankUpCost(rank);
    if (growSeedNoteT) growSeedNoteT->SetText("+" + DebugUtil::Format(Text(kRankNote), rank, rank));
    const UserDataManager* user = GameInstance::UserDataManager();
    // Without user data the cost takes the reject colour and the balance reads x0.
    const bool affordable = user && user->CheckResourceReady(static_cast<int32_t>(TokenType::MAGIC_STONE), payMagicStone);
    if (growMStoneT) {
        growMStoneT->SetText("x" + std::to_string(payMagicStone));
        growMStoneT->color = affordable ? confirmC : rejectC;
    }
    if (curMStoneT) curMStoneT->SetText("x" + std::to_string(user ? user->MagicStone() : 0));
    upgradeSources.clear();
    if (SeedSelectButton* preview = ButtonOf(upgradeBaseUnit.Get())) {
        preview->InitPreviewButton(static_cast<int32_t>(baseParam.curId), baseParam.rank);
    }
    SetUpgradeButton(false);
    // Opened last, when the slots, cost and button are already set for the new subject.
    if (baseParam.isRankUp) ShowBag(PlantControl::PanelType::UnitUpgrade);
}

void SeedPanel::SetUpgradeButton(bool ready) {
    if (!upgradeBtn) return;
    upgradeBtn->SetInteractable(ready);
    SetLabel(upgradeBtn.Get(), Text(kUpgradeNotReady + (ready ? 1 : 0)));
}

// Every tap on a list button is decided here. The lock and hold test repeats the one in
// SelectButton, so a direct call follows the same rule. Where both matter, the selected state is
// tested before the unknown one, and an unknown seed leads to the opening question instead of
// being picked.
void SeedPanel::SelectSeed(SeedSelectButton& button) {
    if (button.isLock || button.isHold) return;
    switch (button.pType) {
        case PanelType::SeedHouse:
            if (button.IsUnknown()) ShowOpenSeed(button);
            break;
        case PanelType::Revolution:
            if (button.isSelected) {
                // A second tap clears the frame of each unlocked pick, not just the tapped one.
                ResetMergeSeed();
            } else if (button.IsUnknown()) {
                ShowOpenSeed(button);
            } else if (static_cast<int32_t>(revolStep.size()) < kMergeLimit) {
                button.isSelected = true;
                button.ShowFrame(true);
                revolStep.push_back(button.myStep);
            }
            break;
        case PanelType::Preview: break;
        case PanelType::ChangePreview:
            if (changeUnits.size() > 1) {
                if (SeedSelectButton* target = ButtonOf(changeUnits[1].Get())) target->InitEmpty();
            }
            if (changeBtn) {
                changeBtn->SetInteractable(false);
                SetLabel(changeBtn.Get(), Text(kChangeNotReady));
                changeBtn->Owner()->SetLocalScale({1.0f, 1.0f, 1.0f});
            }
            ResetPanel();
            break;
        case PanelType::RankUpSeed:
            if (button.isSelected) {
                ReadySelectResourceSeed(button.myStep, false);
            } else if (button.IsUnknown()) {
                ShowOpenSeed(button);
            } else {
                ReadySelectResourceSeed(button.myStep, true);
            }
            break;
    }
}

void SeedPanel::ResetMergeSeed() {
    ForEachButton([](SeedSelectButton& b) {
        // The lock is tested before the next line lifts it, so a button that was locked keeps its
        // selected state.
        if (b.isSelected && !b.isLock) b.ResetButton();
        b.UnlockButton();
    });
}

void SeedPanel::ResetMergeResourceSeed(int8_t rankCap, int32_t baseStep) {
    ForEachButton([&](SeedSelectButton& b) {
        // The base seed is exempt, otherwise it could be locked by its own merge. The others are
        // locked if their rank cap differs, they are held or they are unknown.
        if (b.myStep != baseStep) b.CheckCanMergeButton(rankCap);
    });
}

// Keeps two views of the same picks: upgradeCheck by slot, with gaps, and upgradeSources in order
// of choice. At rank 3 with steps 4, 7 and 9 picked, freeing 7 leaves {4, -1, 9} and {4, 9}.
// Picking 2 then fills the gap, giving {4, 2, 9} and {4, 9, 2}. Both must change together, or the
// count and the slots disagree.
void SeedPanel::ReadySelectResourceSeed(int32_t step, bool add) {
    SeedSelectButton* picked = ButtonAt(step);
    const auto need = static_cast<size_t>(std::max<int32_t>(baseParam.rank, 0));
    if (add) {
        const auto slot = std::find(upgradeCheck.begin(), upgradeCheck.end(), -1);
        // Every slot taken: the pick waits for one to be freed.
        if (slot == upgradeCheck.end()) return;
        upgradeSources.push_back(step);
        *slot = step;
        if (picked) {
            picked->isSelected = true;
            picked->ShowFrame(true);
        }
        if (SeedSelectButton* preview = SourceSlot(static_cast<size_t>(slot - upgradeCheck.begin()))) {
            // Id, rank and cap are copied before InitButton, which draws the stars from them.
            if (picked) {
                preview->seedId = picked->seedId;
                preview->seedRank = picked->seedRank;
                preview->seedRankCap = picked->seedRankCap;
            }
            preview->InitButton(PanelType::Preview, step, true);
        }
        // The pick that completes the set enables the upgrade and holds the remaining unselected
        // buttons. Selected ones stay tappable so that a source can still be freed.
        if (upgradeSources.size() == need) {
            SetUpgradeButton(true);
            ForEachButton([](SeedSelectButton& b) { b.CheckHoldButton(); });
        }
        return;
    }
    const auto source = std::find(upgradeSources.begin(), upgradeSources.end(), step);
    // A step that was never picked leaves both lists and the button as they were.
    if (source == upgradeSources.end()) return;
    upgradeSources.erase(source);
    if (picked) picked->ResetButton();
    const auto slot = std::find(upgradeCheck.begin(), upgradeCheck.end(), step);
    if (slot != upgradeCheck.end()) {
        *slot = -1;
        if (SeedSelectButton* preview = SourceSlot(static_cast<size_t>(slot - upgradeCheck.begin()))) preview->InitEmpty();
    }
    // True only on the way from full to one short. With three needed, going from 3 to 2 disables
    // the upgrade and releases the holds; going from 2 to 1 has nothing left to release.
    if (upgradeSources.size() + 1 == need) {
        SetUpgradeButton(false);
        ForEachButton([](SeedSelectButton& b) { b.CheckUnholdButton(); });
    }
}

void SeedPanel::ShowOpenSeed(const SeedSelectButton& button) {
    // Remembered for RunOpenSeed, which takes no argument and so cannot be told which seed was
    // asked about.
    curUnknown = button.myStep;
    if (MessagePanel* popup = UIManager::ScenePopup()) {
        popup->ShowSeedPanelNotice(this, kOpenQuestion, button.seedId + 1);
    }
}

void SeedPanel::ClearUpgradeSources() {
    upgradeSources.clear();
    std::fill(upgradeCheck.begin(), upgradeCheck.end(), -1);
    ResetBase();
    // ResetBase has just hidden this, but the rank-up goes on and needs it.
    if (curType == PanelType::RankUpSeed && upgradeBase) upgradeBase->SetActive(true);
}

void SeedPanel::RunOpenSeed() {
    DataManager* data = GameInstance::DataManager();
    // If the opening is refused, the method returns before any pick is touched.
    if (!data || !data->RunOpenUnknownSeed(curUnknown, 1)) return;
    if (curType == PanelType::RankUpSeed) ClearUpgradeSources();
    if (curType == PanelType::Revolution) ResetMergeSeed();
}

void SeedPanel::SetUpgradeSeed() {
    if (curType != PanelType::RankUpSeed) return;
    if (MessagePanel* popup = UIManager::ScenePopup()) popup->ShowSeedPanelNotice(this, kUpgradeQuestion, 0);
}

void SeedPanel::SetChangeSeed() {
    if (MessagePanel* popup = UIManager::ScenePopup()) popup->ShowSeedPanelNotice(this, kChangeQuestion, 0);
}

// Only checks that the stones suffice; they are taken in Client_RunUpgradeSeed. Online, the call
// ends at the assertion and changes nothing.
void SeedPanel::RunUpgradeSeed() {
    DataManager* data = GameInstance::DataManager();
    if (!data || !data->CheckUserToken(TokenType::MAGIC_STONE, payMagicStone, true)) return;
    if (!GameInstance::IsOffline()) {
        DebugUtil::Assert(false, "the seed house's rank-up has no server request");
        return;
    }
    Client_RunUpgradeSeed();
}

void SeedPanel::Client_RunUpgradeSeed() {
    if (!GameInstance::IsOffline()) {
        DebugUtil::Assert(false, "offline rank-up asked online");
        return;
    }
    DataManager* data = GameInstance::DataManager();
    // Stones are taken and the rank is raised only after GetRankUpSeed reports success.
    // payMagicStone keeps the old rank's cost until ReadyUpgradeSeed runs again: after going from
    // rank 2 to 3 it is still 14, not 24.
    if (curType == PanelType::RankUpSeed && data && data->GetRankUpSeed(baseParam, upgradeSources, payMagicStone)) {
        data->UpdateUserToken(TokenType::MAGIC_STONE, -payMagicStone);
        baseParam.rank = static_cast<int8_t>(baseParam.rank + 1);
    }
    ResetBase();
    // A subject of type Seed opens neither bag.
    if (baseParam.unitType == SeedSelectButton::UnitType::Avatar) ShowBag(PlantControl::PanelType::AvataBag);
    if (baseParam.unitType == SeedSelectButton::UnitType::Unit) ShowBag(PlantControl::PanelType::UnitBag);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayLevelUpSound();
}

void SeedPanel::StartSortSeeds() {
    if (ClickManager* clicks = Clicks()) clicks->CancelScreenDrag();
    if (sortPanel) sortPanel->SetActive(true);
}

void SeedPanel::RunSortSeeds(int32_t sortType) {
    curSortType = sortType;
    // Saved under the key that InitLoad reads, so the choice is restored at the next setup.
    engine::Prefs::SetInt(kSortKey, sortType);
    SortButton::SetButtons(allSorts, curSortType);
    if (ClickManager* clicks = Clicks()) clicks->RestartStageScroll(1);
    if (sortPanel) sortPanel->SetActive(false);
}

void SeedPanel::SetUiTutoGuideArrow() {
    // allUnits is empty until InitLoad has run; a call before that logs a warning and sets no
    // arrow.
    engine::SceneObject* first = allUnits.empty() ? nullptr : allUnits.front().Get();
    TutoManager* director = TutoManager::instance.Get();
    if (!director || !first) {
        DebugUtil::LogWarning("SeedPanel: no tutorial arrow to point at the first seed");
        return;
    }
    director->SetUIArrow(first, 0, true);
}
