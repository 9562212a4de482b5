/*
 * Fills one stage card and handles the tap on it. SetStageParam is the entry: it stores the zone,
 * clears the last reward, lets the zone manager fill the card and then draws colour, mark, lock
 * and reward from those fields. The use step decides most of the look. SelectStage passes the
 * card's zone and stars to the zone manager, then swaps the list for the ready screen.
 */
#include "screens/WeekStageParam.h"

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Controls.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "screens/BattleReadyPanel.h"
#include "screens/ListRows.h"
#include "screens/StageRoute.h"
#include "stage/ZoneManager.h"
#include "ui/InfoPanelParts.h"
#include "ui/ResourceTip.h"

namespace {
constexpr int32_t kWeeklyNameText = 1017;
constexpr int32_t kDefenseNameText = 1018;
// Stars are kept from this zone id up.
constexpr int32_t kFirstStageZone = 10000;
// Above 3 the star reward was taken.
constexpr int32_t kFullStars = 3;
const glm::vec4 kWhite{1.0f};
const glm::vec4 kLockedBoss{0.7f, 0.7f, 0.7f, 1.0f};
const glm::vec4 kStarFrame{1.0f, 0.92f, 0.016f, 1.0f};
// Base colours by zone element 1 to 5.
const glm::vec4 kElementColours[] = {{0.85f, 0.25f, 0.21f, 1.0f}, {0.12f, 0.5f, 0.68f, 1.0f},
                                     {0.31f, 0.61f, 0.18f, 1.0f}, {0.81f, 0.71f, 0.13f, 1.0f},
                                     {0.48f, 0.21f, 0.74f, 1.0f}};

// Without a GameInstance the answer is true, so English is the fallback.
bool IsEnglish() {
    const GameInstance* root = GameInstance::Instance();
    return !root || root->GetLocalizationType() == LocalizationType::EN;
}
}  // namespace

// The last two digits are tested first because 11 to 13 take "th" despite their last digit: 112
// gives "112th", while 122 goes on to the switch and gives "122nd".
std::string WeekStageParam::EnglishOrdinal(int32_t n) {
    const int32_t lastTwo = n % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    return std::to_string(n) + suffix;
}

// A zone id is the chapter times 100 plus the stage number: 12304 is stage 4 of chapter 123.
// Ordinals are used for English defense names; other cases pass the plain number.
std::string WeekStageParam::StageName(WeekStagePanel::StageType type, int32_t zid) {
    const int32_t n = zid % 100;
    const std::string chapter = ZoneManager::LoadChapterName(zid / 100);
    if (type == WeekStagePanel::StageType::Defense) {
        const std::string number = IsEnglish() ? EnglishOrdinal(n) : std::to_string(n);
        return chapter + " " + DebugUtil::Format(infopanel::Text(kDefenseNameText), number);
    }
    return chapter + " (" + DebugUtil::Format(infopanel::Text(kWeeklyNameText), n) + ")";
}

// Runs once, from the first SetStageParam. The reward frame is the Image on the parent of
// rewardImg; without that parent rewardView stays null and the frame calls do nothing.
void WeekStageParam::Init() {
    isLoaded = true;
    stars = stageroute::CollectStars(starGroup.Get());
    rewardView = rewardImg && rewardImg->Owner()->Parent() ? rewardImg->Owner()->Parent()->GetComponent<engine::Image>()
                                                           : nullptr;
}

void WeekStageParam::SetStageParam(WeekStagePanel::StageType type, int32_t zid, int32_t useStep) {
    if (!isLoaded) Init();
    zoneId = zid;
    SetStar();
    panelType = type;
    if (stageNameT) stageNameT->SetText(StageName(type, zid));
    // A card is refilled for other zones: nothing of the last zone's reward may stay.
    rewardId = rewardNum = rewardType = starRewardId = starRewardType = 0;
    const ZoneManager* zones = GameInstance::ZoneManager();
    hasReward = zones && zones->dicRewards.count(zid) > 0;
    // The card hands itself over to be filled, so this must come after the reset above and before
    // the drawing below, which reads the element and reward fields.
    if (zones) zones->GetWeekStageParam(zid, *this);
    SetBaseColor();
    // Must run before SetRewardView, which reads the mark's active flag when it draws an item
    // reward.
    DrawNew(useStep);
    SetStageUse(useStep);
    SetRewardView(useStep);
}

void WeekStageParam::SetStar() {
    if (zoneId >= kFirstStageZone) starNum = stageroute::ShowStars(stars, zoneId);
}

void WeekStageParam::SetBaseColor() {
    // The table starts at 0 and elements at 1: element 3 takes entry 2, the green. Outside 1 to 5
    // btnC keeps its value.
    if (zoneElement >= 1 && zoneElement <= 5) btnC = kElementColours[zoneElement - 1];
}

void WeekStageParam::DrawNew(int32_t useStep) {
    if (newT) newT->Owner()->SetActive(useStep == 1);
}

void WeekStageParam::SetStageUse(int32_t useStep) {
    if (auto* button = Owner()->GetComponent<engine::Button>()) button->interactable = useStep < 2;
    const bool locked = useStep >= 2;
    // The product scales alpha too: a locked card of element 1 gets (0.425, 0.125, 0.105, 0.5).
    if (baseImg) baseImg->color = locked ? btnC * 0.5f : btnC;
    if (bossImg) bossImg->color = locked ? kLockedBoss : kWhite;
}

void WeekStageParam::SetRewardView(int32_t useStep) {
    // Nothing fills rewards for every zone: a zone without one shows no reward.
    if (!hasReward) return ShowRewardFrame(false);
    // A played stage offers its star reward until starNum passes 3: at 3 it is still shown, at 4
    // the frame is hidden. Steps 1 and 2 show the first reward instead.
    if (useStep <= 0) {
        if (starNum > kFullStars) return ShowRewardFrame(false);
        return SetRewardIcon(starRewardId, starRewardType, true);
    }
    SetRewardIcon(rewardId, rewardType, false);
}

void WeekStageParam::SetRewardIcon(int32_t id, int32_t type, bool isStar) {
    if (rewardView) rewardView->color = isStar ? kStarFrame : kWhite;
    if (!rewardImg) return;
    if (auto* tip = rewardImg->Owner()->GetComponent<ResourceTip>()) {
        tip->resourceType = isStar ? MiniTip::ResouceType::ClearReward : MiniTip::ResouceType::FirstReward;
    }
    // Types 1 to 4 take their icon from DataManager by id and type. Type 0 is looked up below by
    // item id alone.
    if (type >= 1 && type <= 4) {
        const DataManager* data = GameInstance::DataManager();
        rewardImg->sprite = data ? data->GetRewardItemIcon(id, type) : engine::Sprite{};
        return ShowRewardFrame(true);
    }
    if (type != 0) return;
    // A first reward of type 0 needs the new mark, so a locked card hides it; a star reward passes
    // without the mark.
    const bool newShown = newT && newT->Owner()->ActiveSelf();
    if (!newShown && !isStar) return ShowRewardFrame(false);
    const ItemDataManager* icons = GameInstance::ItemDataManager();
    rewardImg->sprite = icons ? icons->LoadItemIcon(id) : engine::Sprite{};
    ShowRewardFrame(true);
}

void WeekStageParam::SelectStage() {
    if (listrows::SwipeGuard()) return;
    ::ZoneManager* zones = GameInstance::ZoneManager();
    if (!zones) return;
    zones->curSelectStage = zoneId;
    zones->MakeZoneDropCap(zoneId, starNum, nullptr);
    // A card's stage plays, and settles, as a stage.
    if (::DataManager* data = GameInstance::DataManager()) data->SetCurrentPlayType(ZonePlayType::Adventure);
    // The list is found through the card's parents. The chosen stage and play type are already set
    // by then, so a card outside a list still changes them.
    WeekStagePanel* list = Owner()->GetComponentInParent<WeekStagePanel>();
    if (!list) {
        DebugUtil::LogError("WeekStageParam: a stage card outside its list");
        return;
    }
    list->SetStageSelected();
    if (list->readyPanel) list->readyPanel->ShowReadyPanel();
}

void WeekStageParam::ShowRewardFrame(bool show) {
    // The frame is the icon's parent, so hiding it hides the icon as well.
    if (rewardView) rewardView->Owner()->SetActive(show);
}
