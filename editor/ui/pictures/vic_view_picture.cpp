/*
 * Paints a block of sprites into a 32-bit image and, on later calls, repaints only what differs.
 * update() first compares settings, shared colours, onion skin flags and palette with those of the
 * last call, and on a difference redraws every line, after setUp() for new settings and
 * takeColours() for new colour tables. Otherwise it filters place by place: compared sprite
 * records decide whether a place is decoded, and compared colour numbers decide which of its lines
 * reach drawLine(). What each place showed stays in drawn_ for the next call.
 */
#include "pictures/vic_view_picture.h"

#include "pictures/sprite_pictures.h"

#include <algorithm>
#include <cstring>

namespace vellumite::ui {

namespace {

bool sameRecord(const SpriteRecord& drawn, const SpriteBank& bank, int index) {
    // An empty slot counts as unchanged, so sameSlots() has to be asked first: it alone notices a
    // slot that was just emptied or filled.
    if (index < 0)
        return true;
    const ConstRecordView now = bank.SpriteRecordAt(index);
    return std::equal(now.begin(), now.end(), drawn.begin());
}

void keepRecord(SpriteRecord& drawn, const SpriteBank& bank, int index) {
    // The old copy stays behind for an empty slot; it is not compared again until the slot has
    // been filled and the copy overwritten.
    if (index < 0)
        return;
    const ConstRecordView now = bank.SpriteRecordAt(index);
    std::copy(now.begin(), now.end(), drawn.begin());
}

// Whether a place shows sprites in the same slots (which ones is in the records compared).
bool sameSlots(PlacedSprites a, PlacedSprites b) {
    return (a.below >= 0) == (b.below >= 0) && (a.above >= 0) == (b.above >= 0);
}

} // namespace

void VicViewPicture::setUp(const BlockSettings& settings) {
    settings_ = settings;
    // A new QImage has undefined pixels, so every line must be drawn after this; update() sees to
    // it, as whatever calls for setUp() also sets redrawAll.
    image_ = QImage(vicViewPictureSize(settings), QImage::Format_RGB32);
    // Taken from row 0 alone and used for every row, since drawLine() looks a column up by x only.
    spriteColumn_.assign(static_cast<std::size_t>(image_.width()), 0);
    for (int x = 0; x < image_.width(); ++x)
        spriteColumn_[static_cast<std::size_t>(x)] =
            static_cast<std::uint8_t>(placePixelAt(settings, x, 0).column);
    lineRects_.clear();
    for (int place = 0; place < blockPlaces(settings); ++place)
        for (int line = 0; line < SpriteRows; ++line) {
            const PictureArea area = blockLineArea(settings, place, line);
            lineRects_.emplace_back(area.left, area.top, area.width, area.height);
        }
}

// The display palette's colours, and a third of each over the background for the onion skin:
// seen, but plainly not part of the frame drawn.
void VicViewPicture::takeColours() {
    for (int n = 0; n < ColourCount; ++n)
        rgb_[static_cast<std::size_t>(n)] = pictures::displayColour(n);
    const QRgb background = rgb_[colours_.background & 0x0F];
    // Integer thirds that cannot leave 0-255: 255 over 64 gives (255 + 128) / 3 = 127.
    const auto mix = [](int colour, int under) { return (colour + 2 * under) / 3; };
    for (int n = 0; n < ColourCount; ++n) {
        const QRgb colour = rgb_[static_cast<std::size_t>(n)];
        rgb_[static_cast<std::size_t>(FaintColours + n)] =
            qRgb(mix(qRed(colour), qRed(background)), mix(qGreen(colour), qGreen(background)),
                 mix(qBlue(colour), qBlue(background)));
        for (int own = 0; own < ColourCount; ++own) {
            const QRgb under = rgb_[static_cast<std::size_t>(own)];
            // The onion colour picks the row and the frame's own colour the entry in it: 2 over 5
            // is at 2 * 16 + 5 = 37, the index drawLine() forms.
            tint_[static_cast<std::size_t>(n * ColourCount + own)] =
                qRgb(mix(qRed(colour), qRed(under)), mix(qGreen(colour), qGreen(under)),
                     mix(qBlue(colour), qBlue(under)));
        }
    }
}

QRect VicViewPicture::lineRect(int place, int line) const {
    return lineRects_[static_cast<std::size_t>(place * SpriteRows + line)];
}

void VicViewPicture::drawLine(int place, int line, const ShownLine& shown, const ShownLine& tint) {
    const QRect at = lineRect(place, line);
    // Each sprite column's colour once, then only a look-up a picture pixel.
    std::array<QRgb, SpriteColumns> colours;
    for (std::size_t column = 0; column < colours.size(); ++column) {
        const std::uint8_t onion = tint[column];
        // The mask 0x1F lets the faint shades in the second half of rgb_ through; a tint mixes two
        // plain colours, so both are cut to 0-15.
        colours[column] = onion == vellumite::NoOnion
                              ? rgb_[shown[column] & 0x1F]
                              : tint_[static_cast<std::size_t>((onion & 0x0F) * ColourCount +
                                                               (shown[column] & 0x0F))];
    }
    // The pointer is to the start of the whole picture row, so x is a picture column, not an
    // offset into the line's rectangle.
    auto* first = reinterpret_cast<QRgb*>(image_.scanLine(at.top()));
    for (int x = at.left(); x <= at.right(); ++x)
        first[x] = colours[spriteColumn_[static_cast<std::size_t>(x)]];
    // The other rows of an enlarged line are the same as its first and are copied. QRect's
    // bottom() is the last row inside, hence <=.
    for (int y = at.top() + 1; y <= at.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(image_.scanLine(y)) + at.left(), first + at.left(),
                    static_cast<std::size_t>(at.width()) * sizeof(QRgb));
}

QRect VicViewPicture::update(const SpriteBank& bank, int startSprite, const PenColours& pens,
                             const BlockSettings& settings, bool onionSkin, bool onionNext,
                             const vellumite::ChangedSprites* only) {
    // Without the onion skin onionNext has no effect; cleared here, a change of it alone causes no
    // redraw.
    onionNext = onionSkin && onionNext;
    // The sprite-colour pen follows the current sprite; the pictures use each sprite's own.
    const SharedColours colours = sharedColoursOf(pens);
    const vellumite::PaletteId palette = pictures::shownPalette();
    // Must be worked out before the members below take the new values. The start sprite is left
    // out on purpose: a moved start shows up in the record comparison, and places with equal
    // records stay as they are.
    const bool redrawAll = !valid_ || settings != settings_ || colours != colours_ ||
                           onionSkin != onionSkin_ || onionNext != onionNext_ ||
                           palette != palette_;
    if (!valid_ || settings != settings_)
        setUp(settings);
    colours_ = colours;
    onionSkin_ = onionSkin;
    onionNext_ = onionNext;
    palette_ = palette;
    valid_ = true;
    // Comes after colours_ is stored, because the faint shades are mixed over its background.
    if (redrawAll)
        takeColours();
    const int onionStart = onionSkin ? vellumite::onionSkinStart(settings, startSprite) : -1;
    const int nextStart = onionNext ? vellumite::onionSkinNextStart(settings, startSprite) : -1;
    // Dereferences only, so the test for null has to come before any call.
    const auto named = [only](PlacedSprites sprites) {
        return (sprites.below >= 0 && only->test(static_cast<std::size_t>(sprites.below))) ||
               (sprites.above >= 0 && only->test(static_cast<std::size_t>(sprites.above)));
    };

    QRect changed;
    for (int place = 0; place < blockPlaces(settings); ++place) {
        const PlacedSprites sprites = vellumite::spritesAtPlace(settings, startSprite, place);
        const PlacedSprites onion = onionStart >= 0
                                        ? vellumite::spritesAtPlace(settings, onionStart, place)
                                        : PlacedSprites{};
        const PlacedSprites next = nextStart >= 0
                                       ? vellumite::spritesAtPlace(settings, nextStart, place)
                                       : PlacedSprites{};
        // The onion frames count too: a changed sprite outside the block shown can still alter the
        // faint pixels here.
        if (!redrawAll && only && !named(sprites) && !named(onion) && !named(next))
            continue;
        DrawnPlace& drawn = drawn_[static_cast<std::size_t>(place)];
        const bool sameSprites = sameSlots(drawn.sprites, sprites) &&
                                 sameSlots(drawn.onion, onion) && sameSlots(drawn.next, next) &&
                                 sameRecord(drawn.below, bank, sprites.below) &&
                                 sameRecord(drawn.above, bank, sprites.above) &&
                                 sameRecord(drawn.onionBelow, bank, onion.below) &&
                                 sameRecord(drawn.onionAbove, bank, onion.above) &&
                                 sameRecord(drawn.nextBelow, bank, next.below) &&
                                 sameRecord(drawn.nextAbove, bank, next.above);
        // The sprite numbers in drawn may now be out of date, which does no harm as sameSlots()
        // reads only whether they are negative.
        if (!redrawAll && sameSprites)
            continue;

        ShownPlace shown, tint;
        vellumite::shownWithOnion(bank, sprites, onion, next, colours, shown, tint);
        for (int line = 0; line < SpriteRows; ++line) {
            const auto at = static_cast<std::size_t>(line);
            // Under redrawAll equal colour numbers prove nothing, since the palette or the image
            // behind them may be new.
            if (!redrawAll && shown[at] == drawn.shown[at] && tint[at] == drawn.tint[at])
                continue;
            drawLine(place, line, shown[at], tint[at]);
            changed |= lineRect(place, line);
        }
        // Stored only after the loop, which still needs the old lines to compare with.
        drawn.sprites = sprites;
        drawn.onion = onion;
        drawn.next = next;
        drawn.shown = shown;
        drawn.tint = tint;
        keepRecord(drawn.below, bank, sprites.below);
        keepRecord(drawn.above, bank, sprites.above);
        keepRecord(drawn.onionBelow, bank, onion.below);
        keepRecord(drawn.onionAbove, bank, onion.above);
        keepRecord(drawn.nextBelow, bank, next.below);
        keepRecord(drawn.nextAbove, bank, next.above);
    }
    return changed;
}

QImage drawVicView(const SpriteBank& bank, int startSprite, const PenColours& pens,
                   const BlockSettings& settings, bool onionSkin, bool onionNext) {
    // A new object has valid_ unset, so this one call sets everything up and draws every place.
    VicViewPicture picture;
    picture.update(bank, startSprite, pens, settings, onionSkin, onionNext);
    return picture.image();
}

} // namespace vellumite::ui
