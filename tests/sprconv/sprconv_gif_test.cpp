// sprconv --format gif as a script runs it: the animation read back with giflib (its size, frames,
// delays, loop and colours), and the bytes the same as the editor's writer makes of the same
// sprites and settings, since both share it.
#include "../files/file_test_support.h"
#include "../files/gif_reading.h"
#include "files/gif_animation.h"
#include "run_tool.h"

#include <gtest/gtest.h>

namespace vellumite::testing {
namespace {

// Turns one in-memory bank into a .spr file, runs sprconv on it once for each table row, and
// checks the GIF twice. It is first decoded and compared with the size, delays and palette spelled
// out in the row, then compared byte for byte with what encodeGifAnimation makes of the in-memory
// bank. A row states its settings both as options and as a BlockAnimation, so the two must change
// together.
class SprconvGif : public TempFolderTest {
protected:
    ToolRun sprconv(const std::vector<std::string>& arguments) {
        return runTool(SPRCONV_PROGRAM, arguments, at(""));
    }
};

struct GifRun {
    const char* what;
    std::vector<std::string> options;
    std::string output;       // "-": standard output
    BlockAnimation animation; // what the options ask for, the frames included
    PaletteId palette;
    int width, height;
    std::vector<int> hundredths; // each frame's, in order
};

BlockAnimation animationOf(BlockSettings block, int first, int last, FrameRate rate,
                           bool pingPong = false) {
    BlockAnimation animation;
    animation.block = block;
    animation.firstFrame = first;
    animation.lastFrame = last;
    animation.rate = rate;
    animation.pingPong = pingPong;
    return animation;
}

TEST_F(SprconvGif, WritesTheAnimationTheOptionsDescribe) {
    // Sixteen sprites with pixels, the rest of the bank blank.
    SpriteSet bank;
    bank.colours = {11, 7, 7};
    const Bytes drawn = pattern(16 * RecordSize, 9);
    bank.records.resize(SpriteCount);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        bank.records[i / RecordSize][i % RecordSize] = drawn[i];
    Bytes file;
    for (const SpriteRecord& record : bank.records)
        file.insert(file.end(), record.begin(), record.end());
    writeBytes(at("bank.spr"), file);
    // The .spr holds only the records, so the three shared colours go in a file beside it and must
    // equal bank.colours above.
    writeBytes(at("bank.spr.inf"), {11, 7, 7});

    // 2 x 2 at zoom 3 is 2 * 24 * 3 = 144 by 2 * 21 * 3 = 126. Rows without --zoom expect zoom 2,
    // so the expanded pair is 2 * 24 * 2 * 2 = 192 wide. Its ping-pong gives five delays, the
    // middle one lasting two steps of 8. Sixteen sprites at four a frame end at frame 3, and
    // --pal-aspect narrows 192 pixels to 180.
    const GifRun rows[] = {
        {"2 x 2 at zoom 3, 50 Hz, by --format",
         {"--format", "gif", "--block", "2x2", "--frames", "0-2", "--rate", "50", "--zoom", "3"},
         "walk",
         animationOf({2, 2, false, false, false, 3}, 0, 2, FrameRate::Hz50),
         DefaultPalette,
         144,
         126,
         {2, 2, 2}},
        {"overlaid pairs expanded both ways, ping-pong at 12.5 Hz in Pepto's colours",
         {"--block", "2x1", "--overlay", "--expand", "xy", "--ping-pong", "--rate", "12.5",
          "--frames", "1-3", "--palette", "pepto"},
         "walk.gif",
         animationOf({2, 1, true, true, true, 2}, 1, 3, FrameRate::Hz12_5, true),
         PaletteId::Pepto,
         192,
         84,
         {8, 8, 16, 8, 8}},
        {"without --frames, up to the last frame that is not blank",
         {"--block", "2x2", "--pal-aspect", "--zoom", "4"},
         "walk.GIF",
         animationOf({2, 2, false, false, false, 4, true}, 0, 3, FrameRate::Hz25),
         DefaultPalette,
         180,
         168,
         {4, 4, 4, 4}},
        {"to standard output",
         {"--format", "gif", "--block", "1x1", "--frames", "5-6", "--palette", "colodore"},
         "-",
         animationOf({1, 1}, 5, 6, FrameRate::Hz25),
         PaletteId::Colodore,
         48,
         42,
         {4, 4}},
    };
    for (const GifRun& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<std::string> arguments = row.options;
        arguments.push_back(at("bank.spr"));
        arguments.push_back(row.output == "-" ? "-" : at(row.output));
        const ToolRun run = sprconv(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const Bytes gif =
            row.output == "-" ? Bytes(run.out.begin(), run.out.end()) : readBytes(at(row.output));

        const ReadGif read = readGif(gif);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.width, row.width);
        EXPECT_EQ(read.height, row.height);
        EXPECT_TRUE(read.loopsForEver);
        const auto& colours = paletteOf(row.palette).colours;
        // The whole palette has to be there in order, including colours that no sprite uses.
        EXPECT_EQ(read.colours, std::vector<Rgb>(colours.begin(), colours.end()));
        std::vector<int> hundredths;
        for (const GifFrame& frame : read.frames)
            hundredths.push_back(frame.hundredths);
        // Comparing whole lists checks the number of frames as well as each delay.
        EXPECT_EQ(hundredths, row.hundredths);

        std::vector<std::uint8_t> expected;
        ASSERT_TRUE(encodeGifAnimation(bank, row.animation, row.palette, expected));
        // A plain comparison inside EXPECT_TRUE keeps a failure from printing both files' bytes.
        EXPECT_TRUE(gif == expected) << "the editor's writer makes other bytes of the same";
    }
}

} // namespace
} // namespace vellumite::testing
