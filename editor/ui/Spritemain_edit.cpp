// Editing on the Editor page: painting strokes, pens and colours, the mode switch, choosing the
// sprite, the twelve image buttons and the Edit menu.
#include "Spritemain.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>

using namespace vellumite;
using namespace vellumite::ui;

namespace {

constexpr int EditorWidth = 192;
constexpr int EditorHeight = 168;
constexpr int CellSize = 8;

bool insideEditorImage(int x, int y) {
    return x >= 0 && x < EditorWidth && y >= 0 && y < EditorHeight;
}

} // namespace

void TForm1::wireEditing() {
    connect(Image1, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton button, Qt::MouseButtons shift, int x, int y) {
                Image1MouseDown(button, shift, x, y);
            });
    connect(Image1, &PictureBox::mouseMoved, this,
            [this](Qt::MouseButtons shift, int x, int y) { Image1MouseMove(shift, x, y); });
    connect(Image1, &PictureBox::mouseReleased, this, [this] { Image1MouseUp(); });
    connect(Image4, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton, Qt::MouseButtons, int x, int y) { Image4MouseDown(x, y); });

    // toggled and valueChanged fire for changes made by code too, and only on a real change.
    connect(GridToggle, &QCheckBox::toggled, this, [this] { GridToggleClick(); });
    connect(MCToggle, &QCheckBox::toggled, this, [this] { MCToggleClick(); });
    connect(UpperSet, &QCheckBox::toggled, this, [this] { UpperSetClick(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });

    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(RadioButton3, &QRadioButton::clicked, this, [this] { RadioButton3Click(); });
    connect(RadioButton4, &QRadioButton::clicked, this, [this] { RadioButton4Click(); });
    connect(Panel1, &ColourPanel::clicked, this, [this] { RadioButton1Click(); });
    connect(Panel2, &ColourPanel::clicked, this, [this] { RadioButton2Click(); });
    connect(Panel3, &ColourPanel::clicked, this, [this] { RadioButton3Click(); });
    connect(Panel4, &ColourPanel::clicked, this, [this] { RadioButton4Click(); });

    const auto buttons = imageButtons();
    for (int n = 0; n < 12; ++n) {
        connect(buttons[static_cast<std::size_t>(n)], &ImageButton::pressed, this,
                [this, n] { imageButtonDown(n); });
        connect(buttons[static_cast<std::size_t>(n)], &ImageButton::released, this,
                [this, n] { imageButtonUp(n); });
    }

    const std::array<std::pair<QAction*, void (TForm1::*)()>, 12> actions = {{
        {Cut1, &TForm1::Action1Execute},
        {Copy1, &TForm1::Action2Execute},
        {Paste1, &TForm1::Action3Execute},
        {NudgeUp1, &TForm1::Action4Execute},
        {NudgeDown1, &TForm1::Action5Execute},
        {NudgeLeft1, &TForm1::Action6Execute},
        {NudgeRight1, &TForm1::Action7Execute},
        {FlipHorizontal1, &TForm1::Action8Execute},
        {FlipVertical1, &TForm1::Action9Execute},
        {SymmetrizeHorizontal1, &TForm1::Action10Execute},
        {SymmetrizeVertical1, &TForm1::Action11Execute},
        {Undo1, &TForm1::Action12Execute},
    }};
    for (const auto& [action, handler] : actions)
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
}

// --- painting strokes ---

void TForm1::Image1MouseDown(Qt::MouseButton, Qt::MouseButtons shift, int x, int y) {
    if (model.undoArmed) {
        model.PushUndo();
        model.undoArmed = false;
    }
    if (!insideEditorImage(x, y))
        return;
    paintUnderPointer(shift, x / CellSize, y / CellSize, MCToggle->isChecked());
}

void TForm1::Image1MouseMove(Qt::MouseButtons shift, int x, int y) {
    if (!insideEditorImage(x, y))
        return;
    const int column = x / CellSize;
    const int row = y / CellSize;
    const bool multicolour = MCToggle->isChecked();
    StatusBar1->setSimpleText(QString::asprintf("%d,%d", multicolour ? column / 2 : column, row));
    paintUnderPointer(shift, column, row, multicolour);
}

// Paints with the left button, then erases with the right, so with both held the pixel ends
// erased. Each write that changes a bit reports it, and the current sprite is redrawn once for
// the event; a write that changes nothing (the pointer still in the same cell) draws nothing.
void TForm1::paintUnderPointer(Qt::MouseButtons shift, int column, int row, bool multicolour) {
    const RedrawOwner::Batch batch(redraws);
    if (shift & Qt::LeftButton)
        model.paintCurrent(row, column, false, multicolour);
    if (shift & Qt::RightButton)
        model.paintCurrent(row, column, true, multicolour);
}

void TForm1::Image1MouseUp() {
    model.undoArmed = true;
}

void TForm1::FormMouseMove() {
    StatusBar1->setSimpleText(QString());
}

// --- pens and colours ---

void TForm1::RadioButton1Click() {
    model.currentPen = PenTransparent;
    RadioButton1->setChecked(true);
}

void TForm1::RadioButton2Click() {
    model.currentPen = PenSpriteColour;
    RadioButton2->setChecked(true);
}

void TForm1::RadioButton3Click() {
    model.currentPen = PenMulticolour1;
    RadioButton3->setChecked(true);
}

void TForm1::RadioButton4Click() {
    model.currentPen = PenMulticolour2;
    RadioButton4->setChecked(true);
}

void TForm1::Image4MouseDown(int x, int y) {
    if (x < 0 || x >= 16 || y < 0 || y >= 64)
        return;
    const int colour = y / 8 + 8 * (x / 8);
    // The pick reports a colour change: the swatches are recoloured, then the editor refreshed.
    model.pickColour(static_cast<std::uint8_t>(colour));
}

// --- mode, grid and sprite selection ---

void TForm1::GridToggleClick() {
    RefreshEditor();
}

void TForm1::MCToggleClick() {
    model.reloadSpriteColour();
    const bool multicolour = MCToggle->isChecked();
    if (!multicolour && (RadioButton3->isChecked() || RadioButton4->isChecked())) {
        RadioButton2->setChecked(true);
        model.currentPen = PenSpriteColour;
    }
    RadioButton3->setVisible(multicolour);
    RadioButton4->setVisible(multicolour);
    Panel3->setVisible(multicolour);
    Panel4->setVisible(multicolour);
    model.setCurrentMulticolour(multicolour);
    update(); // the whole window, painted with the refresh's changes
    RefreshEditor();
}

void TForm1::ScrollBar1Change() {
    model.currentSprite = model.upperHalf * 128 + ScrollBar1->value();
    model.ClearUndo();
    RefreshEditor();
}

void TForm1::UpperSetClick() {
    if (UpperSet->isChecked()) {
        model.upperHalf = 1;
        model.currentSprite |= 128;
    } else {
        model.upperHalf = 0;
        model.currentSprite &= 127;
    }
    model.ClearUndo();
    RefreshEditor();
}

// --- image buttons ---

void TForm1::imageButtonDown(int n) {
    const RedrawOwner::Batch batch(redraws);
    ImageButton* button = imageButtons()[static_cast<std::size_t>(n)];
    switch (n) {
    case 0:
        model.CutSprite();
        RefreshBrowser();
        break;
    case 1:
        model.CopySprite();
        break;
    case 2:
        if (!model.clipboardFull)
            return;
        model.PasteSprite();
        ImageList1.draw(n + 12, button);
        RefreshBrowser();
        return;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
        model.runTransform(AllTransforms[static_cast<std::size_t>(n - 3)]);
        break;
    case 11:
        if (model.undoStack.empty())
            return;
        model.UndoLast();
        break;
    default:
        return;
    }
    ImageList1.draw(n + 12, button);
}

void TForm1::imageButtonUp(int n) {
    ImageList1.draw(n, imageButtons()[static_cast<std::size_t>(n)]);
}

// --- the Edit menu ---

// Each command runs as one batch: the editor and the browser are drawn once at its end, however
// many of its steps ask for them.

void TForm1::Action1Execute() {
    const RedrawOwner::Batch batch(redraws);
    model.CutSprite();
    RefreshBrowser();
}

void TForm1::Action2Execute() {
    const RedrawOwner::Batch batch(redraws);
    model.CopySprite();
    RefreshBrowser();
}

void TForm1::Action3Execute() {
    if (!model.clipboardFull)
        return;
    const RedrawOwner::Batch batch(redraws);
    model.PasteSprite();
    RefreshBrowser();
}

// A transform from the Edit menu: the browser may be the page showing.
void TForm1::transformCommand(Transform transform) {
    const RedrawOwner::Batch batch(redraws);
    model.runTransform(transform);
    RefreshBrowser();
}

void TForm1::Action4Execute() {
    transformCommand(Transform::NudgeUp);
}

void TForm1::Action5Execute() {
    transformCommand(Transform::NudgeDown);
}

void TForm1::Action6Execute() {
    transformCommand(Transform::NudgeLeft);
}

void TForm1::Action7Execute() {
    transformCommand(Transform::NudgeRight);
}

void TForm1::Action8Execute() {
    transformCommand(Transform::FlipTopToBottom);
}

void TForm1::Action9Execute() {
    transformCommand(Transform::FlipLeftToRight);
}

void TForm1::Action10Execute() {
    transformCommand(Transform::SymmetrizeTopToBottom);
}

void TForm1::Action11Execute() {
    transformCommand(Transform::SymmetrizeLeftToRight);
}

// The undo redraws both views itself; the browser is not drawn a second time.
void TForm1::Action12Execute() {
    const RedrawOwner::Batch batch(redraws);
    model.UndoLast();
    RefreshBrowser();
}
