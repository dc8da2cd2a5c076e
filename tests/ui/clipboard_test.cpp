// Cut, Copy and Paste with the desktop's clipboard: what Copy leaves there for other programs,
// and which sprite Paste takes when another program (or another run) put one there since.
#include "desktop_clipboard.h"
#include "files/sprite_interchange.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

namespace vellumite::ui::testing {
namespace {

class DesktopClipboardTest : public WindowTest {
protected:
    void SetUp() override {
        QGuiApplication::clipboard()->clear();
        WindowTest::SetUp();
    }

    // A sprite with a pixel in each pen, in multicolour, colour 5.
    static SpriteRecord drawn(int seed) {
        SpriteRecord record{};
        for (int i = 0; i < PixelByteCount; ++i)
            record[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 37 + seed) & 0xFF);
        record[AttributeOffset] = static_cast<std::uint8_t>(0x80 | 5);
        return record;
    }

    void setCurrent(const SpriteRecord& record) {
        editCurrentRecord(window, [&](RecordView view) {
            std::copy(record.begin(), record.end(), view.begin());
        });
    }

    SpriteRecord current() const {
        SpriteRecord record{};
        const ConstRecordView view = window.model().currentRecord();
        std::copy(view.begin(), view.end(), record.begin());
        return record;
    }

    // What another program puts there: a picture alone.
    static void anotherProgramCopies(const QImage& image) {
        auto* data = new QMimeData;
        data->setImageData(image);
        QGuiApplication::clipboard()->setMimeData(data);
    }

    // The picture of a hi-res sprite in colour 2 on the default background, scale times.
    static QImage hiresPicture(int scale, int litRow, int litColumn) {
        QImage image(24 * scale, 21 * scale, QImage::Format_RGB32);
        image.fill(paletteColour(6));
        for (int y = 0; y < scale; ++y)
            for (int x = 0; x < scale; ++x)
                image.setPixelColor(litColumn * scale + x, litRow * scale + y, paletteColour(2));
        return image;
    }
};

TEST_F(DesktopClipboardTest, CopyLeavesThePictureAt8xAndTheAcmeBytes) {
    const SpriteRecord record = drawn(3);
    setCurrent(record);
    showSprite(7);
    setCurrent(record);
    key(Qt::Key_C, Qt::ControlModifier);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    ASSERT_EQ(picture.size(), QSize(192, 168));
    // Each sprite pixel is an 8 x 8 block of its colour in the editor's palette.
    for (int row = 0; row < SpriteRows; ++row)
        for (int pair = 0; pair < MulticolourPairs; ++pair) {
            const std::uint8_t code = ReadMulticolourPixel(record, row, pair);
            const int colour = code == 0 ? 6 : code == 1 ? 1 : code == 2 ? 5 : 0;
            for (const QPoint at :
                 {QPoint(16 * pair, 8 * row), QPoint(16 * pair + 15, 8 * row + 7)})
                ASSERT_EQ(picture.pixelColor(at), paletteColour(colour))
                    << "row " << row << ", pair " << pair;
        }

    // The text is ACME source of the same 64 bytes.
    ASSERT_TRUE(data->hasText());
    EXPECT_TRUE(data->text().contains("!byte")) << data->text().toStdString();
    const QByteArray text = data->text().toUtf8();
    SpriteSet read;
    ASSERT_TRUE(decodeSprites({reinterpret_cast<const std::uint8_t*>(text.constData()),
                               static_cast<std::size_t>(text.size())},
                              SpriteFormat::Acme, {}, read));
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0], record);
}

TEST_F(DesktopClipboardTest, PasteTakesWhatArrivedSinceTheLastCopyElseOurOwn) {
    QAction* paste = named<QAction>(window, "Paste1");
    EXPECT_FALSE(paste->isEnabled());

    // A picture from another program enables Paste before any Copy here.
    anotherProgramCopies(hiresPicture(1, 4, 9));
    EXPECT_TRUE(paste->isEnabled());
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(IsMulticolour(current()[AttributeOffset]));
    EXPECT_EQ(SpriteColourOf(current()[AttributeOffset]), 2);
    for (int row = 0; row < SpriteRows; ++row)
        for (int column = 0; column < SpriteColumns; ++column)
            EXPECT_EQ(ReadHiresPixel(current(), row, column), row == 4 && column == 9)
                << row << "," << column;

    // Our Copy: Paste takes our own again, also with the desktop holding the same.
    const SpriteRecord ours = drawn(11);
    showSprite(1);
    setCurrent(ours);
    key(Qt::Key_C, Qt::ControlModifier);
    showSprite(2);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(current(), ours);

    // Then the 8x picture of another program: that one.
    anotherProgramCopies(hiresPicture(8, 20, 23));
    showSprite(3);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(ReadHiresPixel(current(), 20, 23));
    EXPECT_FALSE(ReadHiresPixel(current(), 4, 9));

    // Something that is no sprite: our own clipboard.
    const struct {
        const char* what;
        std::function<void()> put;
    } others[] = {
        {"a picture of another size", [] { anotherProgramCopies(hiresPicture(2, 0, 0)); }},
        {"text", [] { QGuiApplication::clipboard()->setText("hello"); }},
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.what);
        other.put();
        showSprite(4);
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(current(), ours);
    }
}

TEST_F(DesktopClipboardTest, AnotherRunsSpriteIsTakenWhole) {
    // Another run leaves its own form and a mark that is not ours.
    const SpriteRecord theirs = drawn(42);
    auto* data = new QMimeData;
    data->setData(DesktopClipboard::SpriteType,
                  QByteArray(reinterpret_cast<const char*>(theirs.data()), RecordSize));
    data->setData(DesktopClipboard::PutByType, "another run");
    QGuiApplication::clipboard()->setMimeData(data);
    ASSERT_TRUE(named<QAction>(window, "Paste1")->isEnabled());
    const SpriteRecord before = current();
    click(named<ImageButton>(window, "Btn_Paste"));
    EXPECT_EQ(current(), theirs);
    // The paste took a snapshot as any paste does.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(current(), before);
}

} // namespace
} // namespace vellumite::ui::testing
