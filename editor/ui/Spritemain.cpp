// The main window's start-up, closing and the About box.
#include "Spritemain.h"

#include "About.h"
#include "VicView.h"
#include "platform/dialogs.h"
#include "text_export_folder.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QStatusTipEvent>

using namespace vellumite::ui;

TForm1* Form1 = nullptr;

namespace {

// Turns the names into the byte form the file system uses, so both constructors lead into the same
// start-up path.
QByteArrayList encodedNames(const QStringList& names) {
    QByteArrayList encoded;
    for (const QString& name : names)
        encoded << QFile::encodeName(name);
    return encoded;
}

} // namespace

TForm1::TForm1(const QStringList& arguments, QWidget* parent)
    : TForm1(encodedNames(arguments), parent) {}

TForm1::TForm1(const QByteArrayList& arguments, QWidget* parent) : QMainWindow(parent) {
    // Set before anything is built, so that code run by the steps below can already reach the
    // window through this pointer.
    Form1 = this;
    buildWindow();
    setAcceptDrops(true);
    // Hooks and connections refer to widgets made by buildWindow, and FormCreate changes the model
    // and draws, so it comes after all the wiring.
    hookModel();
    wireEditing();
    wireBrowser();
    wireFileCommands();
    wireInterchangeCommands();
    wireBankCommands();
    wireVicView();
    connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
    connect(About1, &QAction::triggered, this, [this] { About1Click(); });
    FormCreate(arguments);
    move(164, 53);
    // Fixed size: the client area plus the menu bar; no resizing, no maximising.
    setFixedSize(ClientArea->width(), ClientArea->height() + menuBar()->sizeHint().height());
}

TForm1::~TForm1() {
    // The hooks capture this window; clearing them stops the model from calling into it during
    // destruction.
    model.hooks = {};
    // Another window may have taken over the pointer since, and then it must stay.
    if (Form1 == this)
        Form1 = nullptr;
}

// The order matters: FormCreate gives button n picture n of ImageList1, so the two must change
// together.
std::array<ImageButton*, 12> TForm1::imageButtons() const {
    return {Btn_Cut,   Btn_Copy,  Btn_Paste, Btn_Up,    Btn_Down,  Btn_Left,
            Btn_Right, Btn_FlipX, Btn_FlipY, Btn_SymmX, Btn_SymmY, Btn_Undo};
}

void TForm1::hookModel() {
    model.hooks.changed = [this](vellumite::Changes changes) { redraws.changed(changes); };
    model.hooks.undoEnabledChanged = [this](bool enabled) { Btn_Undo->setEnabled(enabled); };
    model.hooks.pasteEnabledChanged = [this](bool enabled) { Paste1->setEnabled(enabled); };
}

void TForm1::FormCreate(const QByteArrayList& arguments) {
    // Painting goes to each widget's own surface; Qt paints and flushes all that one event changed
    // together, through its backing store, so nothing flickers. Start-up is one batch.
    const RedrawOwner::Batch batch(redraws);
    CreateDisplayPalette();
    drawColourStrip();
    recolourPanels();
    // The fresh bank and its name come first, so that a file given as an argument is loaded over
    // them.
    model.initialiseBank();
    setDocumentName("Untitled.spr");
    for (int i = 0; i < pictures::BrowserCells; ++i) {
        browserCellLeft[static_cast<std::size_t>(i)] = pictures::BrowserCellPitchX * i;
        browserCellTop[static_cast<std::size_t>(i)] = pictures::BrowserCellPitchY * i;
    }
    const auto buttons = imageButtons();
    for (int n = 0; n < 12; ++n)
        ImageList1.draw(n, buttons[static_cast<std::size_t>(n)]);
    Image2->canvas().fill(palette().color(QPalette::Window));
    Image2->canvasChanged();
    // Exactly one argument is opened as a sprite file; with none or several the window keeps the
    // new bank.
    if (arguments.size() == 1)
        loadSpriteFile(arguments.front());
    RefreshBrowser();
    RefreshEditor();
    // Both paste commands start disabled. The model's hook switches Paste1 later, and the range
    // dialog enables PasteRange1.
    Paste1->setEnabled(false);
    PasteRange1->setEnabled(false);
    textExportFolder = std::make_unique<vellumite::TextExportFolder>(
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
            .toStdString());
    textExportPath = QFile::decodeName(textExportFolder->exportPath().c_str());
}

bool TForm1::FormCloseQuery() {
    return showMessage(this, "Really Quit?", "Vellumite", ButtonSet::OkCancel, true) == Answer::Ok;
}

void TForm1::FormClose() {
    // The pointer is null when there is no such view to close.
    if (vicView)
        vicView->close();
    spriteImage = QImage();
    // Uses the folder object made in FormCreate, which therefore has to have run.
    textExportFolder->removeExportFile();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Once quitting is agreed, a further close event is accepted without asking again or repeating
    // the cleanup.
    if (closing_) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // Set before the cleanup, so a close event arriving during it takes the short way out above.
    closing_ = true;
    FormClose();
    event->accept();
}

void TForm1::Exit1Click() {
    // Goes through closeEvent, so the menu command asks the same question as the close box.
    close();
}

void TForm1::About1Click() {
    TAboutBox box(this);
    box.move(frameGeometry().topLeft() + QPoint(150, 100));
    // Runs modally, so the box can live on the stack until the user closes it.
    box.exec();
}

bool TForm1::event(QEvent* event) {
    // Hints of the widget under the pointer go to the status line, never to a pop-up tip.
    if (event->type() == QEvent::StatusTip) {
        // Qt sends an empty tip when the pointer leaves a widget, which clears the line again.
        StatusBar1->setSimpleText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    if (event->type() == QEvent::ToolTip)
        return true;
    return QMainWindow::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ClientArea && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // childAt finds no widget only over the bare background, so moves over a child do not
        // count. The event is then passed on to the base class either way.
        if (!ClientArea->childAt(move->position().toPoint()))
            FormMouseMove();
    }
    return QMainWindow::eventFilter(watched, event);
}
