// What a unit shows about itself.
#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Random.h"
#include "engine/object/Rotation.h"
#include "garden/GridEditPanel.h"
#include "garden/MeshButton.h"
#include "player/DataManager.h"
#include "skills/ActionIcon.h"
#include "skills/CircleShots.h"
#include "stage/GameManager.h"
#include "ui/UIManager.h"
#include "ui/ObjectManager.h"
#include "units/CharacterParams.h"
#include "units/UnitAni.h"
#include "units/UnitEffector.h"
#include "units/UnitFSM.h"
#include "units/UnitInfo.h"

namespace {

// A range equal to this still hides the circle: 2.0 shows none, 2.1 shows one.
constexpr float kNoCircleRange = 2.0f;
constexpr int32_t kNoCircleShape = 4;

// With no data manager the setting counts as on, so damage numbers still appear.
bool ShowDamageSetting() {
    const DataManager* data = GameInstance::DataManager();
    return data ? data->IsShowDamage() : true;
}

void Play(engine::ParticleSystem* effect) {
    if (effect) effect->Play();
}

// Switches off the object that carries the projection, so anything parented under it disappears as
// well.
void Hide(CircleProjection* circle) {
    if (circle) circle->Owner()->SetActive(false);
}

// Follows the chain from info to icon to button and gives null at the first missing link, so
// callers test one pointer.
MeshButton* DownButton(const UnitInfo* info) {
    const ActionIcon* icon = info ? info->actionIcon.Get() : nullptr;
    return icon ? icon->downBtn.Get() : nullptr;
}

}  // namespace

// Null when either the stats or their info object is absent; callers check the result instead of
// myParam.
UnitInfo* UnitFSM::Info() const { return myParam ? myParam->uInfo.Get() : nullptr; }

// The player's setting decides whether a number appears, but a status from kNoDamageLow to
// kNoDamageHigh, both ends included, turns it on regardless. The heal effect starts before the
// setting is applied, so a heal with numbers turned off still shows its particles.
void UnitFSM::ShowDamage(int damage, int hitStatus) {
    bool show = ShowDamageSetting();
    if (hitStatus == kHealStatus) {
        if (uEffect) Play(uEffect->heal.Get());
    } else if (hitStatus >= kNoDamageLow && hitStatus <= kNoDamageHigh) {
        show = true;
    }
    if (!show) return;
    if (ObjectManager* numbers = ObjectManager::instance.Get()) {
        numbers->ShowDamagePosition(Owner()->Position() + dmgPosOffset, damage, hitStatus);
    }
}

void UnitFSM::ShowHitEffect(int hitStatus) {
    // Both ends count: statuses 40 and 69 play criHit, while 39 and 70 play hit. The sound below
    // plays even when the unit has no uEffect.
    if (uEffect) Play(hitStatus >= 40 && hitStatus <= 69 ? uEffect->criHit.Get() : uEffect->hit.Get());
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayHitSound();
}

void UnitFSM::ReportCoreDamage(int damage) {
    if (isCore) ReportCoreHp(damage);
}

void UnitFSM::SetIsCore() {
    isCore = true;
    // Its spawner waits for the first hit on it.
    if (uType == UnitType::Monster) isSpawnerCore = true;
}

// Monsters get both circles hidden, whatever ranges are passed. For other units the circles are
// decided separately: a short attackRange or the no-circle shape hides the attack circle, while
// the blind circle is still run with the radius given, even 0.
void UnitFSM::SetBaseRangeCircle(float attackRange, float blindRange) {
    if (uType == UnitType::Monster) {
        Hide(rangeCircle.Get());
        Hide(blindCircle.Get());
        return;
    }
    if (rangeCircle) {
        if (attackRange <= kNoCircleRange || (myParam && myParam->shapeType == kNoCircleShape)) {
            Hide(rangeCircle.Get());
        } else {
            rangeCircle->RunFadeOutCircle(CircleProjection::DrawType::RangeAttack, attackRange);
        }
    }
    if (blindCircle) blindCircle->RunFadeOutCircle(CircleProjection::DrawType::RangeBlind, blindRange);
}

// Works on a copy of the unit's localProjection, so the base circles set by SetBaseRangeCircle
// keep running undisturbed. The copy goes into the game manager's effect container, or gets no
// parent when there is no manager.
void UnitFSM::MakeOneShotCircle(CircleProjection::DrawType type, float radius, glm::vec3 at) {
    if (!rangeCircle || !rangeCircle->localProjection) return;
    GameManager* world = GameManager::instance.Get();
    // Turned about the vertical axis only, so the circle stays flat while its pattern faces a
    // random way.
    const glm::quat turn = engine::EulerToQuat({0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f});
    engine::SceneObject* copy =
        ShowOneShotCircle(rangeCircle->localProjection.Get(), at, turn, world ? world->GetEffContainer() : nullptr);
    engine::SceneObject* first = copy->ChildCount() > 0 ? copy->Child(0) : nullptr;
    auto* circle = first ? first->GetComponent<CircleProjection>() : nullptr;
    if (circle) {
        circle->RunInstanceCircle(type, radius);
    } else {
        // Without a CircleProjection on its first child nothing would run the copy, so it is
        // destroyed rather than left in the scene.
        engine::Destroy(copy);
    }
}

void UnitFSM::SetLateCircle(CircleProjection::DrawType type, float radius) {
    MakeOneShotCircle(type, radius, Owner()->Position());
}

void UnitFSM::SetImpactCircle(CircleProjection::DrawType type, float radius, glm::vec3 point) {
    MakeOneShotCircle(type, radius, point);
}

// Call this before the body is tinted: bodyColor is read from the renderers as they are now, so
// collecting them during a tint would store that tint as the colour to return to. Without myAni
// the list stays empty and the colour methods do nothing.
void UnitFSM::InitBodyMaterials() {
    bodyMats.clear();
    if (!myAni) return;
    for (auto* body : myAni->Owner()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) bodyMats.push_back(body);
    // The first renderer's colour stands for the whole body; SetBodyColors writes it to the other
    // parts too.
    if (!bodyMats.empty()) bodyColor = bodyMats.front()->color;
}

void UnitFSM::SetBodyColors() {
    for (const auto& body : bodyMats) {
        if (body) body->color = bodyColor;
    }
}

// The tint goes to the renderers and leaves bodyColor alone, which is what lets a call with run
// false undo it. A ghost's alpha is kept in bodyColor, so ending a condition brings back the
// transparent look, not the solid one.
void UnitFSM::SetConditionColor(glm::vec4 colour, bool run) {
    if (!run) {
        SetBodyColors();
        return;
    }
    for (const auto& body : bodyMats) {
        if (body) body->color = colour;
    }
}

void UnitFSM::SetConditionIcon(ActionIcon::ActionList kind, bool once) {
    // Info() reads myParam, so a unit whose stats are not bound yet looks them up here first.
    if (!myParam) myParam = Owner()->GetComponent<CharacterParams>();
    if (UnitInfo* info = Info()) info->ShowActionIcon(kind, once);
}

void UnitFSM::SetReactionBuff(DataManager::BuffsTag tag) {
    if (uEffect && uEffect->selfBuffController) uEffect->selfBuffController->SetSelfBuff(tag);
}

void UnitFSM::SetSelection(bool show) {
    UnitInfo* info = Info();
    if (info && info->selectMark) info->selectMark->SetActive(show);
}

void UnitFSM::InitGUI() {
    if (uEffect && uEffect->hit) uEffect->hit->Stop();
    SetSelection(false);
}

void UnitFSM::ShowTeleportEffect() {
    if (myParam && myParam->isStealth) return;
    if (!uEffect || !uEffect->teleport) return;
    uEffect->teleport->Play();
    // The player's own teleport shows the particles but skips the sound.
    if (uType == UnitType::Player) return;
    if (auto* sound = uEffect->teleport->Owner()->GetComponent<engine::AudioSource>()) sound->Play();
}

void UnitFSM::ShowGetItemEffect() {
    if (uEffect) Play(uEffect->getItem.Get());
}

// Falls back to the unit itself, so a unit without a muzzle object fires from its own position.
engine::SceneObject* UnitFSM::GetBulletTransform() const {
    return uEffect && uEffect->bulletTr ? uEffect->bulletTr.Get() : Owner();
}

void UnitFSM::SetNightLight() {
    if (nightLight) nightLight->SetEnabled(true);
}

// Brings pose, circles and down button in line with myParam's editStep and leaves the step itself
// unchanged. Values other than 1, 2 and 3 leave the unit as it is.
void UnitFSM::SetEditUnit() {
    if (!myParam) return;
    MeshButton* down = DownButton(Info());
    switch (myParam->editStep) {
        case 3:
            Hide(rangeCircle.Get());
            Hide(blindCircle.Get());
            if (myAni) myAni->ChangeAni(UnitAni::DEAD);
            // The button receives this unit, so step 3 ties it to the downed body; the other two
            // steps empty it again.
            if (down) down->InitDownButton(this);
            break;
        case 2:
            Hide(rangeCircle.Get());
            Hide(blindCircle.Get());
            ChangeAnimation(UnitAni::IDLE);
            if (down) down->SetEmptyDownButton();
            break;
        case 1:
            SetBaseRangeCircle(attackDistance, blindDistance);
            ShowTeleportEffect();
            ChangeAnimation(UnitAni::IDLE);
            if (down) down->SetEmptyDownButton();
            break;
        default: break;
    }
}

// Shows the unit as step 1 of SetEditUnit does, then records step 2, so a later SetEditUnit call
// takes the branch that hides the circles. The grid panel's entry for the downed unit is removed
// by plantId and defStep, which need the stats; hence the early return.
void UnitFSM::SetDownBodyResurrection() {
    SetBaseRangeCircle(attackDistance, blindDistance);
    ShowTeleportEffect();
    ChangeAnimation(UnitAni::IDLE);
    if (!myParam) return;
    myParam->editStep = 2;
    const UIManager* hub = UIManager::instance.Get();
    if (hub && hub->gridPanel) hub->gridPanel->RemoveDownsData(myParam->plantId, myParam->defStep);
}
