/*
 * Keeps typed preference values in a map that owns them, beside an index from key to a pointer at
 * each value. Lookups go through the index, and changes keep both in step. A real change takes a
 * new stamp, sets the dirty flag and raises the revision, while writing an equal value does
 * nothing.
 */
#include "platform/Prefs.h"

#include <atomic>
#include <cstring>

#include "platform/Log.h"

namespace engine {

const PrefValue* PrefStore::Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : it->second;
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
    const PrefValue* v = Find(key);
    // A value stored as another type is not converted: a key holding a float gives the fallback
    // here.
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : fallback;
}
float PrefStore::GetFloat(std::string_view key, float fallback) const {
    const PrefValue* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : fallback;
}
std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    const PrefValue* v = Find(key);
    const std::string* t = v ? std::get_if<std::string>(v) : nullptr;
    return t ? *t : std::string(fallback);
}
bool PrefStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PrefStore::Changed() {
    static std::atomic<std::uint64_t> last{0};
    // The counter is shared by all stores, so no two changes get the same stamp, even in different
    // stores.
    stamp_ = ++last;
}

// Swaps in a whole set of values and takes a new stamp, but leaves the dirty flag and revision
// alone, unlike the setters.
void PrefStore::Replace(PrefMap values) {
    Changed();
    values_ = std::move(values);
    index_.clear();
    index_.reserve(values_.size());
    // The index points into values_, so it is rebuilt after the move, and that map must not
    // relocate its elements as it grows.
    for (auto& [key, value] : values_) index_.emplace(key, &value);
}

namespace {
// Floats compare by their bits, so -0 replaces 0 and a NaN written twice is one change.
bool Same(const PrefValue& a, const PrefValue& b) {
    // A change of type counts as a change, so int 1 is replaced by float 1.
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}
}  // namespace

void PrefStore::Set(std::string_view key, PrefValue value) {
    auto it = index_.find(key);
    if (it == index_.end()) {
        auto [at, added] = values_.emplace(std::string(key), std::move(value));
        index_.emplace(at->first, &at->second);
    } else if (Same(*it->second, value)) {
        return;
    } else {
        *it->second = std::move(value);
    }
    Changed();
    dirty_ = true;
    ++revision_;
}
void PrefStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    // The index entry goes first, while the key and value it refers to still exist.
    index_.erase(std::string_view(it->first));
    values_.erase(it);
    Changed();
    dirty_ = true;
    ++revision_;
}
void PrefStore::DeleteAll() {
    if (values_.empty()) return;
    index_.clear();
    values_.clear();
    Changed();
    dirty_ = true;
    ++revision_;
}

PrefStore& PlayerPrefs::BuiltIn() {
    static MemoryPrefs fallback;
    return fallback;
}

}  // namespace engine
