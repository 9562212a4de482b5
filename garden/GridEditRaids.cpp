// Raids suffered: the notice of new raids, the defenders they knock down, the
// raiders' footprints and the first-gift box.
#include <algorithm>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/formulas/GameUtil.h"
#include "core/formulas/Rounding.h"
#include "engine/loop/Random.h"
#include "engine/object/Rotation.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Instantiate.h"
#include "garden/GridEditPanel.h"
#include "garden/MeshButton.h"
#include "player/PrefsSave.h"
#include "player/SaveKey.h"
#include "player/UserDataManager.h"
#include "server/AnswerLimits.h"
#include "stage/GameManager.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {

constexpr float kRevengeMinDist = 4.0f;
constexpr float kRevengeDist = 10.0f;
constexpr int32_t kTutoRaiderFace = 5001;
constexpr int32_t kTutoRaiderNick = 1043003;

// The turn is about the y axis alone, so whatever is placed with it stays upright.
glm::quat RandomTurn() { return engine::EulerToQuat({0.0f, static_cast<float>(engine::Random::Range(0, 360)), 0.0f}); }

}  // namespace

// Replaces newRobs with a fresh copy of the user's reports, so reading twice does not double the
// list. Without a report list newRobs stays as it was; an empty list gives an engaged but empty
// newRobs, which the callers treat like none.
void GridEditPanel::ReadNewRobs() {
    const UserDataManager* user = GameInstance::UserDataManager();
    const std::vector<BattleData>* reports = user ? user->BattleData() : nullptr;
    if (!reports) return;
    newRobs.emplace();
    for (const BattleData& report : *reports) {
        RobData rob;
        // Only the BattleData part is copied. Fields that RobData adds itself keep their defaults.
        static_cast<BattleData&>(rob) = report;
        newRobs->push_back(rob);
    }
}

// Sums the loot in 64 bits and narrows it only for the popup, so many raids saturate instead of
// wrapping. It leaves newRobs in place, because ResetRevengeSpot still has to merge it.
void GridEditPanel::ShowRaidNotice() {
    if (!newRobs || newRobs->empty()) return;
    curDownedNum = static_cast<int32_t>(newRobs->size());
    int64_t gold = 0;
    int64_t el = 0;
    for (const RobData& rob : *newRobs) {
        gold += rob.robGold;
        el += rob.robEl;
    }
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->msgPanel) {
        hub->msgPanel->ShowRaidedMessagePanel(curDownedNum, Rounding::SaturateToInt(gold), Rounding::SaturateToInt(el));
    }
}

// Stored downs are appended to the list in memory, not put in its place. CheckIsDowned only asks
// whether an entry exists, so duplicates do no harm there.
void GridEditPanel::UpdateRobPlantsData() {
    ReadNewRobs();
    std::vector<DownParam> saved;
    PrefsSave::LoadObjectArrayData(SaveKey::DOWNPLANT, saved);
    downs.insert(downs.end(), saved.begin(), saved.end());
    ShowRaidNotice();
}

// The notice has to come before ResetRevengeSpot, which empties newRobs once the raids are merged.
void GridEditPanel::UpdateRobDataAtHarvest() {
    ReadNewRobs();
    ShowRaidNotice();
    ResetRevengeSpot();
}

void GridEditPanel::ResetRevengeSpot() {
    std::vector<RobData> saved;
    PrefsSave::LoadObjectArrayData(SaveKey::REVENGE, saved);
    // This flag also decides at the end whether the list is stored: new raids set it here and a
    // cut list sets it further down.
    bool merged = newRobs && !newRobs->empty();
    // Stored raiders come first and new ones go behind them. Clearing the user's reports and
    // newRobs afterwards keeps the same raids from being merged again at the next call.
    robData = saved;
    if (merged) {
        robData.insert(robData.end(), newRobs->begin(), newRobs->end());
        if (UserDataManager* user = GameInstance::UserDataManager()) user->ClearBattleData();
        newRobs.reset();
    }
    // Every raider is a spot in the garden and a record rebuilt at each start: the
    // oldest give way past the bound, and the shorter list is stored.
    const size_t before = robData.size();
    if (KeepNewestRaids(robData)) {
        DebugUtil::LogWarningFormat("revenge list: {0} raiders cut to the newest {1}", before, robData.size());
        merged = true;
    }
    // Hiding the old spots first lets FindEmptyRevengeSpot hand them out again in the loop below.
    ClearRevenges();
    const glm::vec3 origin = GameManager::instance ? GameManager::instance->GetOriginMovingPosition() : glm::vec3(0.0f);
    // Taken by reference, so a place chosen here lands in robData and is part of what gets saved.
    for (RobData& rob : robData) {
        // A zero footPos means the raider has no place yet. If no place is found either, the
        // raider stays in the list without a spot and is tried again at the next call.
        if (glm::vec3(rob.footPos) == glm::vec3(0.0f)) {
            const glm::vec3 p = GameUtil::GetPositionForRevenge(origin, kRevengeMinDist, kRevengeDist);
            if (p == glm::vec3(0.0f)) continue;
            rob.footPos = p;
        }
        PlaceRevengeSpot(rob);
    }
    if (merged) PrefsSave::SaveObjectArrayData(SaveKey::REVENGE, robData);
}

// Reuses a hidden spot and makes a new one only when none is free, so the pool grows to the
// largest number shown at once. The button is searched among inactive children too.
void GridEditPanel::PlaceRevengeSpot(const RobData& rob) {
    engine::SceneObject* spot = FindEmptyRevengeSpot();
    if (spot) {
        spot->SetPosition(rob.footPos);
        spot->SetActive(true);
    } else if (revengeBase) {
        spot = engine::Instantiate(revengeBase.Get(), rob.footPos, RandomTurn(), rockContainer.Get());
        spot->SetActive(true);
        revenges.emplace_back(spot);
    }
    MeshButton* button = spot ? spot->GetComponentInChildren<MeshButton>(true) : nullptr;
    if (button) button->InitRevengeButton(rob);
}

void GridEditPanel::ClearRevenges() {
    for (auto& spot : revenges) {
        if (spot && spot->ActiveSelf()) spot->SetActive(false);
    }
}

engine::SceneObject* GridEditPanel::FindEmptyRevengeSpot() const {
    for (const auto& spot : revenges) {
        if (spot && !spot->ActiveInHierarchy()) return spot.Get();
    }
    return nullptr;
}

// Merges the stored list with the one in memory, drops every entry equal to this id and step,
// including duplicates from the merge, and stores the rest. The list in memory ends empty.
void GridEditPanel::RemoveDownsData(int64_t id, int32_t step) {
    std::vector<DownParam> saved;
    PrefsSave::LoadObjectArrayData(SaveKey::DOWNPLANT, saved);
    downs.insert(downs.end(), saved.begin(), saved.end());
    downs.erase(std::remove(downs.begin(), downs.end(), DownParam{id, step}), downs.end());
    PrefsSave::SaveObjectArrayData(SaveKey::DOWNPLANT, downs);
    downs.clear();
}

// The position serves as the raider's key. Exact float comparison works because the button passes
// back the footPos copied from the same record.
void GridEditPanel::RemoveRevengedSpot(const glm::vec3& pos) {
    auto it = std::find_if(robData.begin(), robData.end(), [&](const RobData& r) { return glm::vec3(r.footPos) == pos; });
    if (it != robData.end()) robData.erase(it);
    PrefsSave::SaveObjectArrayData(SaveKey::REVENGE, robData);
}

// Swaps the list for one scripted raider in memory only; nothing is written under REVENGE. The
// fixed footPos is not zero, so no random place is needed.
void GridEditPanel::TutoRevengeSpot() {
    RobData rob;
    rob.face = kTutoRaiderFace;
    rob.nick = PopupText(kTutoRaiderNick);
    rob.robEl = 55;
    rob.robGold = 2400;
    rob.score = 350;
    rob.footPos = glm::vec3(30.0f, 100.0f, 32.0f);
    robData = {rob};
    if (UserDataManager* user = GameInstance::UserDataManager()) user->ClearBattleData();
    newRobs.reset();
    ClearRevenges();
    PlaceRevengeSpot(robData[0]);
}

void GridEditPanel::ResetGiftBox() {
    const UserDataManager* user = GameInstance::UserDataManager();
    // midnightUt of 0 marks the first gift as not yet received; Server_OnFirstGift sets it, and
    // from then on no box appears.
    if (!user || !user->userData || user->userData->player.midnightUt != 0) return;
    if (!giftBase || !giftLocs || giftLocs->ChildCount() == 0) return;
    engine::SceneObject* box = engine::Instantiate(giftBase.Get(), giftLocs->Child(0)->Position(), RandomTurn(),
                                                   rockContainer.Get());
    box->SetActive(true);
    if (MeshButton* button = box->GetComponentInChildren<MeshButton>(true)) button->InitGiftBox();
}

void GridEditPanel::SetUnitButtonForFirst() {
    ResetButtons();
    SetUnitEdit(true);
}
