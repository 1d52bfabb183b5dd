#include "platform/Prefs.h"

#include <cstring>

#include "platform/Log.h"

namespace engine {

int PrefStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}
float PrefStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}
std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}
bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

namespace {
// Floats compare by their bits, so -0 replaces 0 and a NaN written twice is one change.
bool Same(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}
}  // namespace

void PrefStore::Set(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (Same(it->second, value)) {
        return;
    } else {
        it->second = std::move(value);
    }
    dirty_ = true;
    ++revision_;
}
void PrefStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
    ++revision_;
}
void PrefStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
    ++revision_;
}

namespace {
PrefStore* g_store = nullptr;
}
void PlayerPrefs::Use(PrefStore* store) { g_store = store; }
PrefStore& PlayerPrefs::Store() {
    if (!g_store) {
        static MemoryPrefs fallback;
        return fallback;
    }
    return *g_store;
}

}  // namespace engine
