// A network code in the ad server's replies: a signed decimal int, with white space around it.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdReply.h"

namespace {

TEST(AdReplyCode, ASignedDecimalIntWithWhiteSpaceAround) {
    struct Case {
        std::string piece;
        bool isCode;
        int code = 0;
    };
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit a
    // 32-bit int. Rows that are no code leave out the expected value, since the loop does not look
    // at it for them.
    const Case cases[] = {
        {"4", true, 4},
        {"007", true, 7},
        {"+4", true, 4},
        {"-4", true, -4},
        {" \t-7\r\n", true, -7},
        {"\v5\f", true, 5},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false},
        {"-2147483649", false},
        {"99999999999999999999", false},
        {"", false},
        {"   ", false},
        {"+", false},
        {"-", false},
        {"+-4", false},
        {"-+4", false},
        {"--4", false},
        {"4 4", false},
        {"4x", false},
        {"0x10", false},
        {"1e3", false},
        {"4.0", false},
        {"\xd9\xa3", false},  // a digit of another script
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.piece + "\"");
        // No row expects 12345, so a parse that writes a partial result before it gives up, such
        // as 4 for "4x", shows up in the second check.
        int code = 12345;
        EXPECT_EQ(ad_reply::ParseCode(c.piece, code), c.isCode);
        EXPECT_EQ(code, c.isCode ? c.code : 12345) << "left as it was when it is no code";
    }
}

}  // namespace
