/*
 * Turns byte blocks into padded Base64 text and back through OpenSSL's block coder, sizing each
 * buffer beforehand because the coder takes no capacity.
 */
#include "player/Base64.h"

#include <openssl/evp.h>

std::string Base64Encode(std::span<const uint8_t> bytes)
{
    // Rounds up to whole groups, so 4 bytes give 8 characters; OpenSSL's closing NUL lands on the
    // string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty()) return out;
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out(text.size() / 4 * 3);
    if (text.empty()) return out;
    int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    // The block decoder counts the padding as zero bytes; the padding says how many.
    size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    // For "TQ==" the decoder reports 3 bytes and the padding is 2, which leaves 1.
    out.resize(static_cast<size_t>(written) - padding);
    return out;
}
