#include "model/block_playback.h"

#include <algorithm>

namespace vellumite {

int frameStride(const BlockSettings& settings) {
    return blockSpriteCount(settings);
}

namespace {

// Whether the frame starting here lies in the bank whole.
bool wholeFrame(const BlockSettings& settings, int start) {
    return start >= 0 && start + frameStride(settings) <= SpriteCount;
}

} // namespace

int lastFrameStart(const BlockSettings& settings, const FramePlay& play) {
    const int stride = frameStride(settings);
    int last = play.first + std::max(0, play.last - play.first) / stride * stride;
    while (last > play.first && !wholeFrame(settings, last))
        last -= stride;
    return last;
}

FrameTick nextFrame(const BlockSettings& settings, const FramePlay& play, int at, bool backwards) {
    const int stride = frameStride(settings);
    const int last = lastFrameStart(settings, play);
    const bool onFrame = at >= play.first && at <= last && (at - play.first) % stride == 0;
    if (!onFrame)
        return {play.first, false};
    if (last == play.first)
        return {play.first, false};
    if (!play.pingPong)
        return {at + stride > last ? play.first : at + stride, false};
    // Turning round shows the end frame again, so each end is shown on two ticks in a row.
    if (!backwards)
        return at + stride > last ? FrameTick{last, true} : FrameTick{at + stride, false};
    return at - stride < play.first ? FrameTick{play.first, false} : FrameTick{at - stride, true};
}

int steppedFrame(const BlockSettings& settings, int at, int frames) {
    const int to = at + frames * frameStride(settings);
    return wholeFrame(settings, to) ? to : at;
}

} // namespace vellumite
