#pragma once
// The engine put together for the application and for tests: the one list of the
// engine's component types, and the one place that puts the engine's per-frame work
// on a host, so that nobody forgets a hook or runs them in another order.
namespace engine {

class Host;

// Every engine component type by name, for scene and template files. Safe to call
// more than once; the game's own Register...Types follow it.
void RegisterEngineTypes();

// Once per host, before its first frame. At each frame's start, after the input
// update and in this order: pending scene loads and unloads, the shared HTTP client,
// the phone services, the UI (immediate labels start empty, the pointer is routed).
// At the end of each frame: the settings commit. Physics and navigation put their own
// hooks on the current host the first time its world uses them, so at frame start
// they run after these, once the frame's scene loads are in place.
void AttachEngine(Host& host);

}  // namespace engine
