#pragma once
// Typed access to the settings store. The store itself holds ints, floats and texts;
// this layer packs the rest, in forms that stored data keeps forever:
//   bool       an int, 1 or 0
//   long       two ints: the low 32 bits under key + "_lowBits", the high under key + "_highBits"
//   int array  Base64 of a type byte 1, then each value as 4 bytes little-endian
//   bool array Base64 of a type byte 2, the count as 4 bytes little-endian, then the flags
//              eight to a byte, least significant bit first
//   record     its indented JSON
//   records    ";" followed by each element's indented JSON; "" when there are none
// Structured keys are named by SaveKey; other code passes literal keys.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "player/SaveKey.h"

class PrefsSave {
public:
    // The key's name in lower case: LAST_CLEAR_ZONE is "last_clear_zone".
    static std::string GetSaveKeyString(SaveKey key);

    static void SetInt(SaveKey key, int32_t val);
    static int32_t GetInt(SaveKey key);
    static int32_t GetInt(SaveKey key, int32_t defaultVal);
    static void SetString(SaveKey key, std::string_view val);
    static std::string GetString(SaveKey key);
    static void SetBool(SaveKey key, bool val);
    static bool GetBool(SaveKey key, bool defaultVal = false);
    static void SetLong(SaveKey key, int64_t val);
    static int64_t GetLong(SaveKey key);
    static void SetIntArray(SaveKey key, std::span<const int32_t> val);
    static std::vector<int32_t> GetIntArray(SaveKey key);
    static bool HasKey(SaveKey key);
    static void DeleteKey(SaveKey key);

    template <class T>
    static void SetObjectData(SaveKey key, const T& val) {
        SetString(key, engine::json::Write(val, engine::json::Style::Indented));
    }
    // None when nothing is stored or the stored text is not a T (logged).
    template <class T>
    static std::optional<T> GetObjectData(SaveKey key) {
        std::string text = GetString(key);
        if (text.empty()) return std::nullopt;
        T value;
        if (!ReadStored(key, -1, engine::json::Read(text, value))) return std::nullopt;
        return value;
    }

    template <class T>
    static void SaveObjectArrayData(SaveKey key, std::span<const T> data) {
        std::string text;
        for (const T& element : data) {
            text += ';';
            AppendEscaped(text, engine::json::Write(element, engine::json::Style::Indented));
        }
        SetString(key, text);
    }
    template <class T>
    static void SaveObjectArrayData(SaveKey key, const std::vector<T>& data) {
        SaveObjectArrayData(key, std::span<const T>(data));
    }
    // Elements that do not read as a T are logged and left out; the stored text stays
    // as it was until the caller stores the array again.
    template <class T>
    static void LoadObjectArrayData(SaveKey key, std::vector<T>& data) {
        data.clear();
        std::vector<std::string> pieces = SplitArray(key, GetString(key));
        for (size_t i = 0; i < pieces.size(); ++i) {
            T element;
            if (ReadStored(key, static_cast<int>(i), engine::json::Read(pieces[i], element))) {
                data.push_back(std::move(element));
            }
        }
    }

    // The packing layer under literal keys.
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetLong(std::string_view key, int64_t value);
    static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
    static void SetIntArray(std::string_view key, std::span<const int32_t> values);
    // Absent: empty, or `defaultSize` copies of `defaultValue`. Malformed: the same, logged.
    static std::vector<int32_t> GetIntArray(std::string_view key);
    static std::vector<int32_t> GetIntArray(std::string_view key, int32_t defaultValue, int32_t defaultSize);
    static void SetBoolArray(std::string_view key, const std::vector<bool>& values);
    static std::vector<bool> GetBoolArray(std::string_view key);
    static std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue, int32_t defaultSize);

    // The byte blocks behind the array forms (before Base64).
    static std::vector<uint8_t> PackIntArray(std::span<const int32_t> values);
    static std::optional<std::vector<int32_t>> UnpackIntArray(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> PackBoolArray(const std::vector<bool>& values);
    static std::optional<std::vector<bool>> UnpackBoolArray(std::span<const uint8_t> bytes);

private:
    // A ";" may only start an element: one inside a text is written as its JSON escape,
    // which every JSON reader reads back as ";". Outside texts JSON has no ";".
    static void AppendEscaped(std::string& out, std::string_view json);
    static std::vector<std::string> SplitArray(SaveKey key, const std::string& text);
    static bool ReadStored(SaveKey key, int index, const engine::json::ReadResult& result);
};
