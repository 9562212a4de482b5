#pragma once
// A keyed collection whose walks follow slot order: entries sit in a slot array,
// a new entry takes the slot freed most recently (else the next one at the end),
// and Clear starts again at the first slot. Without removals that is insertion
// order. The player's collections and the saves built from them depend on it.
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/DebugUtil.h"

template <class TKey, class TValue>
class DictionaryWrapper {
public:
    DictionaryWrapper() = default;

    void Clear() {
        if (!CanChange()) return;
        slots.clear();
        index.clear();
        freeSlots.clear();
    }

    bool GetValue(const TKey& key, TValue& value) const {
        const TValue* found = Find(key);
        value = found ? *found : TValue{};
        return found != nullptr;
    }

    int Count() const { return static_cast<int>(index.size()); }

    void Keys(std::vector<TKey>& keys) const {
        keys.clear();
        keys.reserve(index.size());
        for (const auto& slot : slots) {
            if (slot) keys.push_back(slot->first);
        }
    }

    bool Contains(const TKey& key) const { return index.find(key) != index.end(); }

    // Reading an absent key is a caller's error: it is logged and reads as the zero value.
    const TValue& operator[](const TKey& key) const {
        static const TValue zero{};
        const TValue* found = Find(key);
        if (found) return *found;
        DebugUtil::LogErrorFormat("DictionaryWrapper: key not found ({0})", key);
        return zero;
    }

    bool Add(const TKey& key, const TValue& value) {
        if (Contains(key) || !CanChange()) return false;
        Insert(key, value);
        return true;
    }

    bool Set(const TKey& key, const TValue& value) {
        auto it = index.find(key);
        if (it != index.end()) {
            slots[it->second]->second = value;
            return true;
        }
        if (!CanChange()) return false;
        Insert(key, value);
        return true;
    }

    void Remove(const TKey& key) {
        auto it = index.find(key);
        if (it == index.end() || !CanChange()) return;
        slots[it->second].reset();
        freeSlots.push_back(it->second);
        index.erase(it);
    }

    void IterateKeyValue(const std::function<void(const TKey&, const TValue&)>& callback) const {
        Walk([&](const std::pair<TKey, TValue>& entry) {
            callback(entry.first, entry.second);
            return false;
        });
    }

    void IterateAction(const std::function<void(const TValue&)>& callback) const {
        Walk([&](const std::pair<TKey, TValue>& entry) {
            callback(entry.second);
            return false;
        });
    }

    bool IterateFunc(const std::function<bool(const TValue&)>& predicate) const {
        return Walk([&](const std::pair<TKey, TValue>& entry) { return predicate(entry.second); });
    }

    // The pairs in walk order, as a copy an owner may change the container over.
    std::vector<std::pair<TKey, TValue>> Entries() const {
        std::vector<std::pair<TKey, TValue>> out;
        out.reserve(index.size());
        Walk([&](const std::pair<TKey, TValue>& entry) {
            out.push_back(entry);
            return false;
        });
        return out;
    }

private:
    const TValue* Find(const TKey& key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &slots[it->second]->second;
    }

    void Insert(const TKey& key, const TValue& value) {
        size_t slot = slots.size();
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
            slots[slot].emplace(key, value);
        } else {
            slots.emplace_back(std::in_place, key, value);
        }
        index.emplace(key, slot);
    }

    // Adding or removing while a walk runs would move entries under the walker.
    bool CanChange() const {
        if (walking == 0) return true;
        DebugUtil::LogError("DictionaryWrapper: changed during a walk; change refused");
        return false;
    }

    template <class Visit>
    bool Walk(Visit visit) const {
        struct Guard {
            int& count;
            explicit Guard(int& c) : count(c) { ++count; }
            ~Guard() { --count; }
        } guard(walking);
        for (const auto& slot : slots) {
            if (slot && visit(*slot)) return true;
        }
        return false;
    }

    std::vector<std::optional<std::pair<TKey, TValue>>> slots;
    std::vector<size_t> freeSlots;
    std::unordered_map<TKey, size_t> index;
    mutable int walking = 0;
};
