/*
 * Turns bytes into Base64 text three at a time, and text back into bytes four characters at a
 * time. Both directions gather a group in the low 24 bits of one integer and cut it into 6-bit or
 * 8-bit pieces. The decoding table is built from the encoding alphabet at compile time, so the two
 * cannot disagree.
 */
#include "platform/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of each Base64 character, -1 for any other byte.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    // A zero left here would read as the value of 'A', so unknown bytes need a mark of their own.
    for (auto& v : table) v = -1;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Four characters for each started group of three: 4 bytes give (4 + 2) / 3 = 2 groups, 8
    // characters.
    out.reserve(4 * ((bytes.size() + 2) / 3));
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu".
        std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    std::size_t rest = bytes.size() - i;
    // One byte fills one character and two bits of the next, the rest being zeros: "M" gives
    // "TQ==".
    if (rest == 1) {
        std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string Base64Encode(std::string_view text) {
    return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    // Empty text passes and decodes to an empty vector, not to nothing.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t pad = 0;
    if (!text.empty() && text.back() == '=') pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t used = last ? 4 - pad : 4;  // characters of this group that carry bits
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            std::int8_t v = 0;
            // Padding positions add zero bits, so the bytes of a short group still sit at the top
            // of the 24: "TQ==" gives 0x4D0000, of which only the first byte is kept.
            if (k < used) {
                v = kDecode[static_cast<unsigned char>(text[i + k])];
                if (v < 0) return std::nullopt;  // "=" inside the text lands here too
            }
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (used > 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (used > 3) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

}  // namespace engine
