#pragma once
// The effects of a plant in its pot: the growth burst, buff particles and the vital
// state's water or organic effect with the light under it. `PotAni` relays the pot's
// animation clips to them. Scenes and clips call these; no code path does.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/anim/Animator.h"
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderState.h"
#include "engine/scene/SceneFields.h"

class PlantEffector : public engine::Behaviour {
public:
    glm::vec4 baseGreen{0.5f, 0.9f, 0.5f, 1.0f};
    glm::vec4 baseYellow{0.97f, 0.75f, 0.34f, 1.0f};
    engine::Ref<engine::ParticleSystem> activeEff;
    // Its first child carries the second particle system whose material shows the kind.
    engine::Ref<engine::ParticleSystem> buffEff;
    engine::Ref<engine::ParticleSystem> vitalWaterEff;
    engine::Ref<engine::ParticleSystem> vitalOrganicEff;
    engine::Ref<engine::Light> baseLight;
    glm::vec4 buffPurple{0.7f, 0.0f, 1.0f, 1.0f};
    glm::vec4 buffBlue{0.1f, 0.8f, 0.9f, 1.0f};
    // The material of buff kind k at index k - 1.
    std::vector<std::string> buffMtls;

    FIELDS(baseGreen, baseYellow, activeEff, buffEff, vitalWaterEff, vitalOrganicEff, baseLight, buffPurple, buffBlue,
           buffMtls)

    void Init();
    void PlayActiveEffect();
    void PlayBuffEffect(int32_t kind);
    // 0 none, 1 watered, 2 fed; any other state changes nothing.
    void SetVitalState(int32_t state);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("Init", &PlantEffector::Init);
        t.Add("PlayActiveEffect", &PlantEffector::PlayActiveEffect);
        t.Add("PlayBuffEffect", &PlantEffector::PlayBuffEffect);
        t.Add("SetVitalState", &PlantEffector::SetVitalState);
    }
};

class PotAni : public engine::Behaviour {
public:
    static constexpr int32_t GrowAni = 0;
    static constexpr int32_t GoodAni = 1;
    static constexpr int32_t SickAni = 2;
    static constexpr int32_t HarvestAni = 3;
    static constexpr int32_t DeadAni = 4;

    engine::Ref<PlantEffector> effect;
    engine::Ref<engine::Animator> anim;
    FIELDS(effect, anim)

    void InitAnimator();
    void ChangePlantAni(int32_t aniNumber);
    void PlayGrowEffect();
    void PlayBuffEff(int32_t el);
    void SetVitalEffect(int32_t state);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("InitAnimator", &PotAni::InitAnimator);
        t.Add("ChangePlantAni", &PotAni::ChangePlantAni);
        t.Add("PlayGrowEffect", &PotAni::PlayGrowEffect);
        t.Add("PlayBuffEff", &PotAni::PlayBuffEff);
        t.Add("SetVitalEffect", &PotAni::SetVitalEffect);
    }
};
