/*
 * Logs for keyed tables and finds row positions by linear probing: insertion and look-up walk from
 * the same home slot, so both must step alike.
 */
#include "core/content/DictionaryContent.h"

#include <algorithm>

#include "core/DebugUtil.h"

void LogMissingContent(const std::string& tableName, int32_t id) {
    DebugUtil::LogError(tableName + " has no row with id " + std::to_string(id));
}

void LogContentLoaded(const std::string& line) { DebugUtil::Log(line); }

bool IdIndex::InsertOrAssign(int32_t id, int32_t position) {
    if (slots.empty() || (count + 1) * 2 > slots.size()) {
        // Grow: every position is kept where its id is.
        std::vector<Slot> old = std::move(slots);
        // Reserve also zeroes count, which the re-insertions build up again; a ninth id in 16
        // slots asks for 18 and gets 64, so none of them grows again.
        Reserve(std::max<size_t>(8, (count + 1) * 2));
        for (const Slot& slot : old) {
            if (slot.position >= 0) InsertOrAssign(slot.id, slot.position);
        }
    }
    for (size_t at = Home(id);; at = (at + 1) & (slots.size() - 1)) {
        Slot& slot = slots[at];
        if (slot.position < 0) {
            slot = Slot{id, position};
            ++count;
            return true;
        }
        if (slot.id == id) {
            slot.position = position;
            return false;
        }
    }
}

int32_t IdIndex::Find(int32_t id) const {
    if (slots.empty()) return -1;
    // At least half the slots stay empty, so the walk for an absent id meets one and ends.
    for (size_t at = Home(id);; at = (at + 1) & (slots.size() - 1)) {
        const Slot& slot = slots[at];
        if (slot.position < 0) return -1;
        if (slot.id == id) return slot.position;
    }
}
