/*
 * Decodes a PNG's image data in two steps, so that a test can compare pixels: Inflater::Zlib turns
 * the compressed stream into filtered rows, and Unfilter turns those into plain RGBA. One Inflater
 * serves one call of Zlib; its block readers share a byte and bit position, a failure flag raised
 * by a read past the end, and the output, which is also the source of copies. Bad input gives
 * nullopt, with no partial result.
 */
#pragma once
// Reads back what the PNG writer writes: a zlib stream of deflate blocks, stored or with the fixed
// codes (the writer makes no others), and the rows of a PNG image under their filters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace sdltest {

class Inflater {
public:
    // The bytes of a zlib stream, or nothing when it is not one or its checksum is wrong.
    static std::optional<std::vector<uint8_t>> Zlib(const std::vector<uint8_t>& z) {
        // Two header bytes and four checksum bytes are the least accepted. The header pair must be
        // a multiple of 31, as 0x78 0x01 is (30721 = 31 * 991).
        if (z.size() < 6 || (z[0] & 0x0F) != 8 || ((z[0] << 8) | z[1]) % 31 != 0) return std::nullopt;
        Inflater in(z.data() + 2, z.size() - 6);
        if (!in.Run()) return std::nullopt;
        const size_t at = z.size() - 4;
        const uint32_t adler = static_cast<uint32_t>(z[at]) << 24 | static_cast<uint32_t>(z[at + 1]) << 16 |
                               static_cast<uint32_t>(z[at + 2]) << 8 | z[at + 3];
        // Adler-32 over the output: the single byte 97 makes a and b 98 each, so the checksum is
        // 0x00620062.
        uint32_t a = 1, b = 0;
        for (uint8_t v : in.out_) {
            a = (a + v) % 65521;
            b = (b + a) % 65521;
        }
        if (adler != (b << 16 | a)) return std::nullopt;
        return in.out_;
    }

private:
    Inflater(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // Takes bits from the low end of each byte, the first one read becoming the lowest: from 0x06,
    // Bits(1) is 0 and then Bits(2) is 3. Past the end it gives 0 and sets failed_, so callers
    // must test the flag.
    uint32_t Bits(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            if (pos_ >= size_) {
                failed_ = true;
                return 0;
            }
            v |= static_cast<uint32_t>((data_[pos_] >> bit_) & 1) << i;
            if (++bit_ == 8) {
                bit_ = 0;
                ++pos_;
            }
        }
        return v;
    }
    // One symbol of the fixed literal/length code (read most significant bit first).
    int Symbol() {
        uint32_t code = 0;
        // Each code length has its own range of values, so the first match completes the symbol:
        // 0x71 fits nothing at 7 bits (0x38) and gives 0x71 - 0x30 = 65 at 8.
        for (int len = 1; len <= 9 && !failed_; ++len) {
            code = code << 1 | Bits(1);
            if (len == 7 && code <= 0x17) return static_cast<int>(code) + 256;
            if (len == 8 && code >= 0x30 && code <= 0xBF) return static_cast<int>(code) - 0x30;
            if (len == 8 && code >= 0xC0 && code <= 0xC7) return static_cast<int>(code) - 0xC0 + 280;
            if (len == 9 && code >= 0x190) return static_cast<int>(code) - 0x190 + 144;
        }
        failed_ = true;
        return -1;
    }
    bool Stored() {
        // A stored block's length begins on a byte boundary; the rest of a partly read byte is
        // padding.
        if (bit_ != 0) {
            bit_ = 0;
            ++pos_;
        }
        if (pos_ + 4 > size_) return false;
        const unsigned len = data_[pos_] | data_[pos_ + 1] << 8,
                       nlen = data_[pos_ + 2] | data_[pos_ + 3] << 8;
        pos_ += 4;
        if ((len ^ 0xFFFFu) != nlen || pos_ + len > size_) return false;
        out_.insert(out_.end(), data_ + pos_, data_ + pos_ + len);
        pos_ += len;
        return true;
    }
    bool Fixed() {
        static constexpr int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr int kDistanceBase[] = {
            1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static constexpr int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            const int s = Symbol();
            if (failed_ || s < 0) return false;
            if (s < 256) {
                out_.push_back(static_cast<uint8_t>(s));
                continue;
            }
            if (s == 256) return true;
            // Symbol can return 286 and 287, which have no table entry.
            if (s > 285) return false;
            const size_t length = static_cast<size_t>(kLengthBase[s - 257]) + Bits(kLengthExtra[s - 257]);
            // The distance code comes most significant bit first, unlike its extra bits, so
            // Bits(5) would reverse it.
            uint32_t code = 0;
            for (int i = 0; i < 5; ++i) code = code << 1 | Bits(1);
            if (code > 29) return false;
            const size_t distance = static_cast<size_t>(kDistanceBase[code]) + Bits(kDistanceExtra[code]);
            if (failed_ || distance > out_.size()) return false;
            // Byte by byte, as a copy may run into what it has just written: distance 1 and length
            // 4 repeat the last byte four times.
            for (size_t k = 0; k < length; ++k) out_.push_back(out_[out_.size() - distance]);
        }
    }
    bool Run() {
        for (bool last = false; !last;) {
            last = Bits(1) != 0;
            const uint32_t type = Bits(2);
            // Tested before the type, since a failed read gives 0, which would pass for a stored
            // block.
            if (failed_) return false;
            if (type == 0 ? !Stored() : type == 1 ? !Fixed() : true) return false;
        }
        return !failed_;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    int bit_ = 0;
    bool failed_ = false;
    std::vector<uint8_t> out_;
};

// RGBA rows from a PNG's filtered rows (each a filter type and width * 4 bytes); nothing when a row has
// an unknown filter or the sizes do not match.
inline std::optional<std::vector<uint8_t>> Unfilter(const std::vector<uint8_t>& raw, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    if (raw.size() != (row + 1) * static_cast<size_t>(height)) return std::nullopt;
    std::vector<uint8_t> out(row * static_cast<size_t>(height));
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        const uint8_t type = raw[y * (row + 1)];
        const uint8_t* in = raw.data() + y * (row + 1) + 1;
        uint8_t* cur = out.data() + y * row;
        const uint8_t* up = y > 0 ? cur - row : nullptr;
        for (size_t i = 0; i < row; ++i) {
            // The neighbours are bytes already decoded, not raw ones; left of the first pixel or
            // above the first row they count as 0.
            const int a = i >= 4 ? cur[i - 4] : 0, b = up ? up[i] : 0, c = up && i >= 4 ? up[i - 4] : 0;
            int p = 0;
            switch (type) {
                case 0:
                    break;
                case 1:
                    p = a;
                    break;
                case 2:
                    p = b;
                    break;
                case 3:
                    p = (a + b) / 2;
                    break;
                case 4: {
                    const int q = a + b - c, pa = std::abs(q - a), pb = std::abs(q - b), pc = std::abs(q - c);
                    // The neighbour nearest to q wins, ties going to a, then b: with a 10, b 20
                    // and c 12, q is 18 and the distances are 8, 2 and 6, so p is 20.
                    p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                    break;
                }
                default:
                    return std::nullopt;
            }
            // The sum wraps at 256: 250 + 10 gives 4.
            cur[i] = static_cast<uint8_t>(in[i] + p);
        }
    }
    return out;
}

}  // namespace sdltest
