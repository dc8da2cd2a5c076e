// Sprite records turned into pixels: the 1:1 sprite image, the enlarged editor picture with its
// grid, the preview, the browser's thumbnails and the colour strip. Each function writes its
// pixels in one pass, straight into the 32-bit picture a widget shows, and knows no window, so
// any view (the main window, a tool window) can draw a record with the same colours.
//
// Which colour number a pixel shows is the model's answer (shown_colours.h); colour numbers are
// 0-15 throughout and are looked up in the display palette only here.
#pragma once

#include "model/palettes.h"
#include "model/shown_colours.h"
#include "model/sprite_record.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QVector>

#include <array>

namespace vellumite::ui::pictures {

// --- colours ---
// The palette every picture is drawn in, the default until the redraw owner shows the model's
// choice. Pictures drawn before a change keep their colours until they are drawn again.
void showPalette(vellumite::PaletteId palette);
vellumite::PaletteId shownPalette();
QRgb displayColour(int colour);            // C64 colour 0-15 as 32-bit RGB
const QVector<QRgb>& displayColourTable(); // all 16, in colour-number order
inline const QRgb GridColour = qRgb(64, 64, 64);

// The colour number each pen code of a record shows: 0 the background, 1 and 3 the shared
// colours, 2 the record's own attribute colour (not the current sprite's pen colour).
using vellumite::CodeColours;
inline CodeColours codeColours(const PenColours& pens, std::uint8_t attribute) {
    return vellumite::codeColours(sharedColoursOf(pens), attribute);
}

// --- the 1:1 sprite image ---
// A 24 x 21 indexed image with the display colours, as every sprite drawing starts from.
QImage makeSpriteImage();
// Decodes one record into spriteImage (24 x 21, indexed by colour number).
void renderSpriteImage(ConstRecordView record, const PenColours& pens, QImage& spriteImage);

// Writes a sprite's number at (0, 0) of spriteImage in black on an opaque white box, clipped by
// the image. The glyphs of the last number are kept, since the browser marks the same number on
// every redraw.
class NumberStamp {
public:
    explicit NumberStamp(QFont font) : font_(std::move(font)) {}
    void stamp(QImage& spriteImage, int number);

private:
    QFont font_;
    int number_ = -1;
    QImage glyphs_; // 0 where the text is, 1 for the box, cut to the image
};

// --- pictures of the main window ---
// spriteImage enlarged 8 times into editor (192 x 168, 32-bit), with 1-pixel lines in
// GridColour on the last column of every cellWidth-wide cell and the last row of every 8-high
// one when grid is set.
void drawEditorPicture(const QImage& spriteImage, bool grid, int cellWidth, QImage& editor);
// The preview (68 x 62, 32-bit): background everywhere, spriteImage twice its size at (10, 10).
void drawPreviewPicture(const QImage& spriteImage, int background, QImage& preview);
// spriteImage enlarged by whole factors into target of picture (32-bit), clipped by the picture.
void drawSpriteImage(const QImage& spriteImage, QImage& picture, QRect target);
// One record straight into picture (32-bit): every shown pixel a scaleX x scaleY block with the
// top-left corner at origin, clipped by the picture. For views that draw records of the bank
// without the scratch image.
void drawSprite(ConstRecordView record, const PenColours& pens, QImage& picture, QPoint origin,
                int scaleX, int scaleY);
// The colour strip (16 x 64, 32-bit): colour k fills the 8 x 8 cell in column k / 8, row k % 8.
void drawColourStrip(QImage& strip);

// --- the browser's thumbnails ---
constexpr int BrowserCells = 5;    // a 5 x 5 window onto the bank's 16 x 16 grid
constexpr int ThumbnailWidth = 48; // the sprite doubled
constexpr int ThumbnailHeight = 42;
constexpr int BrowserCellPitchX = 49; // a thumbnail and the seam on its right
constexpr int BrowserCellPitchY = 43; // a thumbnail and the seam below it
// The thumbnail whose top-left corner is (left, top): right and bottom edges exclusive.
inline QRect browserThumbnail(int left, int top) {
    return QRect(left, top, ThumbnailWidth, ThumbnailHeight);
}

} // namespace vellumite::ui::pictures
