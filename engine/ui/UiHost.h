#pragma once
// Puts the UI on a host: each frame, right after the input update, the immediate
// labels start empty, the event system routes this frame's pointer, then the same
// pointer reaches the scene's colliders as world taps (WorldTaps.h). The client and
// every test that presses through the pointer call it once per host.
namespace engine {

class Host;

void AttachUi(Host& host);

// Registers the UI component types by name for scene and template files:
// "Canvas", "RectTransform", "Text", "Image", "Button", "Toggle", "InputField",
// "Slider", "PointerHandlers".
void RegisterUiTypes();

}  // namespace engine
