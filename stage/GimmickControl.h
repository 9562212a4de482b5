#pragma once
// A zone gimmick: a crate or pot that units walk up to and hit. It does nothing by
// itself; a unit's hit frame runs its action once: it shatters and drops, changes and
// drops again on every hit, releases allied units, or offers a rewarded ad. Placed in
// a zone scene or made by a joker spawner (then `isJoker`, set before it loads).
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"
#include "engine/scene/SceneFields.h"

class GimmickControl : public engine::Behaviour {
public:
    enum class ActionType : int32_t { None = 0, Destruct = 1, LuckyBox = 2, Change = 3, SpawnTrigger = 4 };
    using GimmickRun = void (GimmickControl::*)();

    void Awake() override;
    void Start() override;

    // A unit's hit frame has reached the gimmick.
    void RunGimmickAction();
    void ShowMarker(bool show);
    // Where a unit stands to act on the gimmick: reset when the unit first chooses it,
    // not when it re-steers.
    glm::vec3 GetActionPos(const engine::SceneObject* tr, bool reset);
    void SetBonusTrigger() { isBonus = true; }
    void LoadGimmick();
    void SpawnLuckBox();
    void SetDisappear();
    // A tap on the gimmick in a battle sends the own avatar to act on it.
    void OnMouseUpAsButton() override;
    // The lucky box's pay-out once its ad has run: the world's lucky box drops its
    // pack's rewards, once. False when there is no box waiting for its ad.
    static bool GiveLuckyBoxReward();
    int32_t GetStructId() const;

    static void DeclareMethods(engine::MethodTable& t);

    GimmickRun gRun = nullptr;
    int32_t checkIndex = 0;
    bool isJoker = false;
    ActionType aType = ActionType::None;
    engine::Ref<engine::SceneObject> actionPos;
    // Zero means none.
    glm::vec3 tmpCheckPos{0.0f};
    float actionRange = 0.6f;
    bool isTreasure = false;
    engine::Ref<engine::SceneObject> actionObject;
    // The monster pack whose rewards the drops use.
    int32_t gIndex = 0;
    int32_t gStep = 0;
    engine::Ref<engine::SceneObject> marker;
    engine::Ref<engine::SceneObject> guideMarker;
    engine::Ref<engine::SceneObject> upEffect;
    glm::vec3 upEffOffset{0.0f};
    engine::Ref<engine::SceneObject> conEffContainer;
    std::vector<engine::Ref<engine::ParticleSystem>> conEffs;
    bool isBonus = false;
    // The box was opened and waits for its ad to pay out.
    bool isWaitingAd = false;

    FIELDS(checkIndex, isJoker, aType, actionPos, actionRange, isTreasure, actionObject, gIndex, gStep, marker,
           guideMarker, upEffect, conEffContainer, isBonus)

private:
    void Register();
    void SpawnFracturedObject();
    void SpawnChangeObject();
    void SpawnUnitObject();
    void LuckyBoxAction();
    // A copy of `actionObject` in the gimmick's place, playing its reaction.
    void PlayReaction();
    void CountBonus();
    void Burst();
};

// The allied unit a `SpawnTrigger` gimmick releases.
class SpawnTrigger : public engine::Behaviour {
public:
    void RunSpawn();

    int32_t spawnId = 0;
    int8_t spawnRank = 0;
    int32_t spawnNum = 1;
    engine::Ref<engine::SceneObject> spawnPos;

    FIELDS(spawnId, spawnRank, spawnNum, spawnPos)
};

// Scenery that shatters when a unit of either side runs into it, outside the lobby.
class DecoMeshReaction : public engine::Behaviour {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Ref<engine::SceneObject> actionObject;
    bool isLobby = false;

    FIELDS(actionObject)

private:
    void SpawnFracturedObject();
};

void RegisterGimmickTypes();
