#pragma once
// Plays a unit's self-buff effect once for every stat buff it receives, one after
// another: each buff kind gives the same particle system its own material and colour.
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"
#include "engine/routine/Routine.h"
#include "player/DataManager.h"

class SelfBuffEffect : public engine::Behaviour {
public:
    struct SelfBuffParam {
        DataManager::BuffsTag type = DataManager::BuffsTag::atkPower;
        std::string material;
        glm::vec4 startColor{1.0f};
        FIELDS(type, material, startColor)
    };

    engine::Ref<engine::ParticleSystem> buffBase;
    std::vector<SelfBuffParam> buffParams;
    std::vector<DataManager::BuffsTag> readyBuffs;
    bool isLoaded = false;
    FIELDS(buffBase, buffParams)

    // Left for the scenes; the first SetSelfBuff marks the effect loaded as well.
    void InitLoad() { isLoaded = true; }
    // Queues the kind; dropped while the unit is not active in the scene.
    void SetSelfBuff(DataManager::BuffsTag bTag);
    engine::Routine CheckSelfBuffEffectEnd();
    void RunSelfBuff(DataManager::BuffsTag bTag);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("CheckSelfBuffEffectEnd", &SelfBuffEffect::CheckSelfBuffEffectEnd);
    }

private:
    engine::RoutineId draining{};
};
