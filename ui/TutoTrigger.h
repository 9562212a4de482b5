#pragma once
// Trigger objects placed in tutorial battle zones and the helper that holds a guided
// target back until its guide step.
#include <cstdint>
#include <functional>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"

#include "stage/Spawner.h"

class TutoTrigger : public engine::Behaviour {
public:
    enum class TutoType : int32_t {
        None = 0, GuideTarget = 1, GuideGimmick = 2, GuideUnitButton = 3, GuideUseItem = 4, GuidePot = 5, GuideMine = 6
    };
    using TriggerAction = std::function<void()>;

    // Nothing assigns one in the shipped game; a trigger without one runs nothing.
    TriggerAction tAction;
    TutoType tType = TutoType::None;
    engine::Ref<engine::SceneObject> guideObj;
    engine::Ref<engine::SceneObject> targetObj;
    engine::Ref<engine::SceneObject> potArrow;
    bool isCheckCollision = false;
    FIELDS(tType, guideObj, targetObj, potArrow)

    void Start() override;

    void RunTuto();
    void HideGuide();
    void ClearTuto();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("RunTuto", &TutoTrigger::RunTuto);
        t.Add("HideGuide", &TutoTrigger::HideGuide);
        t.Add("ClearTuto", &TutoTrigger::ClearTuto);
    }
};

class TutoHelper : public engine::Behaviour {
public:
    static constexpr float kEffectLift = 0.5f;
    static constexpr float kEffectScale = 2.0f;

    engine::Ref<engine::SceneObject> guideCover;
    engine::Ref<Spawner> guideSpawner;
    engine::Ref<engine::SceneObject> upEffect;
    FIELDS(guideCover, guideSpawner, upEffect)

    void SetAction(int32_t type);

    static void DeclareMethods(engine::MethodTable& t) { t.Add("SetAction", &TutoHelper::SetAction); }
};
