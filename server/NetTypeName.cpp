/*
 * Turns a type's mangled name into readable text, or keeps the mangled name when demangling fails.
 */
#include "server/NetTypeName.h"

#include <cstdlib>
#include <cxxabi.h>

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && plain) ? plain : type.name();
    // The demangler's buffer comes from malloc; freeing null is harmless when it failed.
    std::free(plain);
    return name;
}
