#pragma once
// The follow camera on the main camera: it keeps a fixed offset from the point it aims
// at, in practice the world manager's moving pointer, eases toward it each frame after
// all other work, can be pulled toward the stage's centre line, and can be shaken.
#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"

class CameraControl : public engine::Behaviour {
public:
    void LateUpdate() override { SetFollowCamera(); }

    void InitFollowCamera(engine::SceneObject* tr);
    void SetStageCamera(float amp, engine::SceneObject* entTr, bool isFree);
    // Virtual so that the projectile tests can count the shakes of their hits.
    virtual void ShakeCamera(float amount, float duration);
    glm::vec3 GetCameraPosition() const;
    static glm::vec3 FindNearestPointOnLine(const glm::vec3& origin, const glm::vec3& end, const glm::vec3& point);
    void SetPreviewText(int) {}
    void SetForceCameraPosition(engine::SceneObject*) {}

    engine::Ref<engine::SceneObject> target;
    float cameraSpeed = 2.0f;
    glm::vec3 offset{0.0f};
    float dist = 45.0f;
    float height = 45.0f;
    float wideAmp = 0.5f;
    bool isFreeCam = true;
    engine::Ref<engine::SceneObject> entranceTr;
    glm::vec3 endPosition{0.0f};
    engine::Ref<engine::SceneObject> fixTr;

    FIELDS(cameraSpeed, dist, height, wideAmp, isFreeCam, fixTr)

private:
    void SetFollowCamera();
    engine::Routine PlaceOnTarget();
    engine::Routine Shake(float amount, float duration);
};
