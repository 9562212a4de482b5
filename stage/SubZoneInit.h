#pragma once
// One stage variant of a zone scene: when it becomes active it trims its point
// spawners to the zone's size, counts the enemies, lays out the deploy blocks and
// places the water, the camera and the moving pointer. Fixed spawners keep the zone's
// share of their points; the named spawner gets a deploy block.
#include <cstdint>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"

class CameraControl;
class PointSpawner;

// The follow camera on the main camera; null without one.
CameraControl* MainFollowCamera();

class SubZoneInit : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;

    // Keeps at most `rate` sub spawners, a third of them (at most) of the null kind;
    // the others stay. Returns how many stay, in the order given.
    static int32_t TrimPointSpawners(const std::vector<PointSpawner*>& spawners, int32_t rate);
    // Keeps some of the sub and added wave spawners by the defense record's towers; the
    // added ones that stay skip some tides.
    void SetWaveSpawners();
    // Registers the variant's breakable, changing and releasing gimmicks as its boxes.
    void SetCurrentZoneGimmicks();

    float wideAmp = 0.5f;
    engine::Ref<engine::SceneObject> gateGroup;
    engine::Ref<engine::SceneObject> spawnerGroup;
    engine::Ref<engine::SceneObject> entrance;
    float waterHeight = 98.0f;
    engine::Ref<engine::SceneObject> water;

    FIELDS(wideAmp, gateGroup, spawnerGroup, entrance, waterHeight)

private:
    void PlaceWater();
    void PlacePointer();
};
