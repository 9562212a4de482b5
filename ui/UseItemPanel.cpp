/*
 * Builds and fills the battle's item bar. InitItems, run from Awake, clears what the last battle
 * left, measures the row distance, clones the rows from their templates and then fills them from
 * the player's stored choice and the battle's potions. The order matters, since MakeRows places
 * rows by potionStep and the two fill methods walk the lists it returns. ResetExtendPotions can
 * run again later to show the current potions.
 */
#include "ui/UseItemPanel.h"

#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Rect.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "ui/ItemParams.h"
#include "ui/UIManager.h"

namespace {

// Each chosen battle item can be used this many times in one battle.
constexpr int32_t kUsesPerBattle = 1;

void Shown(const engine::Ref<ItemParams>& row, bool show) {
    if (row) row->Owner()->SetActive(show);
}

// Row height brought to canvas units plus a quarter as gap: height 100 at scale 2 gives 62.5. A
// missing hub or a scale of 0 counts as 1, which avoids dividing by zero.
float RowStep(const engine::SceneObject* row) {
    const auto* rect = row->GetComponent<engine::RectTransform>();
    const UIManager* hub = UIManager::instance.Get();
    const float scale = hub && hub->canvasScaleFactor > 0.0f ? hub->canvasScaleFactor : 1.0f;
    return (rect ? rect->size.y : 0.0f) / scale * 1.25f;
}

}  // namespace

std::vector<engine::Ref<ItemParams>> UseItemPanel::MakeRows(engine::SceneObject* first, int32_t count) const {
    std::vector<engine::Ref<ItemParams>> rows;
    if (!first) {
        DebugUtil::LogError("item bar: a row template is not laid out");
        return rows;
    }
    const glm::vec3 origin = first->LocalPosition();
    for (int32_t i = 0; i < count; ++i) {
        // The template itself serves as row 0, so count 3 makes two copies.
        engine::SceneObject* row = i == 0 ? first : engine::Instantiate(first, first->Parent());
        row->SetLocalPosition(origin - glm::vec3(0.0f, static_cast<float>(i) * potionStep, 0.0f));
        ItemParams* params = row->GetComponent<ItemParams>();
        // Guarantees the component on each row, which SetTutorialItem relies on without a check.
        if (!params) params = row->AddComponent<ItemParams>();
        rows.emplace_back(params);
    }
    return rows;
}

void UseItemPanel::ResetBattleItemUse() {
    // Also reached from OnDestroy, when there may be no game instance left.
    if (!GameInstance::Existing()) return;
    if (::ItemDataManager* items = GameInstance::ItemDataManager()) {
        items->ClearBattleBuffs();
        items->GetCountPotions().clear();
    }
}

void UseItemPanel::InitItems() {
    // Comes before the template check, so old buffs and use counts go even when no row can be
    // built.
    ResetBattleItemUse();
    if (!basePotion) {
        DebugUtil::LogError("item bar: no chosen-item row laid out");
        return;
    }
    potionStep = RowStep(basePotion.Get());
    basePotions = MakeRows(basePotion.Get(), basePotionCount);
    extPotions = MakeRows(extPotion.Get(), extPotionCount);
    ResetBasePotions();
    ResetExtendPotions();
}

void UseItemPanel::ResetBasePotions() {
    const ::DataManager* data = GameInstance::Existing() ? GameInstance::DataManager() : nullptr;
    for (size_t i = 0; i < basePotions.size(); ++i) {
        const int32_t place = static_cast<int32_t>(i);
        // Places past the stored choice count as 0. Rows keep their positions, so a choice of 5,
        // 0, 7 leaves a gap in the middle.
        const int32_t chosen = data && place < data->SelectBattleItemCount() ? data->GetSelectBattleItem(place) : 0;
        ItemParams* row = basePotions[i].Get();
        if (!row) continue;
        row->Owner()->SetActive(chosen > 0);
        if (chosen <= 0) continue;
        row->id = chosen;
        row->PotionInit(false);
        row->SetPotionNum(kUsesPerBattle);
    }
}

void UseItemPanel::ResetExtendPotions() {
    const ::ItemDataManager* items = GameInstance::Existing() ? GameInstance::ItemDataManager() : nullptr;
    // Without a manager this is 0, so the loop below never touches the null pointer and hides each
    // row.
    const int32_t held = items ? items->GetBattlePotionNum() : 0;
    for (size_t i = 0; i < extPotions.size(); ++i) {
        const int32_t place = static_cast<int32_t>(i);
        const BattlePotion* potion = place < held ? items->GetBattlePotion(place) : nullptr;
        Shown(extPotions[i], potion != nullptr);
        if (potion && extPotions[i]) extPotions[i]->ExtendPotionInit(potion->id, potion->num);
    }
}

engine::SceneObject* UseItemPanel::GetBasePotion(int32_t step) const {
    if (step < 0 || step >= static_cast<int32_t>(basePotions.size()) || !basePotions[static_cast<size_t>(step)]) {
        DebugUtil::LogErrorFormat("item bar: no chosen-item row {0}", step);
        return nullptr;
    }
    return basePotions[static_cast<size_t>(step)]->Owner();
}

void UseItemPanel::SetTutorialItem(int32_t step) {
    engine::SceneObject* row = GetBasePotion(step);
    if (!row) return;
    row->GetComponent<ItemParams>()->ReadyTutorial();
    // Shows the row even if an empty choice had hidden it.
    row->SetActive(true);
}

void UseItemPanel::HideItems() {
    for (const auto& row : basePotions) Shown(row, false);
    for (const auto& row : extPotions) Shown(row, false);
}

void UseItemPanel::MoveExtendPotion() {
    engine::SceneObject* parent = extPotion ? extPotion->Parent() : nullptr;
    // Relative to the current position, so each call shifts the rows further: a step of 62.5 moves
    // them 56.25 right each time.
    if (parent) parent->SetLocalPosition(parent->LocalPosition() + glm::vec3(0.9f * potionStep, 0.0f, 0.0f));
}
