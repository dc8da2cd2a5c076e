/*
 * Maps animation frames to runs of consecutive sprite records, and an animation to the timed steps
 * that show it. The stride set by frameStart serves both the search for the last drawn frame and
 * the range check, so the two agree on where a frame begins. checkAnimation belongs before
 * frameSteps, which relies on lastFrame not being below firstFrame.
 */
#include "files/block_frames.h"

#include <algorithm>
#include <string>

namespace vellumite {

// Matches the exact spelling only: "50.0" or an empty name gives nullopt, which leaves the refusal
// to the caller.
std::optional<FrameRate> frameRateNamed(std::string_view name) {
    if (name == "50")
        return FrameRate::Hz50;
    if (name == "25")
        return FrameRate::Hz25;
    if (name == "12.5")
        return FrameRate::Hz12_5;
    return std::nullopt;
}

int hundredthsOf(FrameRate rate) {
    switch (rate) {
    case FrameRate::Hz50:
        return 2;
    case FrameRate::Hz25:
        return 4;
    case FrameRate::Hz12_5:
        return 8;
    }
    // Reached only by a value outside the enumerators; it is then timed like 25 Hz.
    return 4;
}

int frameStart(const BlockSettings& block, int frame) {
    return frame * blockSpriteCount(block);
}

int lastDrawnFrame(std::span<const SpriteRecord> records, const BlockSettings& block) {
    // At least 1, so that the division below can't be by zero.
    const int stride = std::max(1, blockSpriteCount(block));
    // Rounds down, so a trailing part of a frame is ignored: 10 records at 4 a frame make 2
    // frames.
    const int frames = static_cast<int>(records.size()) / stride;
    // Goes backwards, so the first hit is the answer. Frame 0 is not examined, since the result is
    // 0 whether it is blank or not.
    for (int frame = frames - 1; frame > 0; --frame)
        for (int k = frameStart(block, frame); k < frameStart(block, frame + 1); ++k) {
            const SpriteRecord& record = records[static_cast<std::size_t>(k)];
            // Only the pixel bytes count; a record with nothing but its remaining bytes set is
            // still blank.
            if (std::any_of(record.begin(), record.begin() + PixelByteCount,
                            [](std::uint8_t byte) { return byte != 0; }))
                return frame;
        }
    return 0;
}

FileResult checkAnimation(const BlockAnimation& animation, int count, int firstIndex) {
    const BlockSettings& block = animation.block;
    constexpr int MaxBlock = BlockSettings::MaxBlock;
    if (block.across < 1 || block.across > MaxBlock || block.down < 1 || block.down > MaxBlock)
        return FileResult::failure("The block must be 1 to " + std::to_string(MaxBlock) +
                                   " sprites across and down, not " + std::to_string(block.across) +
                                   " x " + std::to_string(block.down));
    if (block.zoom < 1 || block.zoom > BlockSettings::MaxZoom)
        return FileResult::failure("The zoom must be 1 to " +
                                   std::to_string(BlockSettings::MaxZoom) + ", not " +
                                   std::to_string(block.zoom));
    if (animation.firstFrame < 0 || animation.lastFrame < animation.firstFrame)
        return FileResult::failure("The frames must run from a first to a last, counted from 0");
    if (count < 1)
        return FileResult::failure("There are no sprites to draw");
    // Frames only grow, so the last one decides.
    const int first = frameStart(block, animation.lastFrame);
    // With 4 sprites a frame and lastFrame 2, first is 8 and last is 11, so 12 sprites are enough
    // and 11 are not. firstIndex plays no part in the test; it only shifts the numbers in the
    // message.
    const int last = first + blockSpriteCount(block) - 1;
    if (last >= count)
        return FileResult::failure("Frame " + std::to_string(animation.lastFrame) +
                                   " runs past sprite " + std::to_string(firstIndex + count - 1) +
                                   ": it needs sprites " + std::to_string(firstIndex + first) +
                                   "-" + std::to_string(firstIndex + last));
    return FileResult::success();
}

std::vector<FrameStep> frameSteps(const BlockAnimation& animation) {
    const int each = hundredthsOf(animation.rate);
    std::vector<FrameStep> steps;
    for (int frame = animation.firstFrame; frame <= animation.lastFrame; ++frame)
        steps.push_back({frame, each});
    if (!animation.pingPong)
        return steps;
    // The animator turns round by showing the end frame again, and after the way back the first
    // frame again as the next loop begins; the first of each pair is one step of double length.
    steps.back().hundredths += each;
    for (int frame = animation.lastFrame - 1; frame > animation.firstFrame; --frame)
        steps.push_back({frame, each});
    // Frames 0 to 2 at 25 Hz give 0:4, 1:4, 2:8, 1:4, 0:4, six showings in 24 hundredths. A single
    // frame gets no extra step, because its one doubled step already covers both showings.
    if (animation.lastFrame > animation.firstFrame)
        steps.push_back({animation.firstFrame, each});
    return steps;
}

} // namespace vellumite
