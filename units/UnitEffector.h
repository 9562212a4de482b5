#pragma once
// The effect holder of a unit, on a child of the unit object: the unit's particle
// effects and effect templates, fitted once to the unit's capsule, and the launch
// point and body, head and foot points that skills aim at. Any wired part may be
// absent. A template field names an object to copy: a template of the resource store
// or an inactive object of the unit's own document; copies are shown active.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"
#include "engine/scene/SceneFields.h"
#include "skills/SelfBuffEffect.h"

class UnitEffector : public engine::Behaviour {
public:
    using Effect = engine::Ref<engine::ParticleSystem>;
    using Template = engine::Ref<engine::SceneObject>;

    glm::vec3 effScale{1.0f};
    float scaleFactor = 0.0f;
    engine::Ref<engine::SceneObject> bulletTr;
    Effect hit, criHit, teleport, getItem, foot, heal;
    glm::vec4 buffBlueC{0.1f, 0.5f, 0.9f, 1.0f};
    glm::vec4 buffYellowC{1.0f, 0.7f, 0.1f, 1.0f};
    glm::vec4 buffGreenC{0.43f, 1.0f, 0.1f, 1.0f};
    glm::vec4 buffPurpleC{0.63f, 0.18f, 0.96f, 1.0f};
    Effect shield;
    std::vector<std::string> shieldMtls;
    Effect aroundEff;
    std::vector<std::string> aroundMtls;
    Effect ringBuff, ringCurse, despell, buffTarget;
    Effect huddleEffect;
    Effect ice, ccBurst, stun, poison, curse, blind, slow, downSight;
    Template fireBomb, waterBomb, earthBomb, holyBomb, darkBomb;
    Template bodySlam;
    Effect straitEff, pointEff, smashEff, spinEff;
    Template clawSmash;
    engine::Ref<SelfBuffEffect> selfBuffController;
    bool isLoaded = false;
    FIELDS(bulletTr, hit, criHit, teleport, getItem, foot, heal, buffBlueC, buffYellowC, buffGreenC,
           buffPurpleC, shield, shieldMtls, aroundEff, aroundMtls, ringBuff, ringCurse, despell, buffTarget,
           ice, ccBurst, stun, poison, curse, blind, slow, downSight, fireBomb, waterBomb, earthBomb,
           holyBomb, darkBomb, bodySlam, straitEff, pointEff, smashEff, spinEff, clawSmash,
           selfBuffController)

    // Fits the effects to the unit's capsule, once.
    void InitLoad();
    // Makes the zone's water-step effect (`huddleEffect`) under the holder.
    void SetHuddleEffect(bool isLobby);

    // World positions of the body, foot and head points; the holder's without the effect.
    glm::vec3 GetBodyPosition() const;
    glm::vec3 GetKneePosition() const;
    glm::vec3 GetHeadPosition() const;
    float GetBodyHeight() const;

    // The dressed effect, not yet played; none for a type outside the list.
    engine::ParticleSystem* GetShieldEffect(int type);
    engine::ParticleSystem* GetRingBuffEffect(bool buff);
    engine::ParticleSystem* GetAroundEffect(int type);

    void ShowRemainTeleportEffect();
    void ShowExplosionEffect(int element);
    void ShowDespellEffect(int n);
    void ShowBuffTargetEffect(int n);
    void ShowSlamEffect();
    void ShowClawEffect(glm::vec3 position);
    void ShowMeeleEffect(int type);

private:
    void Fit(engine::ParticleSystem* effect, glm::vec3 point, const glm::vec3* scale);
    void FitPoints(float h, float r);
    glm::vec3 PointOf(const Effect& effect) const;
    engine::SceneObject* SpawnCopy(engine::SceneObject* original, glm::vec3 position, glm::quat rotation,
                                   engine::SceneObject* parent);
    // Logs the first refusal of each kind of request only.
    void LogOnce(int kind, const char* what, int value);

    uint32_t loggedKinds = 0;
};
