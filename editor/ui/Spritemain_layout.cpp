// The main window's widgets and menus, at their designed places.
#include "Spritemain.h"

#include "button_faces.h"
#include "platform/fonts.h"
#include "platform/kept_label.h"
#include "platform/page_control.h"
#include "platform/scroll_bar.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

using namespace vellumite::ui;

namespace {

// Used for the four bars that point at the middle of the enlarged picture's edges.
const QColor MarkerRed(255, 0, 0);

// A sunken line along the top edge of its rectangle.
class TopLine : public QWidget {
public:
    // The rectangle may be larger than the line: only its top two rows are painted. Parent and
    // position come in together because the object name is fixed here.
    TopLine(QWidget* parent, QRect geometry) : QWidget(parent) {
        setObjectName("Bevel1");
        setGeometry(geometry);
        // The mouse goes through to whatever lies below, so the unpainted part of the rectangle
        // takes no clicks.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // A dark row with a light row under it reads as a groove. Both colours come from the palette,
    // so the line follows the colour scheme in use.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, 1, width() - 1, 1);
    }
};

// Hands back the pointer with its own type, so a widget can be created, named, placed and stored
// in one expression. The geometry is in the coordinates of the widget's parent, which also owns
// it.
template <typename W> W* placed(W* widget, const QString& name, QRect geometry) {
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// The box is new and nothing is connected to it yet, so setting its first state here runs no
// handler.
QCheckBox* checkBox(QWidget* page, const QString& name, QRect geometry, const QString& caption,
                    bool checked, const QString& hint) {
    auto* box = placed(new QCheckBox(caption, page), name, geometry);
    box->setChecked(checked);
    box->setStatusTip(hint);
    return box;
}

// Radio buttons with the same parent exclude each other in Qt. The four pens rely on that: they
// are all created straight on the page, without a button group.
QRadioButton* radioButton(QWidget* page, const QString& name, QRect geometry,
                          const QString& caption, const QString& hint) {
    auto* button = placed(new QRadioButton(caption, page), name, geometry);
    button->setStatusTip(hint);
    return button;
}

// The size is fixed at 24 by 24. The rows of buttons are laid out 27 pixels apart, for example at
// x 10, 37, 64 and 91, which leaves a gap of 3.
ImageButton* imageButton(QWidget* parent, const QString& name, QPoint at, const QString& hint) {
    auto* button = new ImageButton(parent, name, QSize(24, 24));
    button->move(at);
    button->setStatusTip(hint);
    return button;
}

// The maximum is the last position, not the number of positions: 127 gives 128 of them. The page
// step equals the single step, so a click in the trough also moves by one.
QScrollBar* scrollBar(QWidget* page, const QString& name, QRect geometry, Qt::Orientation o,
                      int maximum) {
    auto* bar = placed(new vellumite::ui::ScrollBar(o, page), name, geometry);
    bar->setRange(0, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    return bar;
}

} // namespace

// The order matters. The client area comes first because the other widgets are its children, and
// the two tab pages must exist before buildEditorPage and buildBrowserPage put their controls on
// them. No commands are connected here; that needs the finished widgets and actions.
void TForm1::buildWindow() {
    setObjectName("Form1");
    setWindowTitle("Vellumite");
    // With the customize hint the title bar gets just the buttons listed. Maximize is left out,
    // which suits a client area of fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(windowFont());

    ClientArea = new QWidget(this);
    ClientArea->setObjectName("ClientArea");
    // The height is the sum of what is stacked in it: the status bar starts at 323 and is 19 high,
    // which ends at 342. A change to one means a change to the other.
    ClientArea->setFixedSize(306, 342);
    // Tracking makes move events arrive with no button held, and the filter lets the form see this
    // widget's events before the widget does.
    ClientArea->setMouseTracking(true);
    ClientArea->installEventFilter(this);
    setCentralWidget(ClientArea);

    Bevel1 = new TopLine(ClientArea, QRect(0, 0, 331, 21));

    PageControl1 =
        placed(new vellumite::ui::PageControl(ClientArea), "PageControl1", QRect(0, 5, 306, 286));
    PageControl1->setUsesScrollButtons(false);
    // The pages start without a parent; addTab below gives them to the page control, which owns
    // them from then on.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName("TabSheet2");
    // The order of the calls sets the tab indexes: Editor is 0 and Browser is 1.
    PageControl1->addTab(TabSheet1, "Editor");
    PageControl1->addTab(TabSheet2, "Browser");

    Btn_Cut = imageButton(ClientArea, "Btn_Cut", {10, 296}, "cut");
    Btn_Copy = imageButton(ClientArea, "Btn_Copy", {37, 296}, "copy");
    Btn_Paste = imageButton(ClientArea, "Btn_Paste", {64, 296}, "paste");
    Btn_Undo = imageButton(ClientArea, "Btn_Undo", {91, 296}, "undo");
    StatusBar1 = new StatusPanel(ClientArea, "StatusBar1", QRect(0, 323, 306, 19));

    buildEditorPage();
    buildBrowserPage();
    buildMenus();
    ImageList1 = editorButtonFaces();
}

// Coordinates are relative to the tab page, not to the window. Widgets created later lie above
// earlier ones, so the order of creation decides what covers what where they overlap.
void TForm1::buildEditorPage() {
    QWidget* page = TabSheet1;
    // A sprite is 24 by 21 pixels, and at 8 screen pixels each that makes 192 by 168.
    // DrawEditorImage uses the same 8 for its grid cells, or 16 in multi-colour mode.
    Image1 = new PictureBox(page, "Image1", QSize(192, 168));
    Image1->move(5, 5);
    // The bars sit at the picture's middle. It starts at 5, 5, so its centre lines are at x 5 + 96
    // = 101 and y 5 + 84 = 89; the bars cover 99 to 101 across and 87 to 89 down.
    Shape1 = new ShapeBar(page, "Shape1", QRect(0, 87, 5, 3), MarkerRed);
    Shape4 = new ShapeBar(page, "Shape4", QRect(196, 87, 15, 3), MarkerRed);
    Shape2 = new ShapeBar(page, "Shape2", QRect(99, 0, 3, 6), MarkerRed);
    Shape3 = new ShapeBar(page, "Shape3", QRect(99, 173, 3, 16), MarkerRed);
    // The right marker sits under the picture's last column and the top one under its first
    // row; the picture stays on top.
    Shape4->lower();
    Shape2->lower();
    Image3 = new PictureBox(page, "Image3", QSize(68, 62));
    Image3->move(205, 5);
    // Three digits are enough for sprite numbers up to 255. DrawPreview replaces the text when the
    // current sprite changes.
    Label1 = placed(new KeptLabel("000", page), "Label1", QRect(230, 75, 22, 13));
    Label1->setFont(boldWindowFont());
    {
        // A copy of the label's palette is changed and set back, so just the text colour differs
        // from what the label had.
        QPalette colours = Label1->palette();
        colours.setColor(QPalette::WindowText, QColor(57, 53, 106));
        Label1->setPalette(colours);
    }
    // DrawEditorImage reads this box directly each time it draws; no other copy of the state is
    // kept there.
    GridToggle = checkBox(page, "GridToggle", QRect(200, 141, 46, 15), "Grid", true,
                          "toggle the grid on/off...");
    // This box and ScrollBar1 together show the sprite number: the box is the upper half and the
    // bar the place within it. For sprite 200 the box is ticked and the bar stands at 200 - 128 =
    // 72; syncEditorControls sets both.
    UpperSet = checkBox(page, "UpperSet", QRect(200, 156, 71, 15), "Upper 128", false,
                        "toggle upper/lower 128 sprites...");
    ScrollBar1 = scrollBar(page, "ScrollBar1", QRect(280, 5, 16, 251), Qt::Vertical, 127);
    ScrollBar1->setStatusTip("scroll through available images...");

    Btn_Up = imageButton(page, "Btn_Up", {6, 182}, "nudge up");
    Btn_Down = imageButton(page, "Btn_Down", {33, 182}, "nudge down");
    Btn_Left = imageButton(page, "Btn_Left", {60, 182}, "nudge left");
    Btn_Right = imageButton(page, "Btn_Right", {87, 182}, "nudge right");
    Btn_FlipX = imageButton(page, "Btn_FlipX", {6, 208}, "flip vertically");
    Btn_FlipY = imageButton(page, "Btn_FlipY", {33, 208}, "flip horizontally");
    Btn_SymmX = imageButton(page, "Btn_SymmX", {60, 208}, "symmetry top to bottom");
    Btn_SymmY = imageButton(page, "Btn_SymmY", {87, 208}, "symmetry left to right");
    // The tick given here is just a start value: syncEditorControls sets the box from the current
    // sprite's own mode.
    MCToggle = checkBox(page, "MCToggle", QRect(6, 238, 76, 15), "Multi-colour", true,
                        "toggle multi-colour mode...");

    // Created before the controls it frames, so they lie above it, and it lets the mouse through
    // so that it cannot take their clicks.
    Bevel2 = placed(new QFrame(page), "Bevel2", QRect(118, 180, 156, 76));
    Bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel2->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image4 = new PictureBox(page, "Image4", QSize(16, 64));
    Image4->move(125, 186);
    Image4->setStatusTip("select a colour for the current pen");
    // The panels are 16 high but 15 apart, so neighbours overlap by one row. From top to bottom
    // they show the transparent, sprite, multi-colour 1 and multi-colour 2 pens, as recolourPanels
    // fills them.
    Panel1 = new ColourPanel(page, "Panel1", QRect(150, 188, 16, 16));
    Panel2 = new ColourPanel(page, "Panel2", QRect(150, 203, 16, 16));
    Panel3 = new ColourPanel(page, "Panel3", QRect(150, 218, 16, 16));
    Panel4 = new ColourPanel(page, "Panel4", QRect(150, 233, 16, 16));
    // Each button starts level with the panel of the same pen, so the two columns have to be moved
    // together.
    RadioButton1 = radioButton(page, "RadioButton1", QRect(175, 188, 86, 17), "Transparent",
                               "select transparent pen ($D021)");
    RadioButton2 = radioButton(page, "RadioButton2", QRect(175, 203, 86, 17), "Sprite colour",
                               "select sprite colour pen");
    RadioButton3 = radioButton(page, "RadioButton3", QRect(175, 218, 91, 17), "Multi-colour 1",
                               "select multi-colour 1 pen ($D025)");
    RadioButton4 = radioButton(page, "RadioButton4", QRect(175, 233, 91, 17), "Multi-colour 2",
                               "select multi-colour 2 pen ($D026)");
    // An exclusive set starts with nothing chosen, so one pen is picked here.
    RadioButton2->setChecked(true);
}

// The two scroll bars border the picture, one to its right and one below, and each has twelve
// positions, 0 to 11.
void TForm1::buildBrowserPage() {
    QWidget* page = TabSheet2;
    Image2 = new PictureBox(page, "Image2", QSize(244, 214));
    Image2->move(5, 5);
    Label2 = placed(new QLabel("double-click on a sprite image to select it for editing", page),
                    "Label2", QRect(5, 245, 240, 13));
    ScrollBar2 = scrollBar(page, "ScrollBar2", QRect(255, 5, 16, 210), Qt::Vertical, 11);
    ScrollBar3 = scrollBar(page, "ScrollBar3", QRect(5, 225, 246, 16), Qt::Horizontal, 11);
}

// Creates the menus and stores their actions in the form's members. It has to run before the wire
// methods: wireInterchangeCommands and wireVicView connect Import1, Export1 and vicViewItem, which
// are set here.
void TForm1::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    // The object name is separate from the caption, so a caption can be reworded without changing
    // the name. Without a shortcut argument the action gets an empty key sequence, and the window
    // context limits a shortcut to the time its own window is active.
    auto item = [](QMenu* menu, const QString& name, const QString& caption,
                   const QKeySequence& shortcut = {}) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        return action;
    };
    // Separators are actions too, and naming them lets them be found like the others.
    auto separator = [](QMenu* menu, const QString& name) {
        menu->addSeparator()->setObjectName(name);
    };

    File1 = bar->addMenu("File");
    File1->setObjectName("File1");
    New1 = item(File1, "New1", "New", QKeySequence("Ctrl+N"));
    Open1 = item(File1, "Open1", "Open...", QKeySequence("Ctrl+O"));
    separator(File1, "N1");
    Save1 = File1->addMenu("Save...");
    Save1->setObjectName("Save1");
    // The sizes in the captions follow from 64 bytes a sprite: 16 sprites are 1024 bytes, 128 are
    // 8192, and the whole bank of 256 is 16k.
    First161k1 = item(Save1, "First161k1", "First 16 (1k)...");
    First322k1 = item(Save1, "First322k1", "First 32 (2k)...");
    First644k1 = item(Save1, "First644k1", "First 64 (4k)...");
    First1281 = item(Save1, "First1281", "First 128 (8k)...");
    Specify1 = item(Save1, "Specify1", "Up to Current...");
    SaveAll1 = item(File1, "SaveAll1", "Save All (16k)...", QKeySequence("Ctrl+S"));
    Import1 = item(File1, "Import1", "Import...");
    Export1 = item(File1, "Export1", "Export...");
    separator(File1, "N2");
    Exit1 = item(File1, "Exit1", "Exit");

    Edit1 = bar->addMenu("Edit");
    Edit1->setObjectName("Edit1");
    // Cut is on the Delete key; there is no Ctrl+X in this menu.
    Cut1 = item(Edit1, "Cut1", "Cut", QKeySequence(Qt::Key_Delete));
    Copy1 = item(Edit1, "Copy1", "Copy", QKeySequence("Ctrl+C"));
    Paste1 = item(Edit1, "Paste1", "Paste", QKeySequence("Ctrl+V"));
    separator(Edit1, "N3");
    NudgeUp1 = item(Edit1, "NudgeUp1", "Nudge Up", QKeySequence("Ctrl+U"));
    NudgeDown1 = item(Edit1, "NudgeDown1", "Nudge Down", QKeySequence("Ctrl+D"));
    NudgeLeft1 = item(Edit1, "NudgeLeft1", "Nudge Left", QKeySequence("Ctrl+L"));
    NudgeRight1 = item(Edit1, "NudgeRight1", "Nudge Right", QKeySequence("Ctrl+R"));
    separator(Edit1, "N4");
    // The member names and the captions use different words for the direction: FlipHorizontal1
    // reads Top to Bottom and FlipVertical1 Left to Right. The symmetrize pair below follows the
    // same pattern.
    FlipHorizontal1 = item(Edit1, "FlipHorizontal1", "Flip Top to Bottom", QKeySequence("Ctrl+F"));
    FlipVertical1 = item(Edit1, "FlipVertical1", "Flip Left to Right", QKeySequence("Ctrl+G"));
    separator(Edit1, "N5");
    SymmetrizeHorizontal1 =
        item(Edit1, "SymmetrizeHorizontal1", "Symmetrize Top to Bottom", QKeySequence("Ctrl+H"));
    SymmetrizeVertical1 =
        item(Edit1, "SymmetrizeVertical1", "Symmetrize Left to Right", QKeySequence("Ctrl+J"));
    separator(Edit1, "N6");
    Undo1 = item(Edit1, "Undo1", "Undo", QKeySequence("Ctrl+Z"));

    // The member name differs from the caption here, as it does for Options1, which appears as
    // Special.
    View1 = bar->addMenu("Tools");
    View1->setObjectName("View1");
    animator1 = item(View1, "animator1", "Animator...", QKeySequence("Ctrl+A"));
    Viewtextdata1 = item(View1, "Viewtextdata1", "View Text Data...");
    vicViewItem = item(View1, "vicViewItem", "VIC-II View...", QKeySequence("Ctrl+K"));

    Options1 = bar->addMenu("Special");
    Options1->setObjectName("Options1");
    CopyCurrentSpriteAttributesToAll1 = item(Options1, "CopyCurrentSpriteAttributesToAll1",
                                             "Copy Current Sprite Attributes To All");
    Takeoutblanks1 = item(Options1, "Takeoutblanks1", "Remove Blanks");
    separator(Options1, "N7");
    CutRange1 = item(Options1, "CutRange1", "Cut Range...");
    CopyRange1 = item(Options1, "CopyRange1", "Copy Range...");
    PasteRange1 = item(Options1, "PasteRange1", "Paste Range");

    Help1 = bar->addMenu("Help");
    Help1->setObjectName("Help1");
    About1 = item(Help1, "About1", "About...");
}
