#pragma once
// The parts of the result panel: one reward card, covered until the player opens it
// (tokens open themselves), and one result star that stamps in after its delay.
#include <cstdint>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "player/StageRewardParams.h"

class ClearPanel;

class TreasureParam : public engine::Behaviour {
public:
    engine::Ref<engine::Image> itemImg;
    engine::Ref<engine::Text> itemNumT;
    engine::Ref<engine::SceneObject> newTag;
    engine::Ref<engine::SceneObject> backLight;
    engine::Ref<engine::SceneObject> coverBtn;
    engine::Ref<engine::SceneObject> starTag;
    engine::Ref<engine::SceneObject> bonusTag;
    FIELDS(itemImg, itemNumT, newTag, backLight, coverBtn, starTag, bonusTag)

    // The panel that owns the card; none on the pass panel.
    engine::Ref<ClearPanel> clearControl;
    bool isUnit = false;
    bool isUnpack = false;
    float speed = 7.0f;

    void InitTreasureButton(const StageRewardParams& line, ClearPanel* control);
    void ResetPack();
    void UncoverPack();
    // The items that earn a back light: 102 and the seeds 91 to 96.
    static bool CheckValued(int32_t id) { return id == 102 || (id >= 91 && id <= 96); }
    bool IsCovered() const;
    void Update() override;

    static void DeclareMethods(engine::MethodTable& t) { t.Add("UncoverPack", &TreasureParam::UncoverPack); }

private:
    // The unit's face; true when its rank cap earns a back light.
    bool FillUnit(int32_t unitId);
};

class ClearStarLoad : public engine::Behaviour {
public:
    float ogScale = 0.0f;
    float speed = 2.0f;
    float delay = 0.0f;
    bool isShow = false;
    // Set by Init; a star that was never started stays as it is.
    bool isRunning = false;

    void Init(int32_t step);
    void Update() override;
};
