#pragma once
// The client as a fuzz input meets it: the application root with every manager, the
// shipped tables, a settings store and data folder of the process's own, on a host whose
// clock only moves by hand. It is made once per process (the tables take a while) and
// put back to a known state before each input, so that an input's outcome depends on the
// input alone. No request reaches the network: there is never a base address, and the
// HTTP client is never polled.
#include <string>

class BundleAssetPatchDev;

namespace fuzzing {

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

private:
    FuzzRoot();
    void SetOffline(bool offline);

    std::string folder;
    BundleAssetPatchDev* title = nullptr;
};

}  // namespace fuzzing
