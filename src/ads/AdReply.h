#pragma once
// The ad-configuration server's replies: which networks to ask, in order, for one kind of ad.
//
//   banners, rewarded videos   network codes separated by "#": "3#4#6"
//   interstitials              codes, "~", the ad type: "4#3#6~1"
//
// A code is a signed decimal integer that fits an int, with white space around it allowed. The list holds
// the codes up to the first piece that is not one. In an interstitial reply the type is the integer after
// the last "~" and the codes are those before the first "~"; a type that is not an integer, or a reply
// without "~", gives nothing at all.
#include <optional>
#include <string_view>
#include <vector>

namespace ad_reply {

// One piece as a code; false when it is not an integer in range.
bool ParseCode(std::string_view piece, int& code);
std::vector<int> ParseCodes(std::string_view text);

struct InterstitialReply {
    std::vector<int> codes;
    int type = 1;
};
std::optional<InterstitialReply> ParseInterstitial(std::string_view text);

}  // namespace ad_reply
