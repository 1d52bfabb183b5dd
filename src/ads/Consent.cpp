#include "ads/Consent.h"

#include <cstdint>

#include "data/PlayerPrefsX.h"
#include "platform/Prefs.h"

namespace ads {

// The ad manager asks every frame until the player consents: the answer is read again only when the
// store's values have changed.
bool ConsentGiven() {
    static std::uint64_t readAt = UINT64_MAX;
    static bool given = false;
    const engine::PrefStore& store = engine::PlayerPrefs::Store();
    if (store.stamp() != readAt) {
        given = PlayerPrefsX::GetBool(kConsentKey, false);
        readAt = store.stamp();
    }
    return given;
}

}  // namespace ads
