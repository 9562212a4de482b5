// libFuzzer entry point of AnswerHarness.h.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/AnswerHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzing::AnswerOutcome outcome = fuzzing::FuzzAnswers(std::string_view(reinterpret_cast<const char*>(data), size));
    // Objects in proportion to an answer's numbers are a finding, as a crash is.
    if (!outcome.Bounded()) {
        std::fprintf(stderr, "fuzz_answer: %zu behaviours alive after an answer, more than %zu\n",
                     outcome.mostBehaviours, fuzzing::kMaxBehaviours);
        std::abort();
    }
    return 0;
}
