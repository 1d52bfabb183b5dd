#pragma once
// The player's privacy consent: the stored bool "ispolicy_accept", written true by the privacy prompt's
// accept button. Nothing about the player or the device leaves the machine before it: the ad manager and
// the analytics read it before every such step.
#include <string_view>

namespace ads {

inline constexpr std::string_view kConsentKey = "ispolicy_accept";
bool ConsentGiven();

}  // namespace ads
