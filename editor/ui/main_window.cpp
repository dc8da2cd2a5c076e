// The main window's parts put together, its start-up and closing, and what it shows of the model
// itself: the page in front, the title, the enabled commands and the status line's hints.
#include "main_window.h"

#include "about_box.h"
#include "animator_dialog.h"
#include "bank_commands.h"
#include "browser_page.h"
#include "command_table.h"
#include "crash_recovery.h"
#include "desktop_clipboard.h"
#include "editor_page.h"
#include "file_commands.h"
#include "interchange_commands.h"
#include "palette_setting.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/page_control.h"
#include "platform/status_panel.h"
#include "platform/user_settings.h"
#include "platform/widget_placing.h"
#include "shortcuts_box.h"
#include "text_data_view.h"
#include "vic_view/vic_view.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QSignalBlocker>
#include <QStatusTipEvent>

namespace vellumite::ui {

namespace {

QByteArrayList encodedNames(const QStringList& names) {
    QByteArrayList encoded;
    for (const QString& name : names)
        encoded << QFile::encodeName(name);
    return encoded;
}

// A sunken line along the top edge of its rectangle.
class TopLine : public QWidget {
public:
    TopLine(QWidget* parent, QRect geometry) : QWidget(parent) {
        setObjectName("Bevel1");
        setGeometry(geometry);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, 1, width() - 1, 1);
    }
};

} // namespace

MainWindow::MainWindow(const QStringList& arguments, QWidget* parent)
    : MainWindow(encodedNames(arguments), parent) {}

MainWindow::MainWindow(const QByteArrayList& arguments, QWidget* parent)
    : QMainWindow(parent), redraws_(std::make_unique<RedrawOwner>(model_)) {
    buildWindow();
    fileCommands_ = std::make_unique<FileCommands>(model_, *this);
    interchange_ = std::make_unique<InterchangeCommands>(model_, *this);
    bankCommands_ = std::make_unique<BankCommands>(model_, *this);
    textDataView_ = std::make_unique<TextDataView>(model_, *this);
    desktopClipboard_ = std::make_unique<DesktopClipboard>(model_, this);
    addCommands();
    addKeys();
    // The VIC-II view hears, once per command, what it changed and which sprites.
    connect(redraws_.get(), &RedrawOwner::redrawn, this,
            [this](vellumite::Changes changes, const vellumite::ChangedSprites& sprites) {
                if (vicView_)
                    vicView_->changed(changes, sprites);
            });
    model_.choosePalette(readPaletteSetting(*openUserSettings()));
    model_.observe(redraws_.get());
    redraws_->attach(*editorPage_, *browserPage_, *this);
    start(arguments);
    setAcceptDrops(true);
    move(164, 53);
    // Fixed size: the client area plus the menu bar; no resizing, no maximising.
    setFixedSize(clientArea_->width(), clientArea_->height() + menuBar()->sizeHint().height());
}

MainWindow::~MainWindow() {
    model_.observe(nullptr);
    // The widgets go first, while the model and the pieces their handlers call are still there.
    delete vicView_;
    delete takeCentralWidget();
}

void MainWindow::buildWindow() {
    setObjectName("Form1");
    setWindowTitle("Vellumite");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(windowFont());

    clientArea_ = new QWidget(this);
    clientArea_->setObjectName("ClientArea");
    clientArea_->setFixedSize(306, 342);
    clientArea_->setMouseTracking(true);
    clientArea_->installEventFilter(this);
    setCentralWidget(clientArea_);

    new TopLine(clientArea_, QRect(0, 0, 331, 21));
    pageControl_ = placed(new PageControl(clientArea_), "PageControl1", QRect(0, 5, 306, 286));
    pageControl_->setUsesScrollButtons(false);
    statusBar_ = new StatusPanel(clientArea_, "StatusBar1", QRect(0, 323, 306, 19));
    editorPage_ = new EditorPage(model_, *redraws_, *statusBar_);
    browserPage_ = new BrowserPage(model_, *redraws_, *statusBar_);
    pageControl_->addTab(editorPage_, "Editor");
    pageControl_->addTab(browserPage_, "Browser");
    connect(pageControl_, &QTabWidget::currentChanged, this, [this] { pageChosen(); });
    menuBar()->setObjectName("MainMenu1");
    commands_ = new CommandTable(*redraws_, *menuBar(), *clientArea_, *editorPage_);
}

// Start-up is one batch: every view is drawn once, with the file of a single operand loaded.
void MainWindow::start(const QByteArrayList& arguments) {
    const RedrawOwner::Batch batch(*redraws_);
    if (arguments.size() == 1)
        fileCommands_->loadSpriteFile(arguments.front());
    redraws_->changed(Change::Palette | Change::Records | Change::Attributes | Change::ShownSprite |
                          Change::SharedColours | Change::Pens | Change::Page | Change::Document,
                      vellumite::ChangedSprites().set());
    // Paste has nothing to take unless another program left a sprite on the desktop clipboard.
    setCommandEnabled(ModelCommand::Paste, desktopClipboard_->canPaste());
    setCommandEnabled(ModelCommand::PasteRange, false);
    setCommandEnabled(ModelCommand::Redo, false);
}

QString MainWindow::textExportPath() const {
    return textDataView_->textExportPath();
}

// --- in step with the model ---

void MainWindow::syncPage() {
    const QSignalBlocker blocker(pageControl_);
    pageControl_->setCurrentWidget(model_.page() == Page::Editor
                                       ? static_cast<QWidget*>(editorPage_)
                                       : static_cast<QWidget*>(browserPage_));
}

// Unsaved changes show as a star after the name.
void MainWindow::syncTitle() {
    setWindowTitle("Vellumite - " +
                   shownName(QFile::decodeName(QByteArray::fromStdString(model_.documentName()))) +
                   (model_.modified() ? "*" : ""));
}

void MainWindow::setCommandEnabled(ModelCommand command, bool enabled) {
    commands_->setEnabled(command, enabled);
}

void MainWindow::pageChosen() {
    model_.showPage(pageControl_->currentWidget() == browserPage_ ? Page::Browser : Page::Editor);
}

// --- tools ---

void MainWindow::playAnimator() {
    AnimatorDialog animator(*this, this);
    animator.exec();
}

// One window for the whole run: closing hides it, so opening it again shows it where it was.
void MainWindow::openVicView() {
    if (!vicView_)
        vicView_ = new VicView(model_, this);
    vicView_->show();
    vicView_->raise();
    vicView_->activateWindow();
}

void MainWindow::choosePalette(PaletteId palette) {
    model_.choosePalette(palette);
    writePaletteSetting(*openUserSettings(), palette);
}

void MainWindow::showShortcuts() {
    ShortcutsBox box(*commands_, this);
    box.exec();
}

void MainWindow::showAbout() {
    AboutBox box(this);
    box.move(frameGeometry().topLeft() + QPoint(150, 100));
    box.exec();
}

void MainWindow::keepRecoveryCopies() {
    if (recovery_)
        return;
    recovery_ = std::make_unique<CrashRecovery>(model_, *redraws_, *fileCommands_, *this);
    recovery_->offerLeftCopy();
}

// --- closing ---

// With unsaved changes the box names the file and offers to save it first; a save that fails or
// is cancelled keeps the window open.
bool MainWindow::closeConfirmed() {
    if (!model_.modified())
        return showMessage(this, "Really Quit?", "Vellumite", ButtonSet::OkCancel, true) ==
               Answer::Ok;
    const QString name = QFile::decodeName(QByteArray::fromStdString(model_.documentName()));
    switch (showMessage(this, "Really Quit?\n\n" + shownName(name) + " has unsaved changes.",
                        "Vellumite", ButtonSet::SaveQuitCancel, true)) {
    case Answer::Save:
        return fileCommands_->save();
    case Answer::Discard:
        return true;
    default:
        return false;
    }
}

void MainWindow::closeTools() {
    if (vicView_)
        vicView_->close();
    textDataView_->removeExportFile();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    if (!closeConfirmed()) {
        event->ignore();
        return;
    }
    closing_ = true;
    closeTools();
    if (recovery_)
        recovery_->closing();
    event->accept();
}

// --- events ---

bool MainWindow::event(QEvent* event) {
    // Hints of the widget under the pointer go to the status line. Pop-up tips show only for the
    // widgets that have one of their own (the image buttons and the pens, naming their command);
    // a tip asked for elsewhere ends here unshown.
    if (event->type() == QEvent::StatusTip) {
        statusBar_->setSimpleText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    if (event->type() == QEvent::ToolTip)
        return true;
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A move over the bare window surface, outside every widget, clears the status line.
    if (watched == clientArea_ && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!clientArea_->childAt(move->position().toPoint()))
            statusBar_->setSimpleText(QString());
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!FileCommands::droppedSpriteFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QByteArray path = FileCommands::droppedSpriteFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    fileCommands_->openDropped(path);
}

} // namespace vellumite::ui
