#pragma once
// The plain name of a packet type ("WWWPacketLoginRes") for log lines.
#include <string>
#include <typeinfo>

std::string DemangledTypeName(const std::type_info& type);

template <class T>
const std::string& NetTypeName() {
    static const std::string name = DemangledTypeName(typeid(T));
    return name;
}
