/*
 * Walks two values of one type in step and picks the comparison at compile time: records by field,
 * vectors by element, optionals by content, the rest directly. The path grows on the way down, and
 * the first non-empty result passes back up unchanged, which ends the search.
 */
#pragma once
// Two records compared field by field through their field lists: the path of the first
// field that differs ("rows[3].name"), or empty when every field is the same. Numbers
// with a fraction are compared bit for bit.
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/json/Fields.h"

namespace samefields {

template <class T>
std::string FirstDifference(const T& a, const T& b, const std::string& path = {}) {
    namespace json = engine::json;
    // A record with its own codec is not opened into fields; it is compared by a later branch.
    if constexpr (json::Record<T> && !json::detail::HasCodec<T>) {
        constexpr auto names = json::Access::Names<T>();
        auto fa = json::Access::Tie(a);
        auto fb = json::Access::Tie(b);
        std::string found;
        [&]<size_t... I>(std::index_sequence<I...>) {
            ((found.empty() ? (void)(found = FirstDifference(std::get<I>(fa), std::get<I>(fb),
                                                             path + "." + std::string(names[I])))
                            : (void)0),
             ...);
        }(std::make_index_sequence<names.size()>{});
        return found;
    } else if constexpr (json::detail::IsVector<T>::value) {
        // Must precede the loop, which indexes b by a's size.
        if (a.size() != b.size()) {
            return path + ": " + std::to_string(a.size()) + " against " + std::to_string(b.size()) + " elements";
        }
        for (size_t i = 0; i < a.size(); ++i) {
            using E = typename T::value_type;
            std::string found;
            if constexpr (std::is_same_v<E, bool>) {
                found = a[i] == b[i] ? "" : path + "[" + std::to_string(i) + "]";
            } else {
                found = FirstDifference<E>(a[i], b[i], path + "[" + std::to_string(i) + "]");
            }
            if (!found.empty()) return found;
        }
        return {};
    } else if constexpr (json::detail::IsOptional<T>::value) {
        if (a.has_value() != b.has_value()) return path + ": set against unset";
        // Both are set or both unset here, so testing a alone covers b too.
        return a ? FirstDifference(*a, *b, path) : std::string();
    } else if constexpr (std::is_floating_point_v<T>) {
        // 0.0 and -0.0 differ here although == calls them equal, while two NaNs with the same bits
        // count as the same.
        return std::memcmp(&a, &b, sizeof a) == 0 ? std::string() : path;
    } else {
        return a == b ? std::string() : path;
    }
}

}  // namespace samefields
