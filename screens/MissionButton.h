#pragma once
// A mission row. Only the frame exists: no table or request feeds missions yet, so
// the row keeps neither its record nor its step.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"
#include "ui/ResourceTip.h"

struct MissionParam {
    int32_t id = 0;
    bool isClear = false;
    int8_t priority = 0;
};

class MissionButton : public engine::Behaviour {
public:
    engine::Ref<engine::Text> comment;
    engine::Ref<engine::SceneObject> clearTag;
    std::string clearEmpty;
    engine::Ref<engine::SceneObject> rInfo;
    engine::Ref<ResourceTip> tip;
    engine::Ref<engine::Image> frontImg;
    FIELDS(comment, clearTag, clearEmpty, rInfo, tip, frontImg)

    MissionParam param;
    glm::vec4 oriC{1.0f};
    glm::vec4 clearC{0.1f, 0.35f, 0.63f, 1.0f};
    int32_t buttonStep = 0;
    float scaleF = 1.0f;
    glm::vec3 oriRewardPos{0.0f};
    float ogWidth = 0.0f;
    bool isLoaded = false;

    void SetMissionButton(const MissionParam& param, int32_t btnStep);
    void GetMissionReward() {}
    void CloseMissionButton() {}
    int32_t GetMissionTextId(bool detail) const { return 1070000 + 2 * param.id + (detail ? 1 : 0); }
    static int32_t GetWantedTextId(bool detail) { return 1070148 + (detail ? 1 : 0); }
    // The item icon of a reward kind; none for a kind without one.
    static engine::Sprite GetFrontSprite(int32_t type);

    void InitLoad();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("GetMissionReward", &MissionButton::GetMissionReward);
        t.Add("CloseMissionButton", &MissionButton::CloseMissionButton);
    }
};
