/*
 * Fits the display over a unit to the unit's size and switches its parts on and off. The layout
 * step chooses between name and bar, hides the cast bar and selection mark, then lifts and scales
 * what is bound. Parts that are not bound are skipped.
 */
#include "units/UnitInfo.h"

#include <glm/vec3.hpp>

#include "core/CommonUtil.h"

namespace {

void SetShown(engine::Component* part, bool show) {
    if (part) part->Owner()->SetActive(show);
}

// The lift is added to the current position, so laying out the same display twice would raise it
// twice.
void Lift(engine::SceneObject* object, float by) {
    if (object) object->SetPosition(object->Position() + glm::vec3(0.0f, by, 0.0f));
}

}  // namespace

void UnitInfo::ShowNameInsteadOfBar(const std::string& nick) {
    bool named = !nick.empty();
    if (nameT) {
        if (named) nameT->SetText(CommonUtil::SplitNameTag(nick));
        SetShown(nameT.Get(), named);
    }
    if (hpFront && hpFront->Owner()->Parent()) hpFront->Owner()->Parent()->SetActive(!named);
}

void UnitInfo::SetHeadUpInfo(const std::string& nick, float rad, float height) {
    ShowNameInsteadOfBar(nick);
    SetShown(castBar.Get(), false);

    const float lift = height + kLiftAboveHead;
    if (nameT) Lift(nameT->Owner()->Parent(), lift);
    if (actionIcon) Lift(actionIcon->Owner(), lift);

    // A radius of 0.4 gives 1.6 for the selection mark and 1.92 for the boss mark.
    const float s = 1.0f + rad * 1.5f;
    if (selectMark) {
        selectMark->SetLocalScale({s, s, 1.0f});
        selectMark->SetActive(false);
    }
    if (bossMark) bossMark->SetLocalScale({1.2f * s, 1.2f * s, 1.0f});
}

void UnitInfo::ShowBossMark(bool show) {
    if (bossMark) bossMark->SetActive(show);
}

void UnitInfo::ShowCircleProjection(bool show) {
    if (circleProjection) circleProjection->SetActive(show);
}

void UnitInfo::ShowActionIcon(ActionIcon::ActionList type, bool once) {
    if (!actionIcon) return;
    if (type == ActionIcon::ActionList::None) {
        actionIcon->StopActionIcon();
    } else {
        actionIcon->ShowActionIcon(type, once);
    }
}
