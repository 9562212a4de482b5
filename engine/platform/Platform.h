#pragma once
// The engine put together for the application and for tests: the one list of the
// engine's component types, and the one place that puts the engine's per-frame work
// on a host, so that nobody forgets a hook or runs them in another order.
namespace engine {

class Host;

// Every engine component type by name, for scene and template files. Safe to call
// more than once; the game's own Register...Types follow it.
void RegisterEngineTypes();

// Once per host, the current one, before its world uses physics or navigation. At
// each frame's start, after the input update and always in this order:
//   1. pending scene loads and unloads,
//   2. the shared HTTP client,
//   3. the phone services,
//   4. physics: colliders follow their objects,
//   5. navigation: the mesh is rebuilt where areas changed, the crowd moves agents,
//   6. the UI: immediate labels start empty, the pointer is routed to the UI and
//      then to the scene's colliders (world taps).
// Each fixed step ends with physics (rigid bodies, trigger messages). At the end of
// each frame: the settings commit.
void AttachEngine(Host& host);

}  // namespace engine
