// print_pictures <output.cpp>: draws the pictures the window keeps as pixels (printed_pictures.h)
// with the program's own drawing code and fonts, and writes them as C++ data. Run by the build on
// the offscreen platform.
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

// Image index as editorButtonFaces() numbers them: twelve released, twelve pressed, then Redo's
// two.
QImage faceOf(int index) {
    if (index >= 24)
        return drawButtonFace(12, index == 25);
    return drawButtonFace(index % 12, index >= 12);
}

// How much of each pixel the text of the label covers: white text on black, painted by the label.
std::vector<QImage> numberCoverage() {
    QLabel label;
    dressSpriteNumberLabel(label);
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    label.setPalette(colours);
    std::vector<QImage> masks;
    for (int number = 0; number < 256; ++number) {
        label.setText(spriteNumberText(number));
        QImage picture(label.size(), QImage::Format_RGB32);
        picture.fill(Qt::black);
        label.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        masks.push_back(picture);
    }
    return masks;
}

bool write(const char* path, const std::string& text) {
    std::FILE* out = std::fopen(path, "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: print_pictures <output.cpp>\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    std::string text = "// Written by print_pictures when the program was built.\n"
                       "#include \"printed/printed_pictures.h\"\n\n"
                       "namespace vellumite::ui::printed {\n\n"
                       "const std::uint32_t buttonFaces[Faces][FaceSide * FaceSide] = {\n";
    char number[16];
    for (int index = 0; index < printed::Faces; ++index) {
        const QImage face = faceOf(index).convertToFormat(QImage::Format_RGB32);
        if (face.size() != QSize(printed::FaceSide, printed::FaceSide)) {
            std::fputs("print_pictures: a button face is not 24 x 24\n", stderr);
            return 1;
        }
        text += "{";
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) {
                std::snprintf(number, sizeof number, "0x%08x,", face.pixel(x, y) | 0xff000000u);
                text += number;
            }
        text += "},\n";
    }
    text += "};\n\n";

    const std::vector<QImage> masks = numberCoverage();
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
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                std::snprintf(number, sizeof number, "%d,", qRed(mask.pixel(x, y)));
                text += number;
            }
        text += "\n";
    }
    text += "};\n} // namespace\n\n";
    std::snprintf(number, sizeof number, "%d, %d, ", SpriteNumberLabelSize.width(),
                  SpriteNumberLabelSize.height());
    text += "const NumberCoverage spriteNumbers = {" + std::string(number);
    text += std::to_string(ink.left()) + ", " + std::to_string(ink.top()) + ", " +
            std::to_string(ink.width()) + ", " + std::to_string(ink.height()) +
            ", numberMasks};\n\n} // namespace vellumite::ui::printed\n";
    if (!write(argv[1], text)) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
