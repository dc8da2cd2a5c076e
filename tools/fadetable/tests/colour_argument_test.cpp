#include "fadetable/colour_argument.h"

#include <gtest/gtest.h>

#include <string>

namespace fadetable {
namespace {

TEST(ColourArgument, ReadsLikeAtoiAndKeepsTheLowFourBits) {
    struct Case {
        std::string text;
        int expected;
    };
    const Case cases[] = {
        {"", 0},
        {"7", 7},
        {"+7", 7},
        {"-7", 9},
        {"16", 0},
        {"-16", 0},
        {"\t\n\v\f\r 5", 5},
        {"5x9", 5},
        {"1 2", 1},
        {"x5", 0},
        {"-", 0},
        {"+-3", 0},
        {"- 3", 0},
        // Beyond int: the low four bits of the number as written.
        {"2147483648", 0},
        {"-2147483649", 15},
        {"12345678901234567890123", 11},
        {"-99999999999999999998", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("argument \"" + c.text + "\"");
        EXPECT_EQ(colourArgument(c.text), c.expected);
    }
}

} // namespace
} // namespace fadetable
