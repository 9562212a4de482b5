#pragma once
// Equipment as the screens hold it on the device: one entry per slot up to the unit's
// rank cap. No entry is a locked slot, id -1 a free one, any other id an item. The
// panels hand the editor the array itself, so its moves show where it was opened.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct TestEquipData {
    int32_t id = -1;
    int8_t level = 0;

    bool operator==(const TestEquipData&) const = default;
};

using EquipArray = std::vector<std::optional<TestEquipData>>;
using EquipArrayRef = std::shared_ptr<EquipArray>;
