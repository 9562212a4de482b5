/*
 * Supplies the game's random numbers through one replaceable source. Random's draws go through
 * Source(), which picks the source set by SetSource or, when that is null, one shared seeded
 * generator. That choice and the last seed are plain globals without locking. Each draw advances
 * the source, so replaying a sequence needs the same seed and the same order of calls.
 */
#include "engine/loop/Random.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/RandomSwaps.h"

namespace engine {
namespace {

SeededRandom& DefaultSource() {
    static SeededRandom source;
    return source;
}

RandomSource* current = nullptr;
uint32_t lastSeed = 0;

}  // namespace

int SeededRandom::NextInt(int lo, int hi) {
    // Widened first, because hi - lo can overflow an int. The multiply and shift scale 32 random
    // bits to the width: for [0, 10) a raw 0x80000000 gives 5.
    uint64_t width = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    uint64_t pick = (static_cast<uint64_t>(engine()) * width) >> 32;
    return static_cast<int>(lo + static_cast<int64_t>(pick));
}

// The top 24 bits fit a float exactly, and dividing by 2^24 - 1 lets the result reach 1.
float SeededRandom::NextUnit() { return static_cast<float>(engine() >> 8) * (1.0f / 16777215.0f); }

int ScriptedRandom::NextInt(int lo, int hi) {
    if (ints.empty()) return fallback.NextInt(lo, hi);
    int v = ints.front();
    ints.pop_front();
    if (v < lo || v >= hi) {
        Log::Error("Scripted random " + std::to_string(v) + " outside [" + std::to_string(lo) + ", " +
                   std::to_string(hi) + ")");
        // An out-of-range value is used up all the same; 12 in [0, 10) becomes 9.
        v = std::clamp(v, lo, hi - 1);
    }
    return v;
}

float ScriptedRandom::NextUnit() {
    if (units.empty()) return fallback.NextUnit();
    float v = units.front();
    units.pop_front();
    return std::clamp(v, 0.0f, 1.0f);
}

RandomSource& Random::Source() { return current ? *current : DefaultSource(); }

void Random::SetSource(RandomSource* source) { current = source; }

void Random::InitState(uint32_t seed) {
    lastSeed = seed;
    DefaultSource().Seed(seed);
    current = nullptr;
}

void Random::Restart() {
    lastSeed = lastSeed * 1664525u + 1013904223u;
    DefaultSource().Seed(lastSeed);
}

int Random::Range(int lo, int hi) {
    if (lo == hi) return lo;
    if (lo < hi) return Source().NextInt(lo, hi);
    // Reversed bounds give (hi, lo]: the first bound is kept, the second excluded.
    int64_t width = static_cast<int64_t>(lo) - hi;
    // Range(5, 2) has width 3, so step is 0 to 2 and the result 5, 4 or 3.
    int step = Source().NextInt(0, static_cast<int>(std::min<int64_t>(width, INT_MAX)));
    return static_cast<int>(lo - static_cast<int64_t>(step));
}

float Random::Range(float lo, float hi) {
    float u = Source().NextUnit();
    float v = lo + (hi - lo) * u;
    // Rounding may step past a bound; min and max order reversed bounds for clamp.
    return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
}

float Random::Value() { return Source().NextUnit(); }

void DrawSwapPlaces(int n, int swaps, int* places) {
    if (current) {
        for (int i = 0; i < 2 * swaps; ++i) places[i] = Random::Range(0, n);
        return;
    }
    SeededRandom& source = DefaultSource();
    // The qualified name skips virtual dispatch. places must hold 2 * swaps ints.
    for (int i = 0; i < 2 * swaps; ++i) places[i] = source.SeededRandom::NextInt(0, n);
}

glm::vec2 Random::InsideUnitCircle() {
    glm::vec2 p(0.0f);
    for (int i = 0; i < 64; ++i) {
        // Braces fix the order of the draws (x first); call arguments have none.
        p = glm::vec2{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Rejecting points outside the circle keeps the spread even.
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
    // Only a scripted source gets here.
    float length = std::sqrt(p.x * p.x + p.y * p.y);
    return length > 0.0f ? p / length : glm::vec2(0.0f);
}

glm::vec3 Random::InsideUnitSphere() {
    glm::vec3 p(0.0f);
    for (int i = 0; i < 64; ++i) {
        p = glm::vec3{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
    float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    return length > 0.0f ? p / length : glm::vec3(0.0f);
}

}  // namespace engine
