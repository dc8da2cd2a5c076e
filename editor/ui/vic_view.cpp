/*
 * Keeps a tool window's picture in step with the model and the user's settings. A change in a box
 * runs settingsChanged(), which gathers all the boxes into settings_, stores them, resizes the
 * canvas and calls redraw(). redraw() updates the picture and repaints just the rectangle reported
 * as changed; the canvas draws straight from that same image. Settings and geometry are read in
 * the constructor; settings are written on each change, geometry on close.
 */
#include "vic_view.h"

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

namespace vellumite::ui {

// The canvas keeps a reference, not a copy, so it shows each update of the image, which must stay
// alive as long as the canvas paints.
VicViewCanvas::VicViewCanvas(QWidget* parent, const QImage& image)
    : QWidget(parent), image_(image) {
    setObjectName("canvas");
    // Qt leaves the background unfilled, so paintEvent has to cover every pixel it is asked for;
    // the canvas is therefore kept at the picture's size.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VicViewCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Equal target and source rectangles copy the pixels without scaling or shift.
    painter.drawImage(event->rect(), image_, event->rect());
}

namespace {

// Added to the frame's right edge: a frame at x 100 and 800 wide ends at 899, so the view goes to
// x 907.
constexpr int BesideGap = 8; // pixels between the main window and the view opened beside it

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

VicView::VicView(const EditorModel& model, QWidget* parent)
    : QWidget(parent, Qt::Tool), model_(model) {
    // showSettings() needs both the settings read and the boxes built, so it comes after the two;
    // the same store then supplies the geometry.
    const std::unique_ptr<QSettings> store = openUserSettings();
    settings_ = readVicViewSettings(*store);
    buildWindow();
    showSettings();
    // The first time, or when the place kept cannot be read (or no screen shows it any more), the
    // view opens beside the main window rather than over it.
    if (!restoreGeometry(readVicViewGeometry(*store)) && parent)
        move(parent->frameGeometry().topRight() + QPoint(BesideGap, 0));
}

void VicView::buildWindow() {
    setObjectName("VicView");
    setWindowTitle("VIC-II View");
    if (parentWidget())
        setWindowIcon(parentWidget()->windowIcon());

    acrossBox = countBox(this, "acrossBox", VicViewSettings::MaxBlock);
    downBox = countBox(this, "downBox", VicViewSettings::MaxBlock);
    zoomBox = countBox(this, "zoomBox", VicViewSettings::MaxZoom);
    overlayBox = flagBox(this, "overlayBox", "Overlay next sprite");
    expandXBox = flagBox(this, "expandXBox", "Expand X");
    expandYBox = flagBox(this, "expandYBox", "Expand Y");
    palAspectBox = flagBox(this, "palAspectBox", "PAL pixel aspect");
    canvas = new VicViewCanvas(this, picture_.image());

    auto* controls = new QGridLayout;
    controls->addWidget(new QLabel("Across", this), 0, 0);
    controls->addWidget(acrossBox, 0, 1);
    controls->addWidget(new QLabel("Down", this), 1, 0);
    controls->addWidget(downBox, 1, 1);
    controls->addWidget(new QLabel("Zoom", this), 2, 0);
    controls->addWidget(zoomBox, 2, 1);
    controls->addWidget(overlayBox, 0, 2);
    controls->addWidget(palAspectBox, 1, 2);
    controls->addWidget(expandXBox, 0, 3);
    controls->addWidget(expandYBox, 1, 3);
    // The empty fifth column takes any spare width, so the controls stay packed to the left.
    controls->setColumnStretch(4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // the window follows the picture's size
    layout->addLayout(controls);
    layout->addWidget(canvas, 0, Qt::AlignLeft | Qt::AlignTop);

    for (QSpinBox* box : {acrossBox, downBox, zoomBox})
        connect(box, &QSpinBox::valueChanged, this, [this] { settingsChanged(); });
    for (QCheckBox* box : {overlayBox, expandXBox, expandYBox, palAspectBox})
        connect(box, &QCheckBox::toggled, this, [this] { settingsChanged(); });
}

// The widgets take the settings without reporting a change.
void VicView::showSettings() {
    const VicViewSettings settings = settings_;
    // Without the blockers the first changed value would run settingsChanged(), which would read
    // boxes not yet set and store their old values.
    const QSignalBlocker blockers[] = {QSignalBlocker(acrossBox),   QSignalBlocker(downBox),
                                       QSignalBlocker(zoomBox),     QSignalBlocker(overlayBox),
                                       QSignalBlocker(expandXBox),  QSignalBlocker(expandYBox),
                                       QSignalBlocker(palAspectBox)};
    acrossBox->setValue(settings.across);
    downBox->setValue(settings.down);
    zoomBox->setValue(settings.zoom);
    overlayBox->setChecked(settings.overlay);
    expandXBox->setChecked(settings.expandX);
    expandYBox->setChecked(settings.expandY);
    palAspectBox->setChecked(settings.palAspect);
    // With the signals blocked, settingsChanged() does not size the canvas, so it is done here.
    canvas->setFixedSize(vicViewPictureSize(settings));
}

void VicView::settingsChanged() {
    settings_.across = acrossBox->value();
    settings_.down = downBox->value();
    settings_.zoom = zoomBox->value();
    settings_.overlay = overlayBox->isChecked();
    settings_.expandX = expandXBox->isChecked();
    settings_.expandY = expandYBox->isChecked();
    settings_.palAspect = palAspectBox->isChecked();
    writeVicViewSettings(*openUserSettings(), settings_);
    // Resized before the redraw, so that the changed rectangle falls inside the canvas when it is
    // repainted.
    canvas->setFixedSize(vicViewPictureSize(settings_));
    redraw();
}

void VicView::redraw() {
    // A hidden window's picture is left stale until showEvent() calls here again.
    if (!isVisible())
        return;
    const QRect changed =
        picture_.update(model_.bank(), model_.currentSprite(), model_.penColours(), settings_);
    // The redraw owner reports once per command, after the main window's redraws; this window
    // has its own backing store and flush anyway, and painting it here spares the event loop a
    // second posted paint request on every painted pixel.
    if (!changed.isEmpty())
        canvas->repaint(changed);
}

void VicView::showEvent(QShowEvent* event) {
    // The widget already counts as visible when this event arrives, so redraw() passes its check.
    QWidget::showEvent(event);
    redraw();
}

void VicView::closeEvent(QCloseEvent* event) {
    writeVicViewGeometry(*openUserSettings(), saveGeometry());
    QWidget::closeEvent(event);
}

} // namespace vellumite::ui
