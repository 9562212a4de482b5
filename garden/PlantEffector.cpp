/*
 * Switches a plant's particle effects and light on and off, with a relay that passes calls from
 * the pot to them. The relay looks for its target once, in InitAnimator, among the children of its
 * own parent. Until that has run, or the scene has filled the reference, its effect calls do
 * nothing. Effects, light and animator are checked before use, so a plant that lacks one just
 * shows less.
 */
#include "garden/PlantEffector.h"

#include "core/DebugUtil.h"
#include "engine/object/SceneObject.h"

namespace {

void Play(engine::ParticleSystem* effect, bool play) {
    if (!effect) return;
    if (play) {
        effect->Play();
    } else {
        effect->Stop();
    }
}

}  // namespace

void PlantEffector::Init() {
    if (baseLight) baseLight->color = baseGreen;
}

void PlantEffector::PlayActiveEffect() { Play(activeEff.Get(), true); }

// Material and colour are chosen separately. Kind 2 takes buffMtls[1] and buffBlue; kind 6 has no
// colour here and keeps the previous one, yet still takes a material if six are listed.
void PlantEffector::PlayBuffEffect(int32_t kind) {
    engine::ParticleSystem* buff = buffEff.Get();
    if (!buff) return;
    if (kind <= 0) {
        buff->Stop();
        return;
    }
    engine::SceneObject* first = buff->Owner()->ChildCount() > 0 ? buff->Owner()->Child(0) : nullptr;
    engine::ParticleSystem* inner = first ? first->GetComponent<engine::ParticleSystem>() : nullptr;
    // A kind beyond the scene's materials keeps the last one rather than reading past them.
    if (static_cast<size_t>(kind) <= buffMtls.size()) {
        if (inner) inner->material = buffMtls[static_cast<size_t>(kind - 1)];
    } else {
        DebugUtil::LogErrorFormat("PlantEffector: no material for buff kind {0}", kind);
    }
    const glm::vec4 colours[] = {{1, 0, 0, 1}, buffBlue, {0, 1, 0, 1}, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}, buffPurple};
    if (kind <= 5) {
        buff->startColor = colours[kind - 1];
        if (inner) inner->startColor = colours[kind - 1];
    }
    buff->Play();
}

// The two effects exclude each other: state 1 starts water and stops organic, state 2 does the
// reverse, and 0 stops both and puts the light out.
void PlantEffector::SetVitalState(int32_t state) {
    if (state < 0 || state > 2) return;
    Play(vitalWaterEff.Get(), state == 1);
    Play(vitalOrganicEff.Get(), state == 2);
    if (engine::Light* light = baseLight.Get()) {
        light->SetEnabled(state != 0);
        if (state != 0) light->color = state == 1 ? baseGreen : baseYellow;
    }
}

void PotAni::InitAnimator() {
    anim = Owner()->GetComponent<engine::Animator>();
    engine::SceneObject* parent = Owner()->Parent();
    effect = parent ? parent->GetComponentInChildren<PlantEffector>(true) : nullptr;
}

void PotAni::ChangePlantAni(int32_t aniNumber) {
    if (anim) anim->SetInteger("aniName", aniNumber);
}

void PotAni::PlayGrowEffect() {
    if (effect) effect->PlayActiveEffect();
}

void PotAni::PlayBuffEff(int32_t el) {
    if (effect) effect->PlayBuffEffect(el);
}

void PotAni::SetVitalEffect(int32_t state) {
    if (effect) effect->SetVitalState(state);
}
