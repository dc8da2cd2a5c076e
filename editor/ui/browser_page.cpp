/*
 * Shows 25 neighbouring sprites of the bank as thumbnails and turns mouse, scroll bar and arrow
 * key input into calls on the model. The widgets are created on the first show, and until then the
 * sync and redraw calls return at once. Input handlers change the model rather than the picture;
 * drawing happens when syncBrowserControls and redrawBrowser run, and both read the scroll
 * position and current sprite back from the model. Hovering records the sprite under the pointer,
 * which the click and double-click handlers then use.
 */
#include "browser_page.h"

#include "pictures/sprite_pictures.h"
#include "platform/fonts.h"
#include "platform/picture_box.h"
#include "platform/status_panel.h"
#include "platform/widget_placing.h"

#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>

#include <algorithm>

namespace vellumite::ui {

namespace {

// Serves as the row count too, since the grid is square. A sprite's index is row * 16 + column, so
// sprite 37 sits in row 2, column 5.
constexpr int GridColumns = 16;

} // namespace

BrowserPage::BrowserPage(vellumite::EditorModel& model, RedrawOwner& redraws, StatusPanel& status)
    : model_(model), redraws_(redraws), status_(status) {
    setObjectName("TabSheet2");
    for (int i = 0; i < pictures::BrowserCells; ++i) {
        browserCellLeft_[static_cast<std::size_t>(i)] = pictures::BrowserCellPitchX * i;
        browserCellTop_[static_cast<std::size_t>(i)] = pictures::BrowserCellPitchY * i;
    }
}

void BrowserPage::build() {
    if (built())
        return;
    spriteImage_ = pictures::makeSpriteImage();
    numberStamp_ = std::make_unique<pictures::NumberStamp>(spriteNumberFont());
    // From this assignment on built() is true, so the sprite image and number stamp that
    // redrawBrowser needs are made before it.
    thumbnailPicture_ = new PictureBox(this, "Image2", QSize(244, 214));
    thumbnailPicture_->move(5, 5);
    hintLabel_ = placed(new QLabel("double-click on a sprite image to select it for editing", this),
                        "Label2", QRect(5, 245, 240, 13));
    // The last position is 11 because 16 rows or columns less the 5 on show leaves 11.
    rowScrollBar_ = scrollBar(this, "ScrollBar2", QRect(255, 5, 16, 210), Qt::Vertical, 11);
    columnScrollBar_ = scrollBar(this, "ScrollBar3", QRect(5, 225, 246, 16), Qt::Horizontal, 11);
    // Made after the page was shown, they are shown by hand.
    for (QWidget* part :
         {static_cast<QWidget*>(thumbnailPicture_), static_cast<QWidget*>(hintLabel_),
          static_cast<QWidget*>(rowScrollBar_), static_cast<QWidget*>(columnScrollBar_)})
        part->show();

    // The owner sets the bars with their signals blocked: these run for the user's scrolling.
    const auto scrolled = [this] {
        // Moving either bar sends both positions, as the model takes row and column together.
        model_.scrollBrowser(rowScrollBar_->value(), columnScrollBar_->value());
    };
    connect(rowScrollBar_, &QScrollBar::valueChanged, this, scrolled);
    connect(columnScrollBar_, &QScrollBar::valueChanged, this, scrolled);
    connect(thumbnailPicture_, &PictureBox::mouseMoved, this,
            [this](Qt::MouseButtons, int x, int y) { thumbnailsHovered(x, y); });
    connect(thumbnailPicture_, &PictureBox::clicked, this, [this] { thumbnailsClicked(); });
    connect(thumbnailPicture_, &PictureBox::doubleClicked, this,
            [this] { thumbnailsDoubleClicked(); });
    addKeys();
    // What the owner's redraws would have drawn had the page been there: the page is brought in
    // step with the model here once, as any view is when it is made.
    thumbnailPicture_->canvas().fill(palette().color(QPalette::Window));
    syncBrowserControls();
    redrawBrowser();
}

void BrowserPage::addKeys() {
    const auto onKey = [this](Qt::Key key, std::function<void()> run) {
        // Each shortcut starts disabled and is switched on by showEvent. The window-wide context
        // lets the keys work without the page itself having the focus.
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, std::move(run));
        keys_.push_back(shortcut);
    };
    onKey(Qt::Key_Left, [this] { arrowPressed(-1, 0); });
    onKey(Qt::Key_Right, [this] { arrowPressed(1, 0); });
    onKey(Qt::Key_Up, [this] { arrowPressed(0, -1); });
    onKey(Qt::Key_Down, [this] { arrowPressed(0, 1); });
    onKey(Qt::Key_Return, [this] { editChosenSprite(); });
    onKey(Qt::Key_Enter, [this] { editChosenSprite(); });
}

void BrowserPage::showEvent(QShowEvent* event) {
    // Must come before the loop: on the first show it is build that fills keys_, and an empty list
    // would leave the shortcuts disabled.
    build();
    for (QShortcut* key : keys_)
        key->setEnabled(true);
    QWidget::showEvent(event);
}

void BrowserPage::hideEvent(QHideEvent* event) {
    for (QShortcut* key : keys_)
        key->setEnabled(false);
    QWidget::hideEvent(event);
}

// Defined here, where NumberStamp is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
BrowserPage::~BrowserPage() = default;

void BrowserPage::syncBrowserControls() {
    if (!built())
        return;
    // Without the blockers, setting the row would run the scroll handler while the column bar
    // still held its old value, and that old column would go back into the model.
    const QSignalBlocker rows(rowScrollBar_), columns(columnScrollBar_);
    rowScrollBar_->setValue(model_.browserRow());
    columnScrollBar_->setValue(model_.browserColumn());
}

// Overwrites the shared spriteImage_, so the caller has to use the result before rendering another
// sprite.
void BrowserPage::RenderSprite(int index, bool mark) {
    pictures::renderSpriteImage(model_.bank().SpriteRecordAt(index), model_.penColours(),
                                spriteImage_);
    if (mark)
        numberStamp_->stamp(spriteImage_, index);
}

void BrowserPage::redrawBrowser() {
    if (!built())
        return;
    const int vpos = model_.browserRow();
    const int hpos = model_.browserColumn();
    QImage& canvas = thumbnailPicture_->canvas();
    for (int r = 0; r < pictures::BrowserCells; ++r) {
        for (int c = 0; c < pictures::BrowserCells; ++c) {
            // With first row 3 and first column 2, the cell at r = 1, c = 4 shows (3 + 1) * 16 + 2
            // + 4 = 70. At the last scroll position, 11 and 11, the bottom right cell is sprite
            // 255.
            const int n = (vpos + r) * GridColumns + hpos + c;
            RenderSprite(n, n == model_.currentSprite());
            pictures::drawSpriteImage(
                spriteImage_, canvas,
                pictures::browserThumbnail(browserCellLeft_[static_cast<std::size_t>(c)],
                                           browserCellTop_[static_cast<std::size_t>(r)]));
        }
    }
    thumbnailPicture_->canvasChanged();
}

void BrowserPage::thumbnailsHovered(int x, int y) {
    // Column and row 0 of the picture count as outside it.
    if (x <= 0 || y <= 0 || x >= thumbnailPicture_->width() || y >= thumbnailPicture_->height())
        return;
    const int column = x / pictures::BrowserCellPitchX;
    const int row = y / pictures::BrowserCellPitchY;
    // Kept after the pointer leaves the picture, because positions outside return before reaching
    // this line.
    hoveredSprite_ = (model_.browserRow() + row) * GridColumns + model_.browserColumn() + column;
    status_.setSimpleText(QString::asprintf("sprite number :%03d", hoveredSprite_));
}

void BrowserPage::thumbnailsClicked() {
    model_.markSprite(hoveredSprite_);
}

void BrowserPage::chooseSprite(int index) {
    const int row = index / GridColumns;
    const int column = index % GridColumns;
    const int last = pictures::BrowserCells - 1;
    const int lastFirst = GridColumns - pictures::BrowserCells; // the bars' last position
    // The inner clamp moves the view no further than needed to show the sprite; the outer one
    // keeps it within 0 to 11. From first row 0, sprite 100 (row 6, column 4) gives clamp(0, 2, 6)
    // = 2, so row 6 becomes the lowest row shown.
    const int firstRow = std::clamp(std::clamp(model_.browserRow(), row - last, row), 0, lastFirst);
    const int firstColumn =
        std::clamp(std::clamp(model_.browserColumn(), column - last, column), 0, lastFirst);
    // Holds the redraws until the scroll and the mark are both done, so the page is drawn once.
    const RedrawOwner::Batch batch(redraws_);
    if (firstRow != model_.browserRow() || firstColumn != model_.browserColumn())
        model_.scrollBrowser(firstRow, firstColumn);
    model_.markSprite(index);
}

void BrowserPage::arrowPressed(int columns, int rows) {
    const int row = model_.currentSprite() / GridColumns + rows;
    const int column = model_.currentSprite() % GridColumns + columns;
    // Row and column are checked separately so that a move stops at the edge instead of wrapping:
    // Right on sprite 15 gives column 16 and is ignored, rather than going on to sprite 16 in the
    // next row.
    if (row < 0 || row >= GridColumns || column < 0 || column >= GridColumns)
        return;
    chooseSprite(row * GridColumns + column);
}

// Enter does what a double click does, for the marked sprite.
void BrowserPage::editChosenSprite() {
    const RedrawOwner::Batch batch(redraws_);
    model_.showPage(vellumite::Page::Editor);
    model_.showSprite(model_.currentSprite());
}

void BrowserPage::thumbnailsDoubleClicked() {
    // Groups the page change and the sprite change into one round of redraws.
    const RedrawOwner::Batch batch(redraws_);
    model_.showPage(vellumite::Page::Editor);
    model_.showSprite(hoveredSprite_);
}

} // namespace vellumite::ui
