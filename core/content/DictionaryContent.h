#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/content/IContent.h"

// Base of every keyed row.
struct ContentBase {
    int32_t id = 0;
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
        indexes.clear();
        order.clear();
        indexes.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            auto [it, inserted] = indexes.insert_or_assign(rows[i].id, static_cast<int32_t>(i));
            if (inserted) order.push_back(rows[i].id);
        }
    }

    // The row with this id; null (and an error line) when there is none.
    const T* GetContent(int32_t id) const {
        const T* row = Find(id);
        if (!row) LogMissingContent(GetName(), id);
        return row;
    }

    bool Contain(int32_t id) const { return Find(id) != nullptr; }

    int32_t GetIndex(int32_t id) const {
        auto it = indexes.find(id);
        return it == indexes.end() ? -1 : it->second;
    }

    // Position of the first row, in first-insertion order of ids, that matches.
    template <class Pred>
    int32_t FindContent(Pred&& pred) const {
        const std::vector<T>& rows = Rows();
        for (int32_t id : order) {
            int32_t at = indexes.at(id);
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
        auto it = indexes.find(id);
        const std::vector<T>& rows = Rows();
        // The rows are checked too: a table whose array changed after its load
        // must not index past it.
        if (it == indexes.end() || static_cast<size_t>(it->second) >= rows.size()) return nullptr;
        return &rows[static_cast<size_t>(it->second)];
    }

    std::unordered_map<int32_t, int32_t> indexes;
    std::vector<int32_t> order;
};
