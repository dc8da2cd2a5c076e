// Tools > Palette in the real window: the choice redraws every picture the window and the VIC-II
// view show, the exports and the desktop clipboard take it, and the next run starts with it. The
// test program keeps its settings in a folder of its own (ui_test_main.cpp).
#include "files/png_image.h"
#include "files/sprite_interchange.h"
#include "model/palettes.h"
#include "palette_setting.h"
#include "pictures/sprite_pictures.h"
#include "platform/user_settings.h"
#include "vic_view/vic_view.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

namespace vellumite::ui::testing {
namespace {

// Expected colours come from the palette table itself, so a test checks which palette is on show,
// not the values the table holds. colour must lie in 0..ColourCount - 1, because the cast turns a
// negative number into a huge index.
QColor colourIn(PaletteId palette, int colour) {
    const Rgb rgb = paletteOf(palette).colours[static_cast<std::size_t>(colour)];
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The PLTE of a PNG written here: its first 16 entries.
std::vector<Rgb> pngColours(std::span<const std::uint8_t> png) {
    // A PNG that fails to decode is recorded as a failure here but does not stop the test. The
    // caller then compares whatever entries picture holds.
    StoredPicture picture;
    EXPECT_TRUE(decodeStoredPng(png, 1u << 24, picture));
    std::vector<Rgb> colours;
    // The smaller of the two sizes is the limit: a longer table is cut to ColourCount, and a
    // shorter one gives a shorter vector, which then differs from coloursOf() instead of being
    // read past its end.
    for (std::size_t n = 0; n < std::min<std::size_t>(picture.palette.size(), ColourCount); ++n)
        colours.push_back(
            {picture.palette[n].red, picture.palette[n].green, picture.palette[n].blue});
    return colours;
}

std::vector<Rgb> coloursOf(PaletteId palette) {
    // Copied into a vector so that it compares with the result of pngColours() in one EXPECT_EQ,
    // length included.
    const auto& colours = paletteOf(palette).colours;
    return {colours.begin(), colours.end()};
}

class PaletteTest : public WindowTest {
protected:
    // Runs even when a test stopped at a failed ASSERT, so a palette stored by a broken test does
    // not reach the next one.
    void TearDown() override {
        // The next test's window starts from the default again.
        openUserSettings()->remove("Display/palette");
        WindowTest::TearDown();
    }

    // Tools > Palette > the item, with the mouse on the menu bar and each menu in turn.
    void chooseFromMenu(const char* itemName) {
        QMenuBar* bar = window.menuBar();
        // The Tools menu has the object name "View1"; its caption is not used to find it.
        QMenu* tools = named<QMenu>(window, "View1");
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(tools->menuAction()).center());
        // Each popup has to be on screen before its item's geometry is used as a click position. A
        // failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return tools->isVisible(); }));
        QMenu* palettes = named<QMenu>(window, "paletteMenu");
        QTest::mouseClick(tools, Qt::LeftButton, {},
                          tools->actionGeometry(palettes->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return palettes->isVisible(); }));
        QTest::mouseClick(palettes, Qt::LeftButton, {},
                          palettes->actionGeometry(named<QAction>(window, itemName)).center());
        // Choosing an item closes the whole chain of menus. A popup still open would take the next
        // mouse click, so the caller continues only once Tools is gone.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tools->isVisible(); }));
    }

    // Sprite 0 multicolour in red with its first pair in red; sprite 1 all red.
    void drawRedSprites() {
        editBank(window, [](SpriteBank& bank) {
            // 0x80 is 10 00 00 00 in bit pairs. Pair 10 takes the sprite's own colour, here 2, and
            // the 00 pairs show the background. 0xAA is 10 10 10 10, so sprite 1 has its own
            // colour wherever it is sampled.
            bank.SpriteRecordAt(0)[0] = 0x80;
            bank.attributeOf(0) = WithMulticolour(2);
            std::fill_n(bank.SpriteRecordAt(1).begin(), PixelByteCount, 0xAA);
            bank.attributeOf(1) = WithMulticolour(2);
        });
    }
};

TEST_F(PaletteTest, TheMenuOffersEveryPaletteWithTheOneShownChecked) {
    QMenu* palettes = named<QMenu>(window, "paletteMenu");
    EXPECT_EQ(shownCaption(palettes->title()), "Palette");
    const QList<QAction*> items = palettes->actions();
    // Fatal, because the loop below indexes items by position in Palettes.
    ASSERT_EQ(items.size(), static_cast<qsizetype>(Palettes.size()));
    for (std::size_t k = 0; k < Palettes.size(); ++k) {
        SCOPED_TRACE(std::string(Palettes[k].name));
        // The other tests build the same object name, palette name plus "PaletteItem", to find the
        // item they choose.
        EXPECT_EQ(items[static_cast<qsizetype>(k)]->objectName().toStdString(),
                  std::string(Palettes[k].name) + "PaletteItem");
        EXPECT_EQ(shownCaption(items[static_cast<qsizetype>(k)]->text()).toStdString(),
                  Palettes[k].title);
        EXPECT_TRUE(items[static_cast<qsizetype>(k)]->isCheckable());
        EXPECT_EQ(items[static_cast<qsizetype>(k)]->isChecked(), Palettes[k].id == DefaultPalette);
    }
}

TEST_F(PaletteTest, ChoosingOneRedrawsEveryPictureInItsColours) {
    drawRedSprites();
    named<QAction>(window, "vicViewItem")->trigger();
    VicView* view = window.vicView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    // The view was opened last and may hold the activation; the menu clicks below go to the main
    // window.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Taken after the drawing, so only a change made by choosing palettes can make the title
    // differ at the end.
    const QString titleBefore = window.windowTitle();

    for (const PaletteId palette : {PaletteId::Pepto, PaletteId::Colodore, PaletteId::Vellumite}) {
        const std::string name(paletteOf(palette).name);
        SCOPED_TRACE(name);
        chooseFromMenu((name + "PaletteItem").c_str());
        EXPECT_EQ(window.model().palette(), palette);
        // Checks the unchosen items too: the previous choice must lose its mark when the new one
        // gains it.
        for (const Palette& each : Palettes)
            EXPECT_EQ(named<QAction>(window, (std::string(each.name) + "PaletteItem").c_str())
                          ->isChecked(),
                      each.id == palette);

        EXPECT_EQ(editorShows(0, 0), colourIn(palette, 2)) << "the editor picture";
        EXPECT_EQ(editorShows(0, 2), colourIn(palette, 6)) << "its background";
        const QImage strip = shown(named<PictureBox>(window, "Image4"));
        // The strip runs down each column of eight cells, 8 pixels apart, and is sampled 3 pixels
        // into the cell. Colour 10 is in column 1, row 2, so it is read at x = 11, y = 19.
        for (int k = 0; k < ColourCount; ++k)
            EXPECT_EQ(strip.pixelColor(8 * (k / 8) + 3, 8 * (k % 8) + 3), colourIn(palette, k))
                << "colour strip cell " << k;
        EXPECT_EQ(named<ColourPanel>(window, "Panel1")->colour(), colourIn(palette, 6));
        EXPECT_EQ(named<ColourPanel>(window, "Panel2")->colour(), colourIn(palette, 2));
        EXPECT_EQ(shown(named<QWidget>(*view, "canvas")).pixelColor(0, 0), colourIn(palette, 2))
            << "the VIC-II view";
        // Reads the middle of the button's icon, away from its edges.
        const auto swatchOf = [&](const char* button) {
            return named<QToolButton>(*view, button)
                ->icon()
                .pixmap(16, 16)
                .toImage()
                .pixelColor(8, 8);
        };
        EXPECT_EQ(swatchOf("blockColour2"), colourIn(palette, 2)) << "the view's colours";
        EXPECT_EQ(swatchOf("lowerSpritePen"), colourIn(palette, 2)) << "the view's sprite pen";

        turnToPage(1);
        const QImage thumbnails = shown(named<PictureBox>(window, "Image2"));
        // One cell pitch to the right lands in sprite 1's cell, which is filled with a single
        // colour.
        EXPECT_EQ(thumbnails.pixelColor(pictures::BrowserCellPitchX + 24, 21), colourIn(palette, 2))
            << "sprite 1's thumbnail";
        // The next round reads the editor picture again, so the first page has to be back in
        // front.
        turnToPage(0);

        // Read while the window is still open: the choice must be stored when it is made, not on
        // closing.
        EXPECT_EQ(readPaletteSetting(*openUserSettings()), palette) << "remembered";
    }
    EXPECT_EQ(window.windowTitle(), titleBefore) << "the document is not modified";
}

TEST_F(PaletteTest, TheNextRunStartsWithThePaletteChosenLast) {
    const struct {
        const char* stored;
        PaletteId shown;
    } rows[] = {
        {"colodore", PaletteId::Colodore},
        {"Pepto", PaletteId::Pepto},
        {"vellumite", PaletteId::Vellumite},
        {"vice", DefaultPalette},
        {"", DefaultPalette},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        // Stored before the window is built, because the palette it starts with is what the row
        // checks.
        openUserSettings()->setValue("Display/palette", row.stored);
        MainWindow next{QStringList{}};
        editBank(next, [](SpriteBank& bank) {
            // Fills the sprite with pair 10, so the sampled pixel shows colour 5 of the palette
            // and proves the picture follows it, not just the model.
            std::fill_n(bank.SpriteRecordAt(0).begin(), PixelByteCount, 0xAA);
            bank.attributeOf(0) = WithMulticolour(5);
        });
        EXPECT_EQ(next.model().palette(), row.shown);
        EXPECT_EQ(shown(named<PictureBox>(next, "Image1")).pixelColor(3, 3),
                  colourIn(row.shown, 5));
    }
}

TEST_F(PaletteTest, ExportsAndTheDesktopClipboardAreInThePaletteShown) {
    drawRedSprites();
    chooseFromMenu("colodorePaletteItem");

    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString sheet = folder.filePath("sheet.png");
    dialogs.rangeAnswers = {std::pair{0, 1}};
    int pngFilter = -1;
    dialogs.exportAnswers = {};
    named<QAction>(window, "Export1")->trigger(); // learns the filters; cancelled
    // ChosenFile takes the filter's position in this list. It stays -1 if no filter starts with
    // "PNG", which the ASSERT below catches.
    for (std::size_t i = 0; i < dialogs.exportFilters.size(); ++i)
        if (dialogs.exportFilters[i].text.startsWith("PNG"))
            pngFilter = static_cast<int>(i);
    ASSERT_GE(pngFilter, 0);
    // Both answers are set afresh for the second export, this time with a file to write.
    dialogs.rangeAnswers = {std::pair{0, 1}};
    dialogs.exportAnswers = {ChosenFile{sheet, pngFilter}};
    named<QAction>(window, "Export1")->trigger();
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(readWholeFile(sheet.toStdString(), png));
    EXPECT_EQ(pngColours(png), coloursOf(PaletteId::Colodore)) << "the exported sheet";
    SpriteSet read;
    ASSERT_TRUE(decodeSprites(png, SpriteFormat::Png, ReadOptions{}, read));
    // The range 0 to 1 includes both ends, hence two records. Fatal, since the loop indexes them.
    ASSERT_EQ(read.records.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const ConstRecordView record = window.model().bank().SpriteRecordAt(k);
        // Compares over the length of the bank's record. Reading the sheet back shows that the
        // palette changes only the colours, not which colour number a pixel has.
        EXPECT_TRUE(std::equal(record.begin(), record.end(),
                               read.records[static_cast<std::size_t>(k)].begin()))
            << "sprite " << k << " reads back from its sheet";
    }

    click(named<ImageButton>(window, "Btn_Copy"));
    // The clipboard owns this object, so it is not deleted here.
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const QByteArray picture = copied->data("image/png");
    // The span only views picture's bytes, so picture must outlive the call. With no PNG on the
    // clipboard it is empty and decoding fails.
    EXPECT_EQ(pngColours(std::span(reinterpret_cast<const std::uint8_t*>(picture.constData()),
                                   static_cast<std::size_t>(picture.size()))),
              coloursOf(PaletteId::Colodore))
        << "the desktop clipboard's picture";
}

} // namespace
} // namespace vellumite::ui::testing
