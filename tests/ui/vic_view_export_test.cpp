// The VIC-II view's export on the real window: the block as a PNG and its animation as a GIF,
// chosen with the view's buttons, read back with libpng and giflib and compared with what the
// view draws (never its onion skin), in the palette shown, the GIF playing what Play plays; a
// block that runs past sprite 255 is refused in a box and nothing is written.
#include "../files/file_test_support.h"
#include "../files/gif_reading.h"
#include "files/png_image.h"
#include "files/sprite_interchange.h"
#include "model/palettes.h"
#include "pictures/vic_view_picture.h"
#include "vic_view/vic_view.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include <filesystem>

namespace vellumite::ui::testing {
namespace {

class VicViewExportTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(settingsFolder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        WindowTest::SetUp();
        // Three frames of a 2 x 2 block with pixels, the rest of the bank blank.
        editBank(window, [](SpriteBank& bank) {
            bank.clear();
            for (int k = 0; k < 12; ++k) {
                for (int i = 0; i < PixelByteCount; ++i)
                    bank.SpriteRecordAt(k)[static_cast<std::size_t>(i)] =
                        static_cast<std::uint8_t>(i * 37 + k * 11);
                bank.attributeOf(k) = static_cast<std::uint8_t>((k % 2 ? MulticolourBit : 0) | k);
            }
        });
        named<QAction>(window, "peptoPaletteItem")->trigger();
        named<QAction>(window, "vicViewItem")->trigger();
        view = window.vicView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        named<QSpinBox>(*view, "acrossBox")->setValue(2);
        named<QSpinBox>(*view, "downBox")->setValue(2);
        named<QSpinBox>(*view, "zoomBox")->setValue(3);
        named<QCheckBox>(*view, "palAspectBox")->setChecked(true);
        named<QCheckBox>(*view, "onionSkinBox")->setChecked(true);
    }

    std::string at(const char* name) const { return folder.filePath(name).toStdString(); }

    // The view's own drawing of the block from sprite start, as colour numbers of Pepto's.
    std::vector<std::uint8_t> shownColours(int start) const {
        const QImage drawn = drawVicView(window.model().bank(), start, window.model().penColours(),
                                         view->settings(), false);
        const auto& colours = paletteOf(PaletteId::Pepto).colours;
        std::vector<std::uint8_t> numbers;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb rgb = drawn.pixel(x, y);
                const auto found = std::find(colours.begin(), colours.end(),
                                             Rgb{static_cast<std::uint8_t>(qRed(rgb)),
                                                 static_cast<std::uint8_t>(qGreen(rgb)),
                                                 static_cast<std::uint8_t>(qBlue(rgb))});
                numbers.push_back(static_cast<std::uint8_t>(found - colours.begin()));
            }
        return numbers;
    }

    QTemporaryDir settingsFolder, folder;
    VicView* view = nullptr;
};

TEST_F(VicViewExportTest, TheAnimationIsWhatPlayPlaysAsTheViewDrawsIt) {
    // Frames from sprite 4 to the one holding sprite 10, at 50 Hz, there and back.
    named<QSpinBox>(*view, "firstFrameBox")->setValue(4);
    named<QSpinBox>(*view, "lastFrameBox")->setValue(10);
    named<QComboBox>(*view, "frameRateBox")->setCurrentIndex(0);
    named<QCheckBox>(*view, "pingPongBox")->setChecked(true);
    showSprite(8); // the block shown is none of the export's business
    dialogs.exportAnswers = {ChosenFile{QString::fromStdString(at("walk.gif")), 0}};
    click(named<QPushButton>(*view, "exportAnimationButton"));
    EXPECT_TRUE(dialogs.shownBoxes.empty()) << dialogs.shownTexts().join("; ").toStdString();
    ASSERT_EQ(dialogs.exportFilters.size(), 1u);
    EXPECT_EQ(dialogs.exportFilters[0].text, "Animated GIF (*.gif)");
    EXPECT_EQ(dialogs.proposedSaveNames.back(), "Untitled.gif");

    const vellumite::testing::ReadGif gif =
        vellumite::testing::readGif(vellumite::testing::readBytes(at("walk.gif")));
    ASSERT_TRUE(gif.ok) << gif.error;
    EXPECT_EQ(gif.width, blockPictureWidth(view->settings()));
    EXPECT_EQ(gif.height, blockPictureHeight(view->settings()));
    EXPECT_EQ(view->settings().zoom, 3);
    EXPECT_TRUE(view->settings().palAspect);
    const auto& pepto = paletteOf(PaletteId::Pepto).colours;
    EXPECT_EQ(gif.colours, std::vector<Rgb>(pepto.begin(), pepto.end()));
    EXPECT_TRUE(gif.loopsForEver);
    // Sprite 4's frame, sprite 8's shown twice as Play turns round, sprite 4's again.
    const struct { int start, hundredths; } steps[] = {{4, 2}, {8, 4}, {4, 2}};
    ASSERT_EQ(gif.frames.size(), std::size(steps));
    for (std::size_t k = 0; k < gif.frames.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        EXPECT_EQ(gif.frames[k].hundredths, steps[k].hundredths);
        EXPECT_EQ(gif.frames[k].pixels, shownColours(steps[k].start));
    }
}

TEST_F(VicViewExportTest, TheBlockIsOnePictureAsTheViewDrawsIt) {
    showSprite(4);
    dialogs.exportAnswers = {ChosenFile{QString::fromStdString(at("block.png")), 0}};
    click(named<QPushButton>(*view, "exportPictureButton"));
    EXPECT_TRUE(dialogs.shownBoxes.empty()) << dialogs.shownTexts().join("; ").toStdString();
    EXPECT_EQ(dialogs.proposedSaveNames.back(), "Untitled.png");
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(readWholeFile(at("block.png"), png));
    StoredPicture picture;
    ASSERT_TRUE(decodeStoredPng(png, 1u << 24, picture));
    EXPECT_EQ(picture.width, blockPictureWidth(view->settings()));
    EXPECT_EQ(picture.height, blockPictureHeight(view->settings()));
    EXPECT_EQ(picture.pixels, shownColours(4));
}

TEST_F(VicViewExportTest, ABlockPastSprite255OrACancelWritesNothing) {
    named<QSpinBox>(*view, "firstFrameBox")->setValue(254);
    named<QSpinBox>(*view, "lastFrameBox")->setValue(254);
    dialogs.exportAnswers = {ChosenFile{QString::fromStdString(at("walk.gif")), 0}};
    click(named<QPushButton>(*view, "exportAnimationButton"));
    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
    EXPECT_NE(dialogs.shownTexts().join("").toStdString().find(
                  "Frame 0 runs past sprite 255: it needs sprites 254-257"),
              std::string::npos)
        << dialogs.shownTexts().join("; ").toStdString();
    EXPECT_FALSE(std::filesystem::exists(at("walk.gif")));

    showSprite(0);
    dialogs.exportAnswers = {};
    click(named<QPushButton>(*view, "exportPictureButton"));
    EXPECT_EQ(dialogs.shownBoxes.size(), 1u) << "a cancel says nothing";
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
} // namespace vellumite::ui::testing
