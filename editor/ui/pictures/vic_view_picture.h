// The VIC-II view's picture: a block of sprites from a start sprite on, as the machine shows them
// (X and Y expansion, a sprite overlaid by the one after it, multicolour pixels two screen pixels
// wide) on the background colour, enlarged by a whole zoom, with square or PAL-shaped pixels.
// Where each sprite lies and which colour number each of its pixels shows, the onion skin's
// included, come from the model (block_layout.h, block_shown_colours.h); here they only become an
// image.
#pragma once

#include "model/block_layout.h"
#include "model/block_shown_colours.h"
#include "model/changes.h"
#include "model/palettes.h"
#include "model/shown_colours.h"
#include "model/sprite_record.h"

#include <QImage>
#include <QRect>

#include <array>
#include <cstdint>
#include <vector>

namespace vellumite::ui {

using vellumite::BlockSettings;
using vellumite::PlacedSprites;

// The picture's size; the layout is the model's (block_layout.h).
inline QSize vicViewPictureSize(const BlockSettings& settings) {
    return {blockPictureWidth(settings), blockPictureHeight(settings)};
}

// Colours: the background and the shared colours of pens; each sprite shows its own colour.
// Keeps the picture of the last call and redraws only the sprite lines that show something new,
// so a painted pixel redraws one line of one place.
class VicViewPicture {
public:
    // Brings the picture in step; returns the part of it that changed (empty when none). With
    // the onion skin, the frame before (one block earlier in the bank; with onionNext, else the
    // one after) shows faintly wherever its pixels differ from the frame's: over the background
    // as a third of its colour, over the frame's own pixels as a tint of a third of it
    // (block_shown_colours.h). With only, nothing but the places showing those sprites can have
    // changed since the last call (the start, the settings and the colours alike).
    QRect update(const SpriteBank& bank, int startSprite, const PenColours& pens,
                 const BlockSettings& settings, bool onionSkin = false, bool onionNext = false,
                 const vellumite::ChangedSprites* only = nullptr);
    const QImage& image() const { return image_; }

    // Colour numbers of one place, line by line, one per hi-res column; FaintColours + n is
    // colour n of the onion skin.
    static constexpr std::uint8_t FaintColours = vellumite::FaintColours;
    using ShownLine = vellumite::ShownLine;
    using ShownPlace = vellumite::ShownSprite;

private:
    // What one place showed when it was last drawn, and the records it was drawn from.
    struct DrawnPlace {
        PlacedSprites sprites, onion, next;
        SpriteRecord below{}, above{}, onionBelow{}, onionAbove{}, nextBelow{}, nextAbove{};
        ShownPlace shown{}, tint{};
    };

    void setUp(const BlockSettings& settings);
    void takeColours();
    void drawLine(int place, int line, const ShownLine& shown, const ShownLine& tint);
    QRect lineRect(int place, int line) const;

    bool valid_ = false;
    BlockSettings settings_;
    SharedColours colours_;
    bool onionSkin_ = false;
    bool onionNext_ = false;
    vellumite::PaletteId palette_ = vellumite::DefaultPalette;
    QImage image_;
    std::array<QRgb, 2 * ColourCount> rgb_{}; // the colours, then their faint onion skin shades
    std::array<QRgb, ColourCount * ColourCount> tint_{}; // an onion colour over each own one
    std::array<DrawnPlace, BlockSettings::MaxBlock * BlockSettings::MaxBlock> drawn_{};
    std::vector<std::uint8_t> spriteColumn_; // hi-res sprite column shown by each picture column
    std::vector<QRect> lineRects_;           // each sprite line of each place, place by place
};

// The whole picture drawn afresh.
QImage drawVicView(const SpriteBank& bank, int startSprite, const PenColours& pens,
                   const BlockSettings& settings, bool onionSkin = false, bool onionNext = false);

} // namespace vellumite::ui
