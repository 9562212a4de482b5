#pragma once
// The small display over a unit, on a world-space canvas under the unit: hit-point
// bar or name label, cast bar, selection ring, boss mark, the holder of the ground
// circles and the action icon. It lays itself out for the unit's size and switches
// its marks; the stat components fill the bars.
#include <string>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Graphics.h"
#include "skills/ActionIcon.h"

class UnitInfo : public engine::Behaviour {
public:
    static constexpr float kLiftAboveHead = 0.2f;

    // Its parent object is the whole bar.
    engine::Ref<engine::Image> hpFront;
    engine::Ref<engine::Image> hpBack;
    engine::Ref<engine::Image> castBar;
    // Its parent object is the part lifted over the unit.
    engine::Ref<engine::Text> nameT;
    engine::Ref<engine::SceneObject> selectMark;
    engine::Ref<engine::SceneObject> bossMark;
    engine::Ref<engine::SceneObject> circleProjection;
    engine::Ref<ActionIcon> actionIcon;
    FIELDS(hpFront, hpBack, castBar, nameT, selectMark, bossMark, circleProjection, actionIcon)

    // Called once when the unit loads, with the capsule's radius and height.
    void SetHeadUpInfo(const std::string& nick, float rad, float height);
    void ShowBossMark(bool show);
    void ShowCircleProjection(bool show);
    void ShowActionIcon(ActionIcon::ActionList type, bool once);

private:
    void ShowNameInsteadOfBar(const std::string& nick);
};
