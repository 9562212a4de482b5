#pragma once
// Hooks the scene manager runs on the current host once it has loaded or unloaded a
// scene, before the load counts as done: what a scene needs before its first frame
// (the navigation mesh) is made while it loads, not in a frame after it shows. A host's
// hooks go with it.
#include <functional>

namespace engine {

class Host;

void AddSceneChangeHook(Host& host, std::function<void()> hook);
void RunSceneChangeHooks(Host& host);

}  // namespace engine
