/*
 * Runs a pop-up menu that asks for confirmation on a short board and can also follow a timed
 * upgrade. ShowSubMenu stores the action of the question in bAction, and RunShortAction runs it
 * and closes the menu. Update plays the opening pump and, while isLap is set, checks the upgrade
 * once a second. The end of that timer runs the same bAction, so whoever sets it decides both what
 * confirming does and what finishing does.
 */
#include "ui/SubMenuPanel.h"

#include <algorithm>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/LocalizationTextManager.h"
#include "core/formulas/GameUtil.h"
#include "core/formulas/StructDefine.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "garden/GridEditPanel.h"
#include "player/DataManager.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "ui/FractureControl.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"
#include "units/PlayerParams.h"

namespace {

constexpr float kPumpStart = 1.2f;
// Applied per frame, not per second: 1.2 falls to just under 1 after six frames, and the seventh
// sets the exact scale.
constexpr float kPumpShrink = 0.97f;
constexpr int32_t kGoldResource = 41;  // BRONZE, counted as gold by the resource check
constexpr int32_t kFirstDecoration = 100001;
// The question of the short board after the unit's line.
constexpr int32_t kTakeBackText = 1010870;

void SetShown(engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

// Switches the component's whole object, not just the component.
void SetShown(engine::Component* component, bool on) {
    if (component) component->Owner()->SetActive(on);
}

engine::SceneObject* GrandParent(engine::Component* component) {
    engine::SceneObject* parent = component ? component->Owner()->Parent() : nullptr;
    return parent ? parent->Parent() : nullptr;
}

}  // namespace

void SubMenuPanel::InitLoad() {
    isLoaded = true;
    // Must be read before the first pump, as ShowSubMenu enlarges the object from this scale.
    originScale = Owner()->LocalScale();
    shortMenu = GrandParent(shortT.Get());
    if (auto* labels = Owner()->GetComponent<LocalizationTextManager>()) labels->Init();
}

// Text, target and action are set only for ReplacePlant with a body; for other types they stay as
// they were. A plant that is not found is shown at the level of 0 exp.
void SubMenuPanel::ShowSubMenu(InfoType type, engine::SceneObject* body) {
    if (!isLoaded) InitLoad();
    curType = type;
    SetShown(shortMenu.Get(), true);
    if (type == InfoType::ReplacePlant && body) {
        const auto* params = body->GetComponent<CharacterParams>();
        const UserDataManager* user = GameInstance::UserDataManager();
        const DataManager* data = GameInstance::DataManager();
        const auto plant = params && user ? user->GetPlant(params->plantId) : nullptr;
        const int32_t level = GameUtil::CalLevel(plant ? plant->exp : 0);
        const std::string name = params && data ? data->GetUnitName(params->unitId) : std::string();
        if (shortT) shortT->SetText("<Lv." + std::to_string(level) + " " + name + ">\n" + PopupText(kTakeBackText));
        targetBody = body;
        bAction = [this] { RunReplacePlant(); };
    }
    Owner()->SetLocalScale(originScale * kPumpStart);
    isPump = true;
    Owner()->SetActive(true);
}

void SubMenuPanel::RunShortAction() {
    // The action may close or reopen the menu: run a copy.
    if (BarAction action = bAction) action();
    Owner()->SetActive(false);
}

void SubMenuPanel::RunReplacePlant() {
    engine::SceneObject* body = targetBody.Get();
    auto* params = body ? body->GetComponent<PlayerParams>() : nullptr;
    if (!params) return;
    // Everything needed later is copied out first, because params belongs to the body destroyed
    // below.
    const int64_t plantId = params->plantId;
    const int32_t step = params->defStep;
    const int32_t element = params->elHarvest;
    const int32_t gold = params->goldHarvest;
    const glm::vec3 position = body->Position();
    engine::Destroy(body);
    // Cleared so that running the action again finds no body and does nothing.
    targetBody = nullptr;
    UIManager* hub = UIManager::instance.Get();
    if (!hub) return;
    if (GridEditPanel* grid = hub->gridPanel.Get()) grid->SetRemoveUnitBody(plantId, step, element, gold);
    hub->SpawnUnitItemIcon(plantId, position);
}

void SubMenuPanel::Update() {
    PumpingMotion();
    CalLapFront();
}

void SubMenuPanel::PumpingMotion() {
    if (!isPump) return;
    if (Owner()->LocalScale().x > originScale.x) {
        Owner()->SetLocalScale(Owner()->LocalScale() * kPumpShrink);
        return;
    }
    Owner()->SetLocalScale(originScale);
    isPump = false;
}

void SubMenuPanel::CalLapFront() {
    if (!isLap) return;
    timer += engine::Time::DeltaTime();
    if (timer <= 1.0f) return;
    // The remainder is carried over: 1.25 leaves 0.25. After a long frame the missed checks follow
    // one per frame.
    timer -= 1.0f;
    CheckUpgradeStruct();
}

void SubMenuPanel::CheckUpgradeStruct() {
    const DataManager* data = GameInstance::DataManager();
    // Taken from the clock and the start stamp, not summed from frames, so time spent with the
    // menu closed counts as well.
    lapTime = (data ? data->GetTimeNowUt() : 0) - startStamp;
    // A lap equal to barTime already counts as finished. With 600 seconds and 150 gone, 450 are
    // left for the text and the gem price.
    if (barTime > static_cast<float>(lapTime)) {
        if (barOverT) barOverT->SetText(PopupText(1010373) + " " + GetTimeSting(static_cast<int32_t>(barTime - static_cast<float>(lapTime))));
        SetShown(finButton.Get(), true);
        finGem = GameUtil::CalGemPerTime(static_cast<int32_t>(barTime) - lapTime);
        if (finGemT) finGemT->SetText("x" + std::to_string(finGem));
        // Calling this method is enough to start the once-a-second check; no other switch is
        // needed.
        isLap = true;
    } else {
        SetShown(finButton.Get(), false);
        if (barOverT) barOverT->SetText(PopupText(1010374));
        // Cleared before the action runs, so that an action starting the next timer is not undone.
        // The action is run from a copy because it may replace bAction.
        isLap = false;
        if (BarAction action = bAction) action();
    }
    // A clock that ran past the end (a long pause) must not draw the bar over its frame.
    barScale.x = barTime > 0.0f ? std::clamp(static_cast<float>(lapTime) / barTime, 0.0f, 1.0f) : 1.0f;
    // Only x follows the progress, 150 of 600 seconds giving 0.25, while y and z keep the bar's
    // own scale. A barTime of 0 draws it full.
    if (engine::Image* bar = barFront.Get()) {
        glm::vec3 scale = bar->Owner()->LocalScale();
        scale.x = barScale.x;
        bar->Owner()->SetLocalScale(scale);
    }
}

void SubMenuPanel::SetUpgradeNotice(int32_t gold, int32_t time) {
    engine::SceneObject* group = upNoticeT ? upNoticeT->Owner()->Parent() : nullptr;
    // A price of 0 means there is nothing to buy: the button stays visible but cannot be pressed,
    // and the notice is hidden.
    if (gold == 0) {
        if (upButton) upButton->interactable = false;
        SetShown(group, false);
        return;
    }
    if (upButton) upButton->interactable = true;
    SetShown(group, true);
    if (!upNoticeT) return;
    // Without a build time the text that names only the price is used.
    upNoticeT->SetText(time <= 0 ? DebugUtil::Format(PopupText(1010208), gold)
                                 : DebugUtil::Format(PopupText(1010201), gold, GetTimeSting(time)));
    upNoticeT->color = GetResourceNumColor(kGoldResource, gold);
}

// Missing player data counts as not being able to pay.
glm::vec4 SubMenuPanel::GetResourceNumColor(int32_t id, int32_t num) const {
    const UserDataManager* user = GameInstance::UserDataManager();
    return user && user->CheckResourceReady(id, num) ? confirmC : rejectC;
}

void SubMenuPanel::SetUpgradeButtonMaxLevel(bool notMax) {
    SetShown(upButton.Get(), notMax);
    SetShown(maxComment.Get(), !notMax);
}

void SubMenuPanel::SetUpgradeGroup(bool canUp) { SetShown(upgradeGroup.Get(), canUp); }

void SubMenuPanel::SelectBoard(bool isShort) { SetShown(shortMenu.Get(), isShort); }

void SubMenuPanel::ReadyTip(bool isLong, bool show, int32_t structId) {
    GuideTips* tip = isLong ? longTip.Get() : shortTip.Get();
    if (!tip) return;
    if (show) {
        const StructDataManager* structs = GameInstance::StructDataManager();
        // Ids from 100001 up are decorations without asking the structure manager. Hiding a tip
        // leaves its last type in place.
        tip->curStruct = structId >= kFirstDecoration ? StructType::Decoration
                         : structs                    ? structs->GetStructType(structId)
                                                      : StructType::None;
    }
    tip->Owner()->SetActive(show);
}

void SubMenuPanel::SetCompleteButtonPump(bool pump) {
    // An unset button is found two levels above its gem label.
    if (!finButton) finButton = GrandParent(finGemT.Get());
    engine::SceneObject* button = finButton.Get();
    if (!button) return;
    if (FractureControl* pulse = button->GetComponent<FractureControl>()) pulse->SetEnabled(pump);
    // The pulse may stop at any size, so the scale is put back to 1.
    if (!pump) button->SetLocalScale(glm::vec3(1.0f));
}

void SubMenuPanel::HideStructInfo(bool force) {
    // The lock holds back ordinary closing; a forced close passes it and leaves the lock set.
    if (isCloseLock && !force) return;
    isLap = false;
    Owner()->SetActive(false);
}

// Releasing the lock also closes the menu. The flag is written first, or the unforced
// HideStructInfo below would return early.
void SubMenuPanel::SetCloseLock(bool set) {
    isCloseLock = set;
    if (set) return;
    SetCompleteButtonPump(false);
    HideStructInfo(false);
}

void SubMenuPanel::CheckIsLookThis(int32_t sid) {
    // Closes only when the given structure is the one on show, and then even under a close lock.
    if (Owner()->ActiveSelf() && curId == sid) HideStructInfo(true);
}

int32_t SubMenuPanel::GetMaxLevel(int32_t sid) {
    switch (sid) {
        case 11005: return StructDefine::MaxOfficeLevel;
        case 11009: return StructDefine::MaxLabLevel;
        case 11006: return StructDefine::MaxFactoryLevel;
        case 11007: return StructDefine::MaxSiloLevel;
        // The four ids above lie inside this range and have their own caps; the rest of it shares
        // one, and an id outside gives 0.
        default: return sid >= 11001 && sid <= 11013 ? StructDefine::MaxCraftLevel : 0;
    }
}

// Takes seconds. Below an hour it gives minutes and seconds, 3599 being 59 and 59; from 3600 on it
// gives hours and minutes and drops the seconds, 5400 being 1 and 30.
std::string SubMenuPanel::GetTimeSting(int32_t time) {
    if (time < 3600) return DebugUtil::Format(PopupText(101), time / 60, time % 60);
    return DebugUtil::Format(PopupText(102), time / 3600, (time % 3600) / 60);
}
