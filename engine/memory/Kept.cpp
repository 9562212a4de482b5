#include "engine/memory/Kept.h"

namespace engine {
namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kKeptMax = 4096;
constexpr std::size_t kSteps = kKeptMax / kStep;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeeps = false;
#else
constexpr bool kKeeps = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

// Plain heads, so nothing is torn down while statics that free into them still die.
struct Lists {
    FreeBlock* head[kSteps] = {};
    std::size_t count[kSteps] = {};
};
thread_local Lists lists;

// 1..kSteps for a kept size, 0 for one the heap serves alone.
std::size_t StepOf(std::size_t size) {
    if (!kKeeps || size == 0 || size > kKeptMax) return 0;
    return (size + kStep - 1) / kStep;
}

}  // namespace

void* TakeKept(std::size_t size) {
    const std::size_t step = StepOf(size);
    if (step == 0) return ::operator new(size);
    if (FreeBlock* block = lists.head[step - 1]) {
        lists.head[step - 1] = block->next;
        --lists.count[step - 1];
        // Freed blocks are cold, and a copied unit takes dozens of one size in a row: the
        // next one's memory comes in while this one is built.
        __builtin_prefetch(block->next, 1);
        return block;
    }
    return ::operator new(step * kStep);
}

void GiveKept(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t step = StepOf(size);
    if (step == 0) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.head[step - 1];
    lists.head[step - 1] = free;
    ++lists.count[step - 1];
}

std::size_t KeptCount(std::size_t size) {
    const std::size_t step = StepOf(size);
    return step == 0 ? 0 : lists.count[step - 1];
}

}  // namespace engine
