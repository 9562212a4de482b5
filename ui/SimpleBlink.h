#pragma once
// Makes a text or an image blink by its alpha, also while the game is paused (then it
// steps by the measured frame time).
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class SimpleBlink : public engine::Behaviour {
public:
    enum class BlinkType { Text = 0, Image = 1 };

    BlinkType bType = BlinkType::Text;
    bool isText = false;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::Text> targetT;
    engine::Ref<engine::Image> targetI;
    // Radians of the blink wave per second.
    float blinkSpeed = 5.0f;
    glm::vec4 bColor{1.0f};
    float timer = 0.0f;
    bool isRun = false;
    bool isLoad = false;
    bool isAuto = false;
    float tick = 0.0f;
    FIELDS(bType, blinkSpeed, isAuto)

    void Start() override;
    void Update() override;

    void InitLoad();
    // Ignored while running.
    void BlinkStart();
    // Only while running: leaves the graphic fully transparent (disappear) or opaque.
    void StopBlink(bool disappear);
    void SetColor();

private:
    engine::Graphic* Graphic() const;
};
