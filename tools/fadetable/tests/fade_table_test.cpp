#include "fadetable/fade_table.h"

#include <gtest/gtest.h>

#include <ostream>

namespace fadetable {

// Sits outside the unnamed namespace so that argument-dependent lookup finds it when GoogleTest
// prints a Colour; int() keeps channels from printing as characters.
std::ostream& operator<<(std::ostream& os, const Colour& c) {
    return os << "{blue " << int(c.blue) << ", green " << int(c.green) << ", red " << int(c.red)
              << "}";
}

namespace {

TEST(BlendColour, MovesEachChannelByTheStepTruncatedTowardZero) {
    struct Case {
        Colour base, target;
        int step;
        Colour expected;
    };
    // Fades down must move by the same amounts as fades up: -252 / 8 is -31, not -32.
    const Case cases[] = {
        {{252, 0, 100}, {0, 252, 100}, 1, {221, 31, 100}},
        {{252, 0, 100}, {0, 252, 100}, 3, {158, 94, 100}},
        {{252, 0, 100}, {0, 252, 100}, 7, {32, 220, 100}},
        {{252, 0, 100}, {0, 252, 100}, 8, {0, 252, 100}},
        {{1, 254, 9}, {0, 255, 2}, 4, {1, 254, 6}},
        {{255, 0, 17}, {0, 255, 200}, 8, {0, 255, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.base << " to " << c.target << " step " << c.step);
        EXPECT_EQ(blendColour(c.base, c.target, c.step), c.expected);
    }
}

} // namespace
} // namespace fadetable
