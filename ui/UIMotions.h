#pragma once
// Small hand-written motions of cards, icons, texts and buttons. Each runs from its
// own per-frame step or routine and waits on nothing else.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

// A looping "waiting..." text, a bar that fills once, or a one-shot pump of an icon.
class UIDeco : public engine::Behaviour {
public:
    enum class UseType : int32_t { None = 0, TextDeco1_Auto_Loop = 1, BarControl_Custom_Once = 2, PumpScale_Custom_Once = 3 };

    UseType currentType = UseType::None;
    float timer = 0.0f;
    engine::Ref<engine::Image> targetBar;
    float oldProgress = 0.0f;
    float nextProgress = 0.0f;
    float step = 0.0f;
    bool isUp = false;
    engine::Ref<engine::Image> targetIcon;
    glm::vec3 tScale{1.0f};
    float tRate = 0.0f;
    engine::Ref<engine::Text> textDeco1T;
    std::string textDeco1S;
    int32_t dotNum = 0;
    FIELDS(currentType, targetBar, targetIcon, textDeco1T)

    void Awake() override;
    void Update() override;

    // A flying icon landed here: the icon pumps once (about a tenth of a second).
    void StartPumping();
    void StartBar(float next, float old, bool up);
    void SetInitBar(float pro);
    void InitBar();

private:
    void StepText();
    void StepBar();
    void StepPump();
};

// The pump of a unit card when its cooldown starts; pumps started while one runs run
// side by side.
class UIEffect : public engine::Behaviour {
public:
    engine::Ref<engine::Image> targetIcon;
    glm::vec4 tColor{1.0f};
    FIELDS(targetIcon, tColor)

    // The card's level bar. No card has a bar image and nothing calls these, so each
    // step leaves everything as it is; ShowLevelBar is empty as shipped.
    float curV = 0.0f;
    float nextV = 0.0f;
    float oldV = 0.0f;
    float exp = 0.0f;
    int32_t curLev = 0;
    float barWidth = 0.0f;
    float barSpeed = 0.0f;
    bool isMax = false;
    glm::vec3 barPos{0.0f};
    bool isLoaded = false;

    void InitLoad() { isLoaded = true; }
    void ShowLevelBar() {}
    void SetBarInit() {}
    void SetBarSimple() {}
    void SetLevelBar() {}
    void UpdateBar() {}
    void CalNextExp() {}
    void TextUp() {}

    void SimplePumping();

private:
    engine::Routine Pump();
};

// A button that pops up with a pump when shown.
class ButtonMotion : public engine::Behaviour {
public:
    bool isLoaded = false;
    glm::vec3 originScale{1.0f};
    bool isPump = false;

    void ShowButton(bool show);
    void Update() override;
};
