// A character's animation as an animated GIF and its first frame as a PNG, read back with giflib
// and libpng: the size the view's zoom and pixel aspect give, the palette, the loop, each frame's
// delay in hundredths, and every pixel against the colour the layout's inverse finds sprite by
// sprite. Bad settings are refused with their reason and nothing is written.
#include "file_test_support.h"
#include "files/block_frames.h"
#include "files/block_picture.h"
#include "files/gif_animation.h"
#include "gif_reading.h"
#include "model/palettes.h"

#include <gtest/gtest.h>

namespace vellumite::testing {
namespace {

// Records of both modes, each different, every colour among their own.
SpriteSet patternedSprites(int count) {
    // The attribute byte is filled from the pattern like the rest of a record, which is how both
    // modes come to be mixed within one set. Being computed from fixed numbers, the set is the
    // same on every run.
    SpriteSet sprites;
    sprites.colours = {6, 1, 9};
    const Bytes bytes = pattern(static_cast<std::size_t>(count) * RecordSize, 7);
    sprites.records.resize(static_cast<std::size_t>(count));
    // The flat index is split into a record and a place in it: byte RecordSize + 3 lands in record
    // 1 at offset 3. The division by 251 inside pattern shifts the sequence as it goes on, so
    // records do not simply repeat.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        sprites.records[i / RecordSize][i % RecordSize] = bytes[i];
    return sprites;
}

// The colour the VIC-II shows at picture pixel (x, y) of the block starting at sprite start: the
// upper sprite where it has a pixel, else the lower one, else the background.
std::uint8_t colourAt(const SpriteSet& sprites, const BlockSettings& block, int start, int x,
                      int y) {
    // The test works backwards from a picture pixel to a sprite's row and column, while an encoder
    // draws forwards from sprites. An error in the drawing therefore shows up as a difference
    // instead of being made twice.
    const PlacePixel at = placePixelAt(block, x, y);
    const PlacedSprites placed = spritesAtPlace(block, start, at.place);
    // A pixel of value 0 is transparent in both modes. Multicolour pixels are two columns wide, so
    // columns 6 and 7 both ask for pixel 3.
    const auto drawn = [&](int sprite) {
        const ConstRecordView record(sprites.records[static_cast<std::size_t>(sprite)]);
        return IsMulticolour(record[AttributeOffset])
                   ? ReadMulticolourPixel(record, at.row, at.column / 2) != 0
                   : ReadHiresPixel(record, at.row, at.column) != 0;
    };
    // The order matters: the first sprite with a pixel here wins, so the upper one must come
    // first. A negative number means that the place has no such sprite, and it must be tested
    // before drawn uses it as an index.
    for (const int sprite : {placed.above, placed.below})
        if (sprite >= 0 && drawn(sprite))
            return shownColour(sprites.records[static_cast<std::size_t>(sprite)], at.row, at.column,
                               sprites.colours);
    return sprites.colours.background;
}

// Counts the pixels of a frame that differ from what the block shows.
int wrongPixels(const SpriteSet& sprites, const BlockSettings& block, int frame, int width,
                int height, std::span<const std::uint8_t> pixels) {
    // Frames lie one after another in the set. A 2 x 2 block takes 4 sprites, so its frame 3
    // starts at sprite 12; overlaid it takes 8, and frame 3 starts at 24.
    const int start = frame * blockSpriteCount(block);
    int wrong = 0;
    // The comparison adds 1 for a wrong pixel and 0 for a right one. The span must hold at least
    // width * height pixels, row by row without padding, as nothing here checks its length.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            wrong += pixels[static_cast<std::size_t>(y) * width + x] !=
                     colourAt(sprites, block, start, x, y);
    return wrong;
}

std::vector<Rgb> coloursOf(PaletteId palette) {
    const auto& colours = paletteOf(palette).colours;
    // Copied into a vector so that one comparison with the table read from a GIF covers both its
    // length and its entries.
    return {colours.begin(), colours.end()};
}

TEST(BlockFrames, RatesAreWholeHundredthsAndNamedAsOnTheCommandLine) {
    const struct {
        const char* name;
        // Empty means that the name must be refused. A delay is 100 divided by the rate: 12.5
        // gives 8, while 12 would give 8.33, which is no whole number.
        std::optional<int> hundredths;
    } rows[] = {{"50", 2}, {"25", 4}, {"12.5", 8}, {"12", {}}, {"100", {}}, {"", {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<FrameRate> rate = frameRateNamed(row.name);
        // This has to stop the test on a mismatch, because the row's value is dereferenced below
        // on the strength of the rate's being there.
        ASSERT_EQ(rate.has_value(), row.hundredths.has_value());
        if (rate) {
            EXPECT_EQ(hundredthsOf(*rate), *row.hundredths);
        }
    }
}

TEST(BlockFrames, PingPongShowsEachEndTwiceInARowAsTheAnimatorDoes) {
    const struct {
        int first, last;
        bool pingPong;
        // Pairs of frame and hundredths. There and back over 0-3 is 0 1 2 3 3 2 1 0, and the two
        // 3s in a row become one step of 8. The two 0s meet only where the loop starts again, so
        // they stay two steps of 4.
        std::vector<FrameStep> steps;
    } rows[] = {
        {0, 2, false, {{0, 4}, {1, 4}, {2, 4}}},
        {3, 3, false, {{3, 4}}},
        {0, 3, true, {{0, 4}, {1, 4}, {2, 4}, {3, 8}, {2, 4}, {1, 4}, {0, 4}}},
        {5, 6, true, {{5, 4}, {6, 8}, {5, 4}}},
        {2, 2, true, {{2, 8}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.first) + "-" + std::to_string(row.last) +
                     (row.pingPong ? " ping-pong" : ""));
        // The rate is left at its default, and the 4 hundredths in the rows depend on that.
        BlockAnimation animation;
        animation.firstFrame = row.first;
        animation.lastFrame = row.last;
        animation.pingPong = row.pingPong;
        EXPECT_EQ(frameSteps(animation), row.steps);
    }
}

TEST(BlockFrames, BadSettingsAreRefusedWithTheirReason) {
    // Starts from a valid 2 x 2 block and lets the row spoil one thing, so that the reason given
    // can come from that change alone. The parameter is generic because each row's lambda has a
    // type of its own.
    const auto with = [](auto change) {
        BlockAnimation animation;
        animation.block.across = 2;
        animation.block.down = 2;
        change(animation);
        return animation;
    };
    const struct {
        const char* what;
        BlockAnimation animation;
        // count is how many sprites there are, and firstIndex is the number the message gives to
        // the first of them. With 10 sprites from 16 on, frame 2 needs 8-11 of the set, reported
        // as 24-27, and the last one there is 25.
        int count, firstIndex;
        std::string says; // empty: accepted
    } rows[] = {
        {"a 2 x 2 block, frames 0-63 of a bank", with([](auto& a) { a.lastFrame = 63; }), 256, 0,
         ""},
        {"one frame too many", with([](auto& a) { a.lastFrame = 64; }), 256, 0,
         "Frame 64 runs past sprite 255: it needs sprites 256-259"},
        {"overlaid 4 x 4, frame 8", with([](auto& a) {
             // Replaces the whole block, not just its size. Sixteen places with two sprites each
             // make 32 a frame, so frame 8 starts at 8 * 32 = 256.
             a.block = {4, 4, true};
             a.firstFrame = a.lastFrame = 8;
         }),
         256, 0, "Frame 8 runs past sprite 255: it needs sprites 256-287"},
        {"sprites 16-25 of the bank, frame 2", with([](auto& a) { a.lastFrame = 2; }), 10, 16,
         "Frame 2 runs past sprite 25: it needs sprites 24-27"},
        {"a zoom of 0", with([](auto& a) { a.block.zoom = 0; }), 256, 0,
         "The zoom must be 1 to " + std::to_string(BlockSettings::MaxZoom) + ", not 0"},
        {"a zoom past the largest",
         with([](auto& a) { a.block.zoom = BlockSettings::MaxZoom + 1; }), 256, 0,
         "The zoom must be 1 to " + std::to_string(BlockSettings::MaxZoom) + ", not " +
             std::to_string(BlockSettings::MaxZoom + 1)},
        {"5 across", with([](auto& a) { a.block.across = 5; }), 256, 0,
         "The block must be 1 to 4 sprites across and down, not 5 x 2"},
        {"none down", with([](auto& a) { a.block.down = 0; }), 256, 0,
         "The block must be 1 to 4 sprites across and down, not 2 x 0"},
        {"frames the wrong way round", with([](auto& a) {
             a.firstFrame = 3;
             a.lastFrame = 1;
         }),
         256, 0, "The frames must run from a first to a last, counted from 0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const FileResult checked = checkAnimation(row.animation, row.count, row.firstIndex);
        EXPECT_EQ(checked.ok, row.says.empty());
        EXPECT_EQ(checked.error, row.says);
    }
}

struct GifCase {
    const char* what;
    // The rows fill this by position: across, down, overlaid, double width, double height, zoom,
    // PAL pixels.
    BlockSettings block;
    int first, last;
    FrameRate rate;
    bool pingPong;
    PaletteId palette;
    // Written out by hand instead of taken from frameSteps, so a mistake there cannot hide in the
    // expected values too.
    std::vector<std::pair<int, int>> shown; // frame, hundredths, in order
};

TEST(GifAnimation, FramesDelaysLoopAndPixelsReadBackWithGiflib) {
    const GifCase rows[] = {
        {"one sprite at zoom 1",
         {1, 1, false, false, false, 1, false},
         0,
         2,
         FrameRate::Hz25,
         false,
         PaletteId::Vellumite,
         {{0, 4}, {1, 4}, {2, 4}}},
        {"2 x 2, twice as wide, PAL pixels at zoom 3, 12.5 Hz",
         {2, 2, false, true, false, 3, true},
         1,
         3,
         FrameRate::Hz12_5,
         false,
         PaletteId::Pepto,
         {{1, 8}, {2, 8}, {3, 8}}},
        {"2 x 1 overlaid pairs, expanded both ways, ping-pong at 50 Hz",
         {2, 1, true, true, true, 2, false},
         0,
         3,
         FrameRate::Hz50,
         true,
         PaletteId::Colodore,
         {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {2, 2}, {1, 2}, {0, 2}}},
        {"4 x 4 at zoom 4, PAL pixels, ping-pong of one frame",
         {4, 4, false, false, false, 4, true},
         1,
         1,
         FrameRate::Hz25,
         true,
         PaletteId::Pepto,
         {{1, 8}}},
    };
    // Enough for the row that reaches furthest: frame 1 of the 4 x 4 block uses sprites 16-31.
    const SpriteSet sprites = patternedSprites(64);
    for (const GifCase& row : rows) {
        SCOPED_TRACE(row.what);
        BlockAnimation animation;
        animation.block = row.block;
        animation.firstFrame = row.first;
        animation.lastFrame = row.last;
        animation.rate = row.rate;
        animation.pingPong = row.pingPong;
        std::vector<std::uint8_t> gif;
        const FileResult made = encodeGifAnimation(sprites, animation, row.palette, gif);
        ASSERT_TRUE(made) << made.error;

        const ReadGif read = readGif(gif);
        // A failed read leaves the other fields at their defaults, so comparing them would only
        // bury the real error.
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.width, blockPictureWidth(row.block));
        EXPECT_EQ(read.height, blockPictureHeight(row.block));
        EXPECT_EQ(read.colours, coloursOf(row.palette));
        EXPECT_EQ(read.background, sprites.colours.background);
        EXPECT_TRUE(read.loopsForEver);
        // Must stop the test on a mismatch, since the loop indexes the frames read by the number
        // of frames expected.
        ASSERT_EQ(read.frames.size(), row.shown.size());
        for (std::size_t k = 0; k < row.shown.size(); ++k) {
            SCOPED_TRACE("step " + std::to_string(k));
            const GifFrame& frame = read.frames[k];
            EXPECT_EQ(frame.hundredths, row.shown[k].second);
            // With every frame covering the whole screen, its pixels can be judged alone, without
            // composing them over the frames before.
            EXPECT_EQ(frame.left, 0);
            EXPECT_EQ(frame.top, 0);
            EXPECT_EQ(frame.width, read.width);
            EXPECT_EQ(frame.height, read.height);
            // The expected picture is looked up by frame number, not by step: in the ping-pong row
            // over 0-3, step 4 shows frame 2 again.
            EXPECT_EQ(wrongPixels(sprites, row.block, row.shown[k].first, frame.width, frame.height,
                                  frame.pixels),
                      0);
        }
    }
}

TEST(GifAnimation, TheFirstFrameAsAPngIsTheSamePicture) {
    const SpriteSet sprites = patternedSprites(40);
    const BlockSettings blocks[] = {{3, 2, false, false, true, 2, true},
                                    {2, 2, true, true, false, 5, false}};
    for (const BlockSettings& block : blocks) {
        SCOPED_TRACE(std::to_string(block.across) + " x " + std::to_string(block.down));
        BlockAnimation animation;
        animation.block = block;
        // Frame 1 rather than 0, so that an encoder ignoring the frame number would draw the wrong
        // sprites: the first block must start at sprite 6, the second at 8.
        animation.firstFrame = animation.lastFrame = 1;
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(encodeBlockPng(sprites, animation, PaletteId::Colodore, png));
        StoredPicture picture;
        ASSERT_TRUE(decodeStoredPng(png, 1u << 24, picture));
        EXPECT_EQ(picture.width, blockPictureWidth(block));
        EXPECT_EQ(picture.height, blockPictureHeight(block));
        ASSERT_GE(picture.palette.size(), 16u);
        // The pixels are compared as palette indices, which says nothing about the colours behind
        // them, so one entry is sampled here.
        EXPECT_EQ(picture.palette[2].red, paletteOf(PaletteId::Colodore).colours[2].red);
        EXPECT_EQ(wrongPixels(sprites, block, 1, picture.width, picture.height, picture.pixels), 0);
    }
}

class GifFile : public TempFolderTest {};

TEST_F(GifFile, BadSettingsWriteNothingAndLeaveWhatWasThere) {
    const SpriteSet sprites = patternedSprites(8);
    writeBytes(at("walk.gif"), {1, 2, 3});
    BlockAnimation animation;
    animation.block.zoom = 0;
    FileResult written = writeGifAnimation(at("walk.gif"), sprites, animation, DefaultPalette);
    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(at("walk.gif")), (Bytes{1, 2, 3}));

    // The zoom is made valid again so that the frame range is the one fault left. The block is a
    // single sprite, so frame 8 needs sprite 8 of a set that ends at 7.
    animation.block.zoom = 2;
    animation.lastFrame = 8;
    written = writeGifAnimation(at("new.gif"), sprites, animation, DefaultPalette);
    EXPECT_EQ(written.error, "Frame 8 runs past sprite 7: it needs sprites 8-8");
    EXPECT_FALSE(std::filesystem::exists(at("new.gif")));

    // The last frame that fits. The same call now succeeds over the three old bytes, which shows
    // that the refusals came from the settings and not from the path.
    animation.lastFrame = 7;
    written = writeGifAnimation(at("walk.gif"), sprites, animation, DefaultPalette);
    ASSERT_TRUE(written) << written.error;
    EXPECT_EQ(readGif(readBytes(at("walk.gif"))).frames.size(), 8u);
}

} // namespace
} // namespace vellumite::testing
