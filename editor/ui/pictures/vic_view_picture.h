// The VIC-II view's picture: a block of sprites from a start sprite on, as the machine shows them
// (X and Y expansion, a sprite overlaid by the one after it, multicolour pixels two screen pixels
// wide) on the background colour, enlarged by a whole zoom, with square or PAL-shaped pixels.
#pragma once

#include "sprite_record.h"

#include <QImage>
#include <QRect>

#include <array>
#include <cstdint>
#include <vector>

namespace vellumite::ui {

struct VicViewSettings {
    static constexpr int MaxBlock = 4; // sprites across and down
    static constexpr int MaxZoom = 4;

    int across = 1;         // sprites side by side
    int down = 1;           // rows of sprites
    bool overlay = false;   // each place shows sprite k with sprite k + 1 drawn over it
    bool expandX = false;   // the VIC-II's double width
    bool expandY = false;   // the VIC-II's double height
    int zoom = 2;           // screen pixels enlarged this many times
    bool palAspect = false; // pixels 0.94 times as wide as tall instead of square

    friend bool operator==(const VicViewSettings&, const VicViewSettings&) = default;
};

// The sprites drawn at one place of the block, row by row from the start sprite; -1 for none
// (past the end of the bank, or no overlay).
struct PlacedSprites {
    int below = -1;
    int above = -1;
};
PlacedSprites spritesAtPlace(const VicViewSettings& settings, int startSprite, int place);

// Where screen column s (0 = left edge of the block) begins in the picture. With PAL pixels a
// column is repeated 0.94 x zoom times on average: the picture keeps the rows of the zoom and
// repeats each column zoom or zoom - 1 times at even intervals. At zoom 1 a column cannot be
// narrower than one picture column without losing sprite pixels, so the pixels stay square.
int vicViewColumnStart(const VicViewSettings& settings, int screenColumn);

// Screen pixels of the block (before the zoom) and the picture's size.
int vicViewScreenWidth(const VicViewSettings& settings);
int vicViewScreenHeight(const VicViewSettings& settings);
QSize vicViewPictureSize(const VicViewSettings& settings);

// Colours: the background and the shared colours of pens; each sprite shows its own colour.
// Keeps the picture of the last call and redraws only the sprite lines that show something new,
// so a painted pixel redraws one line of one place.
class VicViewPicture {
public:
    // Brings the picture in step; returns the part of it that changed (empty when none).
    QRect update(const SpriteBank& bank, int startSprite, const PenColours& pens,
                 const VicViewSettings& settings);
    const QImage& image() const { return image_; }

    // Colour numbers of one place, line by line, one per hi-res column.
    using ShownLine = std::array<std::uint8_t, SpriteColumns>;
    using ShownPlace = std::array<ShownLine, SpriteRows>;

private:
    // What one place showed when it was last drawn, and the records it was drawn from.
    struct DrawnPlace {
        PlacedSprites sprites;
        SpriteRecord below{}, above{};
        ShownPlace shown{};
    };

    void setUp(const VicViewSettings& settings);
    void drawLine(int place, int line, const ShownLine& shown);
    QRect lineRect(int place, int line) const;

    bool valid_ = false;
    VicViewSettings settings_;
    SharedColours colours_;
    QImage image_;
    std::array<QRgb, ColourCount> rgb_{};
    std::array<DrawnPlace, VicViewSettings::MaxBlock * VicViewSettings::MaxBlock> drawn_{};
    std::vector<int> placeLeft_;             // picture column where each place column begins
    std::vector<std::uint8_t> spriteColumn_; // hi-res sprite column shown by each picture column
    int lineHeight_ = 1;                     // picture rows per sprite line
};

// The whole picture drawn afresh.
QImage drawVicView(const SpriteBank& bank, int startSprite, const PenColours& pens,
                   const VicViewSettings& settings);

} // namespace vellumite::ui
