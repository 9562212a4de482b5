#pragma once
// A light unit component for simple unit objects: its spawner bookkeeping, its
// selection ring and the units attacking it. No state machine, no combat numbers.
#include <cstdint>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "stage/Spawner.h"

class UnitControl : public engine::Behaviour {
public:
    // The unit's own object.
    engine::Ref<engine::SceneObject> player;
    // The scene's player unit, found on the first frame.
    engine::Ref<engine::SceneObject> originPlayer;
    Spawner::SpawnType spawnType = Spawner::SpawnType::Point;
    engine::Ref<engine::SceneObject> selectMark;
    engine::Ref<engine::SceneObject> myRespawnObj;
    int32_t spawnID = 0;
    std::vector<engine::Ref<engine::SceneObject>> curAttackers;
    FIELDS(player, selectMark)

    void Start() override;

    virtual void InitParams() {}
    virtual void AddToWorldAgain() {}

    void SetRespawnObj(engine::SceneObject* spawner, int32_t id, Spawner::SpawnType type);
    void ShowSelection();
    void HideSelection();
    // Duplicates are kept; a removal takes the first occurrence only.
    void AttackLinkControl(engine::SceneObject* attacker, bool add);
    void SetPlayer(engine::SceneObject*) {}
    void CurPlayerDead(engine::SceneObject*) {}
};
