#pragma once
// Small helpers used across the game: byte buffers, arrays that never fault on a
// bad index, duration texts, nickname tags, and the shuffles.
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "core/DebugUtil.h"
#include "engine/loop/Random.h"
#include "engine/loop/RandomSwaps.h"

class CommonUtil {
public:
    // Device clock in Unix seconds, cut to 32 bits like every time of the game.
    static int32_t NowUt();
    // A broken-down date and time; one not marked universal is local time.
    static int32_t ToUnixTimestamp(const std::tm& dateTime, bool isUniversal);

    static void ToBigEndian(std::vector<uint8_t>& bytes);
    static int32_t BigToLittleEndian(int32_t value);
    // Both return the bytes moved (4), or 0 with an error when the buffer is too short.
    static int SetIntToBuffer(int32_t value, std::span<uint8_t> buffer, int offset);
    static int GetIntFromBuffer(std::span<const uint8_t> buffer, int32_t& value, int offset);

    // Localised: texts 101 (minutes, seconds), 102 (hours, minutes), 105 (days, hours, minutes).
    static std::string GetTimeString(int32_t seconds);
    static std::string GetTimeStringSimple(int32_t seconds);
    static std::string SplitNameTag(std::string_view nickname);
    static std::string CombineString(const std::vector<std::string>& texts);
    // A text or a number in place of "{0}"; an empty format shows what was lost.
    template <class V>
    static std::string GetStringWithOne(std::string_view format, const V& value) {
        return DebugUtil::Format(format.empty() ? std::string_view("empty:{0} ") : format, value);
    }

    static glm::vec4 RGBColor(float r, float g, float b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
    // Both bounds included.
    static int RandomInt(int min, int max) { return engine::Random::Range(min, max + 1); }

    // n random swaps through the one random source (not a uniform permutation:
    // kept so that seeded runs match).
    template <class T>
    static void ShuffleArray(std::vector<T>& array) {
        engine::ShuffleBySwaps(array);
    }
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        ShuffleArray(list);
    }

    template <class T>
    static bool IsValidArrayIndex(const std::vector<T>& array, int index) {
        return index >= 0 && index < static_cast<int>(array.size());
    }
    template <class T>
    static T GetArrayValue(const std::vector<T>& array, int index) {
        return IsValidArrayIndex(array, index) ? array[index] : T{};
    }
    template <class T>
    static bool IsValidListIndex(const std::vector<T>& list, int index) {
        return IsValidArrayIndex(list, index);
    }
    template <class T>
    static T GetListValue(const std::vector<T>& list, int index) {
        return GetArrayValue(list, index);
    }

    template <class T>
    static bool AddArrayElement(std::vector<T>& array, const T& value) {
        array.push_back(value);
        return true;
    }
    template <class T>
    static bool AddNumToArray(std::vector<T>& array, int count) {
        if (count <= 0) {
            DebugUtil::Assert(false);
            return false;
        }
        array.resize(array.size() + static_cast<size_t>(count));
        return true;
    }
    // The last element fills the hole; the others keep their places.
    template <class T>
    static bool RemoveArrayElement(std::vector<T>& array, int index) {
        if (!IsValidArrayIndex(array, index)) {
            DebugUtil::Assert(false);
            return false;
        }
        array[index] = array.back();
        array.pop_back();
        return true;
    }
    template <class T>
    static bool RemoveArrayElementByValue(std::vector<T>& array, const T& value) {
        for (size_t i = 0; i < array.size(); ++i) {
            if (array[i] == value) return RemoveArrayElement(array, static_cast<int>(i));
        }
        return false;
    }
};
