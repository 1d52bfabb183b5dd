#include "platform/sdl/Png.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/PlainFile.h"

namespace sdl {
namespace {

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(out.data() + start, out.size() - start));
}

int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// ---------------------------------------------------------------- deflate with the fixed codes

constexpr size_t kMinMatch = 3, kMaxMatch = 258, kWindow = 32768;
constexpr int kChain = 48;  // match candidates tried at each place

// Bits into bytes, least significant first, as deflate packs them.
class Bits {
public:
    explicit Bits(std::vector<uint8_t>& out) : out_(out) {}
    void Put(uint32_t value, int count) {
        acc_ |= static_cast<uint64_t>(value) << used_;
        used_ += count;
        while (used_ >= 8) {
            out_.push_back(static_cast<uint8_t>(acc_ & 0xFF));
            acc_ >>= 8;
            used_ -= 8;
        }
    }
    // A Huffman code, which goes most significant bit first.
    void Code(uint32_t code, int length) {
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
        Put(reversed, length);
    }
    void Flush() {
        if (used_ > 0) out_.push_back(static_cast<uint8_t>(acc_ & 0xFF));
        acc_ = 0;
        used_ = 0;
    }

private:
    std::vector<uint8_t>& out_;
    uint64_t acc_ = 0;
    int used_ = 0;
};

// A literal byte, the end of block (256) or a length code (257 to 285) in the fixed code.
void PutSymbol(Bits& bits, int symbol) {
    if (symbol < 144)
        bits.Code(0x30 + static_cast<uint32_t>(symbol), 8);
    else if (symbol < 256)
        bits.Code(0x190 + static_cast<uint32_t>(symbol - 144), 9);
    else if (symbol < 280)
        bits.Code(static_cast<uint32_t>(symbol - 256), 7);
    else
        bits.Code(0xC0 + static_cast<uint32_t>(symbol - 280), 8);
}

constexpr int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                 33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                  6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void PutLength(Bits& bits, size_t length) {
    int code = 28;
    while (kLengthBase[code] > static_cast<int>(length)) --code;
    PutSymbol(bits, 257 + code);
    bits.Put(static_cast<uint32_t>(static_cast<int>(length) - kLengthBase[code]), kLengthExtra[code]);
}

void PutDistance(Bits& bits, size_t distance) {
    int code = 29;
    while (kDistanceBase[code] > static_cast<int>(distance)) --code;
    bits.Code(static_cast<uint32_t>(code), 5);
    bits.Put(static_cast<uint32_t>(static_cast<int>(distance) - kDistanceBase[code]), kDistanceExtra[code]);
}

struct Match {
    size_t length = 0, distance = 0;
};

// The longest earlier copy of the bytes at a place, within the window, through chains of places whose
// next three bytes hash alike.
class Matcher {
public:
    Matcher(const uint8_t* data, size_t size)
        : data_(data), size_(size), head_(1 << 15, -1), prev_(kWindow, -1) {}

    Match Find(size_t at) const {
        Match best;
        if (at + kMinMatch > size_) return best;
        const size_t limit = std::min(kMaxMatch, size_ - at);
        long candidate = head_[Hash(at)];
        for (int tries = 0; candidate >= 0 && tries < kChain; ++tries) {
            const size_t from = static_cast<size_t>(candidate);
            if (at - from > kWindow - 1) break;
            size_t n = 0;
            while (n < limit && data_[from + n] == data_[at + n]) ++n;
            if (n > best.length) {
                best = {n, at - from};
                if (n == limit) break;
            }
            candidate = prev_[from % kWindow];
        }
        return best;
    }
    void Insert(size_t at) {
        if (at + kMinMatch > size_) return;
        const size_t h = Hash(at);
        prev_[at % kWindow] = head_[h];
        head_[h] = static_cast<long>(at);
    }

private:
    size_t Hash(size_t at) const {
        const uint32_t v = static_cast<uint32_t>(data_[at]) << 16 |
                           static_cast<uint32_t>(data_[at + 1]) << 8 | data_[at + 2];
        return (v * 2654435761u) >> 17;
    }
    const uint8_t* data_;
    size_t size_;
    std::vector<long> head_, prev_;
};

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    crc ^= 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = CrcTable()[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler) {
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
    while (size > 0) {
        size_t n = std::min<size_t>(size, 5552);  // the most bytes before b can overflow 32 bits
        size -= n;
        while (n--) {
            a += *data++;
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out{0x78, 0x9C};
    Bits bits(out);
    bits.Put(1, 1);  // the last block
    bits.Put(1, 2);  // fixed codes
    Matcher matcher(data, size);
    for (size_t at = 0; at < size;) {
        Match m = matcher.Find(at);
        if (m.length >= kMinMatch) {
            PutLength(bits, m.length);
            PutDistance(bits, m.distance);
            for (size_t k = 0; k < m.length; ++k) matcher.Insert(at + k);
            at += m.length;
        } else {
            PutSymbol(bits, data[at]);
            matcher.Insert(at);
            ++at;
        }
    }
    PutSymbol(bits, 256);  // the end of the block
    bits.Flush();
    Put32(out, Adler32(data, size));
    return out;
}

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    // Each row with the filter that leaves the smallest differences, which compress best.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * static_cast<size_t>(height));
    const std::vector<uint8_t> none(row, 0);
    std::vector<uint8_t> candidate(row), best(row);
    for (int y = 0; y < height; ++y) {
        const uint8_t* cur = rgba.data() + row * static_cast<size_t>(y);
        const uint8_t* up = y > 0 ? cur - row : none.data();
        uint64_t bestCost = UINT64_MAX;
        uint8_t bestType = 0;
        for (uint8_t type = 0; type < 5; ++type) {
            uint64_t cost = 0;
            for (size_t i = 0; i < row; ++i) {
                const int a = i >= 4 ? cur[i - 4] : 0, b = up[i], c = i >= 4 ? up[i - 4] : 0;
                int predicted = 0;
                switch (type) {
                    case 1:
                        predicted = a;
                        break;
                    case 2:
                        predicted = b;
                        break;
                    case 3:
                        predicted = (a + b) / 2;
                        break;
                    case 4:
                        predicted = Paeth(a, b, c);
                        break;
                    default:
                        break;
                }
                candidate[i] = static_cast<uint8_t>(cur[i] - predicted);
                cost += static_cast<uint64_t>(std::abs(static_cast<int8_t>(candidate[i])));
            }
            if (cost < bestCost) {
                bestCost = cost;
                bestType = type;
                best.swap(candidate);
            }
        }
        raw.push_back(bestType);
        raw.insert(raw.end(), best.begin(), best.end());
    }
    std::vector<uint8_t> z = ZlibCompress(raw.data(), raw.size());

    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        if (error) *error = "bad image size";
        return false;
    }
    const std::vector<uint8_t> png = EncodePng(width, height, rgba);
    // Written beside the picture under another name and renamed over it once complete, so that a full
    // disk or a killed run leaves the old picture or none, never a cut-off one; and never renamed over
    // anything but a picture file (a link, a device, a folder stays as it is).
    const std::string failure = engine::WriteFileAtomically(
        path, {reinterpret_cast<const char*>(png.data()), png.size()}, {.mode = 0666});
    if (!failure.empty()) {
        if (error) *error = path + ": " + failure;
        return false;
    }
    return true;
}

}  // namespace sdl
