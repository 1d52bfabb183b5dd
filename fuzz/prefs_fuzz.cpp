// Feeds arbitrary bytes to the preference file reader. Whatever it accepts must be written back to the
// same bytes (each file has one form) and read back to the same keys, types and values.
//
// Each input is tried twice: as a whole file, and as the key lines of a file whose header and footer
// (count and checksum) are made right here, so that the fuzzer explores the key lines of files that pass
// the checksum instead of having to forge it.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/Prefs.h"

namespace {

// Floats are compared by bit pattern, so that NaN equals itself and -0 differs from 0.
bool SameBits(const engine::PrefValue& a, const engine::PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

bool SameContents(const engine::PrefMap& a, const engine::PrefMap& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || !SameBits(i->second, j->second)) return false;
    }
    return true;
}

void Check(std::string_view bytes) {
    const auto parsed = engine::ParsePrefs(bytes);
    if (!parsed) return;
    const std::string written = engine::SerializePrefs(*parsed);
    const auto reparsed = engine::ParsePrefs(written);
    if (!reparsed || !SameContents(*parsed, *reparsed)) __builtin_trap();
    if (written != bytes) __builtin_trap();
}

// The footer's checksum: FNV-1a 64 in sixteen upper-case hex digits.
std::string Checksum(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(hash));
    return text;
}

std::string AsKeyLines(std::string_view lines) {
    const std::string empty = engine::SerializePrefs({});
    std::string body = empty.substr(0, empty.find('\n') + 1);  // the header line
    body += lines;
    if (!body.ends_with('\n')) body += '\n';
    const auto count = std::count(body.begin(), body.end(), '\n') - 1;
    return body + "end " + std::to_string(count) + " " + Checksum(body) + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    Check(AsKeyLines(bytes));
    return 0;
}
