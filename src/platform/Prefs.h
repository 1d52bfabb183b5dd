#pragma once
// The key-value preference store the saved game lives in: ints, floats and strings under string keys.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

class PrefStore {
public:
    virtual ~PrefStore() = default;

    // A key stored with another type reads as the default, as an absent key does.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes pending changes to wherever the store keeps them. Returns false when that failed; the
    // changes stay pending and the next Save tries again.
    virtual bool Save() {
        dirty_ = false;
        return true;
    }
    bool dirty() const { return dirty_; }
    // Goes up by one with every change; lets a caller save once per change rather than once per frame.
    unsigned long long revision() const { return revision_; }
    const PrefMap& values() const { return values_; }

protected:
    void Set(std::string_view key, PrefValue value);
    PrefMap values_;
    bool dirty_ = false;
    unsigned long long revision_ = 0;
};

// Keys held in memory only: what tests use.
class MemoryPrefs : public PrefStore {};

// Keys kept in one file, written atomically (temp file, flush, rename). A file that cannot be read as
// ours loads as an empty store; it is moved aside under a new name and one line is logged.
class FilePrefs : public PrefStore {
public:
    explicit FilePrefs(std::filesystem::path file);
    bool Save() override;
    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
};

// The file format of FilePrefs. Parse returns nothing for anything that is not a complete file of ours.
std::string SerializePrefs(const PrefMap& values);
std::optional<PrefMap> ParsePrefs(std::string_view bytes);

// The store the game uses, reached the way the game reaches its preferences.
class PlayerPrefs {
public:
    static void Use(PrefStore* store);  // not owned
    static PrefStore& Store();
    static int GetInt(std::string_view key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static float GetFloat(std::string_view key, float fallback = 0.0f) {
        return Store().GetFloat(key, fallback);
    }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Store().GetString(key, fallback);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
};

}  // namespace engine
