#pragma once
// The camera-facing billboard over a gimmick: an icon that pumps when shown, a nick
// line, and the gimmick's use button. Nothing in the game calls it; a scene may bind it.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "garden/GimmickMeshButton.h"

class GimmickControl;

class GimmickAction : public engine::Behaviour {
public:
    enum class IconType : int32_t { None = 0 };

    void Start() override;
    void Update() override;

    void ShowActionIcon(IconType icon);
    void ShowFaceIcon(int32_t faceId, const std::string& nick);
    void RunIcon(bool useButton);
    void ShowUseButton(GimmickMeshButton::ButtonType type, GimmickControl* gimmick);

    engine::Ref<GimmickControl> myControl;
    engine::Ref<GimmickMeshButton> useBtn;
    engine::Ref<engine::SpriteRenderer> action;
    glm::vec3 baseScale{1.0f};
    engine::Ref<engine::SceneObject> cam;
    engine::Ref<engine::Text> nickT;
    bool isRun = false;
    bool isLoaded = false;

    FIELDS(useBtn, action, nickT)

private:
    void Init();
};
