// The program's icon as our PNG reader decodes it: the same pixels Qt's own reader gives for
// each drawing, at each size, and nothing for a file that is missing or holds no PNG.
#include "program_icon.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vellumite::ui::iconFromPngFiles;
using vellumite::ui::ProgramIconFiles;

TEST(ProgramIcon, ShowsEveryDrawingAsQtsOwnReaderReadsIt) {
    const QIcon icon = iconFromPngFiles(ProgramIconFiles);
    ASSERT_EQ(icon.availableSizes(), (QList<QSize>{{64, 64}, {128, 128}}));
    for (const QString& file : ProgramIconFiles) {
        SCOPED_TRACE(file.toStdString());
        const QImage expected(file);
        ASSERT_FALSE(expected.isNull());
        const QImage shown = icon.pixmap(expected.size()).toImage();
        ASSERT_EQ(shown.size(), expected.size());
        // Transparent pixels may carry any colour; what they look like is what counts.
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

TEST(ProgramIcon, LeavesOutAFileThatIsMissingOrNoPng) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString notPng = folder.filePath("not.png");
    QFile text(notPng);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    text.close();
    const QString truncated = folder.filePath("truncated.png");
    QFile original(ProgramIconFiles.first());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QFile cut(truncated);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(original.readAll().left(100));
    cut.close();

    const QIcon icon = iconFromPngFiles({folder.filePath("missing.png"), notPng, truncated,
                                         folder.path(), ProgramIconFiles.last()});
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{128, 128}}));
}

} // namespace
