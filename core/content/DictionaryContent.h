#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/content/IContent.h"

// Base of every keyed row.
struct ContentBase {
    int32_t id = 0;
};

// Row positions by id: an open-addressing table in one array, built once per load
// (a standard hash map allocates a node for every row of every table at start-up).
class IdIndex {
public:
    void Clear() {
        slots.clear();
        count = 0;
    }
    void Reserve(size_t rows) {
        size_t size = 16;
        while (size < rows * 2) size *= 2;
        slots.assign(size, Slot{});
        count = 0;
    }
    // True when the id is new; a known id takes the new position.
    bool InsertOrAssign(int32_t id, int32_t position);
    // The position, or -1.
    int32_t Find(int32_t id) const;

private:
    struct Slot {
        int32_t id = 0;
        int32_t position = -1;  // -1: empty
    };
    size_t Home(int32_t id) const {
        return (static_cast<uint32_t>(id) * 2654435761u) & (slots.size() - 1);
    }
    std::vector<Slot> slots;
    size_t count = 0;
};

// Reports a look-up by an id without a row; one rule for every keyed table.
void LogMissingContent(const std::string& tableName, int32_t id);
void LogContentLoaded(const std::string& line);

// Base of every keyed table. The concrete class owns the row array (file order)
// and hands it out through Rows(); the maps hold positions, not pointers, so a
// table can be moved without dangling. A repeated id: the later row wins, in the
// place the id first took, while the array keeps both rows.
template <class T>
class DictionaryContent : public IContent {
public:
    virtual const std::vector<T>& Rows() const = 0;

    void ConvertToDic(const std::vector<T>& rows) {
        order.clear();
        indexes.Reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            if (indexes.InsertOrAssign(rows[i].id, static_cast<int32_t>(i))) order.push_back(rows[i].id);
        }
    }

    // The row with this id; null (and an error line) when there is none.
    const T* GetContent(int32_t id) const {
        const T* row = Find(id);
        if (!row) LogMissingContent(GetName(), id);
        return row;
    }

    bool Contain(int32_t id) const { return Find(id) != nullptr; }

    int32_t GetIndex(int32_t id) const { return indexes.Find(id); }

    // Position of the first row, in first-insertion order of ids, that matches.
    template <class Pred>
    int32_t FindContent(Pred&& pred) const {
        const std::vector<T>& rows = Rows();
        for (int32_t id : order) {
            int32_t at = indexes.Find(id);
            if (pred(rows[static_cast<size_t>(at)])) return at;
        }
        return -1;
    }

    // Distinct ids, in the order they first occur.
    const std::vector<int32_t>& Ids() const { return order; }

protected:
    // The load of a table without row fixes: its id maps and its line.
    bool LoadKeyed(const std::string& completedLine) {
        ConvertToDic(Rows());
        LogContentLoaded(completedLine);
        return true;
    }

private:
    const T* Find(int32_t id) const {
        int32_t at = indexes.Find(id);
        const std::vector<T>& rows = Rows();
        // The rows are checked too: a table whose array changed after its load
        // must not index past it.
        if (at < 0 || static_cast<size_t>(at) >= rows.size()) return nullptr;
        return &rows[static_cast<size_t>(at)];
    }

    IdIndex indexes;
    std::vector<int32_t> order;
};
