// Feeds arbitrary bytes to the array preference reader as a stored text, and to the start step of
// GameData as a stored "LevelArray". Nothing may crash or throw; whatever is read back must survive a
// write and a second read unchanged; after the start step the stored array holds 120 readable ints.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "data/GameData.h"
#include "data/PlayerPrefsX.h"
#include "platform/Base64.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto bytes = engine::Base64Decode(text)) {
        auto again = engine::Base64Decode(engine::Base64Encode(*bytes));
        Check(again && *again == *bytes);
    }
    auto ints = prefsx::DecodeIntArray(text);
    Check(ints.ok() || ints.values.empty());
    if (ints.ok())
        Check(SameBits(prefsx::DecodeIntArray(prefsx::EncodeIntArray(ints.values)).values, ints.values));
    auto floats = prefsx::DecodeFloatArray(text);
    Check(floats.ok() || floats.values.empty());
    if (floats.ok())
        Check(SameBits(prefsx::DecodeFloatArray(prefsx::EncodeFloatArray(floats.values)).values,
                       floats.values));

    static engine::MemoryPrefs prefs;
    engine::PlayerPrefs::Use(&prefs);
    prefs.DeleteAll();
    engine::Debug::Clear();
    engine::PlayerPrefs::SetString("LevelArray", text);
    engine::PlayerPrefs::SetInt("TotalLevel_Complete", size > 0 ? static_cast<int>(data[0]) - 8 : 0);
    GameData::ResetStatics();
    GameData gameData;
    gameData.Start();
    auto stored = PlayerPrefsX::ReadIntArray("LevelArray");
    Check(stored.ok() && stored.values.size() == GameData::LevelArray.size());
    Check(std::equal(stored.values.begin(), stored.values.end(), GameData::LevelArray.begin()));
    (void)PlayerPrefsX::GetVector3("LevelArray");
    return 0;
}
