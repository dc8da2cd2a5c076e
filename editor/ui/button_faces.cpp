#include "button_faces.h"

#include "printed/printed_pictures.h"

namespace vellumite::ui {

ImageList editorButtonFaces() {
    constexpr int Side = printed::FaceSide;
    return ImageList(QSize(Side, Side), QColor(192, 192, 192), printed::Faces, [](int index) {
        const QImage face(reinterpret_cast<const uchar*>(printed::buttonFaces[index]), Side, Side,
                          Side * 4, QImage::Format_RGB32);
        return QPixmap::fromImage(face); // never drawn on: the kept pixels stay as they are
    });
}

} // namespace vellumite::ui
