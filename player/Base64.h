#pragma once
// Standard Base64 (with padding) of a byte block, as the stored arrays use it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

std::string Base64Encode(std::span<const uint8_t> bytes);
// None when the text is not well-formed Base64.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
