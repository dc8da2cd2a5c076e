#include "pictures/vic_view_picture.h"

#include "pictures/sprite_pictures.h"

#include <algorithm>
#include <cstring>

namespace vellumite::ui {

namespace {

int expandedX(const VicViewSettings& settings) {
    return settings.expandX ? 2 : 1;
}

int spriteScreenWidth(const VicViewSettings& settings) {
    return SpriteColumns * expandedX(settings);
}

// Lays one sprite's colours into a place: all of its pixels when it lies below, only the
// non-transparent ones when it is drawn over the sprite before it. The decoding and the colour of
// each code are the ones every picture of the editor uses.
void laySprite(const SpriteBank& bank, int index, const PenColours& pens, bool over,
               VicViewPicture::ShownPlace& place, std::uint8_t shade = 0) {
    DisplayCodes codes;
    DecodeDisplayCodes(bank.SpriteRecordAt(index), codes);
    const pictures::CodeColours colours = pictures::codeColours(pens, bank.attributeOf(index));
    const std::uint8_t* code = codes.data();
    for (VicViewPicture::ShownLine& line : place)
        for (std::uint8_t& shown : line) {
            if (!over || *code != PenTransparent)
                shown = static_cast<std::uint8_t>(colours[*code] + shade);
            ++code;
        }
}

bool sameRecord(const SpriteRecord& drawn, const SpriteBank& bank, int index) {
    if (index < 0)
        return true;
    const ConstRecordView now = bank.SpriteRecordAt(index);
    return std::equal(now.begin(), now.end(), drawn.begin());
}

void keepRecord(SpriteRecord& drawn, const SpriteBank& bank, int index) {
    if (index < 0)
        return;
    const ConstRecordView now = bank.SpriteRecordAt(index);
    std::copy(now.begin(), now.end(), drawn.begin());
}

} // namespace

void VicViewPicture::setUp(const VicViewSettings& settings) {
    settings_ = settings;
    image_ = QImage(vicViewPictureSize(settings), QImage::Format_RGB32);
    lineHeight_ = settings.zoom * (settings.expandY ? 2 : 1);
    const int placeWidth = spriteScreenWidth(settings);
    placeLeft_.assign(static_cast<std::size_t>(settings.across) + 1, 0);
    for (int k = 0; k <= settings.across; ++k)
        placeLeft_[static_cast<std::size_t>(k)] = vicViewColumnStart(settings, k * placeWidth);
    spriteColumn_.assign(static_cast<std::size_t>(image_.width()), 0);
    for (int s = 0; s < vicViewScreenWidth(settings); ++s) {
        const auto column = static_cast<std::uint8_t>((s % placeWidth) / expandedX(settings));
        for (int x = vicViewColumnStart(settings, s); x < vicViewColumnStart(settings, s + 1); ++x)
            spriteColumn_[static_cast<std::size_t>(x)] = column;
    }
    for (int n = 0; n < ColourCount; ++n)
        rgb_[static_cast<std::size_t>(n)] = pictures::displayColour(n);
}

// A third of the colour over the background: seen, but plainly not part of the frame drawn.
void VicViewPicture::shadeOnionSkin() {
    const QRgb background = rgb_[colours_.background];
    const auto mix = [](int colour, int under) { return (colour + 2 * under) / 3; };
    for (int n = 0; n < ColourCount; ++n) {
        const QRgb colour = rgb_[static_cast<std::size_t>(n)];
        rgb_[static_cast<std::size_t>(FaintColours + n)] =
            qRgb(mix(qRed(colour), qRed(background)), mix(qGreen(colour), qGreen(background)),
                 mix(qBlue(colour), qBlue(background)));
    }
}

int onionSkinStart(const VicViewSettings& settings, int startSprite) {
    const int start = startSprite - blockSpriteCount(settings);
    return start >= 0 ? start : -1;
}

QRect VicViewPicture::lineRect(int place, int line) const {
    const int column = place % settings_.across;
    const int left = placeLeft_[static_cast<std::size_t>(column)];
    const int right = placeLeft_[static_cast<std::size_t>(column) + 1];
    const int top = ((place / settings_.across) * SpriteRows + line) * lineHeight_;
    return {left, top, right - left, lineHeight_};
}

void VicViewPicture::drawLine(int place, int line, const ShownLine& shown) {
    const QRect at = lineRect(place, line);
    auto* first = reinterpret_cast<QRgb*>(image_.scanLine(at.top()));
    for (int x = at.left(); x <= at.right(); ++x)
        first[x] = rgb_[shown[spriteColumn_[static_cast<std::size_t>(x)]]];
    for (int y = at.top() + 1; y <= at.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(image_.scanLine(y)) + at.left(), first + at.left(),
                    static_cast<std::size_t>(at.width()) * sizeof(QRgb));
}

QRect VicViewPicture::update(const SpriteBank& bank, int startSprite, const PenColours& pens,
                             const VicViewSettings& settings, bool onionSkin) {
    // The sprite-colour pen follows the current sprite; the pictures use each sprite's own.
    const SharedColours colours = sharedColoursOf(pens);
    const bool redrawAll =
        !valid_ || settings != settings_ || colours != colours_ || onionSkin != onionSkin_;
    if (!valid_ || settings != settings_)
        setUp(settings);
    colours_ = colours;
    onionSkin_ = onionSkin;
    valid_ = true;
    if (redrawAll)
        shadeOnionSkin();
    const int onionStart = onionSkin ? onionSkinStart(settings, startSprite) : -1;

    QRect changed;
    for (int place = 0; place < settings.across * settings.down; ++place) {
        const PlacedSprites sprites = spritesAtPlace(settings, startSprite, place);
        const PlacedSprites onion =
            onionStart >= 0 ? spritesAtPlace(settings, onionStart, place) : PlacedSprites{};
        DrawnPlace& drawn = drawn_[static_cast<std::size_t>(place)];
        const auto same = [](PlacedSprites a, PlacedSprites b) {
            return (a.below >= 0) == (b.below >= 0) && (a.above >= 0) == (b.above >= 0);
        };
        const bool sameSprites = same(drawn.sprites, sprites) && same(drawn.onion, onion) &&
                                 sameRecord(drawn.below, bank, sprites.below) &&
                                 sameRecord(drawn.above, bank, sprites.above) &&
                                 sameRecord(drawn.onionBelow, bank, onion.below) &&
                                 sameRecord(drawn.onionAbove, bank, onion.above);
        if (!redrawAll && sameSprites)
            continue;

        ShownPlace shown;
        for (ShownLine& line : shown)
            line.fill(colours.background);
        if (onion.below >= 0) {
            // The earlier frame as it showed, faint, then the frame's own pixels over it.
            laySprite(bank, onion.below, pens, false, shown, FaintColours);
            if (onion.above >= 0)
                laySprite(bank, onion.above, pens, true, shown, FaintColours);
            for (ShownLine& line : shown)
                for (std::uint8_t& colour : line)
                    if (colour == FaintColours + colours.background)
                        colour = colours.background;
        }
        if (sprites.below >= 0)
            laySprite(bank, sprites.below, pens, onion.below >= 0, shown);
        if (sprites.above >= 0)
            laySprite(bank, sprites.above, pens, true, shown);
        for (int line = 0; line < SpriteRows; ++line) {
            const auto at = static_cast<std::size_t>(line);
            if (!redrawAll && shown[at] == drawn.shown[at])
                continue;
            drawLine(place, line, shown[at]);
            changed |= lineRect(place, line);
        }
        drawn.sprites = sprites;
        drawn.onion = onion;
        drawn.shown = shown;
        keepRecord(drawn.below, bank, sprites.below);
        keepRecord(drawn.above, bank, sprites.above);
        keepRecord(drawn.onionBelow, bank, onion.below);
        keepRecord(drawn.onionAbove, bank, onion.above);
    }
    return changed;
}

QImage drawVicView(const SpriteBank& bank, int startSprite, const PenColours& pens,
                   const VicViewSettings& settings, bool onionSkin) {
    VicViewPicture picture;
    picture.update(bank, startSprite, pens, settings, onionSkin);
    return picture.image();
}

} // namespace vellumite::ui
