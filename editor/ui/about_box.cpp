/*
 * Builds a dialog of fixed size with a drawn logo, two lines of text and an OK button. The logo is
 * painted in code from a character pattern and the product line, so no image file is needed.
 * Everything is placed by hand in pixels, and the child widgets belong to the dialog.
 */
#include "about_box.h"

#include "platform/fonts.h"
#include "platform/placed_label.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <array>

namespace vellumite::ui {

namespace {

// Used twice, in the logo and in the bold label, so both change together.
const char* const ProductLine = "Vellumite 1.5";
const char* const ReleaseLine = "Released 22 December 2026";

// A little sprite figure, one row a string, drawn three times its size.
constexpr std::array<const char*, 14> Figure = {
    "....XXXXXX....", "..XXXXXXXXXX..", ".XXXXXXXXXXXX.", "XXX..XXXX..XXX", "XXX..XXXX..XXX",
    "XXXXXXXXXXXXXX", "XXXXXXXXXXXXXX", "..XXX....XXX..", ".XXX.XXXX.XXX.", "XX..........XX",
    ".XX........XX.", "..XX......XX..", "...XX....XX...", "..............",
};

// Each X becomes a square of 3 by 3 pixels. The 14 by 14 figure is therefore 42 pixels wide and
// high, and with its margin of 4 it ends at 46, inside the 50 pixel logo and clear of the title at
// 58.
QPixmap logoPicture(QSize size, const QFont& baseFont) {
    QPixmap picture(size);
    picture.fill(QColor(64, 49, 141)); // the C64's blue background
    QPainter p(&picture);
    constexpr int Scale = 3;
    const QColor ink(120, 105, 196); // the C64's light blue
    for (int row = 0; row < static_cast<int>(Figure.size()); ++row)
        for (int column = 0; Figure[static_cast<std::size_t>(row)][column] != '\0'; ++column)
            if (Figure[static_cast<std::size_t>(row)][column] == 'X')
                p.fillRect(4 + column * Scale, 4 + row * Scale, Scale, Scale, ink);

    QFont title = baseFont;
    title.setBold(true);
    // A pixel size, not a point size, keeps the title in proportion to a picture measured in
    // pixels.
    title.setPixelSize(24);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(58, 0, size.width() - 58, size.height()), Qt::AlignLeft | Qt::AlignVCenter,
               ProductLine);
    return picture;
}

} // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("AboutBox");
    setWindowTitle("About...");
    setFont(windowFont());
    setFixedSize(267, 200);

    // Created first so that the logo and labels, which lie within its rectangle, are stacked above
    // it.
    textFrame_ = new QFrame(this);
    textFrame_->setObjectName("Panel1");
    textFrame_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    textFrame_->setGeometry(8, 8, 252, 153);

    logo_ = new QLabel(this);
    logo_->setObjectName("ProgramIcon");
    logo_->setGeometry(16, 16, 235, 50);
    // Needs the geometry set just before: the picture is painted at the label's size, 235 by 50.
    logo_->setPixmap(logoPicture(logo_->size(), font()));

    productName_ = placedLabel(this, "ProductName", QPoint(16, 80), ProductLine);
    productName_->setFont(boldWindowFont());
    // The bold font changes the width of the text, so the label is fitted again after the font is
    // set.
    productName_->adjustSize();
    releaseDate_ = placedLabel(this, "ReleaseDate", QPoint(16, 120), ReleaseLine);

    okButton_ = new QPushButton("OK", this);
    okButton_->setObjectName("OKButton");
    okButton_->setGeometry(96, 172, 91, 21);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace vellumite::ui
