// The main window: the Editor and Browser pages in a page control, the four clipboard buttons and
// the status line below them, and the menus. It owns the one EditorModel and its redraw owner, and
// composes the pages and the commands; it shows the page, the title and the enabled commands the
// model decides, plays the animator on itself, and asks before it closes.
#pragma once

#include "animation_target.h"
#include "model/editor_model.h"
#include "redraw_owner.h"

#include <QByteArrayList>
#include <QMainWindow>
#include <QStringList>

#include <memory>

class QTabWidget;

namespace vellumite::ui {

class BankCommands;
class BrowserPage;
class CommandTable;
class CrashRecovery;
class DesktopClipboard;
class EditorPage;
class FileCommands;
class InterchangeCommands;
class StatusPanel;
class TextDataView;
class VicView;

class MainWindow : public QMainWindow, public WindowView, public AnimationTarget {
    Q_OBJECT
public:
    // Builds the window and opens the file named by a single operand (the bytes as given).
    explicit MainWindow(const QByteArrayList& arguments, QWidget* parent = nullptr);
    // The same for names held as text (tests, file managers).
    explicit MainWindow(const QStringList& arguments, QWidget* parent = nullptr);
    ~MainWindow() override;

    vellumite::EditorModel& model() { return model_; }
    const vellumite::EditorModel& model() const { return model_; }
    // The window's commands, the rows its menus and buttons are made from.
    const CommandTable& commands() const { return *commands_; }
    // Every redraw of the window goes through here; other views subscribe to its reports.
    RedrawOwner& redraws() { return *redraws_; }
    FileCommands& fileCommands() { return *fileCommands_; }
    // Where "View Text Data..." writes its text.
    QString textExportPath() const;
    // Keeps a copy of unsaved work for a crash, and offers back one a crashed run left (the
    // program does; tests that want it call it with their own XDG_STATE_HOME).
    void keepRecoveryCopies();
    CrashRecovery* recovery() const { return recovery_.get(); }
    // The VIC-II view, once opened (it stays for the run); null before.
    VicView* vicView() const { return vicView_; }

    // --- what the redraw owner asks for ---
    void syncPage() override;
    void syncTitle() override;
    void setCommandEnabled(vellumite::ModelCommand command, bool enabled) override;

    // --- what the animator asks for ---
    int shownSprite() const override { return model_.currentSprite(); }
    void showSprite(int index) override { model_.showSprite(index); }
    void showEditorPage() override { model_.showPage(vellumite::Page::Editor); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // One sprite file dropped on the window opens as "Open..." would; several open nothing.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildWindow();
    void addCommands();
    void addKeys();
    // A sprite chosen by key: shown in the editor, or marked in the browser and scrolled to.
    void goToSprite(int index);
    void start(const QByteArrayList& arguments);
    bool closeConfirmed();
    void closeTools();
    void pageChosen();
    void playAnimator();
    void openVicView();
    // Shown by every picture at once, and remembered for the next run.
    void choosePalette(vellumite::PaletteId palette);
    void showAbout();
    void showShortcuts();

    vellumite::EditorModel model_;
    std::unique_ptr<RedrawOwner> redraws_;

    QWidget* clientArea_ = nullptr; // 306 x 342 below the menu bar
    QTabWidget* pageControl_ = nullptr;
    StatusPanel* statusBar_ = nullptr;
    EditorPage* editorPage_ = nullptr;
    BrowserPage* browserPage_ = nullptr;
    CommandTable* commands_ = nullptr;

    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<InterchangeCommands> interchange_;
    std::unique_ptr<BankCommands> bankCommands_;
    std::unique_ptr<TextDataView> textDataView_;
    std::unique_ptr<DesktopClipboard> desktopClipboard_;
    VicView* vicView_ = nullptr;
    bool closing_ = false;
    std::unique_ptr<CrashRecovery> recovery_; // last: it hears the redraw owner until it goes
};

} // namespace vellumite::ui
