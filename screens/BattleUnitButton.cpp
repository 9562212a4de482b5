/*
 * Draws one plant or avatar in a grid and routes taps on it. InitButton and EmptyButton put the
 * button into a known state; useStep then decides the tag, rank and rankCap the stars, and curType
 * what SelectUnit does. The upgrade, deck and weekly branches pass the choice on to their panel,
 * and isSelected, kept by ShowFrame, turns the next tap into a removal. Use states come from the
 * owning UnitPanel, which the deck branch also updates.
 */
#include "screens/BattleUnitButton.h"

#include "core/GameInstance.h"
#include "engine/device/Device.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Rect.h"
#include "player/DataManager.h"
#include "screens/DeckEditPannel.h"
#include "screens/UnitPanel.h"
#include "screens/UnitUpgradePannel.h"
#include "screens/WeeklyReadyPanel.h"
#include "stage/ClickManager.h"
#include "stage/GameManager.h"
#include "ui/InformationPanel.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {
constexpr int64_t kFirstPlantId = 500;
constexpr int32_t kFirstResourceUnit = 9101;
constexpr int32_t kLastResourceUnit = 9999;

void ShowRefusal(MessagePanel::State state) {
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->msgPanel) hub->msgPanel->ShowMessagePanel(state);
}
}  // namespace

void BattleUnitButton::InitLoad() {
    isLoaded = true;
    // The layout's first star is taken as the filled sprite, before SetStar can swap it for
    // starEmpty.
    if (!stars.empty() && stars[0]) star = stars[0]->sprite;
    if (coverEff) coverC = coverEff->color;
    useButton = face ? face->Owner()->GetComponent<engine::Button>() : nullptr;
    if (lockImg) lockImg->SetEnabled(false);
    if (newTag) newTag->SetActive(false);
    selectImg = frame ? frame->GetComponent<engine::Image>() : nullptr;
}

engine::Routine BattleUnitButton::FadeCover() {
    coverC.a = 0.8f;
    while (coverC.a > 0.0f) {
        if (coverEff) coverEff->color = coverC;
        co_await engine::NextFrame();
        coverC.a -= engine::Time::DeltaTime();
    }
    // The loop ends before drawing the value that reached zero or less, so this last write clears
    // the cover.
    if (coverEff) coverEff->color = coverC;
}

int32_t BattleUnitButton::UseOf() const { return owner ? owner->CheckInUse(plantId) : 0; }

void BattleUnitButton::InitButton(int64_t id, UseType use, bool lockSelf) {
    if (!isLoaded) InitLoad();
    curType = use;
    plantId = id;
    // Hiding the frame may recompute the tag of a button that was in a deck, still using the old
    // isAvata. That is why useStep is set again below, after the new id is classified.
    ShowFrame(false);
    isAvata = id < kFirstPlantId;
    if (DataManager* data = GameInstance::DataManager()) data->LoadButtonInfoFrowCSV(*this, id, isAvata);
    useStep = isAvata ? 3 : UseOf();
    SetUseTag();
    SetStar();
    // Units 9101 to 9999, both ends included, cannot be tapped in the Edit grid but can in the
    // others unless lockSelf is set.
    const bool resource = unitId >= kFirstResourceUnit && unitId <= kLastResourceUnit;
    SetTappable(!lockSelf && !(use == UseType::Edit && resource));
    Owner()->SetActive(true);
}

void BattleUnitButton::EmptyButton() {
    if (!isLoaded) InitLoad();
    curType = UseType::None;
    plantId = 0;
    ShowFrame(false);
    if (face) face->sprite = emptyFace;
    if (newTag) newTag->SetActive(false);
    // Set after ShowFrame, which may overwrite useStep. With -1 the tag is hidden and the level
    // text blank, and a rankCap of 0 turns the stars off.
    useStep = -1;
    rank = rankCap = 0;
    ResetHoldTag(false);
    SetUseTag();
    SetStar();
    SetTappable(false);
    Owner()->SetActive(true);
}

void BattleUnitButton::SetUseTag() {
    engine::SceneObject* tag = partyT ? partyT->Owner()->Parent() : nullptr;
    // Steps 1 to 3 index the tags and colours as 0 to 2. At level 12, step 2 shows "DF" with
    // "Lv.12" in partyLvT and blanks levT, while step 0 hides the tag and puts the level in levT.
    const bool tagged = useStep >= 1 && useStep <= 3;
    if (tag) tag->SetActive(tagged);
    if (levT) levT->SetText(useStep == 0 ? "Lv." + std::to_string(level) : std::string());
    if (!tagged) return;
    if (partyLvT) partyLvT->SetText("Lv." + std::to_string(level));
    static const char* const kTags[] = {"AT", "DF", "CH"};
    if (partyT) {
        partyT->SetText(kTags[useStep - 1]);
        if (owner) partyT->color = owner->GetUseColor(useStep - 1);
    }
}

void BattleUnitButton::SetStar() {
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::Image* image = stars[i].Get();
        if (!image) continue;
        // With rankCap 5 and rank 3, images 0 to 2 are filled, 3 and 4 empty, and later ones off.
        const bool reached = static_cast<int32_t>(i) < rankCap;
        image->SetEnabled(reached);
        if (reached) image->sprite = static_cast<int32_t>(i) < rank ? star : starEmpty;
    }
}

void BattleUnitButton::ResetUseTag() {
    useStep = isAvata ? 3 : UseOf();
    SetUseTag();
}

void BattleUnitButton::ShowFrame(bool show) {
    if (show) {
        if (selectImg) selectImg->color = curType == UseType::Upgrade ? upgradeC : deckC;
        if (frame) frame->SetActive(true);
    } else {
        if (frame) frame->SetActive(false);
        // A plant just taken out of a deck loses its tag unless another deck holds it.
        if (useStep == 1) ResetUseTag();
    }
    isSelected = show;
}

void BattleUnitButton::ResetNewTag() {
    const DataManager* data = GameInstance::DataManager();
    if (!newTag || !data) return;
    // Avatars are looked up by their own id, plants by unitId, so plants of the same unit share
    // the answer.
    const bool isNew = isAvata ? data->CheckIsNewAvata(static_cast<int32_t>(plantId)) : data->CheckIsNewUnit(unitId);
    newTag->SetActive(isNew);
}

void BattleUnitButton::ResetHoldTag(bool hold) {
    isHold = hold;
    if (lockImg) lockImg->SetEnabled(hold);
}

void BattleUnitButton::SetLock(bool lock) {
    isLock = lock;
    SetTappable(!lock);
    if (lockMark) lockMark->SetActive(lock);
}

void BattleUnitButton::SetTappable(bool on) {
    if (useButton) useButton->SetInteractable(on);
}

float BattleUnitButton::FitToColumns(int32_t columns) {
    const int32_t width = engine::Device::ScreenWidth();
    const float step = columns > 0 ? static_cast<float>(width / columns) : 0.0f;
    engine::SceneObject* object = Owner();
    const auto* rect = object->GetComponent<engine::RectTransform>();
    const UIManager* hub = UIManager::instance.Get();
    const float scale = hub ? hub->GetCanvasScaleFactor() : 1.0f;
    // Step 216 over a template width of 240, times 0.9 for a gap, gives 0.81 before the canvas
    // factor. It multiplies the current scale, so a second call would scale the object again.
    if (rect && rect->size.x > 0.0f) object->SetLocalScale(object->LocalScale() * (scale * (step / rect->size.x) * 0.9f));
    glm::vec3 pos = object->Position();
    // On a 1080 wide screen with 5 columns the step is 216, so the first column sits at 540 - 2 *
    // 216 = 108 and the last at 972.
    pos.x = static_cast<float>(width / 2) - static_cast<float>(columns / 2) * step;
    object->SetPosition(pos);
    return step;
}

void BattleUnitButton::ShowUnitInfo() {
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->infoPanel) hub->infoPanel->ShowInfoPanel(plantId, isAvata);
}

void BattleUnitButton::SelectUnit() {
    const GameManager* world = GameManager::instance.Get();
    const ClickManager* input = world ? world->clkm.Get() : nullptr;
    if (input && input->CheckIsScreenDrag()) return;
    switch (curType) {
        case UseType::Upgrade: SelectForUpgrade(); break;
        case UseType::Edit: SelectForDeck(); break;
        case UseType::Bag: ShowUnitInfo(); break;
        case UseType::None: SelectForWeekly(); break;
    }
}

void BattleUnitButton::SelectForWeekly() {
    WeeklyReadyPanel* weekly = Owner()->GetComponentInParent<WeeklyReadyPanel>();
    // EmptyButton also leaves curType as None, so an id of 0 is turned away here.
    if (!weekly || plantId == 0) return;
    ShowFrame(!isSelected);
    weekly->SetUnitSelect(this, isSelected);
}

void BattleUnitButton::SelectForUpgrade() {
    UIManager* hub = UIManager::instance.Get();
    UnitUpgradePannel* upgrade = hub ? hub->unitUpgradePannel.Get() : nullptr;
    if (!upgrade) return;
    if (isSelected) {
        upgrade->RemoveSelectedUnit(plantId, cardExp, cardEl);
        ShowFrame(false);
        return;
    }
    // With no plant chosen yet, the tap picks the one to upgrade rather than a material, and the
    // button is disabled so that it cannot also be added as its own material.
    if (upgrade->curPlant == 0) {
        upgrade->SetUnitUpgradeParam(plantId, isAvata ? UnitUpgradePannel::UnitType::Avatar
                                                      : UnitUpgradePannel::UnitType::Unit);
        SetTappable(false);
        return;
    }
    using State = MessagePanel::State;
    // The first matching reason wins, so a held plant in a deck is refused as held. The panel is
    // asked only after these checks, and the frame appears only once it accepts.
    if (isHold) return ShowRefusal(State::InvalidHoldUnit);
    if (isAvata) return ShowRefusal(State::InvalidAvatarUse);
    if (useStep == 2) return ShowRefusal(State::InvalidPlantedUnit);
    if (useStep == 1) return ShowRefusal(State::InvalidDeckUnit);
    if (!upgrade->AddSelectedUnit(plantId, cardExp, cardEl)) return ShowRefusal(State::InvalidLevelUp);
    ShowFrame(true);
}

void BattleUnitButton::SelectForDeck() {
    UIManager* hub = UIManager::instance.Get();
    DeckEditPannel* deck = hub ? hub->deckEditPannel.Get() : nullptr;
    if (!deck) return;
    if (isSelected) {
        deck->UpdateDeckData(plantId, false);
        if (owner) owner->ResetInDeckUse(plantId, false);
        // Read after the owner's deck use is updated, so the tag can show a use that remains.
        useStep = UseOf();
    } else if (deck->UpdateDeckData(plantId, true)) {
        if (owner) owner->ResetInDeckUse(plantId, true);
        useStep = 1;
    }
    SetUseTag();
}
