/*
 * Builds a result screen from a result type and a win flag. ShowClearPanel picks the title, loads
 * the rewards and sets isBattle, then Present resets the buttons, the stars and the cards and
 * shows the panel. The cards and star copies come from templates in the scene: InitPanel makes the
 * cards once, while SetStar makes star copies for each result and ClearStars removes them.
 * AutoCheck uncovers the cards, and CheckAllUnpacked brings up the last button when no card is
 * covered.
 */
#include "ui/ClearPanel.h"

#include <string>
#include <vector>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "core/content/LocalizationTextManager.h"
#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "engine/object/WhileAlive.h"
#include "engine/object/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "screens/ScanPannel.h"
#include "stage/ZoneManager.h"
#include "ui/MessagePanel.h"
#include "ui/TreasureParam.h"
#include "ui/UIManager.h"

namespace {

void Shown(engine::SceneObject* object, bool show) {
    if (object) object->SetActive(show);
}

::ZoneManager* Zone() { return GameInstance::Existing() ? GameInstance::ZoneManager() : nullptr; }
::DataManager* Data() { return GameInstance::Existing() ? GameInstance::DataManager() : nullptr; }

// The group's move that centres `lines` cards on the screen.
glm::vec3 GroupShift(size_t lines, float step) {
    // Up to five lines use one row, so the group drops a full step towards the middle; six to ten
    // use two rows and drop half a step. An even count in one row also moves left: two lines use
    // columns 2 and 3, whose centre 2.5 moves back to 2.
    if (lines <= 5 && lines % 2 == 1) return {0.0f, -step, 0.0f};
    if (lines <= 5) return {-0.5f * step, -step, 0.0f};
    if (lines <= 10) return {0.0f, -0.5f * step, 0.0f};
    return glm::vec3(0.0f);
}

}  // namespace

void ClearPanel::InitPanel() {
    isLoaded = true;
    if (auto* labels = Owner()->GetComponent<LocalizationTextManager>()) labels->Init();
    levelUpPannel = levelUpNoticeT ? levelUpNoticeT->Owner()->Parent() : nullptr;
    if (failNoticeT) failNoticeT->SetEnabled(false);
    const int32_t width = engine::Device::ScreenWidth();
    wStep = width / 8;
    // With a width of 1080 and rowNum 6 the step is 180. The first card sits one step in, so the
    // five columns lie at x 180 to 900.
    bStep = width / rowNum;
    if (star) starOrigin = star->LocalPosition();
    packStep.resize(kCardCount);
    // The first five entries keep their order from the middle outwards; from index 5 on each entry
    // is its own index, replacing the zeros that resize added.
    for (int i = kColumns; i < kCardCount; ++i) packStep[static_cast<size_t>(i)] = i;
    if (!packGroup || packs.empty() || !packs[0]) {
        DebugUtil::LogError("result panel: no card template laid out");
        // With the list empty the later loops find no card, and AutoCheck goes straight to the
        // last button.
        packs.clear();
        return;
    }
    basePack = packs[0];
    const float step = static_cast<float>(bStep);
    const glm::vec3 own = basePack->LocalPosition();
    basePos = {step, own.y + 1.2f * step, own.z};
    basePack->SetLocalPosition(basePos);
    // Only the template stays in the list, so that the copies added below get list positions equal
    // to their index c.
    packs.resize(1);
    float y = basePos.y;
    for (int c = 1; c < kCardCount; ++c) {
        // Cards 5 and 10 begin a new row, 1.2 steps below the one before.
        if (c % kColumns == 0) y -= 1.2f * step;
        engine::SceneObject* card = engine::Instantiate(basePack.Get(), packGroup.Get());
        // Named by index as the layout's template is, so each card can be found by path.
        card->SetName("packs" + std::to_string(c));
        card->SetLocalPosition({basePos.x + static_cast<float>(c % kColumns) * step, y, basePos.z});
        packs.push_back(card);
    }
    originGroupPos = packGroup->LocalPosition();
}

void ClearPanel::SetTitle(const std::string& text) {
    if (subjectTxt) subjectTxt->SetText(text);
}

void ClearPanel::ShowClearPanel(RewardType type, bool win) {
    if (!isLoaded) InitPanel();
    std::vector<StageRewardParams> list;
    ::ZoneManager* zone = Zone();
    ::DataManager* data = Data();
    const UIManager* hub = UIManager::instance.Get();
    switch (type) {
    case RewardType::PlotStorm:
        isBattle = true;
        if (win) {
            SetTitle(PopupText(1010153));
            if (zone) zone->LoadStageRewards(list);
            if (data) data->CheckCurrentRevenge();
        } else {
            const ScanPannel* scan = hub ? hub->scanManager.Get() : nullptr;
            SetTitle(DebugUtil::Format(PopupText(1010154), scan ? scan->losePoint : 0));
        }
        break;
    case RewardType::BattlePass:
        SetTitle(PopupText(1010152));
        if (zone) zone->LoadBattlePassRewards(list);
        if (UIManager* lobby = UIManager::instance.Get()) lobby->UpdateResourceItem();
        isBattle = false;
        break;
    case RewardType::Adventure:
        isBattle = true;
        if (!win) {
            SetTitle(PopupText(1010151));
            break;
        }
        SetTitle(PopupText(1010150));
        if (zone) {
            zone->UpdateAdventureStageData();
            zone->LoadStageRewards(list);
        }
        // lastLv must be handed in through SetLastUserLevel before the result is shown. If it
        // never was, it is 0 and any positive level counts as a rise.
        if (const ::UserDataManager* user = GameInstance::UserDataManager(); user && lastLv < user->UserLevel()) {
            ShowLevelUpPannel();
        }
        break;
    }
    if (failNoticeT) failNoticeT->SetEnabled(!win);
    // A defeat has nothing to open: the collect button shows at once.
    Present(list, !win, win);
}

void ClearPanel::Present(const std::vector<StageRewardParams>& list, bool unpacked, bool withStars) {
    ResetButton(unpacked);
    // Runs even when no stars follow, so a defeat shown after a victory does not keep the old
    // ones. It also has to come before SetStar, whose copies it would otherwise destroy.
    ClearStars();
    if (withStars) SetStar();
    // The panel may still be inactive here, which is why the card loops test ActiveSelf, the
    // card's own flag, and not whether it is visible in the scene.
    ResetPacks(list);
    Owner()->SetActive(true);
}

// The template is the first star and the copies follow it, so that n stars show for
// n earned and every show starts again from where the template was laid out.
void ClearPanel::SetStar() {
    const UIManager* hub = UIManager::instance.Get();
    const int8_t count = hub ? hub->GetBattleClearStars() : int8_t{0};
    const ::DataManager* data = Data();
    // The count is passed on before the early return below, so a result with zero stars is
    // recorded too.
    if (data && data->CurrentPlayType() != ZonePlayType::PlotStorm) {
        if (const ::ZoneManager* zone = Zone()) zone->SetClearStarNum(count);
    }
    if (!star || count <= 0) return;
    const float step = static_cast<float>(wStep);
    glm::vec3 first = starOrigin;
    // Moves the first star left by half the row's width. Three stars with a step of 135 stand at
    // -135, 0 and 135 from starOrigin.
    first.x -= 0.5f * step * static_cast<float>(count - 1);
    star->SetLocalPosition(first);
    star->SetActive(true);
    std::vector<engine::SceneObject*> shown{star.Get()};
    // Copied before any star starts, so that each copy takes the template's own scale.
    for (int i = 1; i < count; ++i) {
        engine::SceneObject* copy = engine::Instantiate(star.Get(), star->Parent());
        copy->SetLocalPosition(first + glm::vec3(static_cast<float>(i) * step, 0.0f, 0.0f));
        starCopies.push_back(copy);
        shown.push_back(copy);
    }
    // The template comes first in the list, so Init gets 0 for it and the copies follow from 1,
    // left to right.
    for (size_t i = 0; i < shown.size(); ++i) {
        ClearStarLoad* load = shown[i]->GetComponent<ClearStarLoad>();
        if (!load) load = shown[i]->AddComponent<ClearStarLoad>();
        load->Init(static_cast<int32_t>(i));
    }
}

void ClearPanel::ClearStars() {
    for (const auto& copy : starCopies) {
        if (copy) engine::Destroy(copy.Get());
    }
    starCopies.clear();
    if (!star) return;
    // A star still running may have a changed scale. Putting ogScale back here means the next
    // result copies the template at its proper size.
    if (auto* load = star->GetComponent<ClearStarLoad>(); load && load->isRunning) {
        star->SetLocalScale(glm::vec3(load->ogScale));
        load->isRunning = false;
    }
    star->SetLocalPosition(starOrigin);
    star->SetActive(false);
}

void ClearPanel::ResetPacks(const std::vector<StageRewardParams>& list) {
    if (list.size() > static_cast<size_t>(kCardCount)) {
        DebugUtil::LogError("result panel: " + std::to_string(list.size()) + " reward lines, the first 15 shown");
    }
    // The cards of the last result are reset while still active, since this loop skips inactive
    // ones, and only then hidden.
    for (const auto& card : packs) {
        if (!card || !card->ActiveSelf()) continue;
        if (auto* pack = card->GetComponent<TreasureParam>()) pack->ResetPack();
        card->SetActive(false);
    }
    // The shift is added to the stored origin and not to the current position, so that shifts do
    // not pile up from one result to the next.
    if (packGroup) packGroup->SetLocalPosition(originGroupPos + GroupShift(list.size(), static_cast<float>(bStep)));
    // Chooses which cards show, in packStep order: three lines turn on cards 2, 3 and 1.
    for (size_t i = 0; i < packStep.size(); ++i) {
        const auto at = static_cast<size_t>(packStep[i]);
        if (at < packs.size() && packs[at]) packs[at]->SetActive(i < list.size());
    }
    size_t line = 0;
    for (const auto& card : packs) {
        if (!card || !card->ActiveSelf() || line >= list.size()) continue;
        if (auto* pack = card->GetComponent<TreasureParam>()) pack->InitTreasureButton(list[line], this);
        ++line;
    }
}

void ClearPanel::ResetButton(bool isUnpacked) {
    // The three conditions exclude each other, so one button shows at a time. isBattle must be set
    // before this call, as it decides between collect and close.
    Shown(allUnpackBtn.Get(), !isUnpacked);
    Shown(rewardBtn.Get(), isUnpacked && isBattle);
    Shown(closeBtn.Get(), isUnpacked && !isBattle);
}

void ClearPanel::AutoCheck() {
    bool any = false;
    for (const auto& card : packs) {
        if (!card || !card->ActiveSelf()) continue;
        any = true;
        if (auto* pack = card->GetComponent<TreasureParam>()) pack->UncoverPack();
    }
    // With no active card there is nothing to uncover, so the last button is brought up here.
    if (!any) ResetButton(true);
}

void ClearPanel::CheckAllUnpacked() {
    for (const auto& card : packs) {
        if (!card || !card->ActiveSelf()) continue;
        const auto* pack = card->GetComponent<TreasureParam>();
        // One covered card is enough to keep the buttons as they are. A card without a
        // TreasureParam counts as open.
        if (pack && pack->IsCovered()) return;
    }
    ResetButton(true);
}

void ClearPanel::GetClearReward() {
    const ::DataManager* data = Data();
    UIManager* hub = UIManager::instance.Get();
    // Without a data manager the player goes back to the farm, as after any normal result. Either
    // tutorial condition alone leads to the closing message below.
    if (!data || (!data->isTutoMode && !data->IsOfflineTutorialUnnamed())) {
        if (hub) hub->ReturnFarm(true);
        return;
    }
    HidePanel();
    if (!hub || !hub->msgPanel) return;
    // The scene changes only in the callback, so the player sees the message before the Prologue
    // loads.
    hub->msgPanel->ShowTutoGuideMessagePannel(MessagePanel::State::CompleteTutorial,
        engine::WhileAlive(this, &ClearPanel::CompleteTutorial));
}

void ClearPanel::CompleteTutorial() { engine::SceneManager::LoadScene("Prologue"); }

void ClearPanel::HidePanel() { Owner()->SetActive(false); }

void ClearPanel::CloseLevelUpPannel() { Shown(levelUpPannel.Get(), false); }
