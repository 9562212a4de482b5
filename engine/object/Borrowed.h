#pragma once
// A list borrowed for one scope and kept with its room for the next: the world's passes
// that run on most frames (switching objects on and off, destroying them) fill one
// without allocating. Such passes nest when a callback switches or destroys another
// object, so each borrower gets a list of its own.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/object/Room.h"

namespace engine {

template <class T>
class Borrowed {
public:
    Borrowed() {
        auto& spare = Spare();
        if (spare.empty()) {
            // Room for a busy frame from the start, so a fight's peaks do not grow it.
            items.reserve(kFirstRoom);
            return;
        }
        items = std::move(spare.back());
        spare.pop_back();
    }
    ~Borrowed() {
        items.clear();
        Spare().push_back(std::move(items));
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    std::vector<T> items;

private:
    static constexpr std::size_t kFirstRoom = 256;
    static std::vector<std::vector<T>>& Spare() {
        static std::vector<std::vector<T>> spare = WithRoom<std::vector<std::vector<T>>>(16);
        return spare;
    }
};

}  // namespace engine
