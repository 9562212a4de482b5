#pragma once
// The client as a fuzz input meets it: the application root with every manager, the
// shipped tables, a settings store and data folder of the process's own, on a host whose
// clock only moves by hand. It is made once per process (the tables take a while) and
// put back to a known state before each input, so that an input's outcome depends on the
// input alone. No request reaches the network: there is never a base address, and the
// HTTP client is never polled.
#include <string>

#include "engine/object/World.h"

class BundleAssetPatchDev;

namespace engine {
class Host;
}

namespace fuzzing {

// The shipped scene a handler's component lives in.
enum class FuzzScene { None, Lobby, Battle };

class FuzzRoot {
public:
    // The root of this process, online or in the developer offline mode.
    static FuzzRoot& Get(bool offline);

    // Forgets what the last input left: player state, queued scene loads, addresses.
    void Reset();
    // The title scene's component, whose handlers take the title's answers.
    BundleAssetPatchDev& Title();
    // The process's data folder (on a memory file system where there is one).
    const std::string& Folder() const { return folder; }

    // The first component of the type in the scene, loading the scene (once per input)
    // when another one is on show; null when the scene has none.
    template <class T>
    T* Find(FuzzScene scene) {
        if (!Enter(scene)) return nullptr;
        return engine::FindObjectOfType<T>(true);
    }
    // Lets what a handler started (routines, fly icons, scene loads) move on.
    void RunFrames(int count);
    engine::World& World();

private:
    FuzzRoot();
    void SetOffline(bool offline);
    bool Enter(FuzzScene scene);

    std::string folder;
    engine::Host* host = nullptr;
    BundleAssetPatchDev* title = nullptr;
    FuzzScene shown = FuzzScene::None;
};

}  // namespace fuzzing
