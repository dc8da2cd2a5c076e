#include "button_faces.h"

#include "printed/button_face_drawing.h"
#include "printed/printed_pictures.h"

#include <QGuiApplication>

namespace vellumite::ui {

ImageList editorButtonFaces() {
    constexpr int Side = printed::FaceSide;
    return ImageList(QSize(Side, Side), QColor(192, 192, 192), printed::Faces, [](int index) {
        // With the screens scaled Qt draws the U and the R otherwise than at the build's scale
        // of 1: there the faces are drawn as they always were.
        if (qApp->devicePixelRatio() != 1)
            return QPixmap::fromImage(drawEditorButtonFace(index));
        const QImage face(reinterpret_cast<const uchar*>(printed::buttonFaces[index]), Side, Side,
                          Side * 4, QImage::Format_RGB32);
        return QPixmap::fromImage(face); // never drawn on: the kept pixels stay as they are
    });
}

} // namespace vellumite::ui
