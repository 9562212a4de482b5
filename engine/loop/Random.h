#pragma once
// The one random source of the game. Integer ranges exclude the upper bound
// (and give the lower bound when both are equal); float ranges include both.
// Tests seed it, or script the values it returns.
#include <cstdint>
#include <deque>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A value in [lo, hi), lo < hi.
    virtual int NextInt(int lo, int hi) = 0;
    // A value in [0, 1].
    virtual float NextUnit() = 0;
};

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed = 12345) : engine(seed) {}
    void Seed(uint32_t seed) { engine.seed(seed); }
    int NextInt(int lo, int hi) override;
    float NextUnit() override;

private:
    std::mt19937 engine;
};

// Returns queued values first (ints for integer ranges, units in [0, 1] for
// float ranges), then falls back to a seeded source.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(uint32_t seed = 12345) : fallback(seed) {}
    void PushInt(int value) { ints.push_back(value); }
    void PushUnit(float value) { units.push_back(value); }
    size_t PendingInts() const { return ints.size(); }
    size_t PendingUnits() const { return units.size(); }
    int NextInt(int lo, int hi) override;
    float NextUnit() override;

private:
    std::deque<int> ints;
    std::deque<float> units;
    SeededRandom fallback;
};

class Random {
public:
    static int Range(int lo, int hi);
    static float Range(float lo, float hi);
    static float Value();
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    // Re-seeds the default source (and makes it current).
    static void InitState(uint32_t seed);
    // Re-seeds the default source from the seed it was last given, stepped once per call,
    // so that what follows depends only on that seed and the calls before; a source set by
    // SetSource stays current.
    static void Restart();
    // Not owned; null restores the default source.
    static void SetSource(RandomSource* source);
    static RandomSource& Source();
};

}  // namespace engine
