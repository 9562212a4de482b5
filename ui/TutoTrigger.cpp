/*
 * Sets up tutorial trigger objects when they start, and later reveals a guided target that was
 * held back. Start acts on the trigger's type: a GuideTarget trigger looks for a TutoHelper on its
 * own object and hides the base of that helper's spawner. SetAction on the helper shows the same
 * spawner again, so the two calls work as a pair, hide first.
 */
#include "ui/TutoTrigger.h"

#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"
#include "engine/scene/Instantiate.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "stage/Spawner.h"

namespace {

bool MineCleared() {
    ::UserDataManager* user = GameInstance::UserDataManager();
    // Without loaded user data the mine counts as not cleared, so its trigger stays active.
    return user && user->userData && user->EventCheck().tutoMine;
}

}  // namespace

void TutoTrigger::Start() {
    switch (tType) {
        case TutoType::GuideUnitButton:
        case TutoType::GuideUseItem: isCheckCollision = true; break;
        case TutoType::GuideMine:
            if (MineCleared()) Owner()->SetActive(false);
            break;
        case TutoType::GuideTarget:
            isCheckCollision = true;
            if (TutoHelper* helper = Owner()->GetComponent<TutoHelper>()) {
                if (Spawner* spawner = helper->guideSpawner.Get()) spawner->SetBaseHide();
            }
            break;
        default: break;
    }
}

void TutoTrigger::RunTuto() {
    // A scene may bind this without any code giving the trigger an action.
    if (!tAction) {
        DebugUtil::LogWarning("TutoTrigger: \"" + Owner()->Name() + "\" has no action to run");
        return;
    }
    tAction();
}

void TutoTrigger::HideGuide() {
    if (guideObj) guideObj->SetActive(false);
}

void TutoTrigger::ClearTuto() {
    // Of the types only GuideMine is reported, under its enum value 6.
    if (tType != TutoType::GuideMine) return;
    if (DataManager* data = GameInstance::DataManager()) data->ClearTutorial(static_cast<int32_t>(tType));
}

void TutoHelper::SetAction(int32_t type) {
    if (static_cast<TutoTrigger::TutoType>(type) != TutoTrigger::TutoType::GuideTarget) return;
    engine::SceneObject* cover = guideCover.Get();
    if (cover) cover->SetActive(false);
    if (Spawner* spawner = guideSpawner.Get()) spawner->SetBaseShow();
    // The cover supplies the effect's position, so without one the spawner is still shown but no
    // effect is made.
    if (!upEffect || !cover) return;
    const glm::vec3 at = cover->Position() + glm::vec3(0.0f, kEffectLift, 0.0f);
    engine::SceneObject* effect = engine::Instantiate(upEffect.Get(), at, upEffect->Rotation());
    if (!effect) return;
    // Multiplies the template's own scale: 1.5 becomes 3.
    effect->SetLocalScale(effect->LocalScale() * kEffectScale);
    effect->SetActive(true);
    if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
}
