#pragma once
// One instance of a service per engine world (physics, navigation). A service of the
// current host's world lives as long as that host's frame hooks, which hold it, so
// a new world at a reused address never finds a dead one; a service of a world
// without a host is kept for the life of the process.
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/loop/Host.h"

namespace engine {

template <class T>
class PerWorld {
public:
    static T* Find(const World* world) {
        auto it = Registry().find(world);
        return it == Registry().end() ? nullptr : it->second.service.lock().get();
    }

    // make creates the service; hook installs its frame hooks on the host.
    static T& For(World& world, const std::function<std::shared_ptr<T>()>& make,
                  const std::function<void(Host&, const std::shared_ptr<T>&)>& hook) {
        if (T* found = Find(&world)) {
            return *found;
        }
        std::shared_ptr<T> service = make();
        Entry entry{service, nullptr};
        Host* host = Host::Current();
        if (host && &host->GetWorld() == &world) {
            hook(*host, service);
        } else {
            entry.owned = service;
        }
        Registry()[&world] = std::move(entry);
        return *service;
    }

private:
    struct Entry {
        std::weak_ptr<T> service;
        std::shared_ptr<T> owned;
    };
    static std::unordered_map<const World*, Entry>& Registry() {
        static std::unordered_map<const World*, Entry> registry;
        return registry;
    }
};

}  // namespace engine
