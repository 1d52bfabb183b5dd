#include "ads/Consent.h"

#include "data/PlayerPrefsX.h"

namespace ads {

bool ConsentGiven() { return PlayerPrefsX::GetBool(kConsentKey, false); }

}  // namespace ads
