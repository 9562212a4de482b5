/*
 * Drives two small scale animations from Update. A card is filled by InitTreasureButton, opened by
 * UncoverPack, and then moves through two phases: the cover shrinks away, and the picture springs
 * out and settles. ResetPack puts the cover back; on a reused card it belongs before
 * InitTreasureButton, because called afterwards it would cancel the opening that tokens and craft
 * stones begin there. A star is started by Init, waits out its delay and shrinks to its original
 * size.
 */
#include "ui/TreasureParam.h"

#include <string>

#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "player/ItemDataManager.h"
#include "ui/ClearPanel.h"
#include "ui/ResourceTip.h"

namespace {

constexpr int32_t kLeaguePoints = 114;
// Relic cards take the tip kind of this item.
constexpr int32_t kRelicTipItem = 9;

void Shown(engine::SceneObject* object, bool show) {
    if (object) object->SetActive(show);
}

void Scale(engine::SceneObject* object, float scale) {
    if (object) object->SetLocalScale(glm::vec3(scale));
}

// A missing object counts as scale 0, so Update takes its animation as finished.
float ScaleOf(const engine::SceneObject* object) { return object ? object->LocalScale().x : 0.0f; }

}  // namespace

void TreasureParam::InitTreasureButton(const StageRewardParams& line, ClearPanel* control) {
    isUnit = false;
    clearControl = control;
    // Without a game instance items stays null, and the helpers below fall back to an empty sprite
    // and the unknown tip kind.
    const ::ItemDataManager* items = GameInstance::Existing() ? GameInstance::ItemDataManager() : nullptr;
    ResourceTip* tip = itemImg ? itemImg->Owner()->GetComponent<ResourceTip>() : nullptr;
    const auto tipOf = [items](int32_t id) { return items ? items->GetResourceTipType(id) : MiniTip::ResouceType::Unknown; };
    const auto icon = [items](int32_t id) { return items ? items->LoadItemIcon(id) : engine::Sprite{}; };
    std::string count;
    bool light = false;
    bool openNow = false;
    switch (line.rewardType) {
    case RewardType::Token:
        if (itemImg) itemImg->sprite = icon(line.bonusId);
        // League points read as a gain, such as "+5"; other tokens read as a quantity, such as
        // "x5".
        count = (line.bonusId == kLeaguePoints ? "+" : "x") + std::to_string(line.bonusNum);
        if (tip) tip->resourceType = tipOf(line.bonusId);
        light = CheckValued(line.bonusId);
        openNow = true;
        break;
    case RewardType::Unit:
        light = FillUnit(line.bonusId);
        if (tip) tip->SetUnitIndex(line.bonusId);
        break;
    case RewardType::Relic:
        if (itemImg) itemImg->sprite = items ? items->LoadEquipIcon(line.bonusId) : engine::Sprite{};
        if (tip) tip->resourceType = tipOf(kRelicTipItem);
        count = "x1";
        light = true;
        break;
    // A craft stone opens itself like a token, but shows no count and no back light.
    case RewardType::CraftStone:
        if (itemImg) itemImg->sprite = icon(line.bonusId);
        if (tip) tip->resourceType = tipOf(line.bonusId);
        openNow = true;
        break;
    }
    // Units and craft stones leave the count empty, which also wipes the number of an earlier
    // reward.
    if (itemNumT) itemNumT->SetText(count);
    // One tagStep drives the three tags, so at most one shows; a value outside 1 to 3 hides them
    // all.
    Shown(newTag.Get(), line.tagStep == 1);
    Shown(starTag.Get(), line.tagStep == 2);
    Shown(bonusTag.Get(), line.tagStep == 3);
    Shown(backLight.Get(), light);
    if (openNow) UncoverPack();
}

// A unit without a row is a table error (logged by the look-up): the card shows no face.
bool TreasureParam::FillUnit(int32_t unitId) {
    isUnit = true;
    const CompanionContents* units = ContentsManager::Companions();
    const CompanionContent* row = units ? units->GetContent(unitId) : nullptr;
    const ::ItemDataManager* items = GameInstance::Existing() ? GameInstance::ItemDataManager() : nullptr;
    if (itemImg) itemImg->sprite = row && items ? items->LoadUnitIcon(row->face) : engine::Sprite{};
    // A rank cap of 3 or more earns the light; a missing row gives false.
    return row && row->rankCap > 2;
}

void TreasureParam::ResetPack() {
    isUnpack = false;
    if (itemImg) {
        itemImg->Owner()->SetActive(false);
        Scale(itemImg->Owner(), 1.0f);
    }
    Scale(coverBtn.Get(), 1.0f);
    Shown(coverBtn.Get(), true);
}

bool TreasureParam::IsCovered() const { return coverBtn && coverBtn->ActiveSelf(); }

// An opening card ignores a second tap.
void TreasureParam::UncoverPack() {
    if (isUnpack || !IsCovered()) return;
    if (itemImg) itemImg->Owner()->SetActive(true);
    isUnpack = true;
    // The cover jumps to one and a half times its size first, so the shrinking in Update starts
    // with a visible swell.
    Scale(coverBtn.Get(), ScaleOf(coverBtn.Get()) * 1.5f);
}

void TreasureParam::Update() {
    if (!isUnpack) return;
    const float dt = engine::Time::DeltaTime();
    engine::SceneObject* image = itemImg ? itemImg->Owner() : nullptr;
    // With dt 0.02 and speed 7 the cover shrinks by 0.86 a frame, from 1.5 to about 0.29 in eleven
    // frames. The next frame removes it and enlarges the picture to 1.5, which then shrinks by
    // 0.93 a frame and passes 1 after six.
    if (IsCovered()) {
        const float cover = ScaleOf(coverBtn.Get());
        if (cover > 0.3f) {
            Scale(coverBtn.Get(), cover * (1.0f - dt * speed));
            return;
        }
        Scale(image, ScaleOf(image) * 1.5f);
        // The cover goes off before the panel is called, so IsCovered is already false for this
        // card during that check.
        coverBtn->SetActive(false);
        if (clearControl) clearControl->CheckAllUnpacked();
        return;
    }
    const float shown = ScaleOf(image);
    if (shown > 1.0f) {
        Scale(image, shown * (1.0f - dt * speed * 0.5f));
        return;
    }
    // Unit faces rest slightly enlarged, at 1.15.
    if (isUnit) Scale(image, 1.15f);
    isUnpack = false;
}

void ClearStarLoad::Init(int32_t step) {
    // The current scale is taken as the resting size and then doubled, so Init must be called on a
    // star at rest: during the animation it would record an enlarged size.
    ogScale = Owner()->LocalScale().x;
    Owner()->SetLocalScale(glm::vec3(ogScale * 2.0f));
    // Stars follow each other half a second apart: step 0 starts at once, step 3 after 1.5
    // seconds.
    delay = 0.5f * static_cast<float>(step);
    isShow = false;
    isRunning = true;
    // Only the image is disabled; the object stays active so that Update can count the delay down.
    if (auto* image = Owner()->GetComponent<engine::Image>()) image->SetEnabled(false);
}

void ClearStarLoad::Update() {
    if (!isRunning) return;
    const float dt = engine::Time::DeltaTime();
    if (delay > 0.0f) {
        delay -= dt;
        return;
    }
    if (!isShow) {
        isShow = true;
        if (auto* image = Owner()->GetComponent<engine::Image>()) image->SetEnabled(true);
    }
    const float scale = Owner()->LocalScale().x * (1.0f - dt * speed);
    // Tested before the scale is written, so the star does not dip below its resting size. With dt
    // 0.02, speed 2 and a resting size of 1 it goes from 2 to 1 in seventeen frames.
    if (scale <= ogScale) {
        Owner()->SetLocalScale(glm::vec3(ogScale));
        isRunning = false;
        return;
    }
    Owner()->SetLocalScale(glm::vec3(scale));
}
