/*
 * Fills one list row from a support record and runs its cooldown clock. Both fillers store the
 * step, type and record, then hand over to ShowRow, which loads the unit details and draws them.
 * Apart from that, SetRemainCover starts or stops the countdown and Update moves it on in steps of
 * one second. The countdown reads rTime and rechageTime, so these have to be set before the cover
 * is switched on.
 */
#include "screens/FriendParam.h"

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/NumberText.h"
#include "core/TimeManager.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "screens/ChangeCard.h"
#include "screens/SupportPanel.h"
#include "ui/InfoPanelParts.h"
#include "ui/UIManager.h"

namespace {

constexpr int32_t kMinutesPerHour = 60;
constexpr int32_t kMinutesPerDay = 1440;

void SetLabel(const engine::Ref<engine::SceneObject>& holder, const std::string& text) {
    if (!holder) return;
    if (auto* label = holder->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

}  // namespace

void FriendParam::Init() {
    isLoaded = true;
    SetLabel(addBtn, "+" + infopanel::Text(1000100));
    SetLabel(mentoTag, infopanel::Text(1000121));
    SetLabel(friendTag, infopanel::Text(1000112));
    if (auto* back = Owner()->GetComponent<engine::Image>()) ogC = back->color;
    if (newFriendTag) newFriendTag->SetActive(false);
    if (sleepTag) sleepTag->SetActive(false);
}

void FriendParam::Client_InitParam(int32_t step, FriendType fType, bool isBattle, bool isFriend) {
    // Refuses before any field is touched, so a row filled earlier keeps its content.
    if (!GameInstance::IsOffline()) {
        DebugUtil::Assert(false, "FriendParam: the offline fill ran online");
        return;
    }
    if (!isLoaded) Init();
    useBattleSupport = isBattle;
    curStep = step;
    isRequest = !isFriend;
    // Starts from a fresh record so nothing of an earlier fill remains; Support has no loader here
    // and keeps these defaults.
    sParam = SupportParam{};
    // The loaders have no source yet and leave the record empty.
    if (ItemDataManager* items = GameInstance::ItemDataManager()) {
        if (fType == FriendType::Request) items->LoadRequestParam(step, sParam);
        else if (fType == FriendType::Neighbor) items->LoadNeighborParam(step, sParam, isBattle);
    }
    // Gives the same numbers as the enum: Neighbor 0, Request 1, and 2 for the rest.
    curSupportType = fType == FriendType::Request ? 1 : fType == FriendType::Neighbor ? 0 : 2;
    ShowRow(infopanel::Text(1000102));
}

void FriendParam::Server_InitParam(int32_t step, int32_t supportType, bool isBattle, const SupportParam& param) {
    if (!isLoaded) Init();
    curStep = step;
    useBattleSupport = isBattle;
    sParam = param;
    // Any positive type counts as a request here, so 2 does as well as 1.
    isRequest = supportType > 0;
    curSupportType = supportType;
    if (isBattle) {
        ShowRow({});
        // ShowRow has just written a date, so the text must be cleared after it, not before.
        if (dateTxt) dateTxt->SetText({});
        return;
    }
    ShowRow(infopanel::Text(isRequest ? 1000140 : 1000102));
}

void FriendParam::ShowRow(const std::string& datePrefix) {
    // Has to come first: the row itself is passed in, and the faceId and element read below are
    // what the icons are chosen by.
    if (DataManager* data = GameInstance::DataManager()) data->LoadFriendUnitInfo(sParam, *this);
    const ItemDataManager* items = GameInstance::ItemDataManager();
    if (face) face->sprite = items ? items->LoadUnitIcon(faceId) : engine::Sprite{};
    if (friendTxt) {
        friendTxt->SetText(CommonUtil::SplitNameTag(sParam.userName) + " (" + std::to_string(sParam.level) + ")");
    }
    if (eleImg) eleImg->sprite = items ? items->LoadElementIcon(element) : engine::Sprite{};
    // Copied back so that the card opened by ShowInformation gets the same face and element as the
    // row.
    sParam.faceId = faceId;
    sParam.element = element;
    for (size_t i = 0; i < ranks.size(); ++i) {
        // A rank of 3 shows images 0 to 2 and hides the others.
        if (ranks[i]) ranks[i]->Owner()->SetActive(static_cast<int32_t>(i) < sParam.rank);
    }
    if (dateTxt) dateTxt->SetText(datePrefix + " " + MakeDate(sParam.date));
}

// Whole units, rounded down: 150 minutes gives 2 hours and 3000 minutes gives 2 days. Without a
// time manager the age is 0, which picks the first text.
std::string FriendParam::MakeDate(int32_t check) const {
    const TimeManager* time = GameInstance::TimeManager();
    const int32_t m = time ? time->GetLoginMinutes(check) : 0;
    if (m < 5) return infopanel::Text(1000103);
    if (m < kMinutesPerHour) return infopanel::Text(1000104);
    if (m < kMinutesPerDay) return std::to_string(m / kMinutesPerHour) + infopanel::Text(1000105);
    return std::to_string(m / kMinutesPerDay) + infopanel::Text(1000106);
}

void FriendParam::ShowInformation() {
    // A row that no supporter filled has no unit to show; the card would keep its last fill.
    if (sParam.unit == 0) return;
    UIManager* hub = UIManager::instance.Get();
    if (!hub || !hub->changeResult) return;
    // Filled before the result object is shown, so the card does not appear with its former
    // content.
    if (auto* card = hub->changeResult->GetComponentInChildren<ChangeCard>(true)) card->SetSupportCard(sParam);
    hub->changeResult->SetActive(true);
}

void FriendParam::RejectRequest() {
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->friendPanel) hub->friendPanel->RejectFriend(curStep);
}

// The argument is the filled share of the cover, not seconds; zero or less removes the cover and
// stops the clock. The time text comes from rTime.
void FriendParam::SetRemainCover(float remain) {
    const bool on = remain > 0.0f;
    if (remainImg) {
        remainImg->Owner()->SetActive(on);
        if (on) remainImg->fillAmount = remain;
    }
    if (remainT) remainT->Owner()->SetActive(on);
    if (sleepTag) sleepTag->SetActive(on);
    if (on) SetTimeText();
    isRun = on;
    timer = 0.0f;
}

void FriendParam::SetTimeText() {
    if (!remainT) return;
    // Fractions of a second are dropped: 3725.8 reads 01:02:05.
    const int32_t left = static_cast<int32_t>(rTime);
    remainT->SetText(numbertext::Padded(left / 3600, 2) + ":" + numbertext::Padded(left % 3600 / 60, 2) + ":" +
                     numbertext::Padded(left % 60, 2));
}

void FriendParam::Update() {
    if (!isRun) return;
    timer += engine::Time::DeltaTime();
    if (timer <= 1.0f) return;
    // Keeps the remainder so that no time is lost: 1.02 leaves 0.02. After a frame of several
    // seconds, the following frames take off one second each until it has caught up.
    timer -= 1.0f;
    rTime -= 1.0f;
    if (rTime <= 0.0f) {
        SetRemainCover(0.0f);
        return;
    }
    // With 45 of 60 seconds left the cover is 0.75 full; a total of zero would break the division.
    if (remainImg) remainImg->fillAmount = rechageTime > 0.0f ? rTime / rechageTime : 0.0f;
    SetTimeText();
}
