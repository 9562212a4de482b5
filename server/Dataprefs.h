#pragma once
// Values of the settings store under MD5-hashed keys. What it keeps is a small
// versioned envelope (format version, type name, payload) in Base64: records are
// kept as their JSON field list, integers as decimal text, texts as themselves. A
// read checks the envelope and the type, so a stored value can never build anything
// but the record asked for; anything else gives the caller's default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Fields.h"
#include "server/NetTypeName.h"

class Dataprefs {
public:
    // A setting of the build, never a text of the source.
    static const std::string privateKey;

    static constexpr uint8_t FormatVersion = 1;

    // 32 lower-case hexadecimal digits of the UTF-8 bytes' digest.
    static std::string Md5(std::string_view strToEncrypt);

    template <class T>
    static void SetStruct(std::string_view key, const T& obj) {
        StoreHashed(key, SetSerializeString(obj));
    }
    template <class T>
    static T GetStruct(std::string_view key, T dObj) {
        std::optional<std::string> payload = ReadHashed(key, NetTypeName<T>());
        if (!payload) return dObj;
        T obj;
        engine::json::ReadResult read = engine::json::Read(*payload, obj);
        if (!read) {
            LogBroken(key, read.error);
            return dObj;
        }
        return obj;
    }

    template <class T>
    static std::string SetSerializeString(const T& obj) {
        return Pack(NetTypeName<T>(), engine::json::Write(obj));
    }
    // The text form of what the Base64 text holds; empty (logged) when it holds nothing readable.
    static std::string GetSerializeData(std::string_view data);

    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t dValue);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view dValue);

    // The record's text form as it is, not enveloped.
    template <class T>
    static void ApplyData(std::string_view key, const T& obj) {
        StoreHashed(key, engine::json::Write(obj));
    }

    // Base64 of the envelope of one payload.
    static std::string Pack(std::string_view typeName, std::string_view payload);
    struct Unpacked {
        std::string typeName;
        std::string payload;
    };
    static std::optional<Unpacked> Unpack(std::string_view data);

private:
    static void StoreHashed(std::string_view key, std::string_view text);
    // The payload under the hashed key when it holds a value of that type.
    static std::optional<std::string> ReadHashed(std::string_view key, std::string_view typeName);
    static void LogBroken(std::string_view key, std::string_view why);
};
