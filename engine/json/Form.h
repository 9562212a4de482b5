#pragma once
// The form encoder of the HTTP client: a record's fields in declaration order as
// name=value pairs. An array field gives one pair per element, named after the field
// with "[]"; an element that is a record gives one such pair for each of its fields.
// Texts of values: integers in decimal, bools "True"/"False", floats shortest.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"

namespace engine::json {

using FormPairs = std::vector<std::pair<std::string, std::string>>;

namespace detail {

std::string FormText(int64_t value);
std::string FormText(uint64_t value);
std::string FormText(double value);
std::string FormText(float value);
std::string FormText(bool value);

template <class T>
void AddFormValue(FormPairs& out, const std::string& name, const T& value) {
    if constexpr (IsVector<T>::value) {
        for (const auto& element : value) AddFormValue(out, name, static_cast<const typename T::value_type&>(element));
    } else if constexpr (Record<T>) {
        auto fields = Access::Tie(value);
        std::apply([&](const auto&... field) { (AddFormValue(out, name, field), ...); }, fields);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.emplace_back(name, value);
    } else if constexpr (IsOptional<T>::value) {
        if (value) AddFormValue(out, name, *value);
    } else if constexpr (std::is_enum_v<T>) {
        AddFormValue(out, name, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T>) {
        out.emplace_back(name, FormText(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out.emplace_back(name, FormText(static_cast<int64_t>(value)));
    } else if constexpr (std::is_integral_v<T>) {
        out.emplace_back(name, FormText(static_cast<uint64_t>(value)));
    } else {
        static_assert(kNoForm<T>, "this field type has no form text");
    }
}

}  // namespace detail

template <Record T>
FormPairs ToFormPairs(const T& record) {
    FormPairs out;
    constexpr auto names = Access::Names<T>();
    auto fields = Access::Tie(record);
    [&]<size_t... I>(std::index_sequence<I...>) {
        (([&] {
             using Field = std::decay_t<decltype(std::get<I>(fields))>;
             std::string name(names[I]);
             if constexpr (detail::IsVector<Field>::value) name += "[]";
             detail::AddFormValue(out, name, std::get<I>(fields));
         }()),
         ...);
    }(std::make_index_sequence<names.size()>{});
    return out;
}

// application/x-www-form-urlencoded: "a=1&b=x+y".
std::string EncodeForm(const FormPairs& pairs);

template <Record T>
std::string ToForm(const T& record) {
    return EncodeForm(ToFormPairs(record));
}

}  // namespace engine::json
