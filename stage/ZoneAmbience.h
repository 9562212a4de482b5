#pragma once
// The small components of a zone scene: the fading zone name, the night lights, the
// cycling light colour, the opening gates, the parts switched on later and the gimmick
// set of the entrance.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/anim/Animator.h"
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Gradient.h"
#include "engine/render/RenderState.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class ZoneNameTag : public engine::Behaviour {
public:
    void Start() override;
    // Ignored while a name is fading.
    void InitNameTag(const std::string& name, int32_t useT);
    engine::Routine ShowNameTag();

    engine::Ref<engine::Text> nameZone;
    engine::Ref<engine::Text> zoneInfoT;
    bool isOpening = false;
    glm::vec4 txtColor{1.0f};
    float animTime = 0.8f;
    float waitDelay = 0.7f;

    FIELDS(zoneInfoT, txtColor, animTime, waitDelay)

private:
    void SetAlpha(float alpha);
};

class DayCheck : public engine::Behaviour {
public:
    void ShowWithDayCheck();
    void SetEffect();
    engine::Routine WaitZoneBase();

    std::vector<engine::Ref<engine::ParticleSystem>> lights;

    FIELDS(lights)
};

class TimeOfDayColor : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    void ChangeLight();

    static void DeclareMethods(engine::MethodTable& t);

    engine::Gradient gradient;
    engine::Ref<engine::Light> mainLight;
    float t = 0.0f;

    FIELDS(gradient, mainLight, t)
};

class GateControl : public engine::Behaviour {
public:
    void Start() override;
    void SetOpenGate();

    std::vector<engine::Animation*> parts;
};

// Switches its target objects on once the given battle seconds have passed: a part of a
// scene that joins later (the balance scene's late fights).
class TimedActivation : public engine::Behaviour {
public:
    void Start() override;
    engine::Routine ActivateLater();

    float seconds = 0.0f;
    std::vector<engine::Ref<engine::SceneObject>> targets;

    FIELDS(seconds, targets)
};

class WorldManager : public engine::Behaviour {
public:
    enum class UseType : int32_t { Main = 0, Lobby = 1 };

    void Start() override;
    void SpawnRandomGimmick();

    UseType uType = UseType::Main;
    std::vector<engine::Ref<engine::SceneObject>> gimmics;

    FIELDS(uType, gimmics)
};

// The zone scene's component types.
void RegisterZoneTypes();
