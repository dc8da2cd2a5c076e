// The VIC-II view's picture on its pixels, without a window: expansion, multicolour width, zoom,
// overlay order, blocks that run past the end of the bank, PAL columns, and the picture kept in
// step by redrawing only what changed.
#include "../model/block_settings_support.h"
#include "../model/model_test_support.h"
#include "pictures/vic_view_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace vellumite;
using namespace vellumite::ui;

namespace {

constexpr std::uint8_t Blue = 6, White = 1, Black = 0, Red = 2, Green = 5, Yellow = 7;
const SharedColours Colours{Blue, White, Black}; // background, multicolour 1, multicolour 2

// The pens with those shared colours; the sprite-colour pen holds a colour no sprite here has, as
// it follows the current sprite and no picture of another sprite may use it.
PenColours pensOf(SharedColours shared) {
    PenColours pens;
    setSharedColours(pens, shared);
    pens.spriteColour() = 13;
    return pens;
}
const PenColours Pens = pensOf(Colours);

// The colour number a picture pixel shows, or -1 for a colour outside the palette.
int colourAt(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    for (int n = 0; n < ColourCount; ++n) {
        const Rgb rgb = C64Palette[static_cast<std::size_t>(n)];
        if (pixel == qRgb(rgb.red, rgb.green, rgb.blue))
            return n;
    }
    return -1;
}

void setHires(SpriteBank& bank, int sprite, std::uint8_t colour) {
    bank.attributeOf(sprite) = colour;
}
void setMulticolour(SpriteBank& bank, int sprite, std::uint8_t colour) {
    bank.attributeOf(sprite) = WithMulticolour(colour);
}
void paint(SpriteBank& bank, int sprite, int row, int column, std::uint8_t pen) {
    PaintPixel(bank.SpriteRecordAt(sprite), row, column, pen, false,
               IsMulticolour(bank.attributeOf(sprite)));
}

// The picture worked out pixel by pixel from the settings, independently of the view's drawing.
QImage referencePicture(const SpriteBank& bank, int start, SharedColours colours,
                        const BlockSettings& s) {
    const QSize size = vicViewPictureSize(s);
    QImage out(size, QImage::Format_RGB32);
    const int xScale = s.expandX ? 2 : 1, yScale = s.expandY ? 2 : 1;
    const int placeWidth = SpriteColumns * xScale;
    int screenColumn = 0;
    for (int x = 0; x < size.width(); ++x) {
        while (blockColumnStart(s, screenColumn + 1) <= x)
            ++screenColumn;
        for (int y = 0; y < size.height(); ++y) {
            const int screenLine = y / s.zoom;
            const int place =
                (screenLine / (SpriteRows * yScale)) * s.across + screenColumn / placeWidth;
            const int line = (screenLine % (SpriteRows * yScale)) / yScale;
            const int column = (screenColumn % placeWidth) / xScale;
            const std::array<int, 2> layers =
                s.overlay ? std::array<int, 2>{start + 2 * place, start + 2 * place + 1}
                          : std::array<int, 2>{start + place, -1};
            int colour = colours.background;
            for (int sprite : layers) {
                if (sprite < 0 || sprite > 255)
                    continue;
                const ConstRecordView record = bank.SpriteRecordAt(sprite);
                const std::uint8_t attribute = bank.attributeOf(sprite);
                const int code = IsMulticolour(attribute)
                                     ? ReadMulticolourPixel(record, line, column / 2)
                                     : 2 * ReadHiresPixel(record, line, column);
                const int shown[4] = {colours.background, colours.multicolour1,
                                      SpriteColourOf(attribute), colours.multicolour2};
                if (code != 0)
                    colour = shown[code];
            }
            const Rgb rgb = C64Palette[static_cast<std::size_t>(colour)];
            out.setPixel(x, y, qRgb(rgb.red, rgb.green, rgb.blue));
        }
    }
    return out;
}

using vellumite::testing::settingsOf;

TEST(VicViewPicture, SizeFollowsBlockExpansionZoomAndAspect) {
    struct Case {
        BlockSettings settings;
        QSize size;
    } cases[] = {
        {BlockSettings{}, {48, 42}}, // defaults: one sprite at zoom 2
        {settingsOf(1, 1, false, true, false, 1, false), {48, 21}},
        {settingsOf(1, 1, false, false, true, 1, false), {24, 42}},
        {settingsOf(3, 2, false, false, false, 1, false), {72, 42}},
        {settingsOf(3, 2, true, false, false, 1, false), {72, 42}}, // pairs take no more room
        {settingsOf(4, 4, true, true, true, 4, false), {768, 672}},
        {settingsOf(1, 1, false, false, false, 2, true), {45, 42}}, // 24 x 1.88 = 45.12
        {settingsOf(1, 1, false, false, false, 1, true), {24, 21}}, // zoom 1 stays square
        {settingsOf(4, 1, false, true, false, 3, true), {541, 63}}, // 192 x 2.82 = 541.44
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.settings.across << "x" << c.settings.down << " zoom " << c.settings.zoom);
        EXPECT_EQ(vicViewPictureSize(c.settings), c.size);
        EXPECT_EQ(drawVicView(SpriteBank{}, 0, Pens, c.settings).size(), c.size);
    }
}

// One hi-res pixel at the top-left and one at the bottom-right of sprite 0: each becomes a block
// of (zoom x X factor) by (zoom x Y factor) picture pixels, with background all round.
TEST(VicViewPicture, ExpansionAndZoomGiveEachPixelItsBlock) {
    SpriteBank bank;
    setHires(bank, 0, Red);
    paint(bank, 0, 0, 0, PenSpriteColour);
    paint(bank, 0, 20, 23, PenSpriteColour);
    for (int zoom = 1; zoom <= 4; ++zoom)
        for (bool expandX : {false, true})
            for (bool expandY : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << "zoom " << zoom << " x " << expandX << " y " << expandY);
                const auto s = settingsOf(1, 1, false, expandX, expandY, zoom, false);
                const QImage picture = drawVicView(bank, 0, Pens, s);
                const int w = zoom * (expandX ? 2 : 1), h = zoom * (expandY ? 2 : 1);
                EXPECT_EQ(colourAt(picture, 0, 0), Red);
                EXPECT_EQ(colourAt(picture, w - 1, h - 1), Red);
                EXPECT_EQ(colourAt(picture, w, 0), Blue);
                EXPECT_EQ(colourAt(picture, 0, h), Blue);
                const int right = picture.width() - 1, bottom = picture.height() - 1;
                EXPECT_EQ(colourAt(picture, right, bottom), Red);
                EXPECT_EQ(colourAt(picture, right - w + 1, bottom - h + 1), Red);
                EXPECT_EQ(colourAt(picture, right - w, bottom), Blue);
                EXPECT_EQ(colourAt(picture, right, bottom - h), Blue);
            }
}

// A multicolour pixel covers two screen pixels, and each code shows its own colour; code 2 is
// the drawn sprite's colour.
TEST(VicViewPicture, MulticolourPixelsAreTwoScreenPixelsWide) {
    SpriteBank bank;
    setMulticolour(bank, 0, Green);
    paint(bank, 0, 0, 0, PenMulticolour1); // pair 0
    paint(bank, 0, 0, 2, PenSpriteColour); // pair 1
    paint(bank, 0, 0, 4, PenMulticolour2); // pair 2
    const auto s = settingsOf(1, 1, false, false, false, 1, false);
    const QImage picture = drawVicView(bank, 0, Pens, s);
    const int expected[] = {White, White, Green, Green, Black, Black, Blue, Blue};
    for (int x = 0; x < 8; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(colourAt(picture, x, 0), expected[x]);
    }
}

// Sprite k + 1 lies over sprite k: where it is transparent sprite k shows, where both have a
// pixel the upper one wins; the next place takes the next pair.
TEST(VicViewPicture, OverlayDrawsTheNextSpriteOverTheOne) {
    SpriteBank bank;
    setMulticolour(bank, 4, Green);
    paint(bank, 4, 0, 0, PenMulticolour1); // only below: columns 0-1
    paint(bank, 4, 0, 2, PenSpriteColour); // below and above: columns 2-3
    setHires(bank, 5, Red);
    paint(bank, 5, 0, 3, PenSpriteColour);
    paint(bank, 5, 0, 5, PenSpriteColour); // only above
    setHires(bank, 6, Yellow);
    paint(bank, 6, 0, 0, PenSpriteColour);
    const auto s = settingsOf(2, 1, true, false, false, 1, false);
    const QImage picture = drawVicView(bank, 4, Pens, s);
    const int expected[] = {White, White, Green, Red, Blue, Red, Blue};
    for (int x = 0; x < 7; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(colourAt(picture, x, 0), expected[x]);
    }
    EXPECT_EQ(colourAt(picture, 24, 0), Yellow); // the second place: sprites 6 and 7
    // Without overlay the places are sprites 4 and 5 side by side.
    const QImage side = drawVicView(bank, 4, Pens, settingsOf(2, 1, false, false, false, 1, false));
    EXPECT_EQ(colourAt(side, 3, 0), Green);
    EXPECT_EQ(colourAt(side, 24 + 3, 0), Red);
}

// Places past sprite 255 show the background (the block does not wrap round to sprite 0); a
// pair whose upper sprite would be 256 shows the lower one alone.
TEST(VicViewPicture, BlocksAtTheEndOfTheBankStopAtSprite255) {
    SpriteBank bank;
    for (int i : {0, 1, 2, 250, 251, 252, 253, 254, 255}) {
        setHires(bank, i, Red);
        for (int r = 0; r < SpriteRows; ++r)
            for (int c = 0; c < SpriteColumns; ++c)
                paint(bank, i, r, c, PenSpriteColour);
    }
    struct Case {
        int start;
        bool overlay;
        std::array<bool, 4> drawn; // places of a 2 x 2 block that show a sprite
    } cases[] = {
        {252, false, {true, true, true, true}},    {253, false, {true, true, true, false}},
        {255, false, {true, false, false, false}}, {250, true, {true, true, true, false}},
        {255, true, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "start " << c.start << " overlay " << c.overlay);
        const auto s = settingsOf(2, 2, c.overlay, false, false, 1, false);
        const QImage picture = drawVicView(bank, c.start, Pens, s);
        for (int place = 0; place < 4; ++place) {
            const int x = 24 * (place % 2) + 12, y = 21 * (place / 2) + 10;
            EXPECT_EQ(colourAt(picture, x, y),
                      c.drawn[static_cast<std::size_t>(place)] ? Red : Blue)
                << "place " << place;
        }
    }
}

// PAL pixels: each screen column is repeated zoom or zoom - 1 times, never drifting more than
// half a picture column from 0.94 x zoom per column; at zoom 1 no column can lose a repeat.
TEST(VicViewPicture, PalAspectRepeatsColumnsAtEvenIntervals) {
    for (int zoom = 1; zoom <= 4; ++zoom) {
        SCOPED_TRACE(::testing::Message() << "zoom " << zoom);
        const auto s = settingsOf(4, 1, false, true, false, zoom, true);
        const double width = zoom == 1 ? 1.0 : 0.94 * zoom;
        int narrower = 0;
        for (int column = 0; column < blockScreenWidth(s); ++column) {
            const int repeats = blockColumnStart(s, column + 1) - blockColumnStart(s, column);
            ASSERT_TRUE(repeats == zoom || (zoom > 1 && repeats == zoom - 1)) << column;
            narrower += repeats < zoom;
            EXPECT_LE(std::abs(blockColumnStart(s, column + 1) - (column + 1) * width), 0.5)
                << column;
        }
        EXPECT_EQ(narrower > 0, zoom > 1);
        // Rows keep the zoom.
        EXPECT_EQ(vicViewPictureSize(s).height(), SpriteRows * zoom);
    }
}

// The picture column by column follows those repeats: alternate hi-res pixels of sprite 0 show
// as runs of the lengths the column starts give.
TEST(VicViewPicture, PalPictureShowsEveryColumnWithItsRepeats) {
    SpriteBank bank;
    setHires(bank, 0, Red);
    for (int c = 0; c < SpriteColumns; c += 2)
        paint(bank, 0, 0, c, PenSpriteColour);
    const auto s = settingsOf(1, 1, false, false, false, 2, true);
    const QImage picture = drawVicView(bank, 0, Pens, s);
    for (int column = 0; column < SpriteColumns; ++column) {
        SCOPED_TRACE(column);
        const int colour = column % 2 == 0 ? Red : Blue;
        for (int x = blockColumnStart(s, column); x < blockColumnStart(s, column + 1); ++x)
            EXPECT_EQ(colourAt(picture, x, 0), colour) << x;
    }
}

// Over a bank where every sprite differs, for settings that combine everything, the picture is
// the one worked out pixel by pixel.
TEST(VicViewPicture, MatchesThePictureWorkedOutPixelByPixel) {
    SpriteBank bank;
    vellumite::testing::fillBank(bank);
    const BlockSettings cases[] = {
        BlockSettings{},
        settingsOf(4, 4, false, false, false, 1, false),
        settingsOf(3, 2, true, true, false, 2, false),
        settingsOf(2, 3, true, false, true, 3, true),
        settingsOf(4, 2, false, true, true, 4, true),
        settingsOf(1, 4, true, true, true, 2, true),
    };
    for (int start : {0, 7, 250}) {
        for (const BlockSettings& s : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "start " << start << " " << s.across << "x" << s.down << " overlay "
                         << s.overlay << " zoom " << s.zoom << " pal " << s.palAspect);
            EXPECT_EQ(drawVicView(bank, start, Pens, s), referencePicture(bank, start, Colours, s));
        }
    }
}

// A picture kept up to date through a run of changes is always the one drawn afresh, and the
// part it reports as changed covers every pixel that changed.
TEST(VicViewPicture, KeptInStepThroughChanges) {
    SpriteBank bank;
    vellumite::testing::fillBank(bank);
    int start = 3;
    SharedColours colours = Colours;
    BlockSettings settings = settingsOf(3, 2, true, false, false, 2, false);
    VicViewPicture picture;
    picture.update(bank, start, pensOf(colours), settings);

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"paint in sprite 3", [&] { paint(bank, 3, 4, 5, PenMulticolour2); }},
        {"paint in the upper sprite of a pair", [&] { paint(bank, 8, 20, 23, PenSpriteColour); }},
        {"paint outside the block", [&] { paint(bank, 40, 0, 0, PenSpriteColour); }},
        {"mode of sprite 4", [&] { bank.attributeOf(4) ^= MulticolourBit; }},
        {"colour of sprite 5",
         [&] { bank.attributeOf(5) = SetSpriteColourBits(bank.attributeOf(5), 9); }},
        {"background", [&] { colours.background = 11; }},
        {"multicolour 1", [&] { colours.multicolour1 = 14; }},
        {"next start sprite", [&] { ++start; }},
        {"overlay off", [&] { settings.overlay = false; }},
        {"PAL on", [&] { settings.palAspect = true; }},
        {"block at the end of the bank", [&] { start = 252; }},
        {"paint in sprite 255", [&] { paint(bank, 255, 10, 10, PenSpriteColour); }},
        {"nothing", [] {}},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const QImage before = picture.image().copy();
        change();
        const QRect changed = picture.update(bank, start, pensOf(colours), settings);
        const QImage fresh = drawVicView(bank, start, pensOf(colours), settings);
        ASSERT_EQ(picture.image(), fresh);
        if (before.size() != fresh.size())
            continue;
        for (int y = 0; y < fresh.height(); ++y)
            for (int x = 0; x < fresh.width(); ++x)
                if (before.pixel(x, y) != fresh.pixel(x, y)) {
                    ASSERT_TRUE(changed.contains(x, y)) << x << "," << y;
                }
    }
}

// One painted pixel redraws one sprite line of one place and nothing else.
TEST(VicViewPicture, APaintedPixelRedrawsOneLine) {
    SpriteBank bank;
    const auto s = settingsOf(4, 4, false, true, true, 4, false);
    VicViewPicture picture;
    picture.update(bank, 0, Pens, s);
    paint(bank, 0, 7, 3, PenSpriteColour);
    EXPECT_EQ(picture.update(bank, 0, Pens, s), QRect(0, 7 * 8, 192, 8));
    EXPECT_TRUE(picture.update(bank, 0, Pens, s).isEmpty());
}

} // namespace

namespace {

// The onion skin: the block one block earlier shows faintly where the block shows the
// background, never over the block's own pixels, and not at all before the first block.
TEST(VicViewOnionSkinTest, ThePreviousBlockShowsFaintlyBeneath) {
    SpriteBank bank;
    for (int sprite = 0; sprite < 8; ++sprite)
        setHires(bank, sprite, Red);
    paint(bank, 0, 0, 0, PenSpriteColour); // previous block, place 0
    paint(bank, 0, 0, 1, PenSpriteColour);
    paint(bank, 2, 0, 1, PenSpriteColour); // the block's own pixel over it
    const BlockSettings s = settingsOf(2, 1, false, false, false, 1, false);
    const QImage plain = drawVicView(bank, 2, Pens, s);
    const QImage onion = drawVicView(bank, 2, Pens, s, true);
    EXPECT_EQ(colourAt(plain, 0, 0), Blue);
    // Between red and blue, nearer the background; the block's own pixel is plain red.
    const QColor faint = onion.pixelColor(0, 0);
    EXPECT_EQ(colourAt(onion, 0, 0), -1);
    EXPECT_GT(faint.red(), 30);
    EXPECT_LT(faint.red(), 153);
    EXPECT_GT(faint.blue(), 15);
    EXPECT_LT(faint.blue(), 184);
    EXPECT_EQ(colourAt(onion, 1, 0), Red);
    // Elsewhere the two pictures agree.
    QImage masked = onion.copy();
    masked.setPixel(0, 0, plain.pixel(0, 0));
    EXPECT_EQ(masked, plain);
    // The first block has no previous one; with overlay a block is twice as many sprites.
    EXPECT_EQ(drawVicView(bank, 1, Pens, s, true), drawVicView(bank, 1, Pens, s));
    EXPECT_EQ(onionSkinStart(s, 2), 0);
    EXPECT_EQ(onionSkinStart(settingsOf(2, 1, true, false, false, 1, false), 4), 0);
    EXPECT_EQ(onionSkinStart(settingsOf(2, 1, true, false, false, 1, false), 3), -1);
    // Kept in step: a change to the previous block redraws the faint pixels.
    VicViewPicture kept;
    kept.update(bank, 2, Pens, s, true);
    paint(bank, 1, 3, 3, PenSpriteColour);
    EXPECT_FALSE(kept.update(bank, 2, Pens, s, true).isEmpty());
    EXPECT_EQ(kept.image(), drawVicView(bank, 2, Pens, s, true));
}

} // namespace
