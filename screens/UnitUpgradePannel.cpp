/*
 * Runs the work screen where one plant or avatar is levelled or ranked up. SetUnitUpgradeParam
 * copies the target's exp and rank into the panel's fields, and the buttons, prices and bar are
 * drawn from that copy. Adding or removing a source changes addExp and, through ApplyBar, the
 * level and fill the bar should reach; LateUpdate then moves the shown level and fill there frame
 * by frame. The two Set...Unit methods open a confirmation popup whose callback leads to the
 * server request. Init has to run before scales or colours are changed, because it saves the
 * originals that later resets return to.
 */
#include "screens/UnitUpgradePannel.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/formulas/GameUtil.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/object/WhileAlive.h"
#include "engine/scene/Instantiate.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "screens/PlantControl.h"
#include "screens/UnitPanel.h"
#include "ui/MessagePanel.h"
#include "ui/SimpleBlink.h"
#include "ui/Slot.h"
#include "ui/TutoManager.h"
#include "ui/UIManager.h"

namespace {

constexpr int32_t kAvatarRow = 5;
constexpr float kSameElementBonus = 1.2f;
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

void SetShown(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

UnitPanel* PlantGrid() {
    UIManager* hub = UIManager::instance.Get();
    return hub ? hub->unitPanel.Get() : nullptr;
}

}  // namespace

// Runs once, from whichever entry point comes first. The scene's scales and text colours are saved
// here because ShowFill, the pump and SetUpgradeButton overwrite them later. The template avatar
// button becomes entry 0 of the row, and the four copies stand 1 to 4 steps to its right.
void UnitUpgradePannel::Init() {
    isLoaded = true;
    if (barUnit) barScale = barUnit->Owner()->LocalScale();
    if (baseUnit) ogScale = baseUnit->Owner()->LocalScale();
    if (curGoldT) goldC = curGoldT->color;
    if (curMStoneT) stoneC = curMStoneT->color;
    if (BattleUnitButton* first = baseAvatarUnit.Get()) {
        const float step = first->FitToColumns(kAvatarRow);
        engine::SceneObject* object = first->Owner();
        allAvatars.push_back(first);
        for (int32_t i = 1; i < kAvatarRow; ++i) {
            engine::SceneObject* copy = engine::Instantiate(object, object->Parent());
            copy->SetName(object->Name() + std::to_string(i));
            copy->SetPosition(object->Position() + glm::vec3(step * static_cast<float>(i), 0.0f, 0.0f));
            allAvatars.push_back(copy->GetComponent<BattleUnitButton>());
        }
    }
    UpdateAvatars();
    DataManager* data = GameInstance::DataManager();
    // The flag is set in HidePannel, not here, so the guide counts as seen once the screen has
    // been closed.
    if (data && !data->GetFirstGuides(FirstCheck::FirstUpgrade)) {
        if (MessagePanel* popup = UIManager::ScenePopup()) {
            popup->ShowFirstGuideMessagePanel(FirstCheck::FirstUpgrade, 101, "");
        }
        SimpleBlink* blink = cancelBtn ? cancelBtn->GetComponent<SimpleBlink>() : nullptr;
        if (blink) blink->SetEnabled(true);
    }
}

void UnitUpgradePannel::ShowUpgradePannel() {
    if (!isLoaded) Init();
    UpdateDeckData();
    Owner()->SetActive(true);
}

void UnitUpgradePannel::ShowEasyUpgradePannel() {
    SetEmptyUpgradeParam();
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->plantPanel) hub->plantPanel->ShowPanel(PlantControl::PanelType::UnitUpgrade);
}

void UnitUpgradePannel::HidePannel() {
    // Cleared before UpdateAvatars, which compares each avatar's id with curPlant to decide
    // whether it is drawn as selected.
    curPlant = 0;
    UpdateAvatars();
    Owner()->SetActive(false);
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->plantPanel) hub->plantPanel->HidePanel();
    DataManager* data = GameInstance::DataManager();
    if (data && !data->GetFirstGuides(FirstCheck::FirstUpgrade)) {
        data->SetFirstGuides(FirstCheck::FirstUpgrade, true);
        if (TutoManager* director = TutoManager::instance.Get()) director->ResetMainButtons(4);
    }
}

// Takes a snapshot of the decks. CheckInDeck answers from it, so a deck edited later shows up only
// after the next ShowUpgradePannel.
void UnitUpgradePannel::UpdateDeckData() {
    decks.clear();
    UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    // A negative count is raised to 0 first, since cast to size_t it would become an enormous
    // length for assign below.
    const size_t avatars = static_cast<size_t>(std::max(user->AvatarNum(), 0));
    for (const DeckSet& set : user->deckSets) {
        DeckParam deck;
        deck.avatars.assign(avatars, 0);
        deck.plants = set.plants;
        decks.push_back(std::move(deck));
    }
}

bool UnitUpgradePannel::CheckInDeck(int64_t plantId) const {
    return std::any_of(decks.begin(), decks.end(), [plantId](const DeckParam& deck) {
        return std::find(deck.plants.begin(), deck.plants.end(), plantId) != deck.plants.end();
    });
}

void UnitUpgradePannel::UpdateAvatars() {
    UserDataManager* user = GameInstance::UserDataManager();
    const int32_t count = user ? user->AvatarNum() : 0;
    for (size_t i = 0; i < allAvatars.size(); ++i) {
        BattleUnitButton* button = allAvatars[i].Get();
        if (!button) continue;
        // The index test comes first, so GetAvatar is not called past the owned avatars, nor on a
        // null user, whose count is 0. Buttons left over are hidden.
        const AvatarData* avatar = static_cast<int32_t>(i) < count ? user->GetAvatar(static_cast<int32_t>(i)) : nullptr;
        if (!avatar) {
            button->Owner()->SetActive(false);
            continue;
        }
        button->InitButton(avatar->id, BattleUnitButton::UseType::Upgrade, avatar->id == curPlant);
    }
}

// Finds the target by curPlant, so it has to be called before that field is cleared. It stops at
// the first visible match.
void UnitUpgradePannel::ResetAvatarButtons() {
    for (const auto& button : allAvatars) {
        if (button && button->Owner()->ActiveSelf() && button->plantId == curPlant) return button->SimpleUnlockButton();
    }
}

// Each rank allows ten more levels. At rank 3 the cap is 30: a unit at level 29 can still be fed,
// while one at level 30 has to rank up.
bool UnitUpgradePannel::CheckCanLevelUp() const { return GameUtil::CalLevel(curExp) < curRank * 10; }

// Makes an owned unit the target, or empties the screen when it is not found. RefreshAfterAnswer
// also calls it for the unit already chosen, to copy its new exp and rank; chosen sources are
// dropped each time.
void UnitUpgradePannel::SetUnitUpgradeParam(int64_t id, UnitType type) {
    if (!isLoaded) Init();
    baseType = type;
    UserDataManager* user = GameInstance::UserDataManager();
    bool found = false;
    if (type == UnitType::Avatar) {
        AvatarData* avatar = nullptr;
        // Avatar ids run from 1 to 499. The range is tested before the cast to 32 bits, so a large
        // plant id cannot be cut down to one that looks like an avatar's.
        if (user && id > 0 && id < 500 && user->FindAvatar(static_cast<int32_t>(id), avatar) && avatar) {
            unitId = static_cast<int32_t>(id);
            curExp = avatar->exp;
            curRank = avatar->rank;
            found = true;
        }
    } else if (const std::shared_ptr<PlantData> plant = user ? user->GetPlant(id) : nullptr) {
        curExp = plant->exp;
        curRank = plant->rank;
        unitId = plant->unitId;
        found = true;
    }
    if (!found) {
        DebugUtil::LogErrorFormat("UnitUpgradePannel: no owned unit {0} to upgrade", id);
        // curPlant still holds the previous target here, so SetEmptyUpgradeParam can reset that
        // unit's button.
        return SetEmptyUpgradeParam();
    }
    curPlant = id;
    sourceIds.clear();
    addExp = 0;
    // Needs the new curExp and curRank, and must be set before ApplyBar and SetUpgradeButton,
    // which both branch on it.
    isLevelUp = CheckCanLevelUp();
    if (Slot* card = baseUnit.Get()) {
        card->InitSlot();
        card->AddItem(id, false);
        card->HideUnitCap();
    }
    const CompanionContents* units = ContentsManager::Companions();
    const CompanionContent* row = units ? units->GetContent(unitId) : nullptr;
    // Without a content row the element and the rank cap both become 0.
    curEl = row ? row->element : 0;
    curRankCap = row ? row->rankCap : 0;
    payMagicStone = GameUtil::CalRankUpMagicStonePay(curRank);
    payGold = GameUtil::CalRankUpGoldPay(curRank);
    ApplyBar(0, true);
    SetUpgradeButton();
}

void UnitUpgradePannel::SetEmptyUpgradeParam() {
    if (!isLoaded) Init();
    baseType = UnitType::None;
    // The buttons are reset while curPlant still names the old target; after the lines below there
    // would be no id to find them by.
    if (curPlant != 0) {
        if (UnitPanel* grid = PlantGrid()) grid->ResetTargetButton(curPlant);
        ResetAvatarButtons();
    }
    curPlant = 0;
    addExp = 0;
    curRank = curRankCap = 0;
    curEl = 0;
    payMagicStone = payGold = 0;
    // Stops a running bar. Otherwise StepBar would go on moving the fill after ApplyEmpty has set
    // it to zero.
    runStep = 0;
    // A pump cut short leaves the card enlarged, and StepPump does nothing once isRun is false, so
    // the scale is put back here.
    if (isRun && baseUnit) baseUnit->Owner()->SetLocalScale(ogScale);
    isRun = false;
    if (Slot* card = baseUnit.Get()) {
        card->InitSlot();
        card->AddEmpty();
    }
    ApplyEmpty();
    SetUpgradeButton();
}

void UnitUpgradePannel::ApplyEmpty() {
    SetText(nameLvT, std::string());
    SetText(barUnitT, std::string());
    curBarRate = 0.0f;
    moveLv = 0;
    ShowFill(0.0f);
}

void UnitUpgradePannel::SetUpgradeButton() {
    if (!isLoaded) return;
    const UserDataManager* user = GameInstance::UserDataManager();
    const int64_t gold = user ? user->Gold() : 0;
    const int32_t stones = user ? user->MagicStone() : 0;
    SetText(haveGoldT, std::to_string(gold));
    SetText(haveStoneT, std::to_string(stones));
    if (curPlant == 0) {
        SetShown(levelUpBtn, false);
        SetShown(rankUpBtn, false);
        SetShown(maxLvBtn, false);
        SetShown(emptyBtn, true);
        SetShown(unselectBtn, false);
        return;
    }
    // For a target, just one of the three action buttons is shown. With rank and rank cap both 5,
    // level 50 shows maxLvBtn and level 49 levelUpBtn; with rank 4 of 5, level 40 shows rankUpBtn.
    const bool atTop = curRank == curRankCap && !isLevelUp;
    SetShown(levelUpBtn, !atTop && isLevelUp);
    SetShown(rankUpBtn, !atTop && !isLevelUp);
    SetShown(maxLvBtn, atTop);
    SetShown(emptyBtn, false);
    SetShown(unselectBtn, true);
    // Prices belong to a rank-up alone, so the other two states leave their texts untouched.
    if (atTop || isLevelUp) return;
    SetText(curMStoneT, std::to_string(payMagicStone));
    SetText(curGoldT, std::to_string(payGold));
    // Grey only marks a price the player cannot pay; the button still works, and RunRankUpUnit
    // makes the check that stops the request.
    if (curMStoneT) curMStoneT->color = stones < payMagicStone ? kGrey : stoneC;
    if (curGoldT) curGoldT->color = gold < payGold ? kGrey : goldC;
}

// Truncation happens per source, before summing: two sources of 33 with the target's element give
// 39 each, 78 together, not 79. Adding and removing both go through here, so the same arguments
// cancel out exactly.
int32_t UnitUpgradePannel::FeedValue(int32_t value, int32_t element) const {
    if (element != curEl) return value;
    return static_cast<int32_t>(static_cast<float>(value) * kSameElementBonus);
}

bool UnitUpgradePannel::AddSelectedUnit(int64_t id, int32_t value, int32_t element) {
    if (!isLevelUp) return false;
    sourceIds.push_back(id);
    addExp += FeedValue(value, element);
    ApplyBar(addExp, false);
    return true;
}

// The exp is subtracted, not summed again from the list, so value and element must be the ones
// given to AddSelectedUnit for this id.
void UnitUpgradePannel::RemoveSelectedUnit(int64_t id, int32_t value, int32_t element) {
    auto it = std::find(sourceIds.begin(), sourceIds.end(), id);
    if (it != sourceIds.end()) sourceIds.erase(it);
    addExp -= FeedValue(value, element);
    ApplyBar(addExp, false);
}

void UnitUpgradePannel::SetLevelUpUnit() {
    MessagePanel* popup = UIManager::ScenePopup();
    if (!popup) return;
    if (sourceIds.empty()) return popup->ShowMessagePanel(MessagePanel::State::NotEnoughUnit);
    // Nothing is sent yet: RunLevelUpUnit is handed to the popup as its callback.
    popup->ShowDelegateMessagePanel(MessagePanel::State::UpgradeUnit, 0,
        engine::WhileAlive(this, &UnitUpgradePannel::RunLevelUpUnit), true);
}

void UnitUpgradePannel::SetRankUpUnit() {
    MessagePanel* popup = UIManager::ScenePopup();
    if (!popup) return;
    popup->ShowDelegateMessagePanel(MessagePanel::State::RankUpUnit, 0,
        engine::WhileAlive(this, &UnitUpgradePannel::RunRankUpUnit), true);
}

void UnitUpgradePannel::RunLevelUpUnit() { Server_LevelUp(); }

// Both balances must cover the price before the request goes out. Nothing is deducted here;
// Server_OnRankUp stores the balances that the answer brings.
void UnitUpgradePannel::RunRankUpUnit() {
    DataManager* data = GameInstance::DataManager();
    if (!data) return;
    // Gold first: when it is short the stones are not tested.
    if (!data->CheckUserToken(TokenType::GOLD, payGold, true)) return;
    if (!data->CheckUserToken(TokenType::MAGIC_STONE, payMagicStone, true)) return;
    Server_RunRankUp();
}

// The fill replaces the x scale outright, so a full bar has x = 1 whatever its scale in the scene;
// y and z keep their saved values.
void UnitUpgradePannel::ShowFill(float fill) {
    if (!barUnit) return;
    glm::vec3 scale = barScale;
    scale.x = fill;
    barUnit->Owner()->SetLocalScale(scale);
}

// Works out the level and fill for the target's exp plus add. With reset the bar jumps there at
// once, as for a newly chosen target; without it only the goal (moveLv, moveRate) changes and
// StepBar runs towards it from what is shown now.
void UnitUpgradePannel::ApplyBar(int32_t add, bool reset) {
    const int32_t cap = curRank * 10;
    const int32_t exp = curExp + add;
    const int32_t level = GameUtil::CalLevel(exp);
    if (reset) {
        curLv = moveLv = level;
        runStep = 0;
    } else {
        moveLv = level;
    }
    const DataManager* data = GameInstance::DataManager();
    // The label is held at the cap, even when the sources would give more exp than this rank can
    // use.
    SetText(nameLvT, "Lv." + std::to_string(std::min(level, cap)) + " " + (data ? data->GetUnitName(unitId) : ""));
    if (!isLevelUp) {
        curBarRate = 1.0f;
        ShowFill(1.0f);
        curLv = cap;
        SetText(barUnitT, "MAX");
        return;
    }
    if (moveLv < cap) {
        const std::array<int32_t, 2> info = GameUtil::GetLevelBarInfo(exp);
        // The first entry is the size of the level and the second the part filled: {200, 50} gives
        // a rate of 0.25 and the text "50 / 200". A size of 0 counts as full, which avoids
        // dividing by zero.
        const float rate = info[0] > 0 ? static_cast<float>(info[1]) / static_cast<float>(info[0]) : 1.0f;
        moveRate = rate;
        if (reset) {
            curBarRate = rate;
            ShowFill(rate);
        }
        SetText(barUnitT, std::to_string(info[1]) + " / " + std::to_string(info[0]));
    } else {
        moveRate = 1.0f;
        // The bar goes no further than the cap: at rank 2, sources worth level 27 run it to 20 and
        // show "MAX".
        moveLv = cap;
        if (reset) {
            curLv = cap;
            curBarRate = 1.0f;
            ShowFill(1.0f);
        }
        SetText(barUnitT, "MAX");
    }
    if (reset) return;
    // One level runs at a bar per second; long runs approach ten bars per second.
    if (curLv != moveLv) {
        runStep = curLv < moveLv ? 1 : 2;
        const float d = static_cast<float>(std::abs(moveLv - curLv));
        // The distance d is at least 1 in this branch. One level gives 10 - 9 = 1 bar per second,
        // two give 5.5 and ten give 9.1.
        barSpeed = 10.0f - 9.0f / d;
    } else {
        barSpeed = 1.0f;
        // Within one level the fills decide the direction. Equal fills count as falling, and
        // StepBar settles them on its next step.
        runStep = moveRate > curBarRate ? 1 : 2;
    }
}

void UnitUpgradePannel::LateUpdate() {
    const float dt = engine::Time::DeltaTime();
    StepBar(dt);
    StepPump(dt);
}

// Moves curLv and curBarRate one frame towards the goal. Rising from level 5 to level 7 at 0.3,
// the bar fills, restarts empty at 6, fills again, restarts at 7 and stops at 0.3.
void UnitUpgradePannel::StepBar(float dt) {
    if (runStep == 0) return;
    const int32_t cap = curRank * 10;
    if (runStep == 1) {
        curBarRate += dt * barSpeed;
        if (curLv < moveLv) {
            if (curBarRate >= 1.0f) {
                curLv += 1;
                // At the cap no further level begins, so the bar stays full instead of restarting
                // empty.
                curBarRate = curLv >= cap ? 1.0f : 0.0f;
            }
        } else if (curBarRate >= moveRate) {
            // A frame can overshoot the goal, so the fill is set to it exactly before the bar
            // stops.
            curBarRate = moveRate;
            runStep = 0;
        }
    } else {
        curBarRate -= dt * barSpeed;
        // A full bar at the cap is the last level's full bar.
        if (curLv == cap) curLv -= 1;
        if (curLv > moveLv) {
            if (curBarRate <= 0.0f) {
                // An emptied bar continues as the full bar of the level below, the mirror of the
                // rising case.
                curBarRate = 1.0f;
                curLv -= 1;
            }
        } else if (curBarRate <= moveRate) {
            curBarRate = moveRate;
            runStep = 0;
        }
    }
    ShowFill(curBarRate);
}

void UnitUpgradePannel::StepPump(float dt) {
    if (!isRun || !baseUnit) return;
    engine::SceneObject* card = baseUnit->Owner();
    if (card->LocalScale().x > ogScale.x) {
        // The card shrinks by the share dt of its size each frame, so it takes about 0.4 seconds
        // to come back from 1.5 times its size. The last step lands exactly on ogScale.
        card->SetLocalScale(card->LocalScale() * (1.0f - dt));
        return;
    }
    card->SetLocalScale(ogScale);
    isRun = false;
}

void UnitUpgradePannel::RunPumping() {
    isRun = true;
    if (baseUnit) baseUnit->Owner()->SetLocalScale(baseUnit->Owner()->LocalScale() * 1.5f);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayLevelUpSound();
}
