// The main window: the Editor and Browser pages, the menus and the four clipboard buttons. It owns
// the one EditorModel, and its RedrawOwner turns each change into the redraws that show it.
#pragma once

#include "editor_model.h"
#include "pictures/sprite_pictures.h"
#include "platform/colour_panel.h"
#include "platform/image_button.h"
#include "platform/image_list.h"
#include "platform/kept_label.h"
#include "platform/picture_box.h"
#include "platform/status_panel.h"
#include "redraw_owner.h"

#include <QByteArrayList>
#include <QImage>
#include <QMainWindow>
#include <QStringList>
#include <QVector>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMimeData;
class QMenu;
class QRadioButton;
class QScrollBar;
class QTabWidget;

class TForm2;
class VicView;

namespace vellumite {
class TextExportFolder;
}

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate; arguments are the command line's operands, the bytes
    // as given.
    explicit TForm1(const QByteArrayList& arguments, QWidget* parent = nullptr);
    // The same for names held as text (tests, file managers).
    explicit TForm1(const QStringList& arguments, QWidget* parent = nullptr);
    ~TForm1() override;

    vellumite::EditorModel model;
    // Every redraw of the window goes through here; other views subscribe to its reports.
    vellumite::ui::RedrawOwner redraws{redrawViews()};

    // --- widgets on the window ---
    QWidget* ClientArea = nullptr; // 306 x 342 below the menu bar
    QWidget* Bevel1 = nullptr;     // the line along the top edge
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "Editor"
    QWidget* TabSheet2 = nullptr; // "Browser"
    vellumite::ui::ImageButton* Btn_Cut = nullptr;
    vellumite::ui::ImageButton* Btn_Copy = nullptr;
    vellumite::ui::ImageButton* Btn_Paste = nullptr;
    vellumite::ui::ImageButton* Btn_Undo = nullptr;
    vellumite::ui::StatusPanel* StatusBar1 = nullptr;

    // --- Editor page ---
    vellumite::ui::PictureBox* Image1 = nullptr; // the enlarged sprite
    vellumite::ui::ShapeBar* Shape1 = nullptr;
    vellumite::ui::ShapeBar* Shape2 = nullptr;
    vellumite::ui::ShapeBar* Shape3 = nullptr;
    vellumite::ui::ShapeBar* Shape4 = nullptr;
    vellumite::ui::PictureBox* Image3 = nullptr; // the preview
    vellumite::ui::KeptLabel* Label1 = nullptr;  // the sprite number
    QCheckBox* GridToggle = nullptr;
    QCheckBox* UpperSet = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    vellumite::ui::ImageButton* Btn_Up = nullptr;
    vellumite::ui::ImageButton* Btn_Down = nullptr;
    vellumite::ui::ImageButton* Btn_Left = nullptr;
    vellumite::ui::ImageButton* Btn_Right = nullptr;
    vellumite::ui::ImageButton* Btn_FlipX = nullptr;
    vellumite::ui::ImageButton* Btn_FlipY = nullptr;
    vellumite::ui::ImageButton* Btn_SymmX = nullptr;
    vellumite::ui::ImageButton* Btn_SymmY = nullptr;
    QCheckBox* MCToggle = nullptr;
    QFrame* Bevel2 = nullptr;
    vellumite::ui::PictureBox* Image4 = nullptr; // the colour strip
    vellumite::ui::ColourPanel* Panel1 = nullptr;
    vellumite::ui::ColourPanel* Panel2 = nullptr;
    vellumite::ui::ColourPanel* Panel3 = nullptr;
    vellumite::ui::ColourPanel* Panel4 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // "Transparent"
    QRadioButton* RadioButton2 = nullptr; // "Sprite colour"
    QRadioButton* RadioButton3 = nullptr; // "Multi-colour 1"
    QRadioButton* RadioButton4 = nullptr; // "Multi-colour 2"

    // --- Browser page ---
    vellumite::ui::PictureBox* Image2 = nullptr; // the thumbnail grid
    QLabel* Label2 = nullptr;
    QScrollBar* ScrollBar2 = nullptr; // first grid row shown
    QScrollBar* ScrollBar3 = nullptr; // first grid column shown

    // Released faces 0-11, pressed faces 12-23, in the order of imageButtons().
    vellumite::ui::ImageList ImageList1;

    // --- menus ---
    QMenu* File1 = nullptr;
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QMenu* Save1 = nullptr;
    QAction* First161k1 = nullptr;
    QAction* First322k1 = nullptr;
    QAction* First644k1 = nullptr;
    QAction* First1281 = nullptr;
    QAction* Specify1 = nullptr;
    QAction* SaveAll1 = nullptr;
    QAction* Import1 = nullptr;
    QAction* Export1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* NudgeUp1 = nullptr;
    QAction* NudgeDown1 = nullptr;
    QAction* NudgeLeft1 = nullptr;
    QAction* NudgeRight1 = nullptr;
    QAction* FlipHorizontal1 = nullptr; // "Flip Top to Bottom"
    QAction* FlipVertical1 = nullptr;   // "Flip Left to Right"
    QAction* SymmetrizeHorizontal1 = nullptr;
    QAction* SymmetrizeVertical1 = nullptr;
    QAction* Undo1 = nullptr;
    QMenu* View1 = nullptr; // "Tools"
    QAction* animator1 = nullptr;
    QAction* Viewtextdata1 = nullptr;
    QAction* vicViewItem = nullptr;
    QMenu* Options1 = nullptr; // "Special"
    QAction* CopyCurrentSpriteAttributesToAll1 = nullptr;
    QAction* Takeoutblanks1 = nullptr;
    QAction* CutRange1 = nullptr;
    QAction* CopyRange1 = nullptr;
    QAction* PasteRange1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;

    // --- rendering ---
    // 24 x 21, indexed by colour number; scratch for one sprite at a time. The enlarged editor
    // picture is drawn straight into Image1's canvas.
    QImage spriteImage;
    QFont spriteImageFont;

    // --- browser ---
    std::array<int, 5> browserCellLeft{};
    std::array<int, 5> browserCellTop{};
    int hoveredSprite = 0;

    // --- files ---
    QString documentName;
    QString textExportPath;
    std::unique_ptr<vellumite::TextExportFolder> textExportFolder; // where textExportPath lies

    // The twelve image buttons in face order: Cut, Copy, Paste, Up, Down, Left, Right, FlipX,
    // FlipY, SymmX, SymmY, Undo.
    std::array<vellumite::ui::ImageButton*, 12> imageButtons() const;

    // --- start-up and shut-down ---
    void FormCreate(const QByteArrayList& arguments);
    bool FormCloseQuery(); // true when the window may close
    void FormClose();
    void Exit1Click();
    void About1Click();

    // --- rendering (each asks the redraw owner, which draws now or at the end of the command) ---
    void CreateDisplayPalette();
    void RenderSprite(int index, bool mark);
    void DrawPreview();
    void DrawEditorImage();
    void RedrawCurrentSprite();
    void RefreshEditor();

    // --- files ---
    void File1Click();
    void Open1Click();
    void SaveAll1Click();
    void First161k1Click();
    void First322k1Click();
    void First644k1Click();
    void First1281Click();
    void Specify1Click();
    // path: the file name's bytes as the file system takes them.
    void loadSpriteFile(const QByteArray& path);
    // --- import and export of sheets, program files and source code ---
    void Import1Click();
    void Export1Click();
    // Runs the save dialog and writes byteCount bytes of the bank and the side-file; false when
    // cancelled or failed.
    bool saveSpriteFile(std::size_t byteCount);
    void setDocumentName(const QString& name);

    // --- editing ---
    void Image1MouseDown(Qt::MouseButton button, Qt::MouseButtons shift, int x, int y);
    void Image1MouseMove(Qt::MouseButtons shift, int x, int y);
    void Image1MouseUp();
    void paintUnderPointer(Qt::MouseButtons shift, int column, int row, bool multicolour);
    void FormMouseMove();
    void GridToggleClick();
    void MCToggleClick();
    void ScrollBar1Change();
    void UpperSetClick();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void Image4MouseDown(int x, int y);
    void recolourPanels();
    void drawColourStrip();
    void imageButtonDown(int n);
    void imageButtonUp(int n);
    void Action1Execute();
    void Action2Execute();
    void Action3Execute();
    void Action4Execute();
    void Action5Execute();
    void Action6Execute();
    void Action7Execute();
    void Action8Execute();
    void Action9Execute();
    void Action10Execute();
    void Action11Execute();
    void Action12Execute();

    // --- browser ---
    void RefreshBrowser();
    void ScrollBar2Change();
    void PageControl1Change();
    void Image2MouseMove(int x, int y);
    void Image2Click();
    void Image2DblClick();

    // --- bank commands, range dialog, animator, text export ---
    void New1Click();
    void Takeoutblanks1Click();
    void CopyCurrentSpriteAttributesToAll1Click();
    void CutRange1Click();
    void CopyRange1Click();
    void PasteRange1Click();
    void animator1Click();
    void Viewtextdata1Click();

    // --- the VIC-II view (a tool window, open or not) ---
    VicView* vicView = nullptr;
    void openVicView();
    void redrawVicView(); // after each command that changed the bank, the sprite or the colours

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // One sprite file dropped on the window opens as "Open..." would; several open nothing.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static QByteArray droppedSpriteFile(const QMimeData* data);
    void buildWindow();
    void buildEditorPage();
    void buildBrowserPage();
    void buildMenus();
    void wireEditing();
    void wireBrowser();
    void wireFileCommands();
    void wireInterchangeCommands();
    void wireBankCommands();
    void wireVicView();
    void hookModel();
    void transformCommand(vellumite::Transform transform);

    // What the redraw owner runs.
    vellumite::ui::RedrawOwner::Views redrawViews();
    void syncEditorControls(); // RefreshEditor's steps before the drawing
    void drawCurrentSprite();  // RenderSprite, DrawPreview, DrawEditorImage
    void drawBrowser();

    std::optional<vellumite::ui::pictures::NumberStamp> numberStamp_;
    bool closing_ = false;
};

// The one main window, as the other windows reach it.
extern TForm1* Form1;
