// The Browser page: a 5 x 5 window onto the bank's 16 x 16 grid of sprites, drawn twice their size.
#include "Spritemain.h"

#include <QScrollBar>
#include <QTabWidget>

using namespace vellumite;
using namespace vellumite::ui;

namespace {

// Sprite numbers run row by row, so a sprite's number is its grid row times 16 plus its column.
constexpr int GridColumns = 16;

} // namespace

// Both scroll bars share ScrollBar2Change, because drawBrowser reads both positions afresh each
// time.
void TForm1::wireBrowser() {
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this] { ScrollBar2Change(); });
    connect(ScrollBar3, &QScrollBar::valueChanged, this, [this] { ScrollBar2Change(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(Image2, &PictureBox::mouseMoved, this,
            [this](Qt::MouseButtons, int x, int y) { Image2MouseMove(x, y); });
    connect(Image2, &PictureBox::clicked, this, [this] { Image2Click(); });
    connect(Image2, &PictureBox::doubleClicked, this, [this] { Image2DblClick(); });
}

void TForm1::RefreshBrowser() {
    redraws.refreshBrowser();
}

void TForm1::drawBrowser() {
    const int vpos = ScrollBar2->value();
    const int hpos = ScrollBar3->value();
    QImage& canvas = Image2->canvas();
    for (int r = 0; r < pictures::BrowserCells; ++r) {
        for (int c = 0; c < pictures::BrowserCells; ++c) {
            // With vpos 2, hpos 3, r 1 and c 4 this gives (2 + 1) * 16 + 3 + 4 = 55.
            const int n = (vpos + r) * GridColumns + hpos + c;
            // Every cell goes through the one scratch image, so it must be copied to the canvas
            // before the next sprite is rendered.
            RenderSprite(n, n == model.currentSprite);
            pictures::drawSpriteImage(
                spriteImage, canvas,
                pictures::browserThumbnail(browserCellLeft[static_cast<std::size_t>(c)],
                                           browserCellTop[static_cast<std::size_t>(r)]));
        }
    }
    Image2->canvasChanged();
}

void TForm1::ScrollBar2Change() {
    RefreshBrowser();
}

void TForm1::PageControl1Change() {
    if (PageControl1->currentWidget() == TabSheet2)
        RefreshBrowser();
}

void TForm1::Image2MouseMove(int x, int y) {
    // Column and row 0 of the picture count as outside it.
    if (x <= 0 || y <= 0 || x >= Image2->width() || y >= Image2->height())
        return;
    const int column = x / pictures::BrowserCellPitchX;
    const int row = y / pictures::BrowserCellPitchY;
    // Kept in a member because the click handlers receive no position: they select whichever
    // sprite the pointer last moved over.
    hoveredSprite = (ScrollBar2->value() + row) * GridColumns + ScrollBar3->value() + column;
    StatusBar1->setSimpleText(QString::asprintf("sprite number :%03d", hoveredSprite));
}

void TForm1::Image2Click() {
    const RedrawOwner::Batch batch(redraws);
    // A plain assignment to the model, so both redraws are asked for here: the browser to move the
    // mark, the editor to show the new sprite.
    model.currentSprite = hoveredSprite;
    RefreshBrowser();
    RefreshEditor();
}

void TForm1::Image2DblClick() {
    const RedrawOwner::Batch batch(redraws);
    model.currentSprite = hoveredSprite;
    // Showing the Editor page makes PageControl1Change run, which requests nothing for that page.
    PageControl1->setCurrentWidget(TabSheet1);
    RefreshEditor();
}
