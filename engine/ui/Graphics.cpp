/*
 * Hit testing and sizing of graphics; a hit depends on the rectangle alone, so transparent or
 * unfilled parts of an image count too.
 */
#include "engine/ui/Graphics.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/ui/Rect.h"

namespace engine {

RectTransform* Graphic::Rect() const { return Owner() ? Owner()->GetComponent<RectTransform>() : nullptr; }

bool Graphic::HitBy(glm::vec2 screenPoint) const {
    if (!raycastTarget || !IsShown()) return false;
    const RectTransform* rect = Rect();
    return rect != nullptr && rect->Screen().Contains(screenPoint);
}

void Image::SetFillAmount(float value) {
    // NaN would slip through clamp and leave the cover neither full nor empty.
    fillAmount = value != value ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rect = Rect();
    if (sprite.IsNone() || rect == nullptr) return;
    // Canvas scale is not divided out: a sprite 64 pixels wide covers 128 screen pixels under a
    // scale of 2.
    rect->size = {sprite.Width(), sprite.Height()};
}

}  // namespace engine
