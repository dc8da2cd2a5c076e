// The faces the window shows on its image buttons are the ones its drawing code draws, each in
// its place: released and pressed for the first twelve pictures, then the redo button's pair.
#include "button_faces.h"
#include "printed/button_face_drawing.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace vellumite::ui;

TEST(ButtonFaces, AreWhatTheDrawingCodeDrawsInTheirPlaces) {
    const ImageList faces = editorButtonFaces();
    ASSERT_EQ(faces.count(), RedoPressedFace + 1);
    for (int index = 0; index < faces.count(); ++index) {
        SCOPED_TRACE(index);
        const int picture = index >= RedoFace ? 12 : index % 12;
        const bool pressed = index >= RedoFace ? index == RedoPressedFace : index >= 12;
        const QImage shown = faces.image(index).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, drawButtonFace(picture, pressed));
        EXPECT_NE(shown, drawButtonFace(picture, !pressed));
        EXPECT_NE(shown, drawButtonFace((picture + 1) % ButtonPictures, pressed));
    }
}

} // namespace
