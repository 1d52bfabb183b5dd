// Feeds arbitrary bytes to the ad server's reply parser, as a code list and as an interstitial reply.
// Nothing may crash; a list never holds more codes than the text has pieces; the codes written back
// with "#" read back the same; an interstitial reply gives the codes of the text before its first "~"
// and nothing at all without a "~".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdReply.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

std::string Joined(const std::vector<int>& codes) {
    std::string s;
    for (size_t i = 0; i < codes.size(); ++i) s += (i ? "#" : "") + std::to_string(codes[i]);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::vector<int> codes = ad_reply::ParseCodes(text);
    size_t pieces = 1;
    for (char c : text) pieces += c == '#' ? 1 : 0;
    Check(codes.size() <= pieces);
    if (!codes.empty()) Check(ad_reply::ParseCodes(Joined(codes)) == codes);

    const auto reply = ad_reply::ParseInterstitial(text);
    if (text.find('~') == std::string_view::npos) {
        Check(!reply.has_value());
    } else if (reply) {
        Check(reply->codes == ad_reply::ParseCodes(text.substr(0, text.find('~'))));
        int type = 0;
        Check(ad_reply::ParseCode(text.substr(text.rfind('~') + 1), type) && type == reply->type);
    }
    return 0;
}
