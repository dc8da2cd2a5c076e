// Import... and Export... of the File menu in the real window: a sheet or a program file laid in
// from the current sprite on, asking before it overwrites sprites that are not blank; sprites out
// in the format of the chosen filter; failures in a box with the reason.
#include "../files/file_test_support.h"
#include "../files/gif_reading.h"
#include "files/sprite_interchange.h"
#include "window_fixture.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

#include <cerrno>
#include <cstring>

namespace vellumite::ui::testing {
namespace {

using vellumite::testing::Bytes;

// Each test gets a window of its own and an empty folder on disk. File choosers and message boxes
// are scripted: a test queues the answers in dialogs, triggers the menu action by its object name,
// then compares the boxes recorded, the bank of the window and the files in the folder.
class InterchangeTest : public WindowTest {
protected:
    // The base comes first here and last in TearDown. If the folder cannot be made, the fatal
    // assertion ends SetUp, the test body is skipped and TearDown still runs, with folder_ left
    // empty.
    void SetUp() override {
        WindowTest::SetUp();
        // mkdtemp writes the generated name over the six X characters in place, so it needs a
        // buffer it can change; after the call this same string holds the real folder name.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vellumite-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // With an error code given, remove_all reports trouble through it and does not throw, so a
        // leftover file cannot turn a passed test into a failed one.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        WindowTest::TearDown();
    }
    std::string at(const std::string& name) const { return (folder_ / name).string(); }
    QString qat(const std::string& name) const { return QString::fromStdString(at(name)); }

    // count records of patterned pixels, in both modes.
    static SpriteSet patterned(int count, unsigned seed) {
        // The whole record is filled, attribute byte included, so the mode of a sprite comes from
        // the pattern too. Byte 130, for example, lands in record 130 / 64 = 2 at offset 130 % 64
        // = 2. The same count and seed give the same sprites; the colours stay as SpriteSet sets
        // them.
        SpriteSet sprites;
        const Bytes bytes = vellumite::testing::pattern(static_cast<std::size_t>(count) * 64, seed);
        sprites.records.resize(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < bytes.size(); ++i)
            sprites.records[i / 64][i % 64] = bytes[i];
        return sprites;
    }

    // Copies the bytes out, so that a record taken before an import can be compared with the bank
    // afterwards; a view would look at the bank as it is by then.
    SpriteRecord recordAt(int index) const {
        SpriteRecord record;
        const ConstRecordView view = window.model().bank().SpriteRecordAt(index);
        std::copy(view.begin(), view.end(), record.begin());
        return record;
    }

    std::filesystem::path folder_;
};

TEST_F(InterchangeTest, ImportAndExportFollowSaveAllInTheFileMenu) {
    const QList<QAction*> items = named<QMenu>(window, "File1")->actions();
    const auto saveAll = items.indexOf(named<QAction>(window, "SaveAll1"));
    // indexOf gives -1 for an action that is not in the menu. Both checks are fatal because the
    // lines below index the list up to saveAll + 3.
    ASSERT_GE(saveAll, 0);
    ASSERT_GT(items.size(), saveAll + 3);
    EXPECT_EQ(shownCaption(items[saveAll + 1]->text()), "Import...");
    EXPECT_EQ(shownCaption(items[saveAll + 2]->text()), "Export...");
    EXPECT_TRUE(items[saveAll + 3]->isSeparator());
    // The captions alone would not show that these are the actions found as Import1 and Export1,
    // the names by which the other tests trigger them.
    EXPECT_EQ(items[saveAll + 1], named<QAction>(window, "Import1"));
    EXPECT_EQ(items[saveAll + 2], named<QAction>(window, "Export1"));
}

TEST_F(InterchangeTest, ASheetComesInAtTheCurrentSpriteWithItsColours) {
    SpriteSet sheet = patterned(3, 2);
    sheet.colours = {2, 3, 4};
    ASSERT_TRUE(writeSprites(at("sheet.png"), sheet, SpriteFormat::Png, WriteOptions{}));
    showSprite(5);
    // The three records should fill sprites 5 to 7, so 4 and 8 are the neighbours that an import
    // starting one too early or running one too long would damage.
    const SpriteRecord before4 = recordAt(4), before8 = recordAt(8);

    dialogs.importAnswers = {qat("sheet.png")};
    named<QAction>(window, "Import1")->trigger();

    EXPECT_TRUE(dialogs.shownBoxes.empty()) << "blank sprites are overwritten without asking";
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(recordAt(5 + k), sheet.records[static_cast<std::size_t>(k)])
            << "sprite " << 5 + k;
    EXPECT_EQ(recordAt(4), before4);
    EXPECT_EQ(recordAt(8), before8);
    EXPECT_EQ(sharedColoursOf(window.model().penColours()), sheet.colours);
    EXPECT_EQ(named<ColourPanel>(window, "Panel1")->colour(), paletteColour(2));
    // The editor shows the imported sprite 5 in the sheet's colours.
    const ConstRecordView shown = sheet.records[0];
    // The expected colour of the top left pixel is worked out from the record, since the pattern
    // decides its mode. A hires pixel is 0 or 1 and is doubled, so that a set one becomes code 2,
    // the sprite's own colour, as in multicolour. Codes 0, 1 and 3 take the shared colours 2, 3
    // and 4 set above.
    const bool multicolour = IsMulticolour(shown[AttributeOffset]);
    const int code =
        multicolour ? ReadMulticolourPixel(shown, 0, 0) : 2 * ReadHiresPixel(shown, 0, 0);
    const int colour = code == 0   ? 2
                       : code == 1 ? 3
                       : code == 3 ? 4
                                   : SpriteColourOf(shown[AttributeOffset]);
    EXPECT_EQ(editorShows(0, 0), paletteColour(colour));
}

TEST_F(InterchangeTest, AProgramFileAsksBeforeItOverwritesAndStopsAtTheLastSprite) {
    // Ten sprites are more than fit: from sprite 250 to the last, 255, there is room for 6, the
    // number the question has to name. The other four records are dropped.
    const SpriteSet program = patterned(10, 3);
    ASSERT_TRUE(writeSprites(at("sprites.prg"), program, SpriteFormat::Prg, WriteOptions{}));
    editBank(window, [](SpriteBank& bank) { bank.SpriteRecordAt(252)[0] = 0x80; }); // in the way
    // Copied after the edit, so that the byte in sprite 252 belongs to the state that No must
    // leave alone. Sprite 252 is the third target of the import, so looking at the current sprite
    // alone would not find it.
    const SpriteBank before = window.model().bank();
    const SharedColours colours = sharedColoursOf(window.model().penColours());
    showSprite(250);

    dialogs.importAnswers = {qat("sprites.prg")};
    dialogs.answers = {Answer::No};
    named<QAction>(window, "Import1")->trigger();
    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
    EXPECT_EQ(dialogs.shownBoxes[0].title, "Confirm");
    EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::YesNo);
    EXPECT_TRUE(dialogs.shownBoxes[0].text.startsWith("Importing 6 sprites at sprite 250"))
        << dialogs.shownBoxes[0].text.toStdString();
    EXPECT_EQ(window.model().bank().bytes, before.bytes) << "No leaves the bank as it was";

    dialogs.importAnswers = {qat("sprites.prg")};
    dialogs.answers = {Answer::Yes};
    named<QAction>(window, "Import1")->trigger();
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(recordAt(250 + k), program.records[static_cast<std::size_t>(k)]);
    // Compares the first 250 * 64 = 16000 bytes, which is sprites 0 to 249, with the copy taken
    // before either import.
    EXPECT_TRUE(std::equal(before.bytes.begin(), before.bytes.begin() + 250 * 64,
                           window.model().bank().bytes.begin()))
        << "the sprites before the current one stay";
    EXPECT_EQ(sharedColoursOf(window.model().penColours()), colours) << "a program file has none";
}

TEST_F(InterchangeTest, ExportProposesTheSpritesInUseAndWritesTheChosenFormat) {
    const SpriteSet used = patterned(10, 4);
    // Sprites 0 to 9 are filled in an otherwise blank bank, which is why the range box is expected
    // to propose 0 to 9.
    editBank(window, [&](SpriteBank& bank) {
        for (int k = 0; k < 10; ++k)
            std::copy(used.records[static_cast<std::size_t>(k)].begin(),
                      used.records[static_cast<std::size_t>(k)].end(),
                      bank.SpriteRecordAt(k).begin());
    });
    const SharedColours colours = sharedColoursOf(window.model().penColours());
    // Finds a filter's index by the start of its text, so the rows do not depend on the order of
    // the list. The list is empty until an export has reached the file chooser. A missing filter
    // marks the test as failed, and the 0 merely gives the caller a value to go on with.
    auto filterFor = [&](const QString& start) {
        for (std::size_t i = 0; i < dialogs.exportFilters.size(); ++i)
            if (dialogs.exportFilters[i].text.startsWith(start))
                return static_cast<int>(i);
        ADD_FAILURE() << "no filter " << start.toStdString();
        return 0;
    };
    // The first run only learns the filters; it is cancelled at the file chooser.
    dialogs.rangeAnswers = {std::pair{0, 9}};
    named<QAction>(window, "Export1")->trigger();
    ASSERT_EQ(dialogs.proposedRanges.size(), 1u);
    EXPECT_EQ(dialogs.proposedRanges[0], (std::pair{0, 9}));
    EXPECT_EQ(dialogs.proposedSaveNames.back(), "Untitled.png");
    EXPECT_TRUE(std::filesystem::is_empty(folder_)) << "a cancelled export writes nothing";

    const struct {
        const char* filter;
        std::string file;
        SpriteFormat readAs;
    } rows[] = {
        {"PNG sprite sheet", "out.png", SpriteFormat::Png},
        {"C64 sprite files", "out.spr", SpriteFormat::Spr},
        {"64tass source", "out.asm", SpriteFormat::Tass64},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.filter);
        // Both ends count: 2 to 4 is three sprites. A range that does not start at 0 also shows
        // that record k of the file is sprite 2 + k and not sprite k.
        dialogs.rangeAnswers = {std::pair{2, 4}};
        dialogs.exportAnswers = {ChosenFile{qat(row.file), filterFor(row.filter)}};
        named<QAction>(window, "Export1")->trigger();
        EXPECT_TRUE(dialogs.shownBoxes.empty()) << dialogs.shownTexts().join("; ").toStdString();
        SpriteSet read;
        ASSERT_TRUE(readSprites(at(row.file), row.readAs, ReadOptions{}, read));
        ASSERT_EQ(read.records.size(), 3u);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(read.records[static_cast<std::size_t>(k)],
                      used.records[static_cast<std::size_t>(2 + k)]);
        if (row.readAs != SpriteFormat::Tass64) {
            EXPECT_EQ(read.colours, colours);
        }
    }
    // The range began at sprite 2, so numbering from the start of the file would have written
    // sprite_0 as the first label.
    const Bytes source = vellumite::testing::readBytes(at("out.asm"));
    EXPECT_NE(std::string(source.begin(), source.end()).find("sprite_2:\n    .byte"),
              std::string::npos)
        << "labels keep the editor's numbers";
}

TEST_F(InterchangeTest, FailuresAreShownWithTheReason) {
    // A sheet cut short, then an export into a folder that is not there.
    SpriteSet sheet = patterned(2, 5);
    ASSERT_TRUE(writeSprites(at("sheet.png"), sheet, SpriteFormat::Png, WriteOptions{}));
    Bytes png = vellumite::testing::readBytes(at("sheet.png"));
    // Half the file still begins with a valid PNG signature, so the failure has to come from the
    // missing rest. The bank is compared as well, to show that no part of a broken sheet is laid
    // in.
    png.resize(png.size() / 2);
    vellumite::testing::writeBytes(at("cut.png"), png);
    const SpriteBank before = window.model().bank();

    dialogs.importAnswers = {qat("cut.png")};
    named<QAction>(window, "Import1")->trigger();
    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
    EXPECT_EQ(dialogs.shownBoxes[0].title, "Import Error");
    EXPECT_TRUE(dialogs.shownBoxes[0].text.startsWith("Could not import " + qat("cut.png")));
    EXPECT_TRUE(dialogs.shownBoxes[0].text.contains("Bad PNG"));
    EXPECT_EQ(window.model().bank().bytes, before.bytes);

    // Boxes add up over a test, so the one from the import must go before the export's single box
    // is counted.
    dialogs.shownBoxes.clear();
    dialogs.rangeAnswers = {std::pair{0, 0}};
    dialogs.exportAnswers = {ChosenFile{qat("missing/out.png"), 0}};
    named<QAction>(window, "Export1")->trigger();
    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
    EXPECT_EQ(dialogs.shownBoxes[0].title, "Export Error");
    EXPECT_TRUE(dialogs.shownBoxes[0].text.contains(std::strerror(ENOENT)))
        << dialogs.shownBoxes[0].text.toStdString();
}

// The real range box on screen, answered by keys and a click.
TEST_F(InterchangeTest, TheRangeBoxGivesWhatTheUserTyped) {
    // Set up before the box is asked for, because askSpriteRange does not return until the box is
    // closed. An assertion that fails inside the lambda leaves the lambda alone, so the test
    // itself checks afterwards that the box was answered.
    ModalAnswerer answerer([](QWidget* box) {
        auto* from = box->findChild<QSpinBox*>("From");
        auto* to = box->findChild<QSpinBox*>("To");
        ASSERT_TRUE(from && to);
        EXPECT_EQ(from->value(), 0);
        EXPECT_EQ(to->value(), 9);
        // The old value is selected so that the typed digit replaces it; otherwise the digit would
        // join the 0 or the 9 already there.
        from->selectAll();
        QTest::keyClicks(from, "3");
        to->selectAll();
        QTest::keyClicks(to, "7");
        auto* buttons = box->findChild<QDialogButtonBox*>();
        ASSERT_TRUE(buttons);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    // The real dialogs are called directly here, past the scripted ones that the window of the
    // fixture uses.
    QtDialogs real;
    const auto range = real.askSpriteRange(&window, 0, 9);
    EXPECT_TRUE(answerer.answered());
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(*range, (std::pair{3, 7}));
}

// A number field on its way to a number (below the minimum, with digits still to come) does not
// show what OK would take: OK gives it its value back and the box stays; the next OK takes what
// is shown. (Emptying a field is refused: number_box_test.)
TEST_F(InterchangeTest, TheExportBoxesTakeOnlyWhatTheirFieldsShow) {
    const struct {
        const char* what;
        const char* field;
        const char* typed;
        const char* shownAfterOk;
    } rows[] = {
        {"range, To below From", "To", "1", "9"},
        {"range, To at 2 of 255", "To", "2", "9"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QString shown;
        bool stayed = false;
        ModalAnswerer answerer([&](QWidget* box) {
            auto* field = box->findChild<QSpinBox*>(row.field);
            ASSERT_TRUE(field);
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, row.typed);
            // Makes sure the field still shows the unfinished number when OK is clicked. Had it
            // been corrected while typing, the first click would test nothing.
            ASSERT_EQ(field->text(), row.typed);
            auto* ok = box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            QTest::mouseClick(ok, Qt::LeftButton);
            // Both values are taken between the two clicks, the one moment that shows the first OK
            // refused: the box is still open and To is back at 9. The second click closes it.
            stayed = box->isVisible();
            shown = field->text();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QtDialogs real;
        // With From at 5, a typed 1 or 2 is below what To accepts, yet could still grow into a
        // valid number such as 12 or 20. The result has to be 5 to 9, never the digit typed.
        const auto range = real.askSpriteRange(&window, 5, 9);
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(*range, (std::pair{5, 9}));
        EXPECT_TRUE(answerer.answered());
        EXPECT_TRUE(stayed);
        EXPECT_EQ(shown, row.shownAfterOk);
    }
}

TEST_F(InterchangeTest, TheSettingsBoxOffersWhatTheFormatUsesAndGivesWhatTheUserTyped) {
    ModalAnswerer answerer([](QWidget* box) {
        auto* address = box->findChild<QLineEdit*>("LoadAddress");
        auto* prefix = box->findChild<QLineEdit*>("LabelPrefix");
        ASSERT_TRUE(address && prefix);
        // The box has a field just for the settings that the proposal fills in. Columns is left
        // unset below, so there is no spin box for it and the answer comes back without a value
        // for it.
        EXPECT_EQ(box->findChild<QSpinBox*>("Columns"), nullptr) << "no sheet layout offered";
        EXPECT_EQ(address->text(), "$2000");
        address->selectAll();
        QTest::keyClicks(address, "$0340");
        prefix->selectAll();
        QTest::keyClicks(prefix, "ship_");
        auto* buttons = box->findChild<QDialogButtonBox*>();
        ASSERT_TRUE(buttons);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ExportSettings proposal;
    proposal.loadAddress = "$2000";
    proposal.labelPrefix = "sprite_";
    QtDialogs real;
    const auto settings = real.askExportSettings(&window, proposal);
    EXPECT_TRUE(answerer.answered());
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->loadAddress, QString("$0340"));
    EXPECT_EQ(settings->labelPrefix, QString("ship_"));
    EXPECT_FALSE(settings->columns);
}

// The chooser's filter of a row, by the start of its text.
int filterIndex(const ScriptedDialogs& dialogs, const QString& start) {
    // Works on the list recorded by the last export that reached the chooser, so a test must
    // trigger Export once before calling this. The first match wins, so the text given has to be
    // long enough to tell the filters apart.
    for (std::size_t i = 0; i < dialogs.exportFilters.size(); ++i)
        if (dialogs.exportFilters[i].text.startsWith(start))
            return static_cast<int>(i);
    ADD_FAILURE() << "no filter " << start.toStdString();
    return 0;
}

TEST_F(InterchangeTest, ATypedExtensionThatNamesAFormatWinsOverTheFilter) {
    // One byte marks the sprite; each row below looks for 0xA5 again in the file it reads back.
    editBank(window, [](SpriteBank& bank) { bank.SpriteRecordAt(0)[0] = 0xA5; });
    dialogs.rangeAnswers = {std::pair{0, 0}};
    named<QAction>(window, "Export1")->trigger(); // learns the filters
    const int png = filterIndex(dialogs, "PNG sprite sheet");
    const struct {
        const char* typed;
        const char* written; // the file that appears
        SpriteFormat readAs;
    } rows[] = {
        {"ship.prg", "ship.prg", SpriteFormat::Prg},     // PNG filter, a program file named
        {"ship.bas", "ship.bas", SpriteFormat::Basic},   // PNG filter, BASIC named
        {"ship", "ship.png", SpriteFormat::Png},         // no extension: the filter's
        {"ship.txt", "ship.txt.png", SpriteFormat::Png}, // an extension of no format
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        dialogs.rangeAnswers = {std::pair{0, 0}};
        // The PNG filter stays chosen in each row, so only the typed name can change the format.
        // For ship.txt the extension is added to the name and does not replace .txt.
        dialogs.exportAnswers = {ChosenFile{qat(row.typed), png}};
        named<QAction>(window, "Export1")->trigger();
        EXPECT_TRUE(dialogs.shownBoxes.empty()) << dialogs.shownTexts().join("; ").toStdString();
        SpriteSet read;
        ASSERT_TRUE(readSprites(at(row.written), row.readAs, ReadOptions{}, read));
        ASSERT_EQ(read.records.size(), 1u);
        EXPECT_EQ(read.records[0][0], 0xA5);
    }
    const Bytes prg = vellumite::testing::readBytes(at("ship.prg"));
    ASSERT_GE(prg.size(), 2u);
    // A PNG file starts with the bytes 0x89 and P; finding them here would mean that the name was
    // followed but the filter still chose the contents.
    EXPECT_NE(Bytes(prg.begin(), prg.begin() + 2), (Bytes{0x89, 'P'})) << "no PNG bytes in a .prg";
}

TEST_F(InterchangeTest, ExportOffersTheSettingsOfItsFormatAndKeepsAnImportedAddress) {
    editBank(window, [](SpriteBank& bank) { bank.SpriteRecordAt(0)[0] = 0x3C; });
    dialogs.rangeAnswers = {std::pair{0, 0}};
    named<QAction>(window, "Export1")->trigger(); // learns the filters
    // Runs one export of sprite 0 from range to settings. A function in edit changes the proposed
    // settings and accepts them; nullopt cancels the settings box. Old boxes are cleared first, so
    // a count afterwards belongs to this export alone.
    auto exportAs = [&](const std::string& file, const QString& filter,
                        std::optional<std::function<void(ExportSettings&)>> edit) {
        dialogs.rangeAnswers = {std::pair{0, 0}};
        dialogs.exportAnswers = {ChosenFile{qat(file), filterIndex(dialogs, filter)}};
        dialogs.settingsAnswers = {std::move(edit)};
        dialogs.shownBoxes.clear();
        named<QAction>(window, "Export1")->trigger();
    };

    // A program file: its address, proposed as $2000.
    exportAs("a.prg", "C64 program file", [](ExportSettings& s) { s.loadAddress = "$3000"; });
    ASSERT_FALSE(dialogs.proposedSettings.empty());
    EXPECT_EQ(dialogs.proposedSettings.back().loadAddress, QString("$2000"));
    EXPECT_FALSE(dialogs.proposedSettings.back().columns) << "no sheet layout for a program";
    Bytes prg = vellumite::testing::readBytes(at("a.prg"));
    ASSERT_GE(prg.size(), 3u);
    // A program file begins with its load address, low byte first, so $3000 is stored as 00 30.
    EXPECT_EQ((Bytes{prg[0], prg[1]}), (Bytes{0x00, 0x30}));

    // Imported from $3400, the next program file proposes $3400.
    SpriteSet one;
    one.records.resize(1);
    one.records[0][0] = 0x3C; // laid over sprite 0 as it was
    WriteOptions at3400;
    at3400.loadAddress = 0x3400;
    ASSERT_TRUE(writeSprites(at("in.prg"), one, SpriteFormat::Prg, at3400));
    dialogs.importAnswers = {qat("in.prg")};
    // Sprite 0 is not blank, so the import asks before it overwrites, even though the new record
    // has the same contents.
    dialogs.answers = {Answer::Yes};
    named<QAction>(window, "Import1")->trigger();
    exportAs("b.prg", "C64 program file", std::nullopt);
    // The proposal is recorded although the settings were then cancelled, so the address can be
    // checked without writing a file.
    EXPECT_EQ(dialogs.proposedSettings.back().loadAddress, QString("$3400"));
    // Settings cancelled: nothing is written.
    EXPECT_FALSE(std::filesystem::exists(at("b.prg")));

    // A sheet: columns and scale.
    exportAs("c.png", "PNG sprite sheet", [](ExportSettings& s) { s.scale = 2; });
    EXPECT_FALSE(dialogs.proposedSettings.back().loadAddress);
    const Bytes png = vellumite::testing::readBytes(at("c.png"));
    ASSERT_GE(png.size(), 24u);
    // PNG stores numbers with the high byte first. Width and height follow the 8 byte signature
    // and the 4 byte length and 4 byte type of the first chunk, so they stand at offsets 16 and
    // 20.
    const auto be32 = [&](std::size_t at) {
        return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    };
    // One sprite is 24 by 21 pixels; at scale 2 that makes 48 by 42.
    EXPECT_EQ(be32(16), 48);
    EXPECT_EQ(be32(20), 42);

    // Source: the label prefix and binary digits; a prefix no assembler takes is refused.
    exportAs("d.asm", "ACME source", [](ExportSettings& s) {
        s.labelPrefix = "ship_";
        s.binary = true;
    });
    const Bytes source = vellumite::testing::readBytes(at("d.asm"));
    const std::string text(source.begin(), source.end());
    EXPECT_NE(text.find("ship_0"), std::string::npos);
    // The marker byte 0x3C is 00111100 in binary, and the percent sign is the assembler's mark for
    // binary digits.
    EXPECT_NE(text.find("%00111100"), std::string::npos) << text;
    // This prefix starts with a digit and contains a space, so it cannot begin a label. The
    // refusal has to come before the file is created, which the last check shows.
    exportAs("e.asm", "ACME source", [](ExportSettings& s) { s.labelPrefix = "1 bad"; });
    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
    EXPECT_EQ(dialogs.shownBoxes[0].title, "Export Error");
    EXPECT_FALSE(std::filesystem::exists(at("e.asm")));
}

// The GIF filter plays the sprites chosen as the animator plays a range: a frame a sprite, 25 Hz.
TEST_F(InterchangeTest, ExportAsAGifPlaysTheRangeASpriteAFrame) {
    const SpriteSet used = patterned(6, 3);
    editBank(window, [&](SpriteBank& bank) {
        for (int k = 0; k < 6; ++k)
            std::copy(used.records[static_cast<std::size_t>(k)].begin(),
                      used.records[static_cast<std::size_t>(k)].end(),
                      bank.SpriteRecordAt(k).begin());
    });
    dialogs.rangeAnswers = {std::pair{0, 5}};
    named<QAction>(window, "Export1")->trigger(); // learns the filters; cancelled
    // Starts at -1 and compares the whole text, so a missing GIF filter stops the test and cannot
    // pass for filter 0.
    int gifFilter = -1;
    for (std::size_t i = 0; i < dialogs.exportFilters.size(); ++i)
        if (dialogs.exportFilters[i].text == "Animated GIF (*.gif)")
            gifFilter = static_cast<int>(i);
    ASSERT_GE(gifFilter, 0) << "Export offers the GIF";
    dialogs.rangeAnswers = {std::pair{1, 4}};
    // The name has no extension, so the chosen filter must add .gif for the file to be found
    // below.
    dialogs.exportAnswers = {ChosenFile{qat("walk"), gifFilter}};
    named<QAction>(window, "Export1")->trigger();
    EXPECT_TRUE(dialogs.shownBoxes.empty()) << dialogs.shownTexts().join("; ").toStdString();
    const vellumite::testing::ReadGif gif =
        vellumite::testing::readGif(vellumite::testing::readBytes(at("walk.gif")));
    ASSERT_TRUE(gif.ok) << gif.error;
    // Sprites of 24 by 21 pixels come out at twice their size, and the range 1 to 4 gives four
    // frames.
    EXPECT_EQ(gif.width, 48);
    EXPECT_EQ(gif.height, 42);
    EXPECT_TRUE(gif.loopsForEver);
    ASSERT_EQ(gif.frames.size(), 4u);
    for (const auto& frame : gif.frames)
        EXPECT_EQ(frame.hundredths, 4);
    // Sprites 1 and 2 have different patterns, so equal frames would mean that one sprite was
    // drawn again and again.
    EXPECT_NE(gif.frames[0].pixels, gif.frames[1].pixels);
}

} // namespace
} // namespace vellumite::ui::testing
