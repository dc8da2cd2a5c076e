/*
 * Builds the view's boxes, buttons and swatches and translates between them and plain values such
 * as VicViewSetup, FramePlay and OverlayPen. A user's action raises a signal; choicesChanged and
 * playStripChanged carry no values, so a listener reads the boxes back through choices(),
 * framePlay() and frameRate(). The other direction goes through the show and choose functions,
 * which set the widgets without raising those signals, so showing a state cannot loop back as a
 * new choice. Button ids double as indices: a tool's id is its place in drawingTools(), a pen's id
 * its OverlayPen value. What was last shown for moves and pen colours is remembered, so repeated
 * calls cost little.
 */
#include "vic_view/vic_view_controls.h"

#include "pictures/sprite_pictures.h"
#include "platform/number_box.h"
#include "vic_view/drawing_tools.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace vellumite::ui {

using vellumite::BlockMove;
using vellumite::BlockMoves;
using vellumite::BlockSettings;
using vellumite::OverlayPen;

namespace {

// The range also bounds values set from code: QSpinBox pulls a setValue outside it to the nearer
// end, so 300 shown in a box of 0 to 255 becomes 255.
QSpinBox* countBox(QWidget* parent, const QString& name, int minimum, int maximum) {
    auto* box = new NumberBox(parent);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    return box;
}

QCheckBox* flagBox(QWidget* parent, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QToolButton* stripButton(QWidget* parent, const QString& name, const QString& caption,
                         const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus); // keys stay with the view
    return button;
}

// The icon is a snapshot of the display colour at the time of the call. It does not follow a later
// palette change, which is why showPalette() builds the swatches anew.
QIcon swatch(int colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor::fromRgb(pictures::displayColour(colour)));
    return QIcon(pixmap);
}

// No one colour to show: a swatch crossed out.
QPixmap blankSwatch() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    // A one-pixel outline drawn by drawRect reaches one pixel past the given width and height, so
    // 15 and 15 put the far edges on the last column and row of the 16 by 16 pixmap.
    painter.drawRect(0, 0, 15, 15);
    painter.drawLine(0, 15, 15, 0);
    return pixmap;
}

} // namespace

VicViewControls::VicViewControls(QWidget* parent) : QWidget(parent) {
    setObjectName("controls");
    auto* strips = new QHBoxLayout;
    strips->addLayout(buildToolStrip());
    strips->addSpacing(8);
    strips->addLayout(buildMoveStrip());
    strips->addSpacing(8);
    // Starts empty and is filled by addCommand(), which needs it to exist. It sits before the
    // stretch, so commands added later still line up next to the move buttons.
    commands_ = new QHBoxLayout;
    strips->addLayout(commands_);
    strips->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buildSettings());
    layout->addLayout(strips);
    layout->addWidget(buildPens());
    layout->addLayout(buildPlayStrip());
}

QLayout* VicViewControls::buildSettings() {
    acrossBox_ = countBox(this, "acrossBox", 1, BlockSettings::MaxBlock);
    downBox_ = countBox(this, "downBox", 1, BlockSettings::MaxBlock);
    zoomBox_ = countBox(this, "zoomBox", 0, BlockSettings::MaxZoom);
    // QSpinBox shows this text in place of its minimum, here 0. So 0 stands for Fit in the box,
    // and choices() and showChoices() must both treat it that way; a minimum of 1 would leave no
    // way to choose Fit.
    zoomBox_->setSpecialValueText("Fit");
    overlayBox_ = flagBox(this, "overlayBox", "Overlay next sprite");
    expandXBox_ = flagBox(this, "expandXBox", "Expand X");
    expandYBox_ = flagBox(this, "expandYBox", "Expand Y");
    palAspectBox_ = flagBox(this, "palAspectBox", "PAL pixel aspect");
    onionSkinBox_ = flagBox(this, "onionSkinBox", "Onion skin");
    onionSkinBox_->setToolTip("The frame before, faintly, wherever its pixels differ");
    pixelGridBox_ = flagBox(this, "pixelGridBox", "Pixel grid");
    pixelGridBox_->setToolTip("Lines between the pixels, from zoom 4 on");
    onionNextBox_ = flagBox(this, "onionNextBox", "Next frame too");
    onionNextBox_->setToolTip("The onion skin shows the frame after too, where the one before "
                              "does not differ");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Across", this), 0, 0);
    grid->addWidget(acrossBox_, 0, 1);
    grid->addWidget(new QLabel("Down", this), 1, 0);
    grid->addWidget(downBox_, 1, 1);
    grid->addWidget(new QLabel("Zoom", this), 2, 0);
    grid->addWidget(zoomBox_, 2, 1);
    grid->addWidget(overlayBox_, 0, 2);
    grid->addWidget(palAspectBox_, 1, 2);
    grid->addWidget(onionSkinBox_, 2, 2);
    grid->addWidget(expandXBox_, 0, 3);
    grid->addWidget(expandYBox_, 1, 3);
    grid->addWidget(onionNextBox_, 2, 3);
    grid->addWidget(pixelGridBox_, 3, 2);
    grid->setColumnStretch(4, 1);

    // valueChanged and toggled also fire when code sets a box, not just when the user does. Each
    // box listed here and below must therefore be among the blockers in showChoices(), or showing
    // a setup would report itself as a new choice.
    for (QSpinBox* box : {acrossBox_, downBox_, zoomBox_})
        connect(box, &QSpinBox::valueChanged, this, [this] { emit choicesChanged(); });
    for (QCheckBox* box : {overlayBox_, expandXBox_, expandYBox_, palAspectBox_, onionSkinBox_,
                           onionNextBox_, pixelGridBox_})
        connect(box, &QCheckBox::toggled, this, [this] { emit choicesChanged(); });
    return grid;
}

// One checkable button for each row of drawingTools(), in the table's order. The ids count up from
// 0, so toolChosen, tool() and chooseTool() all speak of a tool by its index in that table.
QLayout* VicViewControls::buildToolStrip() {
    auto* strip = new QHBoxLayout;
    strip->setSpacing(2); // a strip of buttons close together, so the window stays narrow
    tools_ = new QButtonGroup(this);
    int id = 0;
    for (const DrawingTool& tool : drawingTools()) {
        QToolButton* button = stripButton(this, tool.name, tool.caption, tool.tip);
        button->setCheckable(true);
        // The first tool starts checked. The group is exclusive, so from here on one button stays
        // checked and tool() has a valid id to return.
        button->setChecked(id == 0);
        tools_->addButton(button, id++);
        strip->addWidget(button);
    }
    // idClicked comes from clicks and not from setChecked, so chooseTool() can change the button
    // without toolChosen being raised.
    connect(tools_, &QButtonGroup::idClicked, this,
            [this](int id) { emit toolChosen(static_cast<std::size_t>(id)); });
    return strip;
}

// The order of the rows fixes each button's place in moveButtons_. showMovesOffered() picks its
// hints by the same index, so a row added or moved here needs the same change there, and
// moveButtons_ must have room for it.
QLayout* VicViewControls::buildMoveStrip() {
    const struct {
        BlockMove move;
        const char* name;
        const char* caption;
    } rows[] = {
        {BlockMove::ShiftUp, "shiftUpButton", "Up"},
        {BlockMove::ShiftDown, "shiftDownButton", "Down"},
        {BlockMove::ShiftLeft, "shiftLeftButton", "Left"},
        {BlockMove::ShiftRight, "shiftRightButton", "Right"},
        {BlockMove::FlipLeftRight, "flipLeftRightButton", "Flip L-R"},
        {BlockMove::FlipTopBottom, "flipTopBottomButton", "Flip T-B"},
    };
    auto* strip = new QHBoxLayout;
    strip->setSpacing(2);
    std::size_t k = 0;
    for (const auto& row : rows) {
        QToolButton* button = stripButton(this, row.name, row.caption, {});
        // Copied so that the lambda holds the value itself: rows is a local table and is gone once
        // the strip is built.
        const BlockMove move = row.move;
        connect(button, &QToolButton::clicked, this, [this, move] { emit movePressed(move); });
        strip->addWidget(button);
        moveButtons_[k++] = button;
    }
    return strip;
}

namespace {

// In the order of OverlayPen's values, since a button's index here becomes its id and pen() casts
// that id back. The colours given to showPenColours() follow the same order.
const struct {
    const char* name;
    const char* caption;
    const char* hint;
} Pens[] = {
    {"backgroundPen", "Transparent", "Transparent: the background shows (over a pair, in both)"},
    {"multicolour1Pen", "Multi 1", "Multi-colour 1"},
    {"multicolour2Pen", "Multi 2", "Multi-colour 2"},
    {"lowerSpritePen", "Sprite", "The block's sprite colour (with overlay, the lower sprites')"},
    {"upperSpritePen", "Upper", "The upper sprites' colour"},
};

} // namespace

// Puts the pens, the mode box and the colour row in one widget of their own. The pen buttons form
// an exclusive group, so checking one unchecks the one before.
QWidget* VicViewControls::buildPens() {
    auto* pens = new QWidget(this);
    pens->setObjectName("overlayPens");
    auto* rows = new QVBoxLayout(pens);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QHBoxLayout;
    rows->addLayout(strip);
    strip->addWidget(new QLabel("Pens", pens));
    penGroup_ = new QButtonGroup(this);
    for (int k = 0; k < 5; ++k) {
        const auto& row = Pens[k];
        QToolButton* button = stripButton(pens, row.name, row.caption, row.hint);
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // The chosen pen stands out whatever the style draws for a checked button.
        button->setStyleSheet("QToolButton:checked { border: 3px solid palette(highlight);"
                              " font-weight: bold; }");
        penGroup_->addButton(button, k);
        penButtons_[static_cast<std::size_t>(k)] = button;
        strip->addWidget(button);
    }
    // A pen is checked from the start, because checkedId() is -1 while none is and pen() would
    // cast that to an OverlayPen. Lower is also the pen showChoices() falls back to, being offered
    // with and without overlay.
    penButtons_[static_cast<std::size_t>(OverlayPen::Lower)]->setChecked(true);
    multicolourBox_ = flagBox(pens, "blockMulticolourBox", "Multi-colour");
    multicolourBox_->setToolTip("Every sprite of the block multi-colour or hi-res");
    // Uses clicked, not toggled, so the state set by showPenColours() is not taken for the user's
    // choice. A click on a mixed box steps from PartiallyChecked to Checked, so it reports true:
    // the whole block is to become multi-colour.
    connect(multicolourBox_, &QCheckBox::clicked, this,
            [this] { emit multicolourChosen(multicolourBox_->checkState() == Qt::Checked); });
    strip->addSpacing(12);
    strip->addWidget(multicolourBox_);
    strip->addStretch(1);
    // The colour buttons are created with the controls as parent, but adding their layout here
    // hands them to the pens widget, so they are shown, hidden and destroyed with it.
    rows->addLayout(buildColours());
    return pens;
}

// The sixteen colours; a pick gives the chosen pen its colour.
QLayout* VicViewControls::buildColours() {
    auto* colours = new QHBoxLayout;
    colours->setSpacing(1);
    colours->addWidget(new QLabel("Colours", this));
    colours->addSpacing(4);
    for (int colour = 0; colour < 16; ++colour) {
        QToolButton* button = stripButton(this, QString("blockColour%1").arg(colour), {},
                                          QString("Colour %1 for the chosen pen").arg(colour));
        button->setIcon(swatch(colour));
        // Kept by colour number, so that showPalette() can give each button a new swatch.
        colourButtons_[static_cast<std::size_t>(colour)] = button;
        button->setFixedSize(20, 20);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, colour] { emit colourPicked(colour); });
        colours->addWidget(button);
    }
    colours->addStretch(1);
    return colours;
}

// The strip for playing frames. The first and last frame are given as sprite numbers, and the two
// boxes are independent: neither limits the other, so the first may be the larger.
QLayout* VicViewControls::buildPlayStrip() {
    auto* strip = new QHBoxLayout;
    firstFrameBox_ = countBox(this, "firstFrameBox", 0, 255);
    firstFrameBox_->setToolTip("The sprite the first frame starts at");
    lastFrameBox_ = countBox(this, "lastFrameBox", 0, 255);
    lastFrameBox_->setToolTip("The sprite the last frame starts at");
    frameRateBox_ = new QComboBox(this);
    frameRateBox_->setObjectName("frameRateBox");
    // The order must match the rates tables in frameRate() and showFramePlay(), which translate by
    // index. Index 1, set below, is therefore 25 Hz.
    frameRateBox_->addItems({"50 Hz", "25 Hz", "12.5 Hz"});
    frameRateBox_->setCurrentIndex(1);
    pingPongBox_ = flagBox(this, "pingPongBox", "Ping-Pong");
    playButton_ =
        stripButton(this, "playButton", "Play", "Play the frames (Page Up/Down: a frame)");
    stopButton_ = stripButton(this, "stopButton", "Stop", "Stop on the frame shown");
    stopButton_->setEnabled(false);
    strip->addWidget(new QLabel("Frames", this));
    strip->addWidget(firstFrameBox_);
    strip->addWidget(new QLabel("to", this));
    strip->addWidget(lastFrameBox_);
    strip->addWidget(frameRateBox_);
    strip->addWidget(pingPongBox_);
    strip->addWidget(playButton_);
    strip->addWidget(stopButton_);
    strip->addStretch(1);
    connect(playButton_, &QToolButton::clicked, this, [this] { emit playPressed(); });
    for (QSpinBox* box : {firstFrameBox_, lastFrameBox_})
        connect(box, &QSpinBox::valueChanged, this, [this] { emit playStripChanged(); });
    // Connected after the starting rate is set, so building the strip does not raise
    // playStripChanged.
    connect(frameRateBox_, &QComboBox::currentIndexChanged, this,
            [this] { emit playStripChanged(); });
    connect(pingPongBox_, &QCheckBox::toggled, this, [this] { emit playStripChanged(); });
    connect(stopButton_, &QToolButton::clicked, this, [this] { emit stopPressed(); });
    return strip;
}

vellumite::FramePlay VicViewControls::framePlay() const {
    return {firstFrameBox_->value(), lastFrameBox_->value(), pingPongBox_->isChecked()};
}

vellumite::FrameRate VicViewControls::frameRate() const {
    const vellumite::FrameRate rates[] = {vellumite::FrameRate::Hz50, vellumite::FrameRate::Hz25,
                                          vellumite::FrameRate::Hz12_5};
    // A combo box with nothing chosen has index -1; the clamp turns that into 0, so the rate read
    // is 50 Hz and the table is not read out of bounds.
    return rates[std::clamp(frameRateBox_->currentIndex(), 0, 2)];
}

// Blocks the controls' own signals rather than each box's: the boxes still report their changes
// and the lambdas run, but the playStripChanged they emit reaches nobody. The blocker restores the
// former state on return.
void VicViewControls::showFramePlay(const vellumite::FramePlay& play, vellumite::FrameRate rate) {
    const QSignalBlocker quiet(this);
    firstFrameBox_->setValue(play.first);
    lastFrameBox_->setValue(play.last);
    pingPongBox_->setChecked(play.pingPong);
    const vellumite::FrameRate rates[] = {vellumite::FrameRate::Hz50, vellumite::FrameRate::Hz25,
                                          vellumite::FrameRate::Hz12_5};
    // The distance from the table's start is the combo box index: Hz12_5 is found at 2, which
    // selects "12.5 Hz".
    frameRateBox_->setCurrentIndex(
        int(std::find(std::begin(rates), std::end(rates), rate) - rates));
}

// Exactly one of Play and Stop is enabled at a time. The range, rate and Ping-Pong boxes are
// locked while playing, so the user cannot change them under a running play; code still can
// through showFramePlay().
void VicViewControls::showPlaying(bool playing) {
    playButton_->setEnabled(!playing);
    stopButton_->setEnabled(playing);
    for (QWidget* box : std::initializer_list<QWidget*>{firstFrameBox_, lastFrameBox_,
                                                        frameRateBox_, pingPongBox_})
        box->setEnabled(!playing);
}

// Reads the boxes into a fresh setup. With the zoom box on Fit there is no number to read, so the
// zoom last given to showChoices() is used: box 0 with chosenZoom_ 5 gives fitZoom and zoom 5,
// while box 3 gives zoom 3 without fitZoom.
VicViewSetup VicViewControls::choices() const {
    VicViewSetup read;
    read.settings.across = acrossBox_->value();
    read.settings.down = downBox_->value();
    read.fitZoom = zoomBox_->value() == 0;
    read.settings.zoom = read.fitZoom ? chosenZoom_ : zoomBox_->value();
    read.settings.overlay = overlayBox_->isChecked();
    read.settings.expandX = expandXBox_->isChecked();
    read.settings.expandY = expandYBox_->isChecked();
    read.settings.palAspect = palAspectBox_->isChecked();
    read.onionSkin = onionSkinBox_->isChecked();
    read.onionNext = onionNextBox_->isChecked();
    read.pixelGrid = pixelGridBox_->isChecked();
    return read;
}

// Sets the boxes from a setup with their signals blocked until return. Otherwise the first
// setValue would raise choicesChanged while the later boxes still held old values, and a listener
// calling choices() would read a mix of both.
void VicViewControls::showChoices(const VicViewSetup& choices) {
    const QSignalBlocker blockers[] = {
        QSignalBlocker(acrossBox_),    QSignalBlocker(downBox_),      QSignalBlocker(zoomBox_),
        QSignalBlocker(overlayBox_),   QSignalBlocker(expandXBox_),   QSignalBlocker(expandYBox_),
        QSignalBlocker(palAspectBox_), QSignalBlocker(onionSkinBox_), QSignalBlocker(onionNextBox_),
        QSignalBlocker(pixelGridBox_)};
    const BlockSettings& settings = choices.settings;
    // Remembered even under Fit, where the box itself shows 0 and so loses the number; choices()
    // returns it from here.
    chosenZoom_ = settings.zoom;
    acrossBox_->setValue(settings.across);
    downBox_->setValue(settings.down);
    zoomBox_->setValue(choices.fitZoom ? 0 : settings.zoom);
    overlayBox_->setChecked(settings.overlay);
    expandXBox_->setChecked(settings.expandX);
    expandYBox_->setChecked(settings.expandY);
    palAspectBox_->setChecked(settings.palAspect);
    onionSkinBox_->setChecked(choices.onionSkin);
    onionNextBox_->setChecked(choices.onionNext);
    pixelGridBox_->setChecked(choices.pixelGrid);
    // Without the onion skin this box is greyed but keeps its tick, so choices() still reports it
    // and it applies again when the onion skin returns.
    onionNextBox_->setEnabled(choices.onionSkin);
    QToolButton* upper = penButtons_[static_cast<std::size_t>(OverlayPen::Upper)];
    upper->setVisible(settings.overlay);
    // Hiding a button does not uncheck it. Without this, pen() would go on returning Upper with no
    // button on show for it; checking Lower unchecks Upper through the group.
    if (!settings.overlay && upper->isChecked())
        choosePen(OverlayPen::Lower);
}

std::size_t VicViewControls::tool() const {
    return static_cast<std::size_t>(tools_->checkedId());
}

// The index must be one of drawingTools(): for an unknown id the group returns a null button,
// which is used here without a check.
void VicViewControls::chooseTool(std::size_t tool) {
    tools_->button(static_cast<int>(tool))->setChecked(true);
}

OverlayPen VicViewControls::pen() const {
    return static_cast<OverlayPen>(penGroup_->checkedId());
}

void VicViewControls::choosePen(OverlayPen pen) {
    penButtons_[static_cast<std::size_t>(pen)]->setChecked(true);
}

// Enables the move buttons when the block can be moved, or disables them all with the reason as
// their tooltip. An answer other than Offered or MixedModes is explained as the block running past
// the last sprite.
void VicViewControls::showMovesOffered(BlockMoves offered) {
    // movesShown_ makes the first call go through even if offered_ happens to start out equal to
    // the answer; until then the buttons have no tooltips.
    if (movesShown_ && offered == offered_)
        return;
    movesShown_ = true;
    offered_ = offered;
    const QString why = offered == BlockMoves::MixedModes
                            ? "Every sprite of the block must be in the same mode to move it"
                            : "The block runs past sprite 255";
    const char* const hints[] = {"Shift the block up",           "Shift the block down",
                                 "Shift the block left",         "Shift the block right",
                                 "Flip the block left to right", "Flip the block top to bottom"};
    for (std::size_t k = 0; k < moveButtons_.size(); ++k) {
        moveButtons_[k]->setEnabled(offered == BlockMoves::Offered);
        moveButtons_[k]->setToolTip(offered == BlockMoves::Offered ? hints[k] : why);
    }
}

// A pen whose colour the block's sprites disagree on says "mixed" under a crossed swatch, and so
// does the mode.
void VicViewControls::showPalette() {
    // The colour numbers stay the same when the palette changes, but what they look like does not,
    // so all the swatches are drawn again.
    for (std::size_t colour = 0; colour < colourButtons_.size(); ++colour)
        colourButtons_[colour]->setIcon(swatch(static_cast<int>(colour)));
    // Forgets the pen colours last shown. With the same numbers as before, showPenColours() would
    // otherwise return early and leave the pens in the old palette; the pens themselves are
    // redrawn at its next call.
    penColours_.reset();
}

// Updates just the pens whose colour differs from the last call. penColours_ is empty before the
// first call and after showPalette(), and an empty optional equals no value, so then every pen is
// drawn.
void VicViewControls::showPenColours(const VicViewPenColours& shown) {
    if (penColours_ == shown)
        return;
    for (std::size_t k = 0; k < penButtons_.size(); ++k) {
        if (penColours_ && penColours_->colours[k] == shown.colours[k])
            continue;
        // No value means the sprites disagree. That differs from colour 0, which is a value and
        // gets an ordinary swatch.
        const std::optional<int>& colour = shown.colours[k];
        QToolButton* button = penButtons_[k];
        button->setIcon(colour ? swatch(*colour) : QIcon(blankSwatch()));
        button->setText(colour ? QString(Pens[k].caption) : QString(Pens[k].caption) + " mixed");
    }
    const QSignalBlocker blocker(multicolourBox_);
    // Three states only while the mode is mixed. Left on, a click on an unchecked box would step
    // to PartiallyChecked instead of Checked, and multicolourChosen would report false.
    multicolourBox_->setTristate(!shown.multicolour.has_value());
    multicolourBox_->setCheckState(!shown.multicolour   ? Qt::PartiallyChecked
                                   : *shown.multicolour ? Qt::Checked
                                                        : Qt::Unchecked);
    multicolourBox_->setText(shown.multicolour ? "Multi-colour" : "Multi-colour mixed");
    penColours_ = shown;
}

// Appends a button after those added before, so the order of calls is the order on the strip. The
// controls own the button; it is not connected to anything here, so the caller uses the returned
// pointer for that.
QToolButton* VicViewControls::addCommand(const char* name, const QString& caption,
                                         const QString& tip) {
    QToolButton* button = stripButton(this, name, caption, tip);
    commands_->addWidget(button);
    return button;
}

} // namespace vellumite::ui
