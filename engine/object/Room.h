#pragma once
// Room for one more entry, made in big steps: a list that keeps reaching new lengths
// over a run (a unit's records over its lives) asks the heap seldom, and not on the
// next few frames of a fight.
#include <algorithm>
#include <cstddef>

namespace engine {

// A list made with room for `count` entries: a kept list that starts the run ready for
// a fight's peaks.
template <class List>
List WithRoom(std::size_t count) {
    List list;
    list.reserve(count);
    return list;
}

template <class List>
void RoomForOne(List& list, std::size_t first) {
    if (list.size() == list.capacity()) list.reserve(std::max(first, 4 * list.capacity()));
}

}  // namespace engine
