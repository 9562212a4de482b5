/*
 * Shows one unit on a card in three ways: a rank change, a supporter or a crafted unit. Each entry
 * builds the card or hides its old skill icons, sets showOld, lets DataManager write the unit into
 * the card, and only then draws stats, skills, stars and the new-unit decoration from those
 * fields.
 */
#include "screens/ChangeCard.h"

#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "core/content/LocalizationTextManager.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "ui/InfoPanelParts.h"

namespace {
constexpr int32_t kNearRange = 20;
}  // namespace

void ChangeCard::InitLoad() {
    isLoaded = true;
    LocalizationTextManager::InitPanel(*Owner());
    infopanel::BuildSkillIcons(tips);
}

void ChangeCard::ResetCard() { infopanel::HideSkillIcons(tips); }

void ChangeCard::LoadOrReset() {
    if (!isLoaded) InitLoad();
    else ResetCard();
}

void ChangeCard::ShowFilled(bool checkNew, bool isNew) {
    SetSpecInfo();
    SetSkillInfo(checkNew);
    SetRankStar();
    SetNewDecoration(isNew);
}

void ChangeCard::SetCard(bool isNew) {
    LoadOrReset();
    showOld = true;
    if (DataManager* data = GameInstance::DataManager()) data->LoadChangeUnitInfo(*this);
    ShowFilled(true, isNew);
    if (isNew && SoundManager::instance) SoundManager::instance->PlayLevelUpSound();
}

void ChangeCard::SetSupportCard(const SupportParam& param) {
    LoadOrReset();
    // The supporter fill computes no old values: an arrow would show the last card's.
    showOld = false;
    if (DataManager* data = GameInstance::DataManager()) data->LoadSupportUnitInfo(*this, param);
    ShowFilled(false, false);
}

void ChangeCard::SetCraftUnitCard(int32_t unitId, bool isNew) {
    LoadOrReset();
    showOld = false;
    if (DataManager* data = GameInstance::DataManager()) data->LoadCraftUnitInfo(*this, unitId);
    ShowFilled(false, isNew);
}

void ChangeCard::HideCard() {
    // The parent is switched off, so whatever else it holds disappears with the card.
    if (engine::SceneObject* holder = Owner()->Parent()) holder->SetActive(false);
}

void ChangeCard::SetSpecInfo() {
    if (defaultSpecObj) defaultSpecObj->SetActive(!isSource);
    if (sourceObj) sourceObj->SetActive(isSource);
    // For a source unit the stat texts are left untouched.
    if (isSource) return;
    // Old values appear only for a rank change that ends above rank 1: 120 and 150 then give
    // "120->150", otherwise just "150".
    const bool arrow = showOld && changeRank > 1;
    if (atkT) atkT->SetText(arrow ? std::to_string(oldAtk) + "->" + std::to_string(atkPower) : std::to_string(atkPower));
    if (hpT) hpT->SetText(arrow ? std::to_string(oldHp) + "->" + std::to_string(maxHp) : std::to_string(maxHp));
    // Ranges up to 20 show a fixed text instead of a number, as does a move speed of 0.
    if (rangeT) rangeT->SetText(atkRange > kNearRange ? infopanel::Tenths(atkRange, true) : infopanel::Text(1010050));
    if (moveT) moveT->SetText(moveSpeed != 0 ? infopanel::Tenths(moveSpeed, true) : infopanel::Text(1010051));
    if (atkSpeedT) atkSpeedT->SetText(infopanel::Tenths(atkSpeed, true));
}

void ChangeCard::SetSkillInfo(bool checkNew) { infopanel::ShowSkills(skillDatas, tips, skillT.Get(), checkNew); }

void ChangeCard::SetRankStar() { infopanel::ShowStars(ranks, changeRank, changeRankCap, darkStar); }

void ChangeCard::SetNewDecoration(bool isNew) {
    if (newTag) {
        // The banner needs changeRank loaded: ranks below 2 use text 1000122, higher ones 1000126.
        // It is written even when the tag is then hidden.
        if (auto* banner = newTag->GetComponentInChildren<engine::Text>(true)) {
            banner->SetText(infopanel::Text(changeRank < 2 ? 1000122 : 1000126));
        }
        newTag->SetActive(isNew);
    }
    if (backLight) backLight->SetActive(isNew);
    if (infoTag) infoTag->SetActive(!isNew);
}
