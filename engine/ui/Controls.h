#pragma once
// Controls: buttons, input fields, sliders, toggles and the pointer handlers that
// scene files bind to the game's operations (a serialized event names the target
// object, the method and a constant argument). A control acts only while it is
// interactable: active in the hierarchy, enabled, and its flag set.
#include <string>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/ui/UiFields.h"

namespace engine {

class Selectable : public Behaviour {
public:
    bool interactable = true;
    FIELDS(interactable)

    Selectable& operator=(const Selectable& other) = default;

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    void SetInteractable(bool on) { interactable = on; }

    // Buttons and toggles take clicks; a click on a control that is not
    // interactable does nothing (false).
    virtual bool TakesClicks() const { return false; }
    bool Click();

protected:
    virtual void OnClick() {}
};

class Button : public Selectable {
public:
    Event<> onClick;
    FIELDS(interactable, onClick)

    Button& operator=(const Button& other) = default;
    bool TakesClicks() const override { return true; }
    void RemapReferences(const RefRemap& remap) override { onClick.RemapReferences(remap); }

protected:
    void OnClick() override { onClick.Invoke(); }
};

class Toggle : public Selectable {
public:
    bool isOn = false;
    Event<bool> onValueChanged;
    FIELDS(interactable, isOn, onValueChanged)

    Toggle& operator=(const Toggle& other) = default;
    bool TakesClicks() const override { return true; }
    void RemapReferences(const RefRemap& remap) override { onValueChanged.RemapReferences(remap); }
    // Tells the listeners only when the state changes.
    void SetIsOn(bool on);

protected:
    void OnClick() override { SetIsOn(!isOn); }
};

class InputField : public Selectable {
public:
    std::string text;
    Event<std::string> onEndEdit;
    FIELDS(interactable, text, onEndEdit)

    InputField& operator=(const InputField& other) = default;
    void RemapReferences(const RefRemap& remap) override { onEndEdit.RemapReferences(remap); }
    // Sets the text as code does: no event.
    void SetText(std::string value) { text = std::move(value); }
    // The player typed the text and finished editing; false when not interactable.
    bool Type(std::string value);
};

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    Event<float> onValueChanged;
    FIELDS(interactable, minValue, maxValue, value, onValueChanged)

    Slider& operator=(const Slider& other) = default;
    void RemapReferences(const RefRemap& remap) override { onValueChanged.RemapReferences(remap); }
    // Clamped to the range; the listeners hear of a change only.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;

private:
    float Clamped(float v) const;
};

// The press, drag and release events of one object (the drag handlers of cards).
// Drag end follows the release when the pointer moved while pressed.
class PointerHandlers : public Behaviour {
public:
    Event<> onDown;
    Event<> onDrag;
    Event<> onUp;
    Event<> onDragEnd;
    FIELDS(onDown, onDrag, onUp, onDragEnd)

    PointerHandlers& operator=(const PointerHandlers& other) = default;
    void RemapReferences(const RefRemap& remap) override {
        for (Event<>* e : {&onDown, &onDrag, &onUp, &onDragEnd}) e->RemapReferences(remap);
    }
};

}  // namespace engine
