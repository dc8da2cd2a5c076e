#include "vic_view/vic_view_controls.h"

#include "pictures/sprite_pictures.h"
#include "vic_view/drawing_tools.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace vellumite::ui {

using vellumite::BlockMove;
using vellumite::BlockMoves;
using vellumite::BlockSettings;
using vellumite::OverlayPen;

namespace {

QSpinBox* countBox(QWidget* parent, const QString& name, int minimum, int maximum) {
    auto* box = new QSpinBox(parent);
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

QIcon swatch(int colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor::fromRgb(pictures::displayColour(colour)));
    return QIcon(pixmap);
}

} // namespace

VicViewControls::VicViewControls(QWidget* parent) : QWidget(parent) {
    setObjectName("controls");
    auto* strips = new QHBoxLayout;
    strips->addLayout(buildToolStrip());
    strips->addSpacing(12);
    strips->addLayout(buildMoveStrip());
    strips->addSpacing(12);
    commands_ = new QHBoxLayout;
    strips->addLayout(commands_);
    strips->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buildSettings());
    layout->addLayout(strips);
    layout->addWidget(buildOverlayPens());
}

QLayout* VicViewControls::buildSettings() {
    acrossBox_ = countBox(this, "acrossBox", 1, BlockSettings::MaxBlock);
    downBox_ = countBox(this, "downBox", 1, BlockSettings::MaxBlock);
    zoomBox_ = countBox(this, "zoomBox", 0, BlockSettings::MaxZoom);
    zoomBox_->setSpecialValueText("Fit");
    overlayBox_ = flagBox(this, "overlayBox", "Overlay next sprite");
    expandXBox_ = flagBox(this, "expandXBox", "Expand X");
    expandYBox_ = flagBox(this, "expandYBox", "Expand Y");
    palAspectBox_ = flagBox(this, "palAspectBox", "PAL pixel aspect");
    onionSkinBox_ = flagBox(this, "onionSkinBox", "Onion skin");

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
    grid->setColumnStretch(4, 1);

    for (QSpinBox* box : {acrossBox_, downBox_, zoomBox_})
        connect(box, &QSpinBox::valueChanged, this, [this] { emit choicesChanged(); });
    for (QCheckBox* box : {overlayBox_, expandXBox_, expandYBox_, palAspectBox_, onionSkinBox_})
        connect(box, &QCheckBox::toggled, this, [this] { emit choicesChanged(); });
    return grid;
}

QLayout* VicViewControls::buildToolStrip() {
    auto* strip = new QHBoxLayout;
    tools_ = new QButtonGroup(this);
    int id = 0;
    for (const DrawingTool& tool : drawingTools()) {
        QToolButton* button = stripButton(this, tool.name, tool.caption, tool.tip);
        button->setCheckable(true);
        button->setChecked(id == 0);
        tools_->addButton(button, id++);
        strip->addWidget(button);
    }
    connect(tools_, &QButtonGroup::idClicked, this,
            [this](int id) { emit toolChosen(static_cast<std::size_t>(id)); });
    return strip;
}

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
    std::size_t k = 0;
    for (const auto& row : rows) {
        QToolButton* button = stripButton(this, row.name, row.caption, {});
        const BlockMove move = row.move;
        connect(button, &QToolButton::clicked, this, [this, move] { emit movePressed(move); });
        strip->addWidget(button);
        moveButtons_[k++] = button;
    }
    return strip;
}

QWidget* VicViewControls::buildOverlayPens() {
    const char* const names[] = {"backgroundPen", "multicolour1Pen", "multicolour2Pen",
                                 "lowerSpritePen", "upperSpritePen"};
    const char* const hints[] = {"Background: clears both sprites", "Multi-colour 1 (lower sprite)",
                                 "Multi-colour 2 (lower sprite)", "Lower sprite's colour",
                                 "Upper sprite's colour"};
    overlayPens_ = new QWidget(this);
    overlayPens_->setObjectName("overlayPens");
    auto* strip = new QHBoxLayout(overlayPens_);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(new QLabel("Overlay pens", overlayPens_));
    overlayPenGroup_ = new QButtonGroup(this);
    for (int k = 0; k < 5; ++k) {
        QToolButton* button = stripButton(overlayPens_, names[k], {}, hints[k]);
        button->setCheckable(true);
        button->setFixedSize(24, 24);
        overlayPenGroup_->addButton(button, k);
        overlayPenButtons_[static_cast<std::size_t>(k)] = button;
        strip->addWidget(button);
    }
    overlayPenButtons_[static_cast<std::size_t>(OverlayPen::Upper)]->setChecked(true);
    strip->addStretch(1);
    return overlayPens_;
}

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
    return read;
}

void VicViewControls::showChoices(const VicViewSetup& choices) {
    const QSignalBlocker blockers[] = {
        QSignalBlocker(acrossBox_),    QSignalBlocker(downBox_),     QSignalBlocker(zoomBox_),
        QSignalBlocker(overlayBox_),   QSignalBlocker(expandXBox_),  QSignalBlocker(expandYBox_),
        QSignalBlocker(palAspectBox_), QSignalBlocker(onionSkinBox_)};
    const BlockSettings& settings = choices.settings;
    chosenZoom_ = settings.zoom;
    acrossBox_->setValue(settings.across);
    downBox_->setValue(settings.down);
    zoomBox_->setValue(choices.fitZoom ? 0 : settings.zoom);
    overlayBox_->setChecked(settings.overlay);
    expandXBox_->setChecked(settings.expandX);
    expandYBox_->setChecked(settings.expandY);
    palAspectBox_->setChecked(settings.palAspect);
    onionSkinBox_->setChecked(choices.onionSkin);
    overlayPens_->setVisible(settings.overlay);
}

std::size_t VicViewControls::tool() const {
    return static_cast<std::size_t>(tools_->checkedId());
}

void VicViewControls::chooseTool(std::size_t tool) {
    tools_->button(static_cast<int>(tool))->setChecked(true);
}

OverlayPen VicViewControls::overlayPen() const {
    return static_cast<OverlayPen>(overlayPenGroup_->checkedId());
}

void VicViewControls::showMovesOffered(BlockMoves offered) {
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

void VicViewControls::showOverlayPenColours(const std::array<int, 5>& colours) {
    for (std::size_t k = 0; k < overlayPenButtons_.size(); ++k)
        if (overlayPenColours_[k] != colours[k]) {
            overlayPenColours_[k] = colours[k];
            overlayPenButtons_[k]->setIcon(swatch(colours[k]));
        }
}

QToolButton* VicViewControls::addCommand(const char* name, const QString& caption,
                                         const QString& tip) {
    QToolButton* button = stripButton(this, name, caption, tip);
    commands_->addWidget(button);
    return button;
}

} // namespace vellumite::ui
