// libFuzzer entry point of ScriptHarness.h.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/ScriptHarness.h"

// The bytes have no closing NUL, so the size must go along with the pointer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzScript(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
