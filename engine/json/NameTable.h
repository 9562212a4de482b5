#pragma once
// A record's member names as a small open-addressing table built at compile time, so
// a member is found with one hash and usually one comparison whatever order the
// members come in (server answers and hand-edited files keep no order of ours).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/json/Value.h"

namespace engine::json::detail {

// Keys are short: a plain loop beats a call to memcmp.
FARM_JSON_INLINE constexpr bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// A key against a field name whose length is known when compiling: one length check and a
// compare the compiler unrolls.
template <size_t Size>
FARM_JSON_INLINE bool SameKeyAs(std::string_view key, const char* name) {
    return key.size() == Size && __builtin_memcmp(key.data(), name, Size) == 0;
}

// Length and three characters: cheap, and it tells field names apart well.
FARM_JSON_INLINE constexpr uint32_t KeyHash(std::string_view key) {
    uint32_t h = static_cast<uint32_t>(key.size());
    if (!key.empty()) {
        h = h * 31u + static_cast<unsigned char>(key.front());
        h = h * 31u + static_cast<unsigned char>(key[key.size() / 2]);
        h = h * 31u + static_cast<unsigned char>(key.back());
    }
    return h * 2654435761u;
}

template <size_t N>
struct NameTable {
    static constexpr size_t kBits = [] {
        size_t bits = 3;
        while ((size_t{1} << bits) < N * 4) ++bits;
        return bits;
    }();
    static constexpr size_t kSize = size_t{1} << kBits;
    std::array<std::string_view, N> names{};
    std::array<uint16_t, kSize> slots{};  // a field index, or N for none

    constexpr explicit NameTable(const std::array<std::string_view, N>& fieldNames) : names(fieldNames) {
        for (auto& slot : slots) slot = static_cast<uint16_t>(N);
        for (size_t i = 0; i < N; ++i) {
            size_t at = Home(names[i]);
            while (slots[at] != N) at = (at + 1) & (kSize - 1);
            slots[at] = static_cast<uint16_t>(i);
        }
    }

    static constexpr size_t Home(std::string_view key) { return KeyHash(key) >> (32 - kBits); }

    // The field index of the key, or N when the record has no such field.
    FARM_JSON_INLINE constexpr size_t Find(std::string_view key) const {
        for (size_t at = Home(key);; at = (at + 1) & (kSize - 1)) {
            size_t i = slots[at];
            if (i == N || SameKey(names[i], key)) return i;
        }
    }
};

}  // namespace engine::json::detail
