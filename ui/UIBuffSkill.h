#pragma once
// Buff words rising over a unit, one after the other; the display ends for good after
// the last word or as soon as the unit dies.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class CharacterParams;

class UIBuffSkill : public engine::Behaviour {
public:
    std::vector<std::string> buffs;
    bool isInit = false;
    bool isRun = false;
    bool isEnd = false;
    engine::Ref<engine::Text> buffT;
    int32_t buffStep = 0;
    glm::vec3 originPos{0.0f};
    engine::Ref<CharacterParams> param;
    FIELDS(buffT)

    void Awake() override;
    // Queues the word of a buff type over the unit.
    void InitText(int type, CharacterParams* unit);
    void StartDisplay();

    static void DeclareMethods(engine::MethodTable& t) { t.Add("StartDisplay", &UIBuffSkill::StartDisplay); }

private:
    engine::Routine Display();
    void End();
};
