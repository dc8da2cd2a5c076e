#include "vic_view/vic_view.h"

#include "vic_view/drawing_tools.h"
#include "vic_view/vic_view_canvas.h"
#include "vic_view/vic_view_export.h"
#include "vic_view/vic_view_status_line.h"
#include "vic_view/view_keys.h"
#include "vic_view_settings.h"

#include "files/png_image.h"
#include "model/palettes.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>

namespace vellumite::ui {

using vellumite::BlockPixel;
using vellumite::BlockSettings;
using vellumite::EditorModel;

namespace {

constexpr int BesideGap = 8; // pixels between the main window and the view opened beside it

const char* const HistoryDropped = "its sprites were changed since, so it was dropped";

} // namespace

VicView::VicView(EditorModel& model, QWidget* parent)
    : QWidget(parent, Qt::Tool), model_(model), stroke_(model) {
    const std::unique_ptr<QSettings> store = openUserSettings();
    setup_.settings = readVicViewSettings(*store);
    const VicViewChoices choices = readVicViewChoices(*store);
    setup_.fitZoom = choices.fitZoom;
    setup_.onionSkin = choices.onionSkin;
    setup_.onionNext = choices.onionNext;
    setup_.pixelGrid = choices.pixelGrid;
    settings_ = setup_.settings;
    buildWindow();
    showSetup();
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

    controls_ = new VicViewControls(this);
    canvas_ = new VicViewCanvas(this, picture_.image());
    frame_.setSingleShot(true);
    connect(&frame_, &QTimer::timeout, this, &VicView::paintFrame);
    canvasArea_ = new VicViewCanvasArea(this);
    canvasArea_->setObjectName("canvasArea");
    canvasArea_->setWidget(canvas_);
    canvasArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvasArea_->setFocusPolicy(Qt::NoFocus);
    // The scrolled place would take Page Up/Down, Home and End on their way from the canvas.
    canvasArea_->installEventFilter(this);
    statusLine_ = new VicViewStatusLine(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(controls_);
    layout->addWidget(canvasArea_, 1);
    layout->addWidget(statusLine_);
    layout->addWidget(new VicViewExport(this, model_, [this] {
        return VicViewExport::Shown{settings_, controls_->framePlay(), controls_->frameRate()};
    }));

    connect(controls_, &VicViewControls::choicesChanged, this, [this] { setupChanged(); });
    connect(controls_, &VicViewControls::toolChosen, this, &VicView::chooseTool);
    connect(controls_, &VicViewControls::movePressed, this, &VicView::moveBlockPressed);
    connect(controls_, &VicViewControls::colourPicked, this, &VicView::colourPicked);
    player_ = new VicViewPlayer(this, model_, [this] { return settings_; });
    connect(controls_, &VicViewControls::playPressed, this, &VicView::playPressed);
    connect(controls_, &VicViewControls::stopPressed, player_, &VicViewPlayer::stop);
    connect(player_, &VicViewPlayer::stopped, this, [this] { controls_->showPlaying(false); });
    // A played frame is shown at its tick, not after the main window's redraws for it; the
    // report that follows then finds the picture in step.
    connect(player_, &VicViewPlayer::frameDue, this, [this](int start) { redraw(nullptr, start); });
    // The frames are as last chosen; at first the block shown and the one after it.
    const VicViewPlayStrip firstStrip{
        {model_.currentSprite(), vellumite::steppedFrame(settings_, model_.currentSprite(), 1),
         false},
        vellumite::FrameRate::Hz25};
    const VicViewPlayStrip strip = readVicViewPlayStrip(*openUserSettings(), firstStrip);
    controls_->showFramePlay(strip.play, strip.rate);
    connect(controls_, &VicViewControls::playStripChanged, this, [this] {
        writeVicViewPlayStrip(*openUserSettings(),
                              {controls_->framePlay(), controls_->frameRate()});
    });
    connect(controls_, &VicViewControls::multicolourChosen, this, &VicView::multicolourChosen);
    // The pen starts as the editor's and follows it when it is chosen there.
    editorPen_ = model_.currentPen();
    controls_->choosePen(vellumite::overlayPenOf(editorPen_));
    connect(canvas_, &VicViewCanvas::pressed, this, &VicView::canvasPressed);
    connect(canvas_, &VicViewCanvas::moved, this, &VicView::canvasMoved);
    connect(canvas_, &VicViewCanvas::released, this, &VicView::canvasReleased);
    connect(canvas_, &VicViewCanvas::left, statusLine_, &VicViewStatusLine::clear);
    connect(canvas_, &VicViewCanvas::zoomWheeled, this, &VicView::zoomWheeled);
}

// The widgets take the settings without reporting a change.
void VicView::showSetup() {
    controls_->showChoices(setup_);
    canvas_->setFixedSize(vicViewPictureSize(settings_));
}

void VicView::setupChanged(bool growWindow) {
    setup_ = controls_->choices();
    {
        const std::unique_ptr<QSettings> store = openUserSettings();
        writeVicViewSettings(*store, setup_.settings);
        writeVicViewChoices(*store,
                            {setup_.fitZoom, setup_.onionSkin, setup_.onionNext, setup_.pixelGrid});
    }
    controls_->showChoices(setup_); // the overlay pens come and go with the overlay
    applyZoom();
    if (!setup_.fitZoom && growWindow) {
        // A larger picture asks for a larger window, as far as the screen allows.
        const QSize wanted = sizeHint().expandedTo(size());
        resize(wanted);
        keepOnScreen();
    }
    redraw();
}

// "Fit": the largest whole zoom at which the block fits the canvas's place; at least 1.
void VicView::applyZoom() {
    settings_ = setup_.settings;
    if (setup_.fitZoom) {
        const QSize room = canvasArea_->maximumViewportSize();
        BlockSettings trial = settings_;
        int fit = 1;
        for (int zoom = 1; zoom <= BlockSettings::MaxZoom; ++zoom) {
            trial.zoom = zoom;
            const QSize size = vicViewPictureSize(trial);
            if (size.width() <= room.width() && size.height() <= room.height())
                fit = zoom;
        }
        settings_.zoom = fit;
    }
    if (canvas_->size() != vicViewPictureSize(settings_)) {
        canvas_->setFixedSize(vicViewPictureSize(settings_));
        canvasArea_->updateGeometry();
    }
    canvas_->showGrid(setup_.pixelGrid, settings_);
}

// The frame the window system puts around the client area: known once the window is shown and
// framed; before that, the main window's, framed by the same window manager.
QMargins VicView::frameMargins() const {
    const auto marginsOf = [](const QWidget& window) {
        const QRect inner = window.geometry(), outer = window.frameGeometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    };
    const QMargins own = marginsOf(*this);
    if (!own.isNull() || !parentWidget())
        return own;
    return marginsOf(*parentWidget()->window());
}

// The whole frame, title bar included, inside the available area of the screen the view is on
// (the one under the frame's centre, else one it overlaps, else the main window's): never larger
// than that room, moved in where it reaches past an edge or lies off every screen.
void VicView::keepOnScreen() {
    const QMargins margins = frameMargins();
    framedBy_ = margins;
    // A window's position is its frame's, before the window system has framed it too.
    const QRect frame(pos(), size().grownBy(margins));
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) {
        for (QScreen* candidate : QGuiApplication::screens())
            if (candidate->availableGeometry().intersects(frame))
                screen = candidate;
    }
    if (!screen)
        screen = parentWidget() && parentWidget()->screen() ? parentWidget()->screen()
                                                            : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize largest = room.size().shrunkBy(margins);
    if (width() > largest.width() || height() > largest.height())
        resize(size().boundedTo(largest));
    const QSize framed = size().grownBy(margins);
    const QPoint at(std::clamp(frame.left(), room.left(), room.right() + 1 - framed.width()),
                    std::clamp(frame.top(), room.top(), room.bottom() + 1 - framed.height()));
    if (at != frame.topLeft())
        move(at);
}

// The view's keys are its own while it has focus: the main window's shortcuts, which a tool
// window's parent keeps working, do not take them.
bool VicView::event(QEvent* event) {
    // The window system frames the window after it is shown: once the frame is known, or changes,
    // the window is kept on the screen with it.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && isVisible() &&
        frameMargins() != framedBy_) {
        const bool handled = QWidget::event(event);
        keepOnScreen();
        return handled;
    }
    if (event->type() == QEvent::ShortcutOverride && isViewKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool VicView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == canvasArea_ && event->type() == QEvent::KeyPress &&
        isViewKey(*static_cast<QKeyEvent*>(event))) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The view's keys (view_keys.h) and its tools' (drawing_tools.h), without modifiers.
bool VicView::isViewKey(const QKeyEvent& event) const {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (const ViewKeyRow* row = viewKeyOf(event)) {
        // Without a selection the arrows scroll, the flip keys are free and the clipboard keys
        // are the main window's; without a clip so is Paste.
        if (row->action == ViewAction::Paste)
            return model_.blockClip().has_value();
        return row->action < ViewAction::Cut || !selection_.empty();
    }
    return (modifiers == Qt::NoModifier && drawingToolOfKey(event.key()) != nullptr);
}

void VicView::keyPressEvent(QKeyEvent* event) {
    if (!isViewKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const ViewKeyRow* row = viewKeyOf(*event);
    if (!row) {
        chooseTool(
            static_cast<std::size_t>(drawingToolOfKey(event->key()) - drawingTools().data()));
        return;
    }
    switch (row->action) {
    case ViewAction::Undo:
        undoPressed();
        return;
    case ViewAction::Redo:
        redoPressed();
        return;
    case ViewAction::PreviousFrame:
    case ViewAction::NextFrame:
    case ViewAction::FirstFrame:
    case ViewAction::LastFrame:
        frameKeyPressed(row->action);
        return;
    case ViewAction::Cut:
    case ViewAction::Copy:
    case ViewAction::Paste:
    case ViewAction::SelectionLeft:
    case ViewAction::SelectionRight:
    case ViewAction::SelectionUp:
    case ViewAction::SelectionDown:
    case ViewAction::FlipSelectionLeftRight:
    case ViewAction::FlipSelectionTopBottom:
        selectionKeyPressed(row->action);
        return;
    }
}

void VicView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (setup_.fitZoom) {
        const int before = settings_.zoom;
        applyZoom();
        if (settings_.zoom != before)
            redraw();
    }
}

void VicView::changed(vellumite::Changes changes, const vellumite::ChangedSprites& sprites) {
    using vellumite::Change;
    if (changes.has(Change::Pens) && model_.currentPen() != editorPen_) {
        editorPen_ = model_.currentPen();
        if (!stroke_.underWay())
            controls_->choosePen(vellumite::overlayPenOf(editorPen_));
    }
    if (changes.has(Change::Palette))
        controls_->showPalette();
    if (changes.has(Change::ShownSprite) || changes.has(Change::SharedColours) ||
        changes.has(Change::Palette))
        redraw();
    else if (changesRecords(changes))
        redraw(&sprites);
}

void VicView::redraw(const vellumite::ChangedSprites* sprites, int start) {
    if (!isVisible())
        return;
    const vellumite::SpriteBank* preview = stroke_.preview();
    const QRect changed =
        picture_.update(preview ? *preview : model_.bank(),
                        start < 0 ? model_.currentSprite() : start, model_.penColours(), settings_,
                        setup_.onionSkin, setup_.onionNext, preview ? nullptr : sprites);
    if (start < 0)
        syncBlockControls();                    // else when the block is the current one
    canvas_->showSelection(selectionPicture()); // the zoom or the layout may have changed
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
    canvas_->repaint(rect);
    const qreal rate = screen() ? screen()->refreshRate() : 60.0;
    frame_.start(static_cast<int>(1000.0 / (rate > 0 ? rate : 60.0)));
}

// The moves are offered where every sprite of the block is in one mode; the pens show the
// shared colours and the block's, "mixed" where its sprites disagree.
void VicView::syncBlockControls() {
    using vellumite::BlockLayer;
    const vellumite::SpriteBank& bank = model_.bank();
    const vellumite::Block shown = block();
    controls_->showMovesOffered(blockMovesOffered(bank, shown));
    const vellumite::PenColours& pens = model_.penColours();
    const auto colourOf = [&](BlockLayer layer) -> std::optional<int> {
        if (const auto colour = blockSpriteColour(bank, shown, layer))
            return *colour;
        return std::nullopt;
    };
    controls_->showPenColours({{pens.background(), pens.multicolour1(), pens.multicolour2(),
                                colourOf(BlockLayer::Own), colourOf(BlockLayer::Upper)},
                               blockMulticolour(bank, shown)});
}

// A colour for the chosen pen: a shared colour for the first three, for the sprite pens the
// colour of every sprite of their layer, one step of the view's undo.
void VicView::colourPicked(int colour) {
    using vellumite::OverlayPen;
    if (stroke_.underWay())
        return;
    const OverlayPen pen = controls_->pen();
    if (pen == OverlayPen::Lower || pen == OverlayPen::Upper) {
        const EditorModel::Transaction pick(model_);
        model_.beginBlockEdit(block());
        model_.colourWholeBlock(pen == OverlayPen::Upper ? vellumite::BlockLayer::Upper
                                                         : vellumite::BlockLayer::Own,
                                static_cast<std::uint8_t>(colour));
        model_.endBlockEdit();
        return;
    }
    vellumite::SharedColours shared = vellumite::sharedColoursOf(model_.penColours());
    const auto value = static_cast<std::uint8_t>(colour);
    if (pen == OverlayPen::Background)
        shared.background = value;
    else if (pen == OverlayPen::Multicolour1)
        shared.multicolour1 = value;
    else
        shared.multicolour2 = value;
    model_.setSharedColours(shared);
}

void VicView::playPressed() {
    if (stroke_.underWay())
        return;
    controls_->showPlaying(true);
    player_->play(controls_->framePlay(), controls_->frameRate());
}

void VicView::frameKeyPressed(ViewAction action) {
    if (stroke_.underWay())
        return;
    player_->stop();
    const int at = model_.currentSprite();
    const vellumite::FramePlay play = controls_->framePlay();
    int to = at;
    if (action == ViewAction::PreviousFrame || action == ViewAction::NextFrame)
        to = vellumite::steppedFrame(settings_, at, action == ViewAction::PreviousFrame ? -1 : 1);
    else if (action == ViewAction::FirstFrame)
        to = play.first;
    else
        to = vellumite::lastFrameStart(settings_, play);
    if (to != at)
        model_.showSprite(to);
}

void VicView::multicolourChosen(bool multicolour) {
    if (stroke_.underWay()) {
        syncBlockControls();
        return;
    }
    const EditorModel::Transaction pick(model_);
    model_.beginBlockEdit(block());
    model_.setWholeBlockMulticolour(multicolour);
    model_.endBlockEdit();
    syncBlockControls(); // also when nothing changed: the box shows the block again
}

void VicView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    canvas_->setFocus();
    applyZoom();
    redraw();
}

void VicView::closeEvent(QCloseEvent* event) {
    player_->stop();
    frame_.stop();
    unpainted_ = {}; // opened again, the whole window is painted
    writeVicViewGeometry(*openUserSettings(), saveGeometry());
    QWidget::closeEvent(event);
}

// --- drawing ---

void VicView::canvasPressed(QPoint at, Qt::MouseButtons buttons) {
    const std::optional<BlockPixel> pixel = blockPixelAt(settings_, at.x(), at.y());
    if (!pixel || stroke_.underWay() || selecting_ != Selecting::No)
        return;
    if (drawingTools()[controls_->tool()].gesture == Gesture::Select) {
        if (buttons == Qt::LeftButton)
            selectionPressed(*pixel);
        return;
    }
    const vellumite::BlockPen pen = vellumite::blockPenOf(controls_->pen());
    stroke_.press(drawingTools()[controls_->tool()], block(), *pixel,
                  buttons.testFlag(Qt::LeftButton), buttons.testFlag(Qt::RightButton), pen);
    if (stroke_.preview())
        redraw();
}

void VicView::canvasMoved(QPoint at, Qt::MouseButtons buttons) {
    const std::optional<BlockPixel> pixel = blockPixelAt(settings_, at.x(), at.y());
    if (!pixel) {
        statusLine_->clear();
        return; // outside the picture: nothing drawn, as in the editor
    }
    if (selecting_ != Selecting::No) {
        selectionMoved(*pixel);
        showPointer(*pixel);
        return;
    }
    if (stroke_.move(*pixel, buttons.testFlag(Qt::LeftButton), buttons.testFlag(Qt::RightButton)))
        redraw();
    showPointer(*pixel);
}

void VicView::canvasReleased(QPoint at, Qt::MouseButtons buttons) {
    if (buttons != Qt::NoButton)
        return;
    if (selecting_ != Selecting::No) {
        selectionReleased();
        return;
    }
    if (stroke_.release(blockPixelAt(settings_, at.x(), at.y())))
        redraw(); // the preview goes even when the shape changed nothing
}

// --- the selection ---

void VicView::selectionPressed(BlockPixel pixel) {
    selectFrom_ = pixel;
    if (selection_.contains(pixel)) {
        selecting_ = Selecting::Moving;
        model_.beginBlockEdit(block());
        return;
    }
    selecting_ = Selecting::Drawing;
    setSelection(vellumite::selectionBetween(model_.bank(), block(), pixel, pixel));
}

void VicView::selectionMoved(BlockPixel pixel) {
    if (selecting_ == Selecting::Drawing) {
        setSelection(vellumite::selectionBetween(model_.bank(), block(), selectFrom_, pixel));
        return;
    }
    // Whole pixels of the mode only, so the selection keeps under the pointer.
    const int unit = vellumite::selectionUnit(model_.bank(), block());
    const int dx = (pixel.x - selectFrom_.x) / unit * unit, dy = pixel.y - selectFrom_.y;
    if (dx == 0 && dy == 0)
        return;
    selectFrom_.x += dx;
    selectFrom_.y += dy;
    const EditorModel::Transaction action(model_);
    setSelection(model_.moveBlockSelection(selection_, dx, dy));
}

void VicView::selectionReleased() {
    if (selecting_ == Selecting::Moving)
        model_.endBlockEdit(); // the whole drag is one step of the view's undo
    selecting_ = Selecting::No;
}

void VicView::selectionKeyPressed(ViewAction action) {
    if (stroke_.underWay() || selecting_ != Selecting::No)
        return;
    if (action == ViewAction::Copy || action == ViewAction::Cut)
        publishSelection();
    if (action == ViewAction::Copy) {
        model_.copyBlockSelection(block(), selection_);
        return;
    }
    const vellumite::Block shown = block();
    const EditorModel::Transaction transaction(model_);
    model_.beginBlockEdit(shown);
    switch (action) {
    case ViewAction::Cut:
        model_.cutBlockSelection(selection_);
        break;
    case ViewAction::Paste:
        if (const auto& clip = model_.blockClip()) {
            const BlockPixel at{selection_.left, selection_.top};
            model_.pasteBlockSelection(at);
            setSelection(vellumite::selectionBetween(
                model_.bank(), shown, at, {at.x + clip->width - 1, at.y + clip->height - 1}));
        }
        break;
    case ViewAction::SelectionLeft:
        setSelection(model_.moveBlockSelection(selection_, -1, 0));
        break;
    case ViewAction::SelectionRight:
        setSelection(model_.moveBlockSelection(selection_, 1, 0));
        break;
    case ViewAction::SelectionUp:
        setSelection(model_.moveBlockSelection(selection_, 0, -1));
        break;
    case ViewAction::SelectionDown:
        setSelection(model_.moveBlockSelection(selection_, 0, 1));
        break;
    case ViewAction::FlipSelectionLeftRight:
    case ViewAction::FlipSelectionTopBottom:
        model_.flipBlockSelection(selection_, action == ViewAction::FlipSelectionLeftRight);
        break;
    default:
        break;
    }
    model_.endBlockEdit();
}

// The desktop clipboard gets the selection as a PNG in the colours shown.
void VicView::publishSelection() {
    vellumite::IndexedPicture picture;
    picture.width = selection_.width;
    picture.height = selection_.height;
    picture.pixels = vellumite::shownAreaColours(
        model_.bank(), block(), vellumite::sharedColoursOf(model_.penColours()), selection_);
    std::vector<std::uint8_t> png;
    if (!vellumite::encodeIndexedPng(picture, {}, png,
                                     vellumite::paletteOf(model_.palette()).colours))
        return;
    auto* data = new QMimeData;
    const QByteArray bytes(reinterpret_cast<const char*>(png.data()),
                           static_cast<qsizetype>(png.size()));
    data->setData("image/png", bytes);
    data->setImageData(QImage::fromData(bytes, "PNG"));
    QGuiApplication::clipboard()->setMimeData(data);
}

void VicView::setSelection(vellumite::BlockRect area) {
    selection_ = area.empty() ? vellumite::BlockRect{} : area;
    canvas_->showSelection(selectionPicture());
}

// The picture pixels of the selection's corner pixels and all between.
QRect VicView::selectionPicture() const {
    if (selection_.empty())
        return {};
    const auto areaOf = [this](BlockPixel p) {
        const vellumite::PixelTarget t = vellumite::targetOf(settings_, 0, p);
        const vellumite::PictureArea a =
            vellumite::blockPixelArea(settings_, t.place, t.row, t.column);
        return QRect(a.left, a.top, a.width, a.height);
    };
    return areaOf({selection_.left, selection_.top})
        .united(areaOf(
            {selection_.left + selection_.width - 1, selection_.top + selection_.height - 1}));
}

void VicView::zoomWheeled(QPoint at, int steps) {
    const int zoom = std::clamp(settings_.zoom + steps, 1, BlockSettings::MaxZoom);
    if (zoom == settings_.zoom && !setup_.fitZoom)
        return;
    // Where the pointer is, as a share of the picture, and where in the scrolled place.
    const QPointF share(double(at.x()) / canvas_->width(), double(at.y()) / canvas_->height());
    const QPoint inView = canvas_->mapTo(canvasArea_->viewport(), at);
    VicViewSetup chosen = setup_;
    chosen.fitZoom = false;
    chosen.settings.zoom = zoom;
    controls_->showChoices(chosen);
    setupChanged(false); // the window stays: the canvas scrolls
    const QPoint now(int(share.x() * canvas_->width()), int(share.y() * canvas_->height()));
    canvasArea_->horizontalScrollBar()->setValue(now.x() - inView.x());
    canvasArea_->verticalScrollBar()->setValue(now.y() - inView.y());
}

void VicView::chooseTool(std::size_t tool) {
    if (stroke_.underWay())
        return; // a shape under way keeps its tool until the release
    controls_->chooseTool(tool);
}

void VicView::moveBlockPressed(vellumite::BlockMove move) {
    if (stroke_.underWay())
        return;
    const EditorModel::Transaction action(model_);
    model_.beginBlockEdit(block());
    model_.moveWholeBlock(move);
    model_.endBlockEdit();
}

void VicView::undoPressed() {
    if (stroke_.underWay())
        return;
    if (model_.undoBlockEdit() == vellumite::HistoryStep::Dropped)
        statusLine_->setText(QString("Undo not done: ") + HistoryDropped);
}

void VicView::redoPressed() {
    if (stroke_.underWay())
        return;
    if (model_.redoBlockEdit() == vellumite::HistoryStep::Dropped)
        statusLine_->setText(QString("Redo not done: ") + HistoryDropped);
}

void VicView::showPointer(BlockPixel pixel) {
    const vellumite::ShownPixel shown = shownPixelAt(
        model_.bank(), block(), vellumite::sharedColoursOf(model_.penColours()), pixel);
    if (shown.sprite < 0) {
        statusLine_->setText("No sprite here");
        return;
    }
    statusLine_->showReadOut(shown.sprite, shown.column, shown.row, shown.colour);
}

} // namespace vellumite::ui
