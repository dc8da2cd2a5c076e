#include "vic_view.h"

#include "vic_view_settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vellumite::ui {

VicViewCanvas::VicViewCanvas(QWidget* parent, const QImage& image)
    : QWidget(parent), image_(image) {
    setObjectName("canvas");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);         // the status line follows the pointer
    setFocusPolicy(Qt::ClickFocus); // a click gives the view the keys
    setCursor(Qt::CrossCursor);
}

void VicViewCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(event->rect(), image_, event->rect());
}

void VicViewCanvas::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->position().toPoint(), event->buttons());
}

void VicViewCanvas::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position().toPoint(), event->buttons());
}

void VicViewCanvas::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->position().toPoint(), event->buttons());
}

void VicViewCanvas::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit left();
}

QSize VicViewCanvasArea::sizeHint() const {
    const int frame = 2 * frameWidth();
    return widget() ? widget()->size() + QSize(frame, frame) : QScrollArea::sizeHint();
}

namespace {

// The read-out's words, before each of its four numbers.
const char* const ReadOutWords[] = {"Sprite ", "  pixel ", ",", "  colour "};

} // namespace

VicViewStatusLine::VicViewStatusLine(QWidget* parent) : QWidget(parent) {
    setObjectName("statusLine");
    setFixedHeight(fontMetrics().height() + 4);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    frame_.setSingleShot(true);
    frame_.setInterval(16);
    connect(&frame_, &QTimer::timeout, this, [this] { update(); });
    for (std::size_t k = 0; k < words_.size(); ++k) {
        words_[k].setText(ReadOutWords[k]);
        words_[k].setTextFormat(Qt::PlainText);
    }
}

QString VicViewStatusLine::text() const {
    if (!readOut_)
        return note_;
    QString text;
    for (std::size_t k = 0; k < words_.size(); ++k)
        text += ReadOutWords[k] + QString::number((*readOut_)[k]);
    return text;
}

void VicViewStatusLine::changed() {
    if (!frame_.isActive())
        frame_.start();
}

void VicViewStatusLine::setText(const QString& text) {
    if (!readOut_ && text == note_)
        return;
    readOut_.reset();
    note_ = text;
    changed();
}

void VicViewStatusLine::showReadOut(int sprite, int column, int row, int colour) {
    const std::array<int, 4> readOut{sprite, column, row, colour};
    if (readOut_ == readOut)
        return;
    readOut_ = readOut;
    changed();
}

const QStaticText& VicViewStatusLine::number(int n) {
    std::optional<QStaticText>& kept = numbers_[static_cast<std::size_t>(n & 255)];
    if (!kept) {
        kept.emplace(QString::number(n));
        kept->setTextFormat(Qt::PlainText);
    }
    return *kept;
}

void VicViewStatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!readOut_) {
        painter.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, note_);
        return;
    }
    QPointF at(2, (height() - fontMetrics().height()) / 2.0);
    for (std::size_t k = 0; k < words_.size(); ++k) {
        const QStaticText* pieces[] = {&words_[k], &number((*readOut_)[k])};
        for (const QStaticText* piece : pieces) {
            painter.drawStaticText(at, *piece);
            at.rx() += piece->size().width();
        }
    }
}

namespace {

constexpr int BesideGap = 8; // pixels between the main window and the view opened beside it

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

} // namespace

VicView::VicView(EditorModel& model, QWidget* parent) : QWidget(parent, Qt::Tool), model_(model) {
    const std::unique_ptr<QSettings> store = openUserSettings();
    settings_ = readVicViewSettings(*store);
    chosenZoom_ = settings_.zoom;
    const VicViewChoices choices = readVicViewChoices(*store);
    fitZoom_ = choices.fitZoom;
    onionSkin_ = choices.onionSkin;
    buildWindow();
    showSettings();
    adjustSize();
    // The first time, or when the place kept cannot be read, the view opens beside the main
    // window rather than over it; a place that no screen shows any more is brought onto one.
    if (!restoreGeometry(readVicViewGeometry(*store)) && parent)
        move(parent->frameGeometry().topRight() + QPoint(BesideGap, 0));
    keepOnScreen();
}

void VicView::buildWindow() {
    setObjectName("VicView");
    setWindowTitle("VIC-II View");
    setFocusPolicy(Qt::StrongFocus);
    if (parentWidget())
        setWindowIcon(parentWidget()->windowIcon());

    acrossBox = countBox(this, "acrossBox", 1, VicViewSettings::MaxBlock);
    downBox = countBox(this, "downBox", 1, VicViewSettings::MaxBlock);
    zoomBox = countBox(this, "zoomBox", 0, VicViewSettings::MaxZoom);
    zoomBox->setSpecialValueText("Fit");
    overlayBox = flagBox(this, "overlayBox", "Overlay next sprite");
    expandXBox = flagBox(this, "expandXBox", "Expand X");
    expandYBox = flagBox(this, "expandYBox", "Expand Y");
    palAspectBox = flagBox(this, "palAspectBox", "PAL pixel aspect");
    onionSkinBox = flagBox(this, "onionSkinBox", "Onion skin");
    canvas = new VicViewCanvas(this, picture_.image());
    frame_.setSingleShot(true);
    connect(&frame_, &QTimer::timeout, this, &VicView::paintFrame);
    canvasArea = new VicViewCanvasArea(this);
    canvasArea->setObjectName("canvasArea");
    canvasArea->setWidget(canvas);
    canvasArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvasArea->setFocusPolicy(Qt::NoFocus);
    statusLine = new VicViewStatusLine(this);

    auto* controls = new QGridLayout;
    controls->addWidget(new QLabel("Across", this), 0, 0);
    controls->addWidget(acrossBox, 0, 1);
    controls->addWidget(new QLabel("Down", this), 1, 0);
    controls->addWidget(downBox, 1, 1);
    controls->addWidget(new QLabel("Zoom", this), 2, 0);
    controls->addWidget(zoomBox, 2, 1);
    controls->addWidget(overlayBox, 0, 2);
    controls->addWidget(palAspectBox, 1, 2);
    controls->addWidget(onionSkinBox, 2, 2);
    controls->addWidget(expandXBox, 0, 3);
    controls->addWidget(expandYBox, 1, 3);
    controls->setColumnStretch(4, 1);

    auto* strips = new QHBoxLayout;
    strips->addLayout(buildToolStrip());
    strips->addSpacing(12);
    strips->addLayout(buildMoveStrip());
    strips->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(strips);
    layout->addLayout(buildOverlayPens());
    layout->addWidget(canvasArea, 1);
    layout->addWidget(statusLine);

    for (QSpinBox* box : {acrossBox, downBox, zoomBox})
        connect(box, &QSpinBox::valueChanged, this, [this] { settingsChanged(); });
    for (QCheckBox* box : {overlayBox, expandXBox, expandYBox, palAspectBox, onionSkinBox})
        connect(box, &QCheckBox::toggled, this, [this] { settingsChanged(); });
    connect(canvas, &VicViewCanvas::pressed, this, &VicView::canvasPressed);
    connect(canvas, &VicViewCanvas::moved, this, &VicView::canvasMoved);
    connect(canvas, &VicViewCanvas::released, this, &VicView::canvasReleased);
    connect(canvas, &VicViewCanvas::left, statusLine, &VicViewStatusLine::clear);
}

QLayout* VicView::buildToolStrip() {
    const struct {
        VicViewTool tool;
        const char* name;
        const char* caption;
        const char* hint;
        Qt::Key key;
    } rows[] = {
        {VicViewTool::Freehand, "freehandTool", "Draw", "Freehand (D)", Qt::Key_D},
        {VicViewTool::Line, "lineTool", "Line", "Straight line (L)", Qt::Key_L},
        {VicViewTool::Rectangle, "rectangleTool", "Rect", "Rectangle (R)", Qt::Key_R},
        {VicViewTool::FilledRectangle, "filledRectangleTool", "Box", "Filled rectangle (B)",
         Qt::Key_B},
        {VicViewTool::Fill, "fillTool", "Fill", "Flood fill (F)", Qt::Key_F},
    };
    auto* strip = new QHBoxLayout;
    tools_ = new QButtonGroup(this);
    for (const auto& row : rows) {
        QToolButton* button = stripButton(this, row.name, row.caption, row.hint);
        button->setCheckable(true);
        button->setChecked(row.tool == tool_);
        tools_->addButton(button, static_cast<int>(row.tool));
        strip->addWidget(button);
        toolKeys_[static_cast<std::size_t>(row.tool)] = row.key;
    }
    connect(tools_, &QButtonGroup::idClicked, this,
            [this](int id) { chooseTool(static_cast<VicViewTool>(id)); });
    return strip;
}

QLayout* VicView::buildMoveStrip() {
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
        connect(button, &QToolButton::clicked, this, [this, move] { moveBlockPressed(move); });
        strip->addWidget(button);
        moveButtons_[k++] = button;
    }
    return strip;
}

QLayout* VicView::buildOverlayPens() {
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
    auto* holder = new QVBoxLayout;
    holder->addWidget(overlayPens_);
    return holder;
}

// The widgets take the settings without reporting a change.
void VicView::showSettings() {
    const VicViewSettings settings = settings_;
    const QSignalBlocker blockers[] = {QSignalBlocker(acrossBox),    QSignalBlocker(downBox),
                                       QSignalBlocker(zoomBox),      QSignalBlocker(overlayBox),
                                       QSignalBlocker(expandXBox),   QSignalBlocker(expandYBox),
                                       QSignalBlocker(palAspectBox), QSignalBlocker(onionSkinBox)};
    acrossBox->setValue(settings.across);
    downBox->setValue(settings.down);
    zoomBox->setValue(fitZoom_ ? 0 : chosenZoom_);
    overlayBox->setChecked(settings.overlay);
    expandXBox->setChecked(settings.expandX);
    expandYBox->setChecked(settings.expandY);
    palAspectBox->setChecked(settings.palAspect);
    onionSkinBox->setChecked(onionSkin_);
    overlayPens_->setVisible(settings.overlay);
    canvas->setFixedSize(vicViewPictureSize(settings));
}

void VicView::settingsChanged() {
    settings_.across = acrossBox->value();
    settings_.down = downBox->value();
    fitZoom_ = zoomBox->value() == 0;
    if (!fitZoom_)
        chosenZoom_ = zoomBox->value();
    settings_.zoom = chosenZoom_;
    settings_.overlay = overlayBox->isChecked();
    settings_.expandX = expandXBox->isChecked();
    settings_.expandY = expandYBox->isChecked();
    settings_.palAspect = palAspectBox->isChecked();
    onionSkin_ = onionSkinBox->isChecked();
    {
        const std::unique_ptr<QSettings> store = openUserSettings();
        writeVicViewSettings(*store, settings_);
        writeVicViewChoices(*store, {fitZoom_, onionSkin_});
    }
    overlayPens_->setVisible(settings_.overlay);
    applyZoom();
    if (!fitZoom_) {
        // A larger picture asks for a larger window, as far as the screen allows.
        const QSize wanted = sizeHint().expandedTo(size());
        resize(wanted);
        keepOnScreen();
    }
    redraw();
}

// "Fit": the largest whole zoom at which the block fits the canvas's place; at least 1.
void VicView::applyZoom() {
    if (fitZoom_) {
        const QSize room = canvasArea->maximumViewportSize();
        VicViewSettings trial = settings_;
        int fit = 1;
        for (int zoom = 1; zoom <= VicViewSettings::MaxZoom; ++zoom) {
            trial.zoom = zoom;
            const QSize size = vicViewPictureSize(trial);
            if (size.width() <= room.width() && size.height() <= room.height())
                fit = zoom;
        }
        settings_.zoom = fit;
    } else {
        settings_.zoom = chosenZoom_;
    }
    if (canvas->size() != vicViewPictureSize(settings_)) {
        canvas->setFixedSize(vicViewPictureSize(settings_));
        canvasArea->updateGeometry();
    }
}

// Never larger than the screen's available area, never off every screen.
void VicView::keepOnScreen() {
    QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
    bool shown = screen != nullptr;
    if (!screen) {
        for (QScreen* candidate : QGuiApplication::screens())
            if (candidate->availableGeometry().intersects(frameGeometry()))
                shown = (screen = candidate) != nullptr;
    }
    if (!screen)
        screen = parentWidget() && parentWidget()->screen() ? parentWidget()->screen()
                                                            : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    const QSize largest = room.size() - frame;
    if (width() > largest.width() || height() > largest.height())
        resize(size().boundedTo(largest));
    if (!shown)
        move(room.topLeft());
}

// The view's keys are its own while it has focus: the main window's shortcuts, which a tool
// window's parent keeps working, do not take them.
bool VicView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        viewKey(*static_cast<QKeyEvent*>(event)) != ViewKey::None) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

VicView::ViewKey VicView::viewKey(const QKeyEvent& event) const {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && event.key() == Qt::Key_Z)
        return ViewKey::Undo;
    if (modifiers == Qt::ControlModifier && event.key() == Qt::Key_Y)
        return ViewKey::Redo;
    if (modifiers == Qt::NoModifier &&
        std::find(toolKeys_.begin(), toolKeys_.end(), event.key()) != toolKeys_.end())
        return ViewKey::Tool;
    return ViewKey::None;
}

void VicView::keyPressEvent(QKeyEvent* event) {
    switch (viewKey(*event)) {
    case ViewKey::Undo:
        undoPressed();
        break;
    case ViewKey::Redo:
        redoPressed();
        break;
    case ViewKey::Tool:
        chooseTool(static_cast<VicViewTool>(
            std::find(toolKeys_.begin(), toolKeys_.end(), event->key()) - toolKeys_.begin()));
        break;
    case ViewKey::None:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void VicView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (fitZoom_) {
        const int before = settings_.zoom;
        applyZoom();
        if (settings_.zoom != before)
            redraw();
    }
}

void VicView::redraw() {
    if (!isVisible())
        return;
    const SpriteBank& bank = preview_ ? *preview_ : model_.bank();
    const QRect changed =
        picture_.update(bank, model_.currentSprite(), model_.penColours(), settings_, onionSkin_);
    syncBlockControls();
    if (changed.isEmpty())
        return;
    ++pictureChanges_;
    unpainted_ |= changed;
    if (!frame_.isActive())
        paintFrame();
}

// The redraw owner reports once per command, after the main window's redraws; this window has
// its own backing store and flush anyway, and painting it here spares the event loop a second
// posted paint request.
void VicView::paintFrame() {
    if (unpainted_.isEmpty() || !isVisible())
        return;
    const QRect rect = unpainted_;
    unpainted_ = {};
    canvas->repaint(rect);
    const qreal rate = screen() ? screen()->refreshRate() : 60.0;
    frame_.start(static_cast<int>(1000.0 / (rate > 0 ? rate : 60.0)));
}

void VicView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    canvas->setFocus();
    applyZoom();
    redraw();
}

void VicView::closeEvent(QCloseEvent* event) {
    frame_.stop();
    unpainted_ = {}; // opened again, the whole window is painted
    writeVicViewGeometry(*openUserSettings(), saveGeometry());
    QWidget::closeEvent(event);
}

} // namespace vellumite::ui
