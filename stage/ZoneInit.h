#pragma once
// The root of a loaded zone scene: picks the stage variant of the current zone, reads
// the zone's row, sets the time of day, light, fog, ambient and music, tags the
// terrain and the water, and shows the zone name.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Gradient.h"
#include "engine/render/RenderState.h"
#include "engine/scene/SceneFields.h"

#include "stage/ZoneParam.h"

class ZoneInit : public engine::Behaviour {
public:
    enum class UseType : int32_t { Main = 0, Lobby = 1, Test = 2 };

    void Awake() override;
    void Start() override;

    void InitZones();
    void InitTod(int32_t t);
    void SetEnemyBaseNum(int32_t sum);
    void ShowNameTag();
    void ResetBGMSound();
    // The zone's size for the point spawners; -1 without parameters.
    int32_t GetCurrentSpawnAmp() const;
    ZoneParam* GetCurZoneParams() const { return param.Get(); }
    bool GetIsNight() const { return isNight; }

    // The variant a zone without a root of its own shows, so that one zone always
    // shows the same one; -1 for an empty list.
    static int32_t VariantIndex(int32_t zoneId, int32_t count);
    // Where the fog begins for a level from 1 (shallow) to 4 (deep).
    static float FogStart(int32_t level, int32_t shallow, int32_t deep);
    // The zone's name as the name tag shows it for the current play type.
    std::string ZoneNameText() const;

    static void DeclareMethods(engine::MethodTable& t);

    UseType uType = UseType::Main;
    engine::Ref<engine::SceneObject> player;
    std::vector<engine::Ref<engine::SceneObject>> zones;
    engine::Ref<engine::SceneObject> curStage;
    std::vector<engine::Ref<engine::SceneObject>> mediumStages;
    std::vector<engine::Ref<engine::SceneObject>> bossStages;
    std::vector<engine::Ref<engine::SceneObject>> entrances;
    engine::Ref<ZoneParam> param;
    engine::AudioClipHandle bgmClip;
    engine::Ref<engine::Light> mainLight;
    engine::Ref<engine::SceneObject> baseWater;
    int32_t curSoundType = 0;
    engine::Gradient baseTod;
    int32_t todTime = 0;
    int32_t testTodTime = 12;
    float dayStart = 0.21f;
    float dayEnd = 0.79f;
    bool forceFog = false;
    int8_t fogDensity = 0;
    int32_t deepFog = 20;
    int32_t shallowFog = 80;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float ambIntensity = 1.0f;
    glm::vec4 ambColor{0.5f, 0.5f, 0.5f, 1.0f};
    bool isNight = false;
    int32_t curZoneID = 0;
    int32_t todAdd = 5;
    bool isRush = false;

    FIELDS(uType, player, zones, mediumStages, bossStages, entrances, bgmClip, mainLight, baseWater, baseTod, todTime,
           testTodTime, dayStart, dayEnd, forceFog, fogDensity, deepFog, shallowFog, fogColor, ambIntensity, ambColor)

private:
    void ChooseStage();
    void ActivateStage();
    // The hub's pre-battle board of the current play type.
    void SetScanPannel();
    int32_t ChooseHour();
    void StartMusic();
    void TagGround();
};
