// The Browser page: a 5 x 5 window onto the bank's 16 x 16 grid of sprites, drawn twice their size.
#include "Spritemain.h"

#include "platform/indexed_image.h"

#include <QScrollBar>
#include <QTabWidget>

using namespace vellumite;
using namespace vellumite::ui;

namespace {

constexpr int GridColumns = 16;
constexpr int VisibleCells = 5;
constexpr int ThumbnailWidth = 48;
constexpr int ThumbnailHeight = 42;
constexpr int CellPitchX = 49; // thumbnail plus the seam on its right
constexpr int CellPitchY = 43; // thumbnail plus the seam below it

} // namespace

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
    const int vpos = ScrollBar2->value();
    const int hpos = ScrollBar3->value();
    QImage& canvas = Image2->canvas();
    for (int r = 0; r < VisibleCells; ++r) {
        for (int c = 0; c < VisibleCells; ++c) {
            const int n = (vpos + r) * GridColumns + hpos + c;
            RenderSprite(n, n == model.currentSprite);
            stretchToRgb(spriteImage, canvas,
                         QRect(browserCellLeft[static_cast<std::size_t>(c)],
                               browserCellTop[static_cast<std::size_t>(r)], ThumbnailWidth,
                               ThumbnailHeight));
        }
    }
    Image2->repaintNow();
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
    const int column = x / CellPitchX;
    const int row = y / CellPitchY;
    hoveredSprite = (ScrollBar2->value() + row) * GridColumns + ScrollBar3->value() + column;
    StatusBar1->setSimpleText(QString::asprintf("sprite number :%03d", hoveredSprite));
}

void TForm1::Image2Click() {
    model.currentSprite = hoveredSprite;
    RefreshBrowser();
    RefreshEditor();
}

void TForm1::Image2DblClick() {
    model.currentSprite = hoveredSprite;
    PageControl1->setCurrentWidget(TabSheet1);
    RefreshEditor();
}
