#pragma once
// A record's fields as "name:type" in declaration order, with the widths spelled as the
// wire catalogue spells them (int, long, sbyte, ushort, text, T[] ...), nested records
// in braces: one string pins every name, position and width of a packet.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"

template <class T>
std::string TypeSignature();

template <class T>
std::string FieldSignature() {
    constexpr auto names = engine::json::Access::Names<T>();
    using Tie = decltype(engine::json::Access::Tie(std::declval<T&>()));
    std::string out;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((out += (I ? " " : "") + std::string(names[I]) + ":" +
                 TypeSignature<std::remove_cvref_t<std::tuple_element_t<I, Tie>>>()),
         ...);
    }(std::make_index_sequence<names.size()>{});
    return out;
}

template <class T>
struct IsVectorType : std::false_type {};
template <class E>
struct IsVectorType<std::vector<E>> : std::true_type {};

template <class T>
std::string TypeSignature() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, int8_t>) return "sbyte";
    else if constexpr (std::is_same_v<T, uint8_t>) return "byte";
    else if constexpr (std::is_same_v<T, int16_t>) return "short";
    else if constexpr (std::is_same_v<T, uint16_t>) return "ushort";
    else if constexpr (std::is_same_v<T, int32_t>) return "int";
    else if constexpr (std::is_same_v<T, uint32_t>) return "uint";
    else if constexpr (std::is_same_v<T, int64_t>) return "long";
    else if constexpr (std::is_same_v<T, std::string>) return "text";
    else if constexpr (IsVectorType<T>::value) return TypeSignature<typename T::value_type>() + "[]";
    else if constexpr (engine::json::Record<T>) return "{" + FieldSignature<T>() + "}";
    else static_assert(!sizeof(T), "no wire type");
}
