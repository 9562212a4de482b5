/*
 * Connects the shared UI state to a host's frame loop and names the component types for scene
 * files. AttachUi resets that state, then adds a hook that runs at each frame start.
 */
#include "engine/ui/UiHost.h"

#include "engine/loop/Host.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Rect.h"
#include "engine/ui/WorldTaps.h"

namespace engine {

void AttachUi(Host& host) {
    EventSystem::Current().Reset();
    WorldTaps::Current().Reset();
    Gui::BeginFrame();
    host.AddFrameStartHook([] {
        Gui::BeginFrame();
        // Sampled once, so the UI and the world taps work from the same pointer.
        PointerSample sample = EventSystem::SampleInput();
        EventSystem::Current().Process(sample);
        WorldTaps::Current().Process(sample);
    });
}

void RegisterUiTypes() {
    // These strings are what scene files contain, so renaming one stops existing files from
    // matching.
    RegisterSceneType<Canvas>("Canvas");
    RegisterSceneType<CanvasScaler>("CanvasScaler");
    RegisterSceneType<RectTransform>("RectTransform");
    RegisterSceneType<Text>("Text");
    RegisterSceneType<Image>("Image");
    RegisterSceneType<Button>("Button");
    RegisterSceneType<Toggle>("Toggle");
    RegisterSceneType<InputField>("InputField");
    RegisterSceneType<Slider>("Slider");
    RegisterSceneType<PointerHandlers>("PointerHandlers");
}

}  // namespace engine
