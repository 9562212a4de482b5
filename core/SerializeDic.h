#pragma once
// A dictionary that the record serializer can store: it is written and read as the two
// parallel lists `keys` and `values`. Owners call OnBeforeSerialize before writing and
// OnAfterDeserialize after reading (the field lists have no callbacks of their own).
#include <functional>
#include <vector>

#include "core/DebugUtil.h"
#include "core/DictionaryWrapper.h"
#include "engine/json/Fields.h"

template <class TKey, class TValue>
class SerializeDic {
public:
    virtual ~SerializeDic() = default;

    virtual void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        data.IterateKeyValue([this](const TKey& key, const TValue& value) {
            keys.push_back(key);
            values.push_back(value);
        });
    }

    // Lists of unequal length are ignored; a repeated key stops at that pair, keeping the
    // pairs before it. `data` is not emptied first.
    virtual void OnAfterDeserialize() {
        if (keys.size() != values.size()) return;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!data.Add(keys[i], values[i])) {
                DebugUtil::LogError("SerializeDic: key repeated at position " + std::to_string(i));
                return;
            }
        }
    }

    bool Add(const TKey& key, const TValue& value) { return data.Add(key, value); }
    bool Set(const TKey& key, const TValue& value) { return data.Set(key, value); }
    bool GetValue(const TKey& key, TValue& value) const { return data.GetValue(key, value); }
    void IterateDic(const std::function<void(const TValue&)>& callback) const { data.IterateAction(callback); }

    DictionaryWrapper<TKey, TValue> data;

private:
    std::vector<TKey> keys;
    std::vector<TValue> values;

public:
    FIELDS(keys, values)
};
