/*
 * Turns typed values into text for engine::Prefs and back. A setter packs the type name and
 * payload into an envelope with Pack, and StoreHashed saves it under the key's MD5. A getter goes
 * the other way: ReadHashed hashes the key, unpacks the text and compares the type name, and the
 * getter then turns the payload into its value. A value that is missing or fails a check gives the
 * caller's default; failed checks are logged, a missing value is not.
 */
#include "server/Dataprefs.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/DebugUtil.h"
#include "engine/prefs/Prefs.h"
#include "player/Base64.h"

const std::string Dataprefs::privateKey = FARM_DATAPREFS_PRIVATE_KEY;

namespace {

constexpr std::array<uint8_t, 3> kMagic{'F', 'D', 'P'};
constexpr const char* kIntType = "int32";
constexpr const char* kStringType = "string";

void PutLength(std::vector<uint8_t>& out, uint32_t length) {
    // Least significant byte first: 300 is written as 2C 01 00 00. TakeLength reads the same
    // order.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(length >> shift));
}

bool TakeLength(const std::vector<uint8_t>& in, size_t& at, uint32_t& length) {
    // The subtraction is unsigned, so `at` must not exceed the size; this holds because `at` moves
    // forward after a check of what is left.
    if (in.size() - at < 4) return false;
    length = 0;
    for (int i = 0; i < 4; ++i) length |= static_cast<uint32_t>(in[at + i]) << (8 * i);
    at += 4;
    return true;
}

bool TakeText(const std::vector<uint8_t>& in, size_t& at, std::string& text) {
    uint32_t length = 0;
    // Compares the length with the bytes left instead of adding it to `at`, so a huge stored
    // length cannot overflow the sum.
    if (!TakeLength(in, at, length) || in.size() - at < length) return false;
    text.assign(reinterpret_cast<const char*>(in.data() + at), length);
    at += length;
    return true;
}

}  // namespace

std::string Dataprefs::Md5(std::string_view strToEncrypt) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest.data(), &size, EVP_md5(), nullptr) != 1) {
        DebugUtil::LogError("Dataprefs: the MD5 digest failed");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0f]);
    }
    return hex;
}

// Layout: magic, version, then type name and payload, each behind its 4-byte length. The integer
// 42 takes 3 + 1 + 4 + 5 + 4 + 2 = 19 bytes before Base64.
std::string Dataprefs::Pack(std::string_view typeName, std::string_view payload) {
    std::vector<uint8_t> bytes(kMagic.begin(), kMagic.end());
    bytes.push_back(FormatVersion);
    PutLength(bytes, static_cast<uint32_t>(typeName.size()));
    bytes.insert(bytes.end(), typeName.begin(), typeName.end());
    PutLength(bytes, static_cast<uint32_t>(payload.size()));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return Base64Encode(bytes);
}

std::optional<Dataprefs::Unpacked> Dataprefs::Unpack(std::string_view data) {
    std::optional<std::vector<uint8_t>> bytes = Base64Decode(data);
    // Four bytes at least, so the version byte read below exists.
    if (!bytes || bytes->size() < kMagic.size() + 1) return std::nullopt;
    if (!std::equal(kMagic.begin(), kMagic.end(), bytes->begin()) || (*bytes)[kMagic.size()] != FormatVersion)
        return std::nullopt;
    size_t at = kMagic.size() + 1;
    Unpacked unpacked;
    if (!TakeText(*bytes, at, unpacked.typeName) || !TakeText(*bytes, at, unpacked.payload)) return std::nullopt;
    // Bytes left over after the payload mean a different layout, so the whole text is refused.
    if (at != bytes->size()) return std::nullopt;
    return unpacked;
}

std::string Dataprefs::GetSerializeData(std::string_view data) {
    std::optional<Unpacked> unpacked = Unpack(data);
    if (!unpacked) {
        DebugUtil::LogError("Dataprefs: the text holds no readable stored value");
        return {};
    }
    return unpacked->payload;
}

void Dataprefs::StoreHashed(std::string_view key, std::string_view text) { engine::Prefs::SetString(Md5(key), text); }

std::optional<std::string> Dataprefs::ReadHashed(std::string_view key, std::string_view typeName) {
    std::string stored = engine::Prefs::GetString(Md5(key), "");
    if (stored.empty()) return std::nullopt;
    std::optional<Unpacked> unpacked = Unpack(stored);
    if (!unpacked) {
        LogBroken(key, "not a stored value of this format");
        return std::nullopt;
    }
    if (unpacked->typeName != typeName) {
        LogBroken(key, "holds a " + unpacked->typeName + ", not a " + std::string(typeName));
        return std::nullopt;
    }
    return std::move(unpacked->payload);
}

// Logs the plain key, because the store itself shows a hash.
void Dataprefs::LogBroken(std::string_view key, std::string_view why) {
    DebugUtil::LogError("Dataprefs: the value under \"" + std::string(key) + "\" is unreadable: " + std::string(why));
}

void Dataprefs::SetInt(std::string_view key, int32_t value) { StoreHashed(key, Pack(kIntType, std::to_string(value))); }

int32_t Dataprefs::GetInt(std::string_view key, int32_t dValue) {
    std::optional<std::string> payload = ReadHashed(key, kIntType);
    if (!payload) return dValue;
    char* end = nullptr;
    // Cleared first because strtoll does not reset errno on success.
    errno = 0;
    long long value = std::strtoll(payload->c_str(), &end, 10);
    // strtoll yields 0 for an empty text, stops at the first foreign character in "12a" and sets
    // errno on overflow; 3000000000 fits a long long but not an int32_t. Each of these gives the
    // default.
    if (payload->empty() || *end != '\0' || errno != 0 || value < INT32_MIN || value > INT32_MAX) {
        LogBroken(key, "not a 32-bit integer");
        return dValue;
    }
    return static_cast<int32_t>(value);
}

void Dataprefs::SetString(std::string_view key, std::string_view value) { StoreHashed(key, Pack(kStringType, value)); }

std::string Dataprefs::GetString(std::string_view key, std::string_view dValue) {
    std::optional<std::string> payload = ReadHashed(key, kStringType);
    return payload ? std::move(*payload) : std::string(dValue);
}
