/*
 * Shows a block of sprites from the editor's model in a small tool window of its own, with
 * controls for the block, zoom, overlay, expansion and pixel aspect. A change to a control goes
 * through settingsChanged, which stores the settings, resizes the canvas and redraws. redraw lets
 * the picture object work out which rectangle changed and repaints just that part of the canvas.
 * While the window is hidden redraw does nothing, and showEvent catches up. The settings are read
 * at construction and the window's place is written on closing.
 */
#include "VicView.h"

#include "vic_view_settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace vellumite;
using namespace vellumite::ui;

VicViewCanvas::VicViewCanvas(QWidget* parent, const QImage& image)
    : QWidget(parent), image_(image) {
    setObjectName("Picture");
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // exposed rectangle. That works because the canvas is kept at the size vicViewPictureSize
    // gives.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Source and target are the same rectangle, so nothing is scaled here: the zoom is already in the
// image. Smoothing is off so that pixels keep hard edges where the screen itself scales the
// drawing.
void VicViewCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(event->rect(), image_, event->rect());
}

namespace {

constexpr int BesideGap = 8; // pixels between the main window and the view opened beside it

// The lower limit of 1 keeps an empty block or a zoom of zero from being entered. setValue clamps
// to the range, so a stored number beyond it is shown as the nearest limit.
QSpinBox* countBox(QWidget* parent, const QString& name, int maximum) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(1, maximum);
    return box;
}

QCheckBox* flagBox(QWidget* parent, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// The settings are read before the widgets exist, and showSettings needs the widgets, so the three
// steps must stay in this order. As a tool window it stays above its parent.
VicView::VicView(const EditorModel& model, QWidget* parent)
    : QWidget(parent, Qt::Tool), model_(model) {
    const std::unique_ptr<QSettings> store = openUserSettings();
    settings_ = readVicViewSettings(*store);
    buildWindow();
    showSettings();
    // The first time, or when the place kept cannot be read (or no screen shows it any more), the
    // view opens beside the main window rather than over it.
    if (!restoreGeometry(readVicViewGeometry(*store)) && parent)
        move(parent->frameGeometry().topRight() + QPoint(BesideGap, 0));
}

// The connections come last because countBox already changes values: a new spin box holds 0, and
// its range lifts it to 1. Connected earlier, that would run settingsChanged with widgets still
// missing.
void VicView::buildWindow() {
    setObjectName("VicView");
    setWindowTitle("VIC-II View");
    if (parentWidget())
        setWindowIcon(parentWidget()->windowIcon());

    AcrossBox = countBox(this, "AcrossBox", VicViewSettings::MaxBlock);
    DownBox = countBox(this, "DownBox", VicViewSettings::MaxBlock);
    ZoomBox = countBox(this, "ZoomBox", VicViewSettings::MaxZoom);
    OverlayBox = flagBox(this, "OverlayBox", "Overlay next sprite");
    ExpandXBox = flagBox(this, "ExpandXBox", "Expand X");
    ExpandYBox = flagBox(this, "ExpandYBox", "Expand Y");
    PalAspectBox = flagBox(this, "PalAspectBox", "PAL pixel aspect");
    Picture = new VicViewCanvas(this, picture_.image());

    auto* controls = new QGridLayout;
    controls->addWidget(new QLabel("Across", this), 0, 0);
    controls->addWidget(AcrossBox, 0, 1);
    controls->addWidget(new QLabel("Down", this), 1, 0);
    controls->addWidget(DownBox, 1, 1);
    controls->addWidget(new QLabel("Zoom", this), 2, 0);
    controls->addWidget(ZoomBox, 2, 1);
    controls->addWidget(OverlayBox, 0, 2);
    controls->addWidget(PalAspectBox, 1, 2);
    controls->addWidget(ExpandXBox, 0, 3);
    controls->addWidget(ExpandYBox, 1, 3);
    // The empty fifth column takes the spare width, which keeps the controls together at the left
    // when the picture is wider than they are.
    controls->setColumnStretch(4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // the window follows the picture's size
    layout->addLayout(controls);
    layout->addWidget(Picture, 0, Qt::AlignLeft | Qt::AlignTop);

    for (QSpinBox* box : {AcrossBox, DownBox, ZoomBox})
        connect(box, &QSpinBox::valueChanged, this, [this] { settingsChanged(); });
    for (QCheckBox* box : {OverlayBox, ExpandXBox, ExpandYBox, PalAspectBox})
        connect(box, &QCheckBox::toggled, this, [this] { settingsChanged(); });
}

// The widgets take the settings without reporting a change.
void VicView::showSettings() {
    const VicViewSettings settings = settings_;
    // Without the blockers the first setter that changed a value would run settingsChanged, which
    // reads all seven widgets and would store the ones not yet filled in. They hold until the
    // method returns.
    const QSignalBlocker blockers[] = {QSignalBlocker(AcrossBox),   QSignalBlocker(DownBox),
                                       QSignalBlocker(ZoomBox),     QSignalBlocker(OverlayBox),
                                       QSignalBlocker(ExpandXBox),  QSignalBlocker(ExpandYBox),
                                       QSignalBlocker(PalAspectBox)};
    AcrossBox->setValue(settings.across);
    DownBox->setValue(settings.down);
    ZoomBox->setValue(settings.zoom);
    OverlayBox->setChecked(settings.overlay);
    ExpandXBox->setChecked(settings.expandX);
    ExpandYBox->setChecked(settings.expandY);
    PalAspectBox->setChecked(settings.palAspect);
    // settingsChanged does not run here, so the canvas gets its size directly.
    Picture->setFixedSize(vicViewPictureSize(settings));
}

// All seven values are read again whichever control changed, so settings_ always matches the
// widgets afterwards. The canvas is resized before the redraw, so that the repainted rectangle
// lies inside it.
void VicView::settingsChanged() {
    settings_.across = AcrossBox->value();
    settings_.down = DownBox->value();
    settings_.zoom = ZoomBox->value();
    settings_.overlay = OverlayBox->isChecked();
    settings_.expandX = ExpandXBox->isChecked();
    settings_.expandY = ExpandYBox->isChecked();
    settings_.palAspect = PalAspectBox->isChecked();
    // The store is opened for this one call and closed at the end of the statement.
    writeVicViewSettings(*openUserSettings(), settings_);
    Picture->setFixedSize(vicViewPictureSize(settings_));
    redraw();
}

// Cheap to call after each command: a hidden window returns at once, and an empty rectangle from
// update means nothing to paint.
void VicView::redraw() {
    if (!isVisible())
        return;
    const QRect changed =
        picture_.update(model_.bank, model_.currentSprite, model_.penColours, settings_);
    // The redraw owner reports once per command, after the main window's redraws; this window
    // has its own backing store and flush anyway, and painting it here spares the event loop a
    // second posted paint request on every painted pixel.
    if (!changed.isEmpty())
        Picture->repaint(changed);
}

// The widget already counts as visible when this event arrives, so redraw does not return early
// and takes in what changed while the window was hidden.
void VicView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    redraw();
}

// The place is saved while the window is still open. Closing just hides it, so the main window can
// show the same object again.
void VicView::closeEvent(QCloseEvent* event) {
    writeVicViewGeometry(*openUserSettings(), saveGeometry());
    QWidget::closeEvent(event);
}
