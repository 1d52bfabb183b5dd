#pragma once
// Base64 text of bytes (RFC 4648, standard alphabet, "=" padding, no line breaks), and its strict reading.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// The Base64 text of a text's bytes.
std::string Base64Encode(std::string_view text);
// Strict decoding: only the standard alphabet, a length that is a multiple of 4, and at most two "="
// at the very end. Anything else gives nothing.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine
