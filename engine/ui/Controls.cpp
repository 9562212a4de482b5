/*
 * Setters store the new state before they invoke the event, so a listener that reads the control
 * sees the new value.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Selectable::Click() {
    if (!TakesClicks()) return false;
    if (!IsInteractable()) return false;
    OnClick();
    return true;
}

void Toggle::SetIsOn(bool on) {
    if (isOn == on) return;
    isOn = on;
    onValueChanged.Invoke(on);
}

bool InputField::Type(std::string value) {
    if (!IsInteractable()) return false;
    text = std::move(value);
    onEndEdit.Invoke(text);
    return true;
}

float Slider::Clamped(float v) const {
    // std::clamp returns NaN unchanged, as its comparisons with NaN are false.
    if (std::isnan(v)) return minValue;
    // std::clamp needs low <= high; ordering the ends lets a slider from 10 to 0 work, clamping 12
    // to 10.
    return std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void Slider::SetValue(float v) {
    float next = Clamped(v);
    if (next == value) return;
    value = next;
    onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) { value = Clamped(v); }

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return (value - minValue) / (maxValue - minValue);
}

}  // namespace engine
