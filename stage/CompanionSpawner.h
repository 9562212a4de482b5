#pragma once
// The spawner of one card of the battle deck bar: decides where a dropped group may
// stand and places it, or, in the front placement, puts it ahead of the spawner's
// own object on ground its element allows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Ref.h"
#include "engine/physics/Layers.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "stage/UnitSpawner.h"
#include "ui/ClickEffect.h"

class SkillRepeat;

class CompanionSpawner : public UnitSpawner {
public:
    void GetSpawnType() override { spawnType = SpawnType::Companion; }
    void CheckElement() override;

    void Init();
    void SetUnitSproutSpawn();
    void SetDirectSpawn(glm::vec3 point);
    void SetSproutSpawn();
    void SetSpawn();
    void SetDirectSkill(SkillRepeat* skill);
    engine::Routine RechargeDelay();

    static void DeclareMethods(engine::MethodTable& t);

    // Turns tried by the front placement, each added to the facing before it.
    std::array<int32_t, 6> rotAngle{30, -30, 60, -60, 90, -90};
    bool isLock = false;
    float lockDelay = 0.5f;
    bool isRun = false;
    engine::LayerMask spawnMask = 0;
    bool isLoaded = false;
    // The avatar's direct skill, which a press on its placed card fires.
    engine::Ref<SkillRepeat> skillSpawner;
    engine::Ref<ClickEffect> cEff;
    std::vector<std::string> inhibitionTags{"Sand", "Water", "Stone", "Swamp", "Sanctuary"};

    UNIT_SPAWNER_FIELDS(isLock, lockDelay, cEff)

private:
    // False while locked, or with the warning once the card has no spawn left.
    bool CanSpawn() const;
    // The slot's group around `first`, each further member within the bounds.
    std::vector<glm::vec3> GroupPoints(glm::vec3 first, glm::vec3 around, float min, float dist) const;
    bool FrontRoomTaken(glm::vec3 probe, bool& noGround) const;
};
