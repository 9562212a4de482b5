/*
 * Shows a plant or an avatar as a candidate and, after a confirmation, makes its unit the player's
 * face. SetButton resolves the id to a unit id and fills picture, level and stars, or blanks them
 * all. SetChangeRepresent opens the question, ReturnChangeUnit applies the choice directly when
 * offline or sends it to the server, and Server_OnFace applies it once the answer is accepted.
 * unitId carries the choice through these steps.
 */
#include "ui/ButtonRepresent.h"

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/formulas/GameUtil.h"
#include "engine/object/SceneObject.h"
#include "engine/object/WhileAlive.h"
#include "player/ItemDataManager.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "server/GardenPackets.h"
#include "server/OnlineAnswer.h"
#include "server/WWWPacketRequester.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

void ButtonRepresent::InitLoad() {
    isLoaded = true;
    face = Owner()->GetComponent<engine::Image>();
}

void ButtonRepresent::SetButton(int64_t curId, bool isUnit) {
    if (!isLoaded) InitLoad();
    isAvatar = !isUnit;
    plantId = curId;
    // Cleared first, so that a failed lookup leaves 0 and not the unit of the previous candidate.
    unitId = 0;
    UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return ShowNothing();
    if (isUnit) {
        const std::shared_ptr<PlantData> plant = user->GetPlant(curId);
        if (!plant) return ShowNothing();
        unitId = plant->unitId;
        ShowCandidate(plant->rank, plant->exp);
        return;
    }
    AvatarData* avatar = nullptr;
    // Avatar ids have 32 bits. The range is tested before the cast, since 4294967297 would
    // otherwise wrap to 1 and could match another avatar.
    if (curId < INT32_MIN || curId > INT32_MAX || !user->FindAvatar(static_cast<int32_t>(curId), avatar) || !avatar) {
        DebugUtil::LogWarningFormat("ButtonRepresent: avatar {0} is not owned", curId);
        return ShowNothing();
    }
    // An avatar's id is itself the unit id, whereas a plant's unit comes from its record.
    unitId = static_cast<int32_t>(curId);
    ShowCandidate(avatar->rank, avatar->exp);
}

void ButtonRepresent::ShowCandidate(int32_t rank, int32_t exp) {
    ApplyFace();
    if (levT) levT->SetText("Lv." + std::to_string(GameUtil::CalLevel(exp)));
    // Rank 3 lights stars 0 to 2. A rank above the number of stars lights them all, and 0 lights
    // none.
    for (size_t k = 0; k < stars.size(); ++k) {
        if (stars[k]) stars[k]->SetEnabled(static_cast<int32_t>(k) < rank);
    }
}

void ButtonRepresent::ShowNothing() {
    if (face) face->sprite = engine::Sprite{};
    if (levT) levT->SetText({});
    for (const auto& star : stars) {
        if (star) star->SetEnabled(false);
    }
}

void ButtonRepresent::ApplyFace() {
    if (!face) return;
    const CompanionContents* units = ContentsManager::Companions();
    const CompanionContent* row = units ? units->GetContent(unitId) : nullptr;
    const ItemDataManager* items = GameInstance::ItemDataManager();
    // Without a table row or an item manager the picture is emptied, so a reused button does not
    // keep the face of its last candidate.
    face->sprite = row && items ? items->LoadUnitIcon(row->face) : engine::Sprite{};
}

void ButtonRepresent::SetChangeRepresent() {
    UIManager* hub = UIManager::instance.Get();
    if (!hub || !hub->msgPanel) return;
    // The reply comes later, when this button may be gone; WhileAlive ties the callback to its
    // lifetime.
    hub->msgPanel->ShowDelegateMessagePanel(MessagePanel::State::ChangedPortrait, 0,
                                            engine::WhileAlive(this, &ButtonRepresent::ReturnChangeUnit), true);
}

namespace {

void ApplyRepresentative(int32_t unitId) {
    // The face is stored before the hub is told to reset the one it shows. Offline and online
    // choices both end here, so they have the same effect.
    if (UserDataManager* user = GameInstance::UserDataManager()) user->SetFace(unitId);
    UIManager* hub = UIManager::instance.Get();
    if (!hub) return;
    hub->ResetPlayerFace();
    if (hub->changeRepreset) hub->changeRepreset->ClosePanel();
}

}  // namespace

void ButtonRepresent::ReturnChangeUnit() {
    if (GameInstance::IsOffline()) {
        ApplyRepresentative(unitId);
        return;
    }
    WWWPacketRequester::Face(unitId, engine::WhileAlive(this, &ButtonRepresent::Server_OnFace));
}

void ButtonRepresent::Server_OnFace(const std::string& text) {
    // An answer that is not accepted leaves the stored face and the open picker as they are.
    if (ReadOnlineAnswer<WWWPacketFaceRes>(text, false)) ApplyRepresentative(unitId);
}
