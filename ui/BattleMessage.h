#pragma once
// The battle's one-line warning: it shows a text, rises 30 units a second and fades
// out over a second; a new message restarts both at once.
#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class BattleMessage : public engine::Behaviour {
public:
    enum class MessageType : int32_t { NotEnoughSpace = 0, NotEnoughUnit = 1, InvalidTarget = 2, InvalidSpace = 3 };

    engine::Ref<engine::Text> comment;
    FIELDS(comment)

    glm::vec4 oriColor{1.0f};
    glm::vec4 blendColor{1.0f};
    glm::vec3 oriPos{0.0f};
    bool isLoaded = false;

    void ShowBattleMessage(MessageType type);
    void ShowRushUnitInfo(int rank, int lv, int unit);
    void Update() override;

private:
    void Restart();
    bool shown = false;
};
