// Sprite records turned into pictures: the 1:1 sprite image, the preview, the enlarged editor
// picture with its grid, and keeping the Editor page's controls in step with the current sprite.
#include "Spritemain.h"

#include "platform/fonts.h"
#include "platform/indexed_image.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>

using namespace vellumite;
using namespace vellumite::ui;

namespace {

constexpr int GridIndex = ColourCount; // editorImage's 17th colour
const QRgb GridColour = qRgb(64, 64, 64);

QColor paletteColour(int colour) {
    const Rgb rgb = C64Palette[static_cast<std::size_t>(colour & 0x0F)];
    return QColor(rgb.red, rgb.green, rgb.blue);
}

} // namespace

void TForm1::CreateDisplayPalette() {
    displayColours.clear();
    for (const Rgb& rgb : C64Palette)
        displayColours << qRgb(rgb.red, rgb.green, rgb.blue);
    QVector<QRgb> editorColours = displayColours;
    editorColours << GridColour;
    editorImage = makeIndexedImage(Image1->size(), editorColours);
    spriteImage = makeIndexedImage(QSize(SpriteColumns, SpriteRows), displayColours);
    spriteImageFont = spriteNumberFont();
}

void TForm1::drawColourStrip() {
    // Two columns of eight: colours 0-7 on the left, 8-15 on the right, from the top.
    QImage& strip = Image4->canvas();
    for (int k = 0; k < ColourCount; ++k) {
        const QRgb colour = displayColours[k];
        for (int y = 8 * (k % 8); y < 8 * (k % 8) + 8; ++y) {
            auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
            std::fill(line + 8 * (k / 8), line + 8 * (k / 8) + 8, colour);
        }
    }
    Image4->repaintNow();
}

void TForm1::recolourPanels() {
    Panel1->setColour(paletteColour(model.penColours[PenTransparent]));
    Panel2->setColour(paletteColour(model.penColours[PenSpriteColour]));
    Panel3->setColour(paletteColour(model.penColours[PenMulticolour1]));
    Panel4->setColour(paletteColour(model.penColours[PenMulticolour2]));
}

void TForm1::RenderSprite(int index, bool mark) {
    const ConstRecordView record = model.bank.SpriteRecordAt(index);
    const std::uint8_t attribute = record[AttributeOffset];
    const PenColours& pens = model.penColours;
    // Code 2 shows the rendered sprite's own colour, not the current sprite's.
    const std::array<uchar, 4> colourOfCode = {pens[PenTransparent], pens[PenMulticolour1],
                                               SpriteColourOf(attribute), pens[PenMulticolour2]};
    if (IsMulticolour(attribute)) {
        for (int r = 0; r < SpriteRows; ++r) {
            uchar* line = spriteImage.scanLine(r);
            for (int p = 0; p < MulticolourPairs; ++p) {
                const uchar colour =
                    colourOfCode[static_cast<std::size_t>(ReadMulticolourPixel(record, r, p))];
                line[2 * p] = colour;
                line[2 * p + 1] = colour;
            }
        }
    } else {
        const uchar background = colourOfCode[PenTransparent];
        const uchar own = colourOfCode[PenSpriteColour];
        for (int r = 0; r < SpriteRows; ++r) {
            uchar* line = spriteImage.scanLine(r);
            for (int c = 0; c < SpriteColumns; ++c)
                line[c] = ReadHiresPixel(record, r, c) ? own : background;
        }
    }
    if (mark) {
        constexpr int Black = 0, White = 1;
        stampText(spriteImage, QString::number(model.currentSprite), spriteImageFont, Black, White);
    }
}

void TForm1::DrawPreview() {
    QImage& preview = Image3->canvas();
    preview.fill(displayColours[model.penColours[PenTransparent]]);
    stretchToRgb(spriteImage, preview, QRect(10, 10, 48, 42));
    Image3->repaintNow();
    // The number only changes with the sprite; repainting the same text would show nothing new.
    const QString number = QString::asprintf("%03d ", model.currentSprite);
    if (Label1->text() != number) {
        Label1->setText(number);
        Label1->repaint();
    }
}

void TForm1::DrawEditorImage() {
    const int cellWidth = MCToggle->isChecked() ? 16 : 8;
    const int width = editorImage.width();
    const int height = editorImage.height();
    stretchIndexed(spriteImage, editorImage, QRect(0, 0, width, height));
    if (GridToggle->isChecked()) {
        for (int x = cellWidth - 1; x < width; x += cellWidth)
            verticalLine(editorImage, x, 0, height - 1, GridIndex);
        for (int y = 7; y < height; y += 8)
            horizontalLine(editorImage, y, 0, width - 1, GridIndex);
    }
    copyToRgb(editorImage, Image1->canvas());
    Image1->repaintNow();
}

void TForm1::RedrawCurrentSprite() {
    ++editorRedraws_;
    RenderSprite(model.currentSprite, false);
    DrawPreview();
    DrawEditorImage();
    // Every change to the bank or the colours ends here (through RefreshEditor when it is more
    // than a painted pixel), so this one call keeps the VIC-II view in step.
    redrawVicView();
}

void TForm1::RefreshEditor() {
    model.reloadSpriteColour();
    Panel2->setColour(paletteColour(model.penColours[PenSpriteColour]));
    // Each setter runs its change handler only when the value really changes. Such a handler
    // ends with a nested refresh that brings every control in step and draws; the steps left
    // here then change nothing, so the picture it drew is already the final one.
    const unsigned redrawsBefore = editorRedraws_;
    MCToggle->setChecked(model.currentIsMulticolour());
    UpperSet->setChecked(model.currentSprite >= 128);
    model.upperHalf = model.currentSprite >= 128 ? 1 : 0;
    ScrollBar1->setValue(model.currentSprite & 127);
    if (editorRedraws_ == redrawsBefore)
        RedrawCurrentSprite();
}
