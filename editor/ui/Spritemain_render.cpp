// The main window's pictures: the 1:1 sprite image, the preview, the enlarged editor picture with
// its grid, and keeping the Editor page's controls in step with the current sprite. The pixels
// come from the pictures module; here they are put on the window's widgets.
#include "Spritemain.h"

#include "platform/fonts.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>

using namespace vellumite;
using namespace vellumite::ui;

RedrawOwner::Views TForm1::redrawViews() {
    return {[this] { syncEditorControls(); }, [this] { drawCurrentSprite(); },
            [this] { drawBrowser(); }, [this] { recolourPanels(); }};
}

void TForm1::CreateDisplayPalette() {
    spriteImage = pictures::makeSpriteImage();
    spriteImageFont = spriteNumberFont();
    numberStamp_.emplace(spriteImageFont);
}

void TForm1::drawColourStrip() {
    pictures::drawColourStrip(Image4->canvas());
    Image4->canvasChanged();
}

void TForm1::recolourPanels() {
    Panel1->setColour(pictures::displayColour(model.penColours[PenTransparent]));
    Panel2->setColour(pictures::displayColour(model.penColours[PenSpriteColour]));
    Panel3->setColour(pictures::displayColour(model.penColours[PenMulticolour1]));
    Panel4->setColour(pictures::displayColour(model.penColours[PenMulticolour2]));
}

void TForm1::RenderSprite(int index, bool mark) {
    pictures::renderSpriteImage(model.bank.SpriteRecordAt(index), model.penColours, spriteImage);
    if (mark)
        numberStamp_->stamp(spriteImage, model.currentSprite);
}

void TForm1::DrawPreview() {
    pictures::drawPreviewPicture(spriteImage, model.penColours[PenTransparent], Image3->canvas());
    Image3->canvasChanged();
    // The number only changes with the sprite; the label paints itself when its text changes,
    // from the picture it keeps for each number.
    const QString number = QString::asprintf("%03d ", model.currentSprite);
    if (Label1->text() != number)
        Label1->showText(number);
}

void TForm1::DrawEditorImage() {
    const int cellWidth = MCToggle->isChecked() ? 16 : 8;
    pictures::drawEditorPicture(spriteImage, GridToggle->isChecked(), cellWidth, Image1->canvas());
    Image1->canvasChanged();
}

void TForm1::RedrawCurrentSprite() {
    redraws.redrawCurrentSprite();
}

void TForm1::RefreshEditor() {
    redraws.refreshEditor();
}

void TForm1::drawCurrentSprite() {
    RenderSprite(model.currentSprite, false);
    DrawPreview();
    DrawEditorImage();
}

void TForm1::syncEditorControls() {
    model.reloadSpriteColour();
    Panel2->setColour(pictures::displayColour(model.penColours[PenSpriteColour]));
    // Each setter runs its change handler only when the value really changes; a handler's own
    // refresh joins the one running here.
    MCToggle->setChecked(model.currentIsMulticolour());
    UpperSet->setChecked(model.currentSprite >= 128);
    model.upperHalf = model.currentSprite >= 128 ? 1 : 0;
    ScrollBar1->setValue(model.currentSprite & 127);
}
