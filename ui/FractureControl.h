#pragma once
// A looping motion for small objects (a spin, or a pulse with a bob): the tutorial's
// pointing arrow, a card's selection frame, the screen-edge finder. It can also swap
// its object for a shattered copy, and holds two text countdowns of a plant.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "player/UserData.h"

class FractureControl : public engine::Behaviour {
public:
    enum class LoopAction : int32_t { None = 0, Rotation = 1, Updown = 2 };
    // The spin axis; for the bob, Y is up and down, X side to side, Z none.
    enum class RotPole : int32_t { X = 0, Y = 1, Z = 2 };

    LoopAction loopAction = LoopAction::None;
    RotPole rPole = RotPole::Y;
    float rotAngle = 0.0f;
    engine::Ref<engine::SceneObject> fracturedObject;
    glm::vec3 upPos{0.0f};
    glm::vec3 centerPos{0.0f};
    int32_t upDownDir = -1;
    float updownSpeed = 1.0f;
    float pumpTimer = 0.0f;
    glm::vec3 oriSize{1.0f};
    float pumpBase = 1.0f;
    float pumpRate = 0.1f;
    bool isFilled = false;
    float fillTime = 0.0f;
    float fTimer = 0.0f;
    int32_t growTimer = 0;
    float rSecTime = 0.0f;
    engine::Ref<engine::Text> growT;
    bool isGrow = false;
    bool isVital = false;
    float vSecTime = 0.0f;
    int32_t vitalTimer = 0;
    int32_t vitalState = 0;
    engine::Ref<engine::Text> vitalT;
    PlantData curPotData;
    // The pulse's step while the game is paused; 0 otherwise.
    float fixedDeltaTime = 0.0f;
    bool isLoaded = false;
    FIELDS(loopAction, rPole, rotAngle, fracturedObject, updownSpeed, pumpBase, pumpRate, growT, vitalT)

    void Awake() override;
    void Update() override;

    void Init();
    void ShowObject(bool show);
    void SetCenter();
    void SetOriginSizeFix(float fixSize);
    void SpawnFracturedObject();
    void RepeatFilled(int32_t grow, int32_t time, const PlantData& data);
    void ResetVital(int32_t state, int32_t vital);
    void CancleRemainTime();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("SpawnFracturedObject", &FractureControl::SpawnFracturedObject);
    }

private:
    void StepPulse();
    void StepBob();
    void StepCountdowns();
    void GrowSecond();
    void VitalSecond();
};
