// The frames of a character: the stride a block's layout gives, where the last frame starts, the
// order playing shows them in (looping and ping-pong) and the frame keys' steps.
#include "block_settings_support.h"
#include "model/block_playback.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vellumite;
using vellumite::testing::settingsOf;

namespace {

// Fixes zoom at 2 and leaves expansion and PAL off, because the expected values here follow only
// from the places across and down and from overlay.
BlockSettings blockOf(int across, int down, bool overlay) {
    return settingsOf(across, down, overlay, false, false, 2, false);
}

// Sprites per block are across times down, doubled with overlay: 2 by 2 gives 4, and 8 with
// overlay.
TEST(BlockPlayback, TheStrideIsTheSpritesABlockHoldsTwiceWithOverlay) {
    const struct {
        BlockSettings settings;
        int stride;
    } cases[] = {
        {blockOf(1, 1, false), 1},  {blockOf(2, 2, false), 4}, {blockOf(2, 2, true), 8},
        {blockOf(4, 4, false), 16}, {blockOf(4, 4, true), 32}, {blockOf(3, 1, true), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stride);
        EXPECT_EQ(frameStride(c.settings), c.stride);
    }
}

// Frames start at the first sprite and go on by the stride. From 10 with stride 4 they start at
// 10, 14 and 18, so a range end of 18 or 21 gives 18 alike. An end before the first gives the
// first. From 200 with stride 32 the next frame would need sprites 232 to 263, past 255, so 200 is
// also the last.
TEST(BlockPlayback, TheLastFrameIsTheLastWholeOneInTheRange) {
    const struct {
        const char* name;
        BlockSettings settings;
        FramePlay play;
        int lastStart;
    } cases[] = {
        {"on a frame", blockOf(2, 2, false), {10, 18}, 18},
        {"inside a frame", blockOf(2, 2, false), {10, 21}, 18},
        {"before the first", blockOf(2, 2, false), {10, 4}, 10},
        {"past the bank", blockOf(2, 2, false), {240, 255}, 252},
        {"only part of one fits", blockOf(4, 4, true), {200, 255}, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lastFrameStart(c.settings, c.play), c.lastStart);
    }
}

// Returns the start after each tick; the frame it sets out from is not in the list.
std::vector<int> played(const BlockSettings& settings, const FramePlay& play, int from, int ticks) {
    std::vector<int> starts;
    FrameTick tick{from, false};
    for (int k = 0; k < ticks; ++k) {
        // The direction has to be fed back with the start: in ping-pong an end shows twice, and
        // only the direction tells the first 18 from the second.
        tick = nextFrame(settings, play, tick.start, tick.backwards);
        starts.push_back(tick.start);
    }
    return starts;
}

// A start that is not one of the frames, such as 11 or 22 among 10, 14 and 18, goes to the first
// frame on the next tick.
TEST(BlockPlayback, PlayingLoopsOrGoesThereAndBackShowingEachEndTwice) {
    const BlockSettings twoByTwo = blockOf(2, 2, false);
    const struct {
        const char* name;
        BlockSettings settings;
        FramePlay play;
        int from;
        std::vector<int> starts;
    } cases[] = {
        {"loop", twoByTwo, {10, 18, false}, 10, {14, 18, 10, 14, 18, 10}},
        {"ping-pong", twoByTwo, {10, 18, true}, 10, {14, 18, 18, 14, 10, 10, 14, 18}},
        {"overlay stride", blockOf(2, 1, true), {0, 8, false}, 0, {4, 8, 0, 4}},
        {"one frame", twoByTwo, {10, 12, true}, 10, {10, 10, 10}},
        {"from outside the frames", twoByTwo, {10, 18, false}, 11, {10, 14, 18}},
        {"from past the last", twoByTwo, {10, 18, false}, 22, {10, 14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(played(c.settings, c.play, c.from, static_cast<int>(c.starts.size())), c.starts);
    }
}

// A step that would leave the bank is refused whole, not shortened: 250 + 4 would need sprites 254
// to 257, so it stays at 250, while 248 + 4 fills 252 to 255 exactly.
TEST(BlockPlayback, TheFrameKeysStepAWholeBlockWhileOneIsThere) {
    const struct {
        const char* name;
        BlockSettings settings;
        int at, frames, to;
    } cases[] = {
        {"on", blockOf(2, 2, false), 10, 1, 14},
        {"back", blockOf(2, 2, false), 10, -1, 6},
        {"overlay: twice as far", blockOf(2, 2, true), 10, 1, 18},
        {"no frame before sprite 0", blockOf(2, 2, false), 2, -1, 2},
        {"none past sprite 255", blockOf(2, 2, false), 250, 1, 250},
        {"the last whole one", blockOf(2, 2, false), 248, 1, 252},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(steppedFrame(c.settings, c.at, c.frames), c.to);
    }
}

} // namespace
