/*
 * Cuts a reply at its separators and reads each piece as an integer. ParseCode does all the number
 * reading; ParseCodes and ParseInterstitial only choose the pieces to hand it. Bad text is
 * reported by the result, a shorter list or an empty optional.
 */
#include "ads/AdReply.h"

#include <charconv>
#include <system_error>

namespace ad_reply {

namespace {
bool Space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

bool ParseCode(std::string_view piece, int& code) {
    size_t b = 0, e = piece.size();
    while (b < e && Space(piece[b])) ++b;
    while (e > b && Space(piece[e - 1])) --e;
    // from_chars takes a '-' only; a '+' may stand before the digits too.
    if (b < e && piece[b] == '+' && ++b < e && piece[b] == '-') return false;
    int value = 0;
    const char* end = piece.data() + e;
    const auto [ptr, ec] = std::from_chars(piece.data() + b, end, value);
    // The number must fill the whole trimmed piece: "3x" stops at the x and fails, and so does an
    // empty piece.
    if (ec != std::errc() || ptr != end) return false;
    code = value;
    return true;
}

std::vector<int> ParseCodes(std::string_view text) {
    std::vector<int> codes;
    size_t start = 0;
    for (;;) {
        const size_t hash = text.find('#', start);
        int code = 0;
        // An empty piece ends the list too: "3##4" gives only 3, and "" gives no codes.
        if (!ParseCode(text.substr(start, hash == std::string_view::npos ? text.npos : hash - start), code))
            break;
        codes.push_back(code);
        if (hash == std::string_view::npos) break;
        start = hash + 1;
    }
    return codes;
}

std::optional<InterstitialReply> ParseInterstitial(std::string_view text) {
    const size_t last = text.rfind('~');
    if (last == std::string_view::npos) return std::nullopt;
    InterstitialReply reply;
    if (!ParseCode(text.substr(last + 1), reply.type)) return std::nullopt;
    reply.codes = ParseCodes(text.substr(0, text.find('~')));
    return reply;
}

}  // namespace ad_reply
