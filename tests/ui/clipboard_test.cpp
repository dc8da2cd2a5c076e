// Cut, Copy and Paste with the desktop's clipboard: what Copy leaves there for other programs,
// and which sprite Paste takes when another program (or another run) put one there since.
#include "desktop_clipboard.h"
#include "files/sprite_interchange.h"
#include "window_fixture.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <zlib.h>

#include <gtest/gtest.h>

namespace vellumite::ui::testing {
namespace {

// Content of another program that counts every question about it.
class CountingMimeData : public QMimeData {
public:
    CountingMimeData(QString type, QByteArray bytes)
        : type_(std::move(type)), bytes_(std::move(bytes)) {}
    mutable QStringList asked;

    QStringList formats() const override {
        asked << "formats";
        return {type_};
    }
    bool hasFormat(const QString& type) const override {
        asked << "has " + type;
        return type == type_;
    }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override {
        asked << "data " + type;
        return type == type_ ? QVariant(bytes_) : QVariant();
    }

private:
    QString type_;
    QByteArray bytes_;
};

void put32(QByteArray& out, quint32 value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
}

void pngChunk(QByteArray& out, const char* type, const QByteArray& data) {
    put32(out, static_cast<quint32>(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4).append(data);
    put32(out,
          static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(out.constData() + start),
                                     static_cast<uInt>(out.size() - start))));
}

// A 24 x 21 picture in colour 6 with pixel (row 4, column 9) in colour 2, whose image data goes
// on after its rows with a gigabyte of zeros, in IDAT chunks of 1 MiB: about 1 MB in all.
QByteArray pictureFollowedByZeros() {
    QByteArray rows;
    for (int y = 0; y < 21; ++y) {
        rows.append('\0');
        for (int x = 0; x < 24; ++x) {
            const QColor colour = paletteColour(y == 4 && x == 9 ? 2 : 6);
            rows.append(static_cast<char>(colour.red()))
                .append(static_cast<char>(colour.green()))
                .append(static_cast<char>(colour.blue()));
        }
    }
    z_stream z{};
    deflateInit(&z, 9);
    QByteArray stream;
    const auto deflated = [&](const QByteArray& input, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
        z.avail_in = static_cast<uInt>(input.size());
        char buffer[1 << 16];
        QByteArray out;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, static_cast<qsizetype>(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
        return out;
    };
    stream += deflated(rows, Z_FULL_FLUSH);
    const QByteArray zeros = deflated(QByteArray(1 << 20, '\0'), Z_FULL_FLUSH);
    for (int i = 0; i < 1024; ++i)
        stream += zeros;
    stream += deflated({}, Z_FINISH);
    deflateEnd(&z);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    put32(header, 24);
    put32(header, 21);
    header.append("\x08\x02\x00\x00\x00", 5);
    pngChunk(png, "IHDR", header);
    for (qsizetype at = 0; at < stream.size(); at += 1 << 20)
        pngChunk(png, "IDAT", stream.mid(at, 1 << 20));
    pngChunk(png, "IEND", {});
    return png;
}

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

// Another program taking the clipboard enables Paste without a question about its content; Paste
// asks only for the forms it takes, and takes the picture from a PNG whose data runs on far past
// its rows.
TEST_F(DesktopClipboardTest, NothingIsAskedOfTheContentBeforePaste) {
    const struct {
        const char* what;
        QString type;
        QByteArray bytes;
        bool pasted;
    } rows[] = {
        {"a picture followed by zeros", "image/png", pictureFollowedByZeros(), true},
        {"text", "text/plain", "hello", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto* data = new CountingMimeData(row.type, row.bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        QCoreApplication::processEvents();
        EXPECT_TRUE(data->asked.isEmpty()) << data->asked.join(", ").toStdString();
        EXPECT_TRUE(named<QAction>(window, "Paste1")->isEnabled());

        showSprite(5);
        const SpriteRecord before = current();
        key(Qt::Key_V, Qt::ControlModifier);
        for (const QString& question : data->asked)
            EXPECT_TRUE(question == "has " + QString(DesktopClipboard::SpriteType) ||
                        question == "has image/png" || question == "data image/png" ||
                        question == "has application/x-qt-image")
                << question.toStdString();
        if (row.pasted) {
            EXPECT_EQ(SpriteColourOf(current()[AttributeOffset]), 2);
            for (int r = 0; r < SpriteRows; ++r)
                for (int column = 0; column < SpriteColumns; ++column)
                    EXPECT_EQ(ReadHiresPixel(current(), r, column), r == 4 && column == 9)
                        << r << "," << column;
        } else {
            EXPECT_EQ(current(), before); // the sprite clipboard is empty: nothing to paste
        }
    }
}

} // namespace
} // namespace vellumite::ui::testing
