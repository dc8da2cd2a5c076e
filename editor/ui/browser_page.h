// The Browser page: a 5 x 5 window onto the bank's 16 x 16 grid of sprites, drawn twice their
// size, with the current sprite marked; a click chooses a sprite, a double click edits it.
// The window starts on the Editor page, so the page's widgets, pictures and number font are made
// when it first shows; until then its redraws have nothing to draw.
#pragma once

#include "model/editor_model.h"
#include "redraw_owner.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QLabel;
class QShortcut;
class QScrollBar;

namespace vellumite::ui {

class PictureBox;
class StatusPanel;
namespace pictures {
class NumberStamp;
}

class BrowserPage : public QWidget, public BrowserView {
    Q_OBJECT
public:
    BrowserPage(vellumite::EditorModel& model, RedrawOwner& redraws, StatusPanel& status);
    ~BrowserPage() override;

    // Makes the page's widgets, drawn from the model, unless they are there already.
    void build();
    bool built() const { return thumbnailPicture_ != nullptr; }

    // --- what the redraw owner asks for ---
    void syncBrowserControls() override;
    void redrawBrowser() override;

    // The sprite under the pointer when it last moved over the thumbnails.
    int hoveredSprite() const { return hoveredSprite_; }

    // Marks sprite index, scrolling the thumbnails so that it shows.
    void chooseSprite(int index);

protected:
    // The arrow keys and Enter work while the page is in front.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void thumbnailsHovered(int x, int y);
    void thumbnailsClicked();
    void thumbnailsDoubleClicked();
    void addKeys();
    // An arrow key: the marked sprite moves by columns and rows of the bank's grid.
    void arrowPressed(int columns, int rows);
    void editChosenSprite();
    void RenderSprite(int index, bool mark);

    vellumite::EditorModel& model_;
    RedrawOwner& redraws_;
    StatusPanel& status_;

    PictureBox* thumbnailPicture_ = nullptr; // Image2
    QLabel* hintLabel_ = nullptr;            // Label2
    QScrollBar* rowScrollBar_ = nullptr;     // ScrollBar2: first grid row shown
    QScrollBar* columnScrollBar_ = nullptr;  // ScrollBar3: first grid column shown

    std::array<int, 5> browserCellLeft_{};
    std::array<int, 5> browserCellTop_{};
    int hoveredSprite_ = 0;
    std::vector<QShortcut*> keys_; // active only while the page shows

    // 24 x 21, indexed by colour number: one thumbnail before it is enlarged (once built).
    QImage spriteImage_;
    std::unique_ptr<pictures::NumberStamp> numberStamp_;
};

} // namespace vellumite::ui
