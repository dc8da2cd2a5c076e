// The program's icon as the build keeps it: the same pixels Qt's own reader gives for each
// drawing, at each size.
#include "program_icon.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(ProgramIcon, ShowsEveryDrawingAsQtsOwnReaderReadsIt) {
    const QIcon icon = vellumite::ui::programIcon();
    ASSERT_EQ(icon.availableSizes(), (QList<QSize>{{64, 64}, {128, 128}}));
    for (const char* file : {"vellumite-64.png", "vellumite-128.png"}) {
        SCOPED_TRACE(file);
        const QImage expected(QStringLiteral(PROGRAM_ICON_FOLDER "/") + file);
        ASSERT_FALSE(expected.isNull());
        const QImage shown = icon.pixmap(expected.size()).toImage();
        ASSERT_EQ(shown.size(), expected.size());
        // Transparent pixels may carry any colour; what they look like is what counts.
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

} // namespace
