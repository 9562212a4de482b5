#pragma once
// One line of a dialogue cut scene: a bubble left or right with the speaker's face, a
// grey system line, or a picture in the middle. It pops in by a fixed step per frame
// and tells its player when it has settled.
#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class CutSceneControl;

class TalkParam : public engine::Behaviour {
public:
    enum SideType : int32_t { Left = 0, Right = 1, System = 2, Picture = 3 };

    engine::Ref<engine::Image> face;
    engine::Ref<engine::Image> photo;
    engine::Ref<engine::Text> commentL;
    engine::Ref<engine::Text> commentR;
    engine::Ref<engine::SceneObject> leftTip;
    engine::Ref<engine::SceneObject> rightTip;
    engine::Ref<CutSceneControl> myControl;
    engine::Ref<engine::Text> curText;
    int32_t curHeightStep = 0;
    float pSpeed = 3.0f;
    float tick = 0.0f;
    glm::vec4 systemBlockC{0.7f, 0.7f, 0.7f, 1.0f};
    bool isSystem = false;
    int32_t curSide = 0;
    FIELDS(face, photo, commentL, commentR, leftTip, rightTip, myControl, pSpeed, systemBlockC)

    void InitTalkBlock(int32_t faceId, int32_t commentId, int32_t sideType);
    void ShowBlock(float step);

    int32_t GetCurrentHeightStep() const { return curHeightStep; }
    bool CheckIsSystemTalk() const { return isSystem; }
    int32_t GetCurrentSideType() const { return curSide; }

private:
    float FaceHeight() const;
    void InitPicture(int32_t commentId);
    void InitLine(int32_t commentId);
    engine::Routine PopIn();
};
