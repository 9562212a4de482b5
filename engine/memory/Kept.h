#pragma once
// Memory kept by size for the next request of that size. A battle makes and destroys the
// same few kinds of things on most frames (skill actors, bullets and hit circles with
// their components, handles and part lists, routine frames): a freed block goes on a list
// of its size and the next request takes it back instead of asking the heap. Only the
// memory is reused; whatever is built in it is constructed fresh.
//
// Blocks up to 4 KiB are kept, in 16-byte steps; bigger ones go straight to the heap.
// Each thread keeps its own lists. Under the address sanitizer nothing is kept, so a
// block used after it was freed is still caught.
#include <cstddef>
#include <new>
#include <string>
#include <vector>

namespace engine {

void* TakeKept(std::size_t size);
void GiveKept(void* block, std::size_t size) noexcept;
// Blocks of this size (rounded to its step) waiting on this thread's list, for tests.
std::size_t KeptCount(std::size_t size);

// A standard allocator over the kept blocks, for containers filled and emptied all the time.
template <class T>
struct KeptAllocator {
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    KeptAllocator() = default;
    template <class U>
    KeptAllocator(const KeptAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(TakeKept(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { GiveKept(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const KeptAllocator<U>&) const noexcept {
        return true;
    }
};

// A list in kept memory: one made and dropped on every frame takes its block back.
template <class T>
using KeptList = std::vector<T, KeptAllocator<T>>;
// The same for names longer than a string holds in place (routine and call names).
using KeptString = std::basic_string<char, std::char_traits<char>, KeptAllocator<char>>;

// Class operators for a type whose objects come and go all the time (its derived types
// included: a virtual destructor hands back the most derived type's size).
#define ENGINE_KEPT_ALLOCATION                                                                  \
    static void* operator new(std::size_t size) { return ::engine::TakeKept(size); }           \
    static void* operator new(std::size_t, void* place) noexcept { return place; }            \
    static void operator delete(void* block, std::size_t size) noexcept {                     \
        ::engine::GiveKept(block, size);                                                       \
    }                                                                                          \
    static void operator delete(void*, void*) noexcept {}

}  // namespace engine
