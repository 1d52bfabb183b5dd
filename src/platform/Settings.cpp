/*
 * Turns configuration text and environment variables into a key-value map and answers typed
 * lookups from it. ParseSettings accepts or rejects a text as a whole; FileSettings runs it once
 * while being made, then lays the environment's values over the result, so a later Find reads only
 * the map. The getters of SettingsSource build on the virtual Find and give the caller's fallback
 * for a missing or unusable value. Settings keeps one process-wide pointer to the source in use.
 */
#include "platform/Settings.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/PlainFile.h"

namespace engine {

namespace setting {
bool IsKnown(std::string_view key) {
    for (std::string_view k : kAll)
        if (k == key) return true;
    return false;
}

std::string EnvironmentName(std::string_view key) {
    std::string name = "VELMORRA_";
    // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
    // char can hold.
    for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}
}  // namespace setting

namespace {
// The getters call this before looking anything up, so a misspelt key goes to Fail instead of
// passing quietly as the fallback. Has and Find do not check.
void CheckKey(std::string_view key) {
    if (!setting::IsKnown(key)) Fail("unknown setting \"" + std::string(key) + "\"");
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The result is a view into the caller's buffer and must not outlive it. A carriage return is
// dropped only at the end, which lets files with CRLF line ends parse.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Whole UTF-8 text without control characters other than tab, CR and LF.
bool IsText(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
            if (c == 0x7f) return false;
            ++i;
            continue;
        }
        // n is the number of continuation bytes the lead byte calls for: 0xC3 gives 1, while a
        // stray continuation byte such as 0x80 gives -1.
        int n = (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
        if (n < 0 || i + n >= s.size()) return false;
        // The mask keeps the lead byte's payload bits. For 0xC3 0xBC, n is 1 and cp starts as 3;
        // the loop then makes it (3 << 6) | 0x3C = 0xFC.
        unsigned long cp = c & (0x3f >> n);
        for (int k = 1; k <= n; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3f);
        }
        // Rejects overlong forms, surrogates and values past the Unicode range: 0xC0 0xAF decodes
        // to 0x2F, which is below 0x80 and so should have been one byte.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10ffff ||
            (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        i += n + 1;
    }
    return true;
}

constexpr size_t kMaxFileBytes = 64 * 1024;
}  // namespace

std::string SettingsSource::Get(std::string_view key, std::string_view fallback) const {
    CheckKey(key);
    auto v = Find(key);
    return v ? *v : std::string(fallback);
}

bool SettingsSource::GetBool(std::string_view key, bool fallback) const {
    CheckKey(key);
    auto v = Find(key);
    if (!v) return fallback;
    // Trimmed here because environment values are stored as they come, unlike those from the file.
    std::string s = Lower(Trim(*v));
    if (s == "1" || s == "true" || s == "yes" || s == "on") return true;
    if (s == "0" || s == "false" || s == "no" || s == "off") return false;
    return fallback;
}

long SettingsSource::GetInt(std::string_view key, long fallback) const {
    CheckKey(key);
    auto v = Find(key);
    if (!v) return fallback;
    std::string s(Trim(*v));
    // Without this an empty value would read as 0: strtol would leave end at the start, which is
    // also the end of the string.
    if (s.empty()) return fallback;
    // strtol sets errno on overflow but never clears it, so an older error would otherwise look
    // like a failure here.
    errno = 0;
    char* end = nullptr;
    long n = std::strtol(s.c_str(), &end, 10);
    // end must have reached the end of the string, so "12x" gives the fallback rather than 12.
    if (errno != 0 || end != s.c_str() + s.size()) return fallback;
    return n;
}

// One bad line rejects the whole text, and pairs read before it are discarded. The reason is
// written only on failure, and why may be null.
std::optional<std::map<std::string, std::string, std::less<>>> ParseSettings(std::string_view text,
                                                                             std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<std::map<std::string, std::string, std::less<>>> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (text.size() > kMaxFileBytes) return fail("longer than 64 KiB");
    if (!IsText(text)) return fail("not UTF-8 text");
    std::map<std::string, std::string, std::less<>> values;
    size_t lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // A last line without a newline moves pos to the end, which stops the loop after that line
        // is handled.
        pos = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNo;
        std::string_view t = Trim(line);
        if (t.empty() || t.front() == '#') continue;
        size_t eq = t.find('=');
        if (eq == std::string_view::npos)
            return fail("line " + std::to_string(lineNo) + " is not key = value");
        // Only the first "=" splits the line: "store_url = a=b" gives the value "a=b". An empty
        // value is kept as a set one.
        std::string key(Trim(t.substr(0, eq)));
        if (!setting::IsKnown(key)) return fail("line " + std::to_string(lineNo) + " has an unknown key");
        if (values.count(key)) return fail("line " + std::to_string(lineNo) + " repeats a key");
        values[key] = std::string(Trim(t.substr(eq + 1)));
    }
    return values;
}

FileSettings::FileSettings(std::filesystem::path file)
    : FileSettings(std::move(file), [](const std::string& name) -> std::optional<std::string> {
          // getenv returns null for an unset variable but an empty string for one set to nothing,
          // and the two stay distinct here.
          const char* v = std::getenv(name.c_str());
          if (!v) return std::nullopt;
          return std::string(v);
      }) {}

FileSettings::FileSettings(std::filesystem::path file, Environment env) : file_(std::move(file)) {
    // Read without waiting and only when it is a regular file (or a link to one): a pipe, a device or a
    // folder in its place is passed over.
    std::string text;
    std::string why;
    // Captures why by reference, so the reason has to be in place before the call.
    const auto notUsed = [&] {
        Debug::LogWarning("the settings file " + file_.string() + " is not used: " + why);
    };
    switch (ReadPlainFile(file_, kMaxFileBytes, text, why)) {
        case PlainRead::Missing:
            Debug::Log("no settings file at " + file_.string() + "; no settings from a file");
            break;
        case PlainRead::Read:
            // When parsing fails values_ stays empty, and the environment below can still fill it.
            if (auto parsed = ParseSettings(text, &why))
                values_ = std::move(*parsed);
            else
                notUsed();
            break;
        case PlainRead::TooLarge:
            why = "longer than 64 KiB";
            notUsed();
            break;
        case PlainRead::Unreadable:
            notUsed();
            break;
    }
    // Runs after the switch whatever its outcome, so the environment replaces file values and also
    // works without a usable file. An empty env function skips it.
    for (std::string_view key : setting::kAll)
        if (env)
            if (auto v = env(setting::EnvironmentName(key))) values_[std::string(key)] = *v;
}

std::optional<std::string> FileSettings::Find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> FakeSettings::Find(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

namespace {
// Not owned: the installed source has to live until Use replaces it, since Source hands out a
// reference to it.
const SettingsSource* g_settings = nullptr;
}

void Settings::Use(const SettingsSource* source) { g_settings = source; }
const SettingsSource& Settings::Source() {
    static const FakeSettings none;
    return g_settings ? *g_settings : none;
}

std::filesystem::path ConfigFolder() {
    // A relative XDG_CONFIG_HOME is ignored, as is an empty one. The last resort below depends on
    // the working directory at the time of the call.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/')
        return std::filesystem::path(x) / "velmorra";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".config" / "velmorra";
    return std::filesystem::current_path() / ".velmorra";
}

std::filesystem::path SettingsFile() { return ConfigFolder() / "settings.conf"; }

}  // namespace engine
