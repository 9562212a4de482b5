// Units outside the fight: visitors wandering the lobby, the avatar walking to a gimmick
// or a visitor, the visitor's marker and dialogue, a visitor's departure, the avatar's
// speed boost and its finder.
#include <glm/geometric.hpp>

#include "core/DebugUtil.h"
#include "core/SoundManager.h"
#include "engine/loop/Random.h"
#include "engine/object/Rotation.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "stage/GameManager.h"
#include "stage/GimmickControl.h"
#include "ui/FinderTool.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"
#include "units/PlayerParams.h"
#include "units/UnitAni.h"
#include "units/UnitFSM.h"

namespace {

using State = UnitFSM::State;

// Distance from a visitor to the spot where the walker stops; see GetActionPos.
constexpr float kTalkDistance = 1.3f;
// Bounds of the random pause, in seconds, that a visitor takes after its marker is hidden and
// before it wanders on.
constexpr float kTalkWaitMin = 1.0f;
constexpr float kTalkWaitMax = 3.0f;

int Id(State s) { return static_cast<int>(s); }

void PlayTeleportSound() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayTeleportSound();
}

// Turns the object at once to look at `point` on the ground plane.
void Face(engine::SceneObject* self, glm::vec3 point) {
    // Height is dropped so that the object turns without tilting. A point straight above or below
    // leaves a zero vector, which cannot be normalized, so the rotation then stays as it is.
    glm::vec3 toward = point - self->Position();
    toward.y = 0.0f;
    if (glm::length(toward) > 0.0f) self->SetRotation(engine::LookRotation(glm::normalize(toward)));
}

}  // namespace

// Only visitors act here. The call that brings the timer to zero or below still returns, so the
// next walk starts one call later.
void UnitFSM::IdleLobby(float dt) {
    if (isUserAvata) return;
    if (npcWaitTimer > 0.0f) {
        npcWaitTimer -= dt;
        return;
    }
    MovePatrol();
}

void UnitFSM::WanderToNextPoint() {
    GameManager* world = GameManager::instance.Get();
    if (!world) return;
    MoveTo(world->GetWanderingPoint(curNpcStep, this));
}

// The busy target can be a gimmick or another unit, and the component found on it decides whose
// marker goes. For a visitor, hiding the marker also restarts its pause and sets it to Idle.
void UnitFSM::CancleGimmick() {
    engine::SceneObject* busy = curGmic.Get();
    if (!busy) return;
    if (auto* gimmick = busy->GetComponent<GimmickControl>()) {
        gimmick->ShowMarker(false);
    } else if (auto* visitor = busy->GetComponent<UnitFSM>()) {
        visitor->ShowMarker(false);
    }
    curGmic = nullptr;
}

// Clears the reference directly instead of through CancleGimmick, so ShowMarker(false) is not
// called on the target here.
void UnitFSM::CurrentGimmickReacted() {
    curGmic = nullptr;
    stateHandler->SetState(Id(State::Idle));
    DebugUtil::Log("gimmick was reacted");
}

void UnitFSM::EditActionGimmick() {
    if (auto* gimmick = Owner()->GetComponent<GimmickControl>()) gimmick->RunGimmickAction();
}

glm::vec3 UnitFSM::GetActionPos(const engine::SceneObject* tr) const {
    const glm::vec3 from = Owner()->Position();
    const glm::vec3 toward = tr ? tr->Position() - from : glm::vec3(0.0f);
    const float length = glm::length(toward);
    return length > 0.0f ? from + toward * (kTalkDistance / length) : from;
}

void UnitFSM::StartBusyWith(engine::SceneObject* target, glm::vec3 actionPoint) {
    // Must come before curGmic is set: it hides the marker of the old target and clears the
    // reference, and would otherwise cancel the new one.
    CancleGimmick();
    GameManager* world = GameManager::instance.Get();
    if (isUserAvata && isLobby && world) world->SetMovingPointer(target->Position());
    gmicPos = actionPoint;
    curGmic = target;
    // A unit is busy with a target or fights an enemy, not both, so the enemy loses its selection
    // too.
    if (curEnemy) {
        if (UnitFSM* other = curEnemy->GetComponent<UnitFSM>()) other->SetSelection(false);
        curEnemy = nullptr;
    }
}

void UnitFSM::MoveToGimmick(GimmickControl* gimmick) {
    if (!gimmick) return;
    StartBusyWith(gimmick->Owner(), gimmick->GetActionPos(Owner(), true));
    // SetMoveAction sends a Chase agent to curTargetPos, so the action point has to be in place
    // first.
    curTargetPos = gmicPos;
    gimmick->ShowMarker(true);
    SetMoveAction();
}

void UnitFSM::MoveToNpc(UnitFSM* npc) {
    if (!npc) return;
    StartBusyWith(npc->Owner(), npc->GetActionPos(Owner()));
    // A unit can be its own target. It then has nowhere to walk: it opens its dialogue on the spot
    // and turns to the camera.
    if (npc != this) {
        npc->ShowMarker(true);
        SetMoveAction();
        return;
    }
    ShowMarker(true);
    if (const engine::Camera* cam = engine::Camera::Main()) Face(Owner(), cam->Owner()->Position());
    SetConditionIcon(ActionIcon::ActionList::Silence, false);
}

// Showing holds the unit still in NoState and opens its dialogue. Hiding draws a new pause and
// returns it to Idle, from where IdleLobby lets it wander again.
void UnitFSM::ShowMarker(bool show) {
    SetSelection(show);
    if (!show) {
        npcWaitTimer = engine::Random::Range(kTalkWaitMin, kTalkWaitMax);
        stateHandler->SetState(Id(State::Idle));
        SetConditionIcon(ActionIcon::ActionList::None, false);
        return;
    }
    StopAgent();
    stateHandler->SetState(Id(State::NoState));
    const UIManager* hub = UIManager::instance.Get();
    MessagePanel* popup = hub ? hub->msgPanel.Get() : nullptr;
    const auto* visitor = Owner()->GetComponent<PlayerParams>();
    // The unit is already stopped and selected by now, so a lack of panel or params costs only the
    // dialogue.
    if (!popup || !visitor) return;
    const auto dialog = static_cast<int32_t>(visitor->index);
    if (!visitor->visitorNick.empty()) {
        popup->ShowDialog(dialog, visitor->visitorNick, false);
    } else {
        popup->ShowDialog(dialog, "", visitor->isMaxLevel);
    }
}

void UnitFSM::RunNpcAction(engine::SceneObject* visitor) {
    if (visitor) Face(Owner(), visitor->Position());
    SetConditionIcon(ActionIcon::ActionList::Silence, false);
}

void UnitFSM::ShowTeleportWithSound() {
    ShowTeleportEffect();
    PlayTeleportSound();
}

// With `visitorEnd` the unit's own object is destroyed after the effect and sound. Without it the
// object stays and the world is marked as ended instead.
void UnitFSM::SetTeleportForClose(bool visitorEnd) {
    GameManager* world = GameManager::instance.Get();
    if (!visitorEnd && world) world->isEndPlay = true;
    stateHandler->SetState(Id(State::NoState));
    StopAgent();
    ShowTeleportWithSound();
    if (visitorEnd) engine::Destroy(Owner());
}

void UnitFSM::SetPlayerSpeedHelper(int type) {
    // Types other than 1 and 2 put the speed back to normal, without the teleport effect. Walking
    // and animation get the same factor so that the steps match the pace.
    float factor = 1.0f;
    if (type == 1) factor = 2.0f;
    if (type == 2) factor = 1.6f;
    if (type == 1 || type == 2) ShowTeleportWithSound();
    if (auto* stats = Owner()->GetComponent<PlayerParams>()) stats->MoveSpeedHelper(factor);
    if (myAni) myAni->ChangeAniSpeed(factor);
}

void UnitFSM::SetPlayerFinder(FinderTool* finder) { lobbyFinder = finder; }

bool UnitFSM::CheckHaveFinder() const { return static_cast<bool>(lobbyFinder); }

// Destroys the whole object that carries the finder, not just the component.
void UnitFSM::ResetPlayerFinder() {
    if (lobbyFinder) engine::Destroy(lobbyFinder->Owner());
}
