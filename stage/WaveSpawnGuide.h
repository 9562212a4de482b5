#pragma once
// The wave progress bar of a defense battle: a time bar that fills over all the tides,
// a mark for each tide and the face of the boss at the end.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class WaveSpawnGuide : public engine::Behaviour {
public:
    void Update() override;

    // `count` tides `seconds` apart; the bar starts after the battle countdown.
    void SetWaveGuide(int32_t seconds, int32_t count, int32_t faceId);
    void HideWaveGuide();

    engine::Ref<engine::Image> frontBar;
    engine::Ref<engine::SceneObject> baseTideSpot;
    engine::Ref<engine::Image> bossFace;
    int32_t secTime = 0;
    float timer = 0.0f;
    int32_t endTime = 0;
    glm::vec2 barScale{1.0f};
    bool isRun = false;

    FIELDS(frontBar, baseTideSpot, bossFace)

private:
    void SetBarRate(float rate);
};
