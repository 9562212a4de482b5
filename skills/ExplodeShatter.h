#pragma once
// The reaction of a broken or changed object: a copy of a prepared template carrying
// this component replaces the object and plays once. Its pieces are blown apart and
// removed, or it waits and bursts, or it bursts and pumps its replacement once.
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"

class ExplodeShatter : public engine::Behaviour {
public:
    enum class ReactionType : int32_t { Explode = 0, Motion = 1, Change = 2 };

    ReactionType rType = ReactionType::Explode;
    engine::Ref<engine::SceneObject> explosion;
    glm::vec3 explosionOffset{0.0f};
    engine::Ref<engine::SceneObject> changeObj;
    float minForce = 0.0f;
    float maxForce = 0.0f;
    float radius = 0.0f;
    float destroyDelay = 0.0f;
    FIELDS(rType, explosion, explosionOffset, changeObj, minForce, maxForce, radius, destroyDelay)

    // The name the battle log gives the reaction ("ShatterExplode").
    static std::string_view ReactionName(ReactionType type);
    // Something shows when it plays: pieces to blow apart, a burst, a moment in view
    // before it goes, or a part to pump.
    bool HasWork() const;

    void PlayAction();
    void RunExplode();
    void DestroyAction();
    void RunChange();
    engine::Routine PumpingObj();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("DestroyAction", &ExplodeShatter::DestroyAction);
        t.Add("PumpingObj", &ExplodeShatter::PumpingObj);
    }

private:
    void Burst();
};
