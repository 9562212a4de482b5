// libFuzzer entry point of OfflineFileHarness.h.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/OfflineFileHarness.h"

// The return value is 0 for any input that comes back; a broken rule ends the process inside the
// harness.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzOfflineFile(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
