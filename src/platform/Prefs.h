#pragma once
// The key-value preference store the saved game lives in: ints, floats and strings under string keys.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

class PrefStore {
public:
    PrefStore() = default;
    PrefStore(const PrefStore& o) : dirty_(o.dirty_), revision_(o.revision_) {
        Replace(o.values_);
        stamp_ = o.stamp_;
    }
    PrefStore& operator=(const PrefStore& o) {
        if (this != &o) {
            Replace(o.values_);
            dirty_ = o.dirty_;
            revision_ = o.revision_;
            stamp_ = o.stamp_;
        }
        return *this;
    }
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
    // Names what the store holds: it takes a value never seen before at every change (a file read in
    // included), and two stores with one stamp hold the same values (0: none yet). So a reader that
    // reads a key every frame may keep its answer while the stamp stays.
    std::uint64_t stamp() const { return stamp_; }

protected:
    void Set(std::string_view key, PrefValue value);
    // Puts these values in place of all the store holds (a store reading its file): a new stamp, but no
    // change to save.
    void Replace(PrefMap values);
    bool dirty_ = false;
    unsigned long long revision_ = 0;

private:
    const PrefValue* Find(std::string_view key) const;
    void Changed();
    std::uint64_t stamp_ = 0;
    // Kept in key order (the order a file lists them in), and found through a hash of their keys, which
    // are the map's own.
    PrefMap values_;
    std::unordered_map<std::string_view, PrefValue*> index_;
};

// Keys held in memory only: what tests use.
class MemoryPrefs : public PrefStore {};

// Keys kept in one file, written atomically (temp file, flush, rename). Besides a good file or none, the
// file found at the start may be
//  - damaged: its bytes were read and are not a complete file of ours, or it is larger than any file the
//    store writes (then it is not read at all). It is moved aside under a new name and the store starts
//    empty and saves afresh.
//  - unreadable: it is there but cannot be read (no permission, an I/O error, not a plain file). It is
//    left where it is, and so is a damaged file that cannot be moved aside: the store starts empty, plays
//    on from memory and never writes over the file in this run.
// Each case logs one line.
class FilePrefs : public PrefStore {
public:
    // The most a file of ours holds: no saved game comes near it, and a larger file is damaged.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20;

    explicit FilePrefs(std::filesystem::path file);
    // Also false, with nothing written, when the file is left alone for this run or the values would make
    // a file larger than kMaxFileBytes.
    bool Save() override;
    const std::filesystem::path& path() const { return file_; }
    // False when the file found at the start is left alone for this run.
    bool savesToFile() const { return savesToFile_; }

private:
    std::filesystem::path file_;
    bool savesToFile_ = true;
};

// The file format of FilePrefs. Parse returns nothing for anything that is not a complete file of ours.
std::string SerializePrefs(const PrefMap& values);
std::optional<PrefMap> ParsePrefs(std::string_view bytes);

// The store the game uses, reached the way the game reaches its preferences.
class PlayerPrefs {
public:
    static void Use(PrefStore* store) { store_ = store; }  // not owned; null: an in-memory store
    // (Looked up every frame and for every key the game reads: inline, the built-in one apart.)
    static PrefStore& Store() { return store_ ? *store_ : BuiltIn(); }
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

private:
    static PrefStore& BuiltIn();
    static inline PrefStore* store_ = nullptr;
};

}  // namespace engine
