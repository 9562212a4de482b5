// libFuzzer entry point of AnswerHarness.h.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/AnswerHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzAnswers(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
