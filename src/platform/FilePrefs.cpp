// The preference file: its text format, and the store that loads it and writes it back atomically.
//
// Format, version 1 (every line ends with '\n'):
//   velmorra-prefs 1
//   <type> <key> <value>          one line per key, keys in ascending byte order
//   end <entry count> <checksum>
// <type> is "int", "float" or "string". Keys and string values are escaped: the bytes '!' to '~' except
// '%' stand for themselves, every other byte (space, newline, NUL, '%', bytes of 0x7F and above) is '%'
// and two upper-case hex digits; no other spelling is accepted, so each file has exactly one form. An int
// is written in decimal, a float as the eight upper-case hex digits of its 32-bit pattern (so NaN payloads
// and -0 survive). The checksum is the FNV-1a 64 hash, in sixteen upper-case hex digits, of every byte
// before the "end" line; with the count it catches a truncated or damaged file.
#include <bit>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/Log.h"
#include "platform/PlainFile.h"
#include "platform/Prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "velmorra-prefs 1\n";
constexpr std::string_view kFooterTag = "end";
constexpr char kHex[] = "0123456789ABCDEF";

uint64_t Fnv1a64(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string Hex(uint64_t value, int digits) {
    std::string out(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = kHex[value & 15];
    return out;
}

// A byte written as itself; every other byte is escaped.
bool IsPlain(unsigned char c) { return c > ' ' && c < 0x7f && c != '%'; }

void AppendEscaped(std::string& out, std::string_view text) {
    for (unsigned char c : text) {
        if (IsPlain(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c != '%') {
            if (!IsPlain(c)) return std::nullopt;
            out += static_cast<char>(c);
            continue;
        }
        if (text.size() - i < 3) return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        const auto byte = static_cast<unsigned char>(high * 16 + low);
        if (IsPlain(byte)) return std::nullopt;  // a plain byte is never escaped
        out += static_cast<char>(byte);
        i += 2;
    }
    return out;
}

// Decimal in its one written form: no sign but '-', no leading zeros, no "-0".
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || std::to_string(value) != text) return std::nullopt;
    return value;
}

std::optional<float> ParseFloatBits(std::string_view text) {
    if (text.size() != 8) return std::nullopt;
    uint32_t bits = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        bits = bits << 4 | static_cast<uint32_t>(digit);
    }
    return std::bit_cast<float>(bits);
}

// Splits a line into exactly three fields separated by single spaces (a field may be empty).
bool SplitThree(std::string_view line, std::string_view (&fields)[3]) {
    const size_t first = line.find(' ');
    if (first == std::string_view::npos) return false;
    const size_t second = line.find(' ', first + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos)
        return false;
    fields[0] = line.substr(0, first);
    fields[1] = line.substr(first + 1, second - first - 1);
    fields[2] = line.substr(second + 1);
    return true;
}

std::optional<PrefValue> ParseValue(std::string_view type, std::string_view text) {
    if (type == "int") {
        if (auto v = ParseInt(text)) return PrefValue(*v);
    } else if (type == "float") {
        if (auto v = ParseFloatBits(text)) return PrefValue(*v);
    } else if (type == "string") {
        if (auto v = Unescape(text)) return PrefValue(std::move(*v));
    }
    return std::nullopt;
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char text[32] = "unknown-time";
    if (::gmtime_r(&now, &utc)) std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Moves a damaged file to "<name>.damaged-<UTC time>", adding "-2", "-3", ... when that name is taken.
// Returns the new name, or nothing with `error` set.
std::optional<fs::path> SetAside(const fs::path& file, std::string& error) {
    const std::string base = file.string() + ".damaged-" + UtcStamp();
    for (int n = 1; n <= 1000; ++n) {
        const fs::path target = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        std::error_code ec;
        if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) {
            if (!ec) continue;  // taken
            error = ec.message();
            return std::nullopt;
        }
        fs::rename(file, target, ec);
        if (!ec) return target;
        error = ec.message();
        return std::nullopt;
    }
    error = "every name for it is taken";
    return std::nullopt;
}

}  // namespace

std::string SerializePrefs(const PrefMap& values) {
    std::string out(kHeader);
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            out += "int ";
            AppendEscaped(out, key);
            out += ' ';
            out += std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            out += "float ";
            AppendEscaped(out, key);
            out += ' ';
            out += Hex(std::bit_cast<uint32_t>(*f), 8);
        } else {
            out += "string ";
            AppendEscaped(out, key);
            out += ' ';
            AppendEscaped(out, std::get<std::string>(value));
        }
        out += '\n';
    }
    const std::string checksum = Hex(Fnv1a64(out), 16);
    out += std::string(kFooterTag) + " " + std::to_string(values.size()) + " " + checksum + "\n";
    return out;
}

std::optional<PrefMap> ParsePrefs(std::string_view bytes) {
    if (!bytes.starts_with(kHeader) || !bytes.ends_with('\n')) return std::nullopt;

    // The last line is the footer; everything before it is covered by its checksum.
    const size_t lastBreak = bytes.rfind('\n', bytes.size() - 2);
    if (lastBreak == std::string_view::npos) return std::nullopt;  // the header alone
    const std::string_view covered = bytes.substr(0, lastBreak + 1);
    const std::string_view footer = bytes.substr(covered.size(), bytes.size() - covered.size() - 1);

    PrefMap values;
    std::string_view fields[3];
    std::string_view entries = covered.substr(kHeader.size());
    while (!entries.empty()) {
        const size_t end = entries.find('\n');  // found: `covered` ends with a line break
        const std::string_view line = entries.substr(0, end);
        entries.remove_prefix(end + 1);
        if (!SplitThree(line, fields)) return std::nullopt;
        auto key = Unescape(fields[1]);
        if (!key) return std::nullopt;
        // Keys come in ascending order, which also rules out a key given twice.
        if (!values.empty() && !(values.rbegin()->first < *key)) return std::nullopt;
        auto value = ParseValue(fields[0], fields[2]);
        if (!value) return std::nullopt;
        values.emplace_hint(values.end(), std::move(*key), std::move(*value));
    }

    // Checked last, so that a fuzzer reaches the entries without first having to forge the checksum.
    if (!SplitThree(footer, fields) || fields[0] != kFooterTag) return std::nullopt;
    if (fields[1] != std::to_string(values.size()) || fields[2] != Hex(Fnv1a64(covered), 16))
        return std::nullopt;
    return values;
}

FilePrefs::FilePrefs(std::filesystem::path file) : file_(std::move(file)) {
    RemoveStaleTempFiles(file_);
    // A link in the file's place is read, but a save would replace the link with a file of its own: it is
    // left as it is, and so is the file it leads to.
    const bool link = KindAt(file_) == PathKind::Link;
    std::string bytes;
    std::string problem;
    const std::string start = "Preferences file " + Quoted(file_);
    const std::string leftAlone =
        "; it is left as it is: this run starts with empty preferences and saves nothing over it";
    switch (ReadPlainFile(file_, kMaxFileBytes, bytes, problem)) {
        case PlainRead::Missing:
            if (!link) return;
            problem = "a link to nothing";
            break;
        case PlainRead::Read:
            if (auto values = ParsePrefs(bytes)) {
                Replace(std::move(*values));
                if (link) {
                    savesToFile_ = false;
                    Debug::LogWarning(start +
                                      " is a link to another file; it is read, and left as it is: this run "
                                      "saves nothing over it");
                }
                return;
            }
            problem = "not a complete preferences file";
            break;
        case PlainRead::TooLarge:
            problem += ", the most a preferences file holds";
            break;
        case PlainRead::Unreadable:
            // Not damaged: nothing is known of its contents, and the player's progress may be in it.
            savesToFile_ = false;
            Debug::LogWarning(start + " cannot be read (" + problem + ")" + leftAlone);
            return;
    }
    if (link) {
        savesToFile_ = false;
        Debug::LogWarning(start + " is a link, and what it leads to is not a preferences file (" + problem +
                          ")" + leftAlone);
        return;
    }
    std::string error;
    const auto aside = SetAside(file_, error);
    if (aside) {
        Debug::LogWarning(start + " is damaged (" + problem + "); set aside as " + Quoted(*aside) +
                          "; starting with empty preferences");
    } else {
        savesToFile_ = false;
        Debug::LogWarning(start + " is damaged (" + problem + ") and could not be set aside (" + error + ")" +
                          leftAlone);
    }
}

bool FilePrefs::Save() {
    if (!dirty_) return true;
    if (!savesToFile_) return false;  // said once, when the file was found
    const std::string bytes = SerializePrefs(values());
    const std::string error = bytes.size() > kMaxFileBytes
                                  ? std::to_string(bytes.size()) + " bytes, more than the " +
                                        std::to_string(kMaxFileBytes) + " a preferences file may hold"
                                  : WriteFileAtomically(file_, bytes, {.mode = 0600, .makeFolder = true});
    if (!error.empty()) {
        Debug::LogError("Could not save preferences to " + Quoted(file_) + ": " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
