// A character's frames as the VIC-II view steps and plays them: frame k starts k x (the sprites a
// block holds, twice that with overlay) after the first frame's sprite. Playing runs from the
// first frame to the last and round again, or there and back (ping-pong), each end then shown on
// two ticks in a row as the animator shows them; a frame that would run past sprite 255 is not
// one.
#pragma once

#include "model/block_layout.h"

namespace vellumite {

struct FramePlay {
    int first = 0; // the sprite the first frame starts at
    int last = 0;  // a sprite of the last frame (rounded down onto its start)
    bool pingPong = false;
};

// Sprites from one frame's start to the next one's.
int frameStride(const BlockSettings& settings);
// The last frame's start: the last whole frame from first no later than last (first itself at
// the least).
int lastFrameStart(const BlockSettings& settings, const FramePlay& play);

// One tick: the frame after the one at (on the way back with backwards) and the way on.
struct FrameTick {
    int start = 0;
    bool backwards = false;
    friend bool operator==(const FrameTick&, const FrameTick&) = default;
};
// From a sprite that is not a frame of the play, the first frame comes next.
FrameTick nextFrame(const BlockSettings& settings, const FramePlay& play, int at, bool backwards);

// Page Up and Page Down: the frame one stride before or after the block at, while that one lies
// in the bank whole; at where there is none.
int steppedFrame(const BlockSettings& settings, int at, int frames);

} // namespace vellumite
