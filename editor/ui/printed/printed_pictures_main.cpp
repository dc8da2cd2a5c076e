// print_pictures <output.cpp> <icon-64.png> <icon-128.png>: draws the pictures the window keeps as
// pixels (printed_pictures.h) with the program's own drawing code and fonts, reads the icon's
// drawings, and writes them all as C++ data. Run by the build on the offscreen platform.
#include "button_face_drawing.h"
#include "printed_pictures.h"
#include "sprite_number_label.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace vellumite::ui;

// How much of each pixel the text of the label covers: white text on black, painted by the label.
std::vector<QImage> numberCoverage() {
    QLabel label;
    dressSpriteNumberLabel(label);
    // Only the text colour is changed, so the label's font and placing stay as dressed. With white
    // on black, any one colour channel of a pixel is its coverage, and main() reads the red.
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    label.setPalette(colours);
    std::vector<QImage> masks;
    for (int number = 0; number < 256; ++number) {
        label.setText(spriteNumberText(number));
        QImage picture(label.size(), QImage::Format_RGB32);
        picture.fill(Qt::black);
        // DrawChildren alone leaves out the window background, which would otherwise be painted
        // over the black.
        label.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        masks.push_back(picture);
    }
    return masks;
}

// The file is closed even after a short write, and the result of closing counts too, because
// buffered bytes may fail to reach the disk only then.
bool write(const char* path, const std::string& text) {
    std::FILE* out = std::fopen(path, "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written;
}

} // namespace

// The whole output is gathered in memory and written last, so a picture that fails leaves the
// output file untouched. Wrong usage exits with 2, any failure after that with 1.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: print_pictures <output.cpp> <icon-64.png> <icon-128.png>\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    // The generated source must include the header: its extern declarations give the const data
    // external linkage, which constants at namespace scope lack by default.
    std::string text = "// Written by print_pictures when the program was built.\n"
                       "#include \"printed/printed_pictures.h\"\n\n"
                       "namespace vellumite::ui::printed {\n\n"
                       "const std::uint32_t buttonFaces[Faces][FaceSide * FaceSide] = {\n";
    // The longest entry, such as "0xffffffff,", takes 11 characters and the terminator.
    char number[16];
    for (int index = 0; index < printed::Faces; ++index) {
        const QImage face = drawEditorButtonFace(index).convertToFormat(QImage::Format_RGB32);
        if (face.size() != QSize(printed::FaceSide, printed::FaceSide)) {
            std::fputs("print_pictures: a button face is not 24 x 24\n", stderr);
            return 1;
        }
        text += "{";
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) {
                // The alpha byte is forced to full, so silver (192, 192, 192) is written as
                // 0xffc0c0c0.
                std::snprintf(number, sizeof number, "0x%08x,", face.pixel(x, y) | 0xff000000u);
                text += number;
            }
        text += "},\n";
    }
    text += "};\n\n";

    const std::vector<QImage> masks = numberCoverage();
    // One rectangle around the ink of all 256 masks, so that a single offset and size serves every
    // number. Ink at x 3 to 8 in one mask and 3 to 20 in another gives left 3 and width 18.
    QRect ink;
    for (const QImage& mask : masks)
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                if (qRed(mask.pixel(x, y)) != 0)
                    ink |= QRect(x, y, 1, 1);
    if (ink.isEmpty()) {
        std::fputs("print_pictures: the sprite numbers came out blank (no font?)\n", stderr);
        return 1;
    }
    text += "namespace {\nconst std::uint8_t numberMasks[] = {\n";
    for (const QImage& mask : masks) {
        // QRect's right() and bottom() are the last pixels inside, hence <=. The masks follow one
        // another without gaps: at 18 x 9 each takes 162 bytes, and number 2 starts at 324.
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                std::snprintf(number, sizeof number, "%d,", qRed(mask.pixel(x, y)));
                text += number;
            }
        text += "\n";
    }
    text += "};\n} // namespace\n\n";
    text += "const NumberCoverage spriteNumbers = {";
    text += std::to_string(ink.left()) + ", " + std::to_string(ink.top()) + ", " +
            std::to_string(ink.width()) + ", " + std::to_string(ink.height()) +
            ", numberMasks};\n\n";

    text += "namespace {\n";
    const int sides[2] = {64, 128};
    for (int i = 0; i < 2; ++i) {
        // A file that is missing or cannot be decoded gives a null image, which the size check
        // below catches.
        const QImage drawing = QImage(QString::fromLocal8Bit(argv[2 + i]))
                                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (drawing.size() != QSize(sides[i], sides[i])) {
            std::fprintf(stderr, "print_pictures: %s is no %d x %d picture\n", argv[2 + i],
                         sides[i], sides[i]);
            return 1;
        }
        // The names come out as icon64 and icon128, which the closing text spells out literally; a
        // change to sides must be made there too.
        text += "const std::uint32_t icon" + std::to_string(sides[i]) + "[] = {\n";
        for (int y = 0; y < drawing.height(); ++y) {
            // The rows are read raw, already premultiplied: white at alpha 128 is written as
            // 0x80808080.
            const auto* line = reinterpret_cast<const QRgb*>(drawing.constScanLine(y));
            for (int x = 0; x < drawing.width(); ++x) {
                std::snprintf(number, sizeof number, "0x%08x,", line[x]);
                text += number;
            }
            text += "\n";
        }
        text += "};\n";
    }
    text += "} // namespace\n\nconst IconPicture programIcon[2] = {{64, icon64}, {128, icon128}};\n"
            "\n} // namespace vellumite::ui::printed\n";
    if (!write(argv[1], text)) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
