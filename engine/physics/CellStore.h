#pragma once
// The grid's per-cell collider lists, all in one array. Each cell owns a room of slots;
// a cell that fills its room moves to one four times as big and gives the old room back,
// kept by size for the next cell that needs one. A fight that crowds cells and spreads
// again reuses the rooms it gave back, so steady frames ask the heap for nothing.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class CellStore {
public:
    // `cellCount` empty cells with `firstRoom` slots each, and `spare` slots for bigger rooms.
    void Reset(std::size_t cellCount, std::uint32_t firstRoom, std::size_t spare) {
        first = std::max<std::uint32_t>(1, firstRoom);
        cells.assign(cellCount, Cell{});
        for (std::size_t i = 0; i < cellCount; ++i) cells[i].at = static_cast<std::uint32_t>(i * first);
        end = cellCount * first;
        slots.assign(end + spare, 0);
        freeRooms.fill(kNone);
    }

    std::span<const std::uint32_t> Of(std::size_t cell) const {
        const Cell& c = cells[cell];
        return {slots.data() + c.at, c.size};
    }

    void Push(std::size_t cell, std::uint32_t value) {
        Cell& c = cells[cell];
        if (c.size == RoomOf(c.sizeClass)) Move(c);
        slots[c.at + c.size++] = value;
    }

    // Removes the first `value`, the last entry taking its place (as a list's swap-remove).
    void Drop(std::size_t cell, std::uint32_t value) {
        Cell& c = cells[cell];
        std::uint32_t* begin = slots.data() + c.at;
        std::uint32_t* last = begin + c.size;
        std::uint32_t* it = std::find(begin, last, value);
        if (it == last) return;
        *it = *(last - 1);
        --c.size;
    }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    static constexpr std::size_t kClasses = 14;  // the largest room outnumbers any world's colliders
    struct Cell {
        std::uint32_t at = 0;
        std::uint32_t size = 0;
        std::uint32_t sizeClass = 0;
    };

    std::uint32_t RoomOf(std::uint32_t sizeClass) const { return first << (2 * sizeClass); }

    // To a room of the next size, from those given back or past the last one made.
    void Move(Cell& c) {
        const std::uint32_t bigger = c.sizeClass + 1;
        const std::uint32_t room = RoomOf(bigger);
        std::uint32_t at = freeRooms[bigger];
        if (at != kNone) {
            freeRooms[bigger] = slots[at];
        } else {
            if (end + room > slots.size()) slots.resize(std::max(end + room, 2 * slots.size()));
            at = static_cast<std::uint32_t>(end);
            end += room;
        }
        std::copy_n(slots.data() + c.at, c.size, slots.data() + at);
        // A given-back room's first slot links to the next room of its size.
        slots[c.at] = freeRooms[c.sizeClass];
        freeRooms[c.sizeClass] = c.at;
        c.at = at;
        c.sizeClass = bigger;
    }

    std::uint32_t first = 8;
    std::vector<Cell> cells;
    std::vector<std::uint32_t> slots;
    std::size_t end = 0;  // slots past here belong to no room yet
    std::array<std::uint32_t, kClasses> freeRooms{};
};

}  // namespace engine
