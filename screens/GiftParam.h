#pragma once
// One day block of the gift calendar: the day's gift from the gift table, and how the
// block shows it by its state (locked, open, taken).
#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"
#include "ui/MiniTip.h"
#include "ui/ResourceTip.h"

class CalendarPanel;

class GiftParam : public engine::Behaviour {
public:
    static constexpr int32_t kLocked = 2;
    static constexpr int32_t kOpen = 1;
    static constexpr int32_t kTaken = 0;

    engine::Ref<engine::Text> numTxt;
    engine::Ref<engine::Image> itemImg;
    engine::Ref<engine::SceneObject> newTag;
    // The anchor of the tooltip a locked day shows when tapped.
    engine::Ref<ResourceTip> tip;
    // The block's own picture of a new pot.
    engine::Sprite addPotSpr;
    FIELDS(numTxt, itemImg, newTag, tip)

    int32_t id = 0;
    int32_t item = 0;
    int32_t num = 0;
    int32_t useStep = kLocked;
    MiniTip::ResouceType tipType = MiniTip::ResouceType::Unknown;
    engine::Ref<CalendarPanel> calendar;

    glm::vec4 lockC{0.85f, 0.76f, 0.5f, 1.0f};
    glm::vec4 usedC{0.41f, 0.44f, 0.47f, 1.0f};
    glm::vec4 openC{0.73f, 0.3f, 0.15f, 1.0f};
    glm::vec4 useImgC{1.0f, 1.0f, 1.0f, 0.5f};

    void SetGift(int32_t gid);
    void SetColor();
    void GetItem();
    void Server_DailyStamp();
    int32_t Item() const { return item; }
    int32_t Num() const { return num; }
    int32_t UseStep() const { return useStep; }

    static void DeclareMethods(engine::MethodTable& t) { t.Add("GetItem", &GiftParam::GetItem); }
};
