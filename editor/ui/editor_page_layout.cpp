// The Editor page's widgets at their designed places.
#include "editor_page.h"

#include "platform/colour_panel.h"
#include "platform/picture_box.h"
#include "platform/widget_placing.h"
#include "sprite_number_label.h"

#include <QCheckBox>
#include <QFrame>
#include <QRadioButton>
#include <QScrollBar>

namespace vellumite::ui {

namespace {

const QColor MarkerRed(255, 0, 0);

} // namespace

void EditorPage::buildPage() {
    setObjectName("TabSheet1");
    // At 192 by 168, each of a C64 sprite's 24 by 21 pixels gets a cell of 8 by 8. From (5, 5) the
    // picture covers x 5 to 196 and y 5 to 172, and the four markers are placed against those
    // edges.
    editorPicture_ = new PictureBox(this, "Image1", QSize(192, 168));
    editorPicture_->move(5, 5);
    // The left marker covers x 0 to 4 and stops just short of the picture; the bottom one starts
    // at y 173, just below its last row. Neither overlaps it, so neither needs lowering.
    leftMarker_ = new ShapeBar(this, "Shape1", QRect(0, 87, 5, 3), MarkerRed);
    rightMarker_ = new ShapeBar(this, "Shape4", QRect(196, 87, 15, 3), MarkerRed);
    topMarker_ = new ShapeBar(this, "Shape2", QRect(99, 0, 3, 6), MarkerRed);
    bottomMarker_ = new ShapeBar(this, "Shape3", QRect(99, 173, 3, 16), MarkerRed);
    // The right marker sits under the picture's last column and the top one under its first
    // row; the picture stays on top.
    rightMarker_->lower();
    topMarker_->lower();
    previewPicture_ = new PictureBox(this, "Image3", QSize(68, 62));
    previewPicture_->move(205, 5);
    spriteNumberLabel_ = placed(new SpriteNumberLabel(this), "Label1",
                                QRect(QPoint(230, 75), SpriteNumberLabelSize));
    {
        // Changes a copy of the label's own palette, so every role but the text colour stays as it
        // was.
        QPalette colours = spriteNumberLabel_->palette();
        colours.setColor(QPalette::WindowText, QColor(57, 53, 106));
        spriteNumberLabel_->setPalette(colours);
    }
    gridCheck_ = checkBox(this, "GridToggle", QRect(200, 141, 46, 15), "Grid", true,
                          "toggle the grid on/off...");
    upperHalfCheck_ = checkBox(this, "UpperSet", QRect(200, 156, 71, 15), "Upper 128", false,
                               "toggle upper/lower 128 sprites...");
    spriteScrollBar_ = scrollBar(this, "ScrollBar1", QRect(280, 5, 16, 251), Qt::Vertical, 127);
    spriteScrollBar_->setStatusTip("scroll through available images...");

    multicolourCheck_ = checkBox(this, "MCToggle", QRect(6, 238, 76, 15), "Multi-colour", true,
                                 "toggle multi-colour mode...");

    // The frame is a sibling of the strip, swatches and buttons, not their parent, so their places
    // are in page coordinates too. Being created first keeps it stacked beneath them.
    penFrame_ = placed(new QFrame(this), "Bevel2", QRect(118, 180, 156, 76));
    penFrame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    penFrame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    colourStrip_ = new PictureBox(this, "Image4", QSize(16, 64));
    colourStrip_->move(125, 186);
    colourStrip_->setStatusTip("select a colour for the current pen");

    // One row of the pen list: swatch and button are object names, caption is the visible text,
    // and top is the y that both widgets share.
    struct PenSpec {
        PenCode pen;
        const char* swatch;
        int top;
        const char* button;
        int width;
        const char* caption;
        const char* hint;
        const char* toolTip;
    };
    // Top to bottom as the page shows them; pen codes are not in that order.
    const PenSpec specs[] = {
        {PenTransparent, "Panel1", 188, "RadioButton1", 86, "Transparent",
         "select transparent pen ($D021)", "Transparent pen: the background colour ($D021)"},
        {PenSpriteColour, "Panel2", 203, "RadioButton2", 86, "Sprite colour",
         "select sprite colour pen", "Sprite colour pen: this sprite's own colour"},
        {PenMulticolour1, "Panel3", 218, "RadioButton3", 91, "Multi-colour 1",
         "select multi-colour 1 pen ($D025)", "Multi-colour 1 pen ($D025)"},
        {PenMulticolour2, "Panel4", 233, "RadioButton4", 91, "Multi-colour 2",
         "select multi-colour 2 pen ($D026)", "Multi-colour 2 pen ($D026)"},
    };
    for (const PenSpec& spec : specs) {
        // Indexed by pen code, not by row, so the order of specs can change without mixing up the
        // pens.
        PenWidgets& pen = pens_[spec.pen];
        // Rows are 15 apart but swatches are 16 high: the first covers y 188 to 203 and the second
        // starts at 203, so each later row lies over the last line of the one above.
        pen.swatch = new ColourPanel(this, spec.swatch, QRect(150, spec.top, 16, 16));
        pen.button = radioButton(this, spec.button, QRect(175, spec.top, spec.width, 17),
                                 spec.caption, spec.hint);
        // The pen has no key of its own: its tip names what it paints with.
        pen.button->setToolTip(spec.toolTip);
        pen.swatch->setToolTip(spec.toolTip);
    }
    // Radio buttons with the same parent exclude each other, so checking this one leaves the other
    // three unchecked.
    pens_[PenSpriteColour].button->setChecked(true);
}

} // namespace vellumite::ui
