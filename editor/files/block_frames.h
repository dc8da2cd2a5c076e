// A character's animation as the VIC-II view plays it, for the pictures made of it: frames are
// consecutive blocks, frame k starting k x (the sprites a block holds, twice that with overlay)
// after the first sprite; played from the first frame to the last at 50, 25 or 12.5 frames a
// second, looping, or there and back (ping-pong). Each frame of a GIF lasts a whole number of
// hundredths of a second, and these rates need no rounding: 2, 4 and 8.
#pragma once

#include "files/file_result.h"
#include "model/block_layout.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vellumite {

enum class FrameRate { Hz50, Hz25, Hz12_5 };

// "50", "25", "12.5".
std::optional<FrameRate> frameRateNamed(std::string_view name);
// How long a frame is shown, in hundredths of a second.
int hundredthsOf(FrameRate rate);

struct BlockAnimation {
    BlockSettings block; // the block, its expansion, the zoom and the pixel aspect
    int firstFrame = 0;  // frames counted from the first sprite given
    int lastFrame = 0;   // inclusive
    FrameRate rate = FrameRate::Hz25;
    bool pingPong = false; // forward, then back, each end shown twice in a row as the animator does
};

// The sprite a frame starts at, counted from the first sprite given.
int frameStart(const BlockSettings& block, int frame);

// Of the whole frames the records hold, the last with a sprite that is not blank; 0 when none is.
int lastDrawnFrame(std::span<const SpriteRecord> records, const BlockSettings& block);

// Whether the animation can be drawn from count sprites, the first of them sprite firstIndex of
// the bank: a block of 1 to 4 sprites each way, a zoom of 1 to BlockSettings::MaxZoom, frames in
// order, every frame's sprites among those given. The reason names what is wrong.
FileResult checkAnimation(const BlockAnimation& animation, int count, int firstIndex = 0);

// What is shown, in order, one loop: each frame once, ping-pong back again, a frame shown twice
// in a row given as one step of twice the time.
struct FrameStep {
    int frame = 0;
    int hundredths = 0;
    friend bool operator==(const FrameStep&, const FrameStep&) = default;
};
std::vector<FrameStep> frameSteps(const BlockAnimation& animation);

} // namespace vellumite
