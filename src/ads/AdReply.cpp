#include "ads/AdReply.h"

#include <limits>

namespace ad_reply {

namespace {
bool Space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

bool ParseCode(std::string_view piece, int& code) {
    size_t b = 0, e = piece.size();
    while (b < e && Space(piece[b])) ++b;
    while (e > b && Space(piece[e - 1])) --e;
    bool negative = false;
    if (b < e && (piece[b] == '+' || piece[b] == '-')) negative = piece[b++] == '-';
    if (b == e) return false;
    // Summed as a negative number, so that the lowest int fits too.
    long long value = 0;
    for (size_t i = b; i < e; ++i) {
        if (piece[i] < '0' || piece[i] > '9') return false;
        value = value * 10 - (piece[i] - '0');
        if (value < std::numeric_limits<int>::min()) return false;
    }
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<int>::max()) return false;
    }
    code = static_cast<int>(value);
    return true;
}

std::vector<int> ParseCodes(std::string_view text) {
    std::vector<int> codes;
    size_t start = 0;
    for (;;) {
        const size_t hash = text.find('#', start);
        int code = 0;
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
