// The range dialog opened from "Cut Range..." and "Copy Range...", typed into and clicked like a
// user would, and "Paste Range" afterwards.
#include "../model/model_test_support.h"
#include "platform/up_down.h"
#include "range_dialog.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace vellumite;
using vellumite::testing::allZero;
using vellumite::testing::sameRecord;
using vellumite::ui::NumberEdit;
using vellumite::ui::UpDown;
using vellumite::ui::testing::editBank;
using vellumite::ui::testing::named;

namespace {

// The dialog itself; the fixture below carries the name RangeDialog.
using Dialog = vellumite::ui::RangeDialog;

NumberEdit* fromEdit(Dialog& dialog) {
    return named<NumberEdit>(dialog, "Edit1");
}

NumberEdit* toEdit(Dialog& dialog) {
    return named<NumberEdit>(dialog, "Edit2");
}

UpDown* fromArrows(Dialog& dialog) {
    return named<UpDown>(dialog, "UpDown1");
}

UpDown* toArrows(Dialog& dialog) {
    return named<UpDown>(dialog, "UpDown2");
}

QPushButton* okButton(Dialog& dialog) {
    return named<QPushButton>(dialog, "Button1");
}

QPushButton* cancelButton(Dialog& dialog) {
    return named<QPushButton>(dialog, "Button2");
}

// Chooses command, which shows the range dialog modally, and hands the dialog to drive once it
// is up. A dialog that drive left open is closed, so a failed check cannot hang the run.
void withRangeDialog(QAction* command, const std::function<void(Dialog&)>& drive) {
    QObject context; // cancels the callback if the command never gets to a modal loop
    bool reached = false;
    QTimer::singleShot(0, &context, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            reached = true;
            drive(*dialog);
        }
        if (modal && modal->isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            modal->close();
        }
    });
    command->trigger();
    EXPECT_TRUE(reached) << "no range dialog came up";
}

void typeInto(QLineEdit* field, const QString& text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); // typing replaces the selection
    QTest::keyClicks(field, text);
}

// Fills in both fields and presses OK.
std::function<void(Dialog&)> enter(const QString& from, const QString& to) {
    return [from, to](Dialog& dialog) {
        typeInto(fromEdit(dialog), from);
        typeInto(toEdit(dialog), to);
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    };
}

class RangeDialog : public vellumite::ui::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        editBank(window, [](SpriteBank& bank) { vellumite::testing::fillBank(bank); });
        original = window.model().bank();
    }

    SpriteBank original;
};

struct RangeCase {
    const char* name;
    bool cut;
    int from, to;
    int pasteAt;
    // Records the paste writes, and the original record the first of them comes from.
    int pastedFirst, pastedCount, pastedSource;
};

const RangeCase rangeCases[] = {
    {"copy all, paste at 10", false, 0, 255, 10, 10, 246, 0},
    {"copy all, paste at 255", false, 0, 255, 255, 255, 1, 0},
    {"cut 3..5, paste at 100", true, 3, 5, 100, 100, 3, 3},
    {"copy 0..0, paste in place", false, 0, 0, 0, 0, 1, 0},
};

TEST_F(RangeDialog, OkCutsOrCopiesAndPasteRangeWritesFromTheCurrentSprite) {
    for (const RangeCase& c : rangeCases) {
        SCOPED_TRACE(c.name);
        window.model().replaceBank(original);
        named<QAction>(window, "PasteRange1")->setEnabled(false);

        withRangeDialog(c.cut ? named<QAction>(window, "CutRange1")
                              : named<QAction>(window, "CopyRange1"),
                        enter(QString::number(c.from), QString::number(c.to)));
        EXPECT_EQ(window.model().rangeMode(), c.cut ? 1 : 0);
        EXPECT_EQ(window.model().rangeSpan(), c.to - c.from);
        EXPECT_TRUE(named<QAction>(window, "PasteRange1")->isEnabled());
        const bool cleared = c.cut && c.from <= c.to;
        for (int i = 0; i < SpriteCount; ++i) {
            const ConstRecordView record = window.model().bank().SpriteRecordAt(i);
            if (cleared && i >= c.from && i <= c.to)
                EXPECT_TRUE(allZero(record)) << "record " << i << " after the dialog";
            else
                EXPECT_TRUE(sameRecord(record, original.SpriteRecordAt(i)))
                    << "record " << i << " after the dialog";
        }

        const SpriteBank taken = window.model().bank();
        showSprite(c.pasteAt);
        named<QAction>(window, "PasteRange1")->trigger();
        for (int i = 0; i < SpriteCount; ++i) {
            const ConstRecordView record = window.model().bank().SpriteRecordAt(i);
            const bool pasted = i >= c.pastedFirst && i < c.pastedFirst + c.pastedCount;
            const ConstRecordView expected =
                pasted ? original.SpriteRecordAt(c.pastedSource + i - c.pastedFirst)
                       : taken.SpriteRecordAt(i);
            EXPECT_TRUE(sameRecord(record, expected)) << "record " << i << " after the paste";
        }
    }
}

// From after To is refused in the dialog itself: it says why and stays open, for a correction or
// Cancel.
TEST_F(RangeDialog, AReversedRangeIsExplainedAndKeepsTheDialogOpen) {
    for (const bool correct : {true, false}) {
        SCOPED_TRACE(correct ? "corrected" : "cancelled");
        window.model().replaceBank(original);
        named<QAction>(window, "PasteRange1")->setEnabled(false);
        withRangeDialog(named<QAction>(window, "CutRange1"), [&](Dialog& dialog) {
            QLabel* problem = named<QLabel>(dialog, "RangeProblem");
            EXPECT_FALSE(problem->isVisible());
            typeInto(fromEdit(dialog), "7");
            typeInto(toEdit(dialog), "3");
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(problem->isVisible());
            EXPECT_EQ(problem->text(), "From 7 is after To 3");
            EXPECT_TRUE(window.model().bank().bytes == original.bytes);
            if (correct) {
                typeInto(toEdit(dialog), "9");
                QTest::mouseClick(okButton(dialog), Qt::LeftButton);
            } else {
                QTest::mouseClick(cancelButton(dialog), Qt::LeftButton);
            }
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(named<QAction>(window, "PasteRange1")->isEnabled(), correct);
        for (int i = 0; i < SpriteCount; ++i) {
            const bool cut = correct && i >= 7 && i <= 9;
            const ConstRecordView record = window.model().bank().SpriteRecordAt(i);
            EXPECT_TRUE(cut ? allZero(record) : sameRecord(record, original.SpriteRecordAt(i)))
                << "record " << i;
        }
    }
}

TEST_F(RangeDialog, CancelOrCloseBoxAfterCutRangeChangesNothing) {
    const std::pair<const char*, std::function<void(Dialog&)>> ways[] = {
        {"Cancel", [](Dialog& d) { QTest::mouseClick(cancelButton(d), Qt::LeftButton); }},
        {"close box", [](Dialog& d) { d.close(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        window.model().setRangeMode(false); // copied, as the window starts
        withRangeDialog(named<QAction>(window, "CutRange1"), [&](Dialog& dialog) {
            typeInto(fromEdit(dialog), "3");
            typeInto(toEdit(dialog), "5");
            close(dialog);
        });
        EXPECT_TRUE(window.model().bank().bytes == original.bytes);
        EXPECT_EQ(window.model().rangeSpan(), -1);
        EXPECT_FALSE(named<QAction>(window, "PasteRange1")->isEnabled());
        EXPECT_EQ(window.model().rangeMode(), 1); // set by the command, kept though cancelled
    }
    EXPECT_TRUE(dialogs.shownBoxes.empty());
}

// Puts text into a field in one edit, as a paste does: no keystroke leaves a shorter text behind.
void pasteInto(QLineEdit* field, const QString& text) {
    field->selectAll();
    field->insert(text);
}

// A field never shows a number it does not use: a keystroke or paste that leaves anything but a
// number 0..255 is refused, and what OK cuts is what the field shows.
TEST_F(RangeDialog, TextThatIsNoNumberFrom0To255IsRefused) {
    struct TypedCase {
        const char* typed;
        bool pasted; // in one edit instead of key by key
        const char* shown;
    };
    const TypedCase cases[] = {
        {"x", false, "0"},    {"-1", false, "1"},    {"300", true, "0"},  {"25a", true, "0"},
        {"300", false, "30"}, {"25a", false, "25"},  {"abc", false, "0"}, {"zz", false, "0"},
        {" 7", false, "7"},   {"007", false, "007"},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.typed << (c.pasted ? " pasted" : " typed"));
        window.model().replaceBank(original);
        const int from = QString(c.shown).toInt();
        withRangeDialog(named<QAction>(window, "CutRange1"), [&](Dialog& dialog) {
            if (c.pasted)
                pasteInto(fromEdit(dialog), c.typed);
            else
                typeInto(fromEdit(dialog), c.typed);
            EXPECT_EQ(fromEdit(dialog)->text(), c.shown);
            EXPECT_EQ(fromArrows(dialog)->position(), from);
            // To lies past every From, so the range is never reversed.
            typeInto(toEdit(dialog), "40");
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        });
        EXPECT_EQ(window.model().rangeSpan(), 40 - from);
        for (int i = 0; i <= 41; ++i) {
            if (i >= from && i <= 40) {
                EXPECT_TRUE(allZero(window.model().bank().SpriteRecordAt(i))) << "record " << i;
            } else {
                EXPECT_TRUE(
                    sameRecord(window.model().bank().SpriteRecordAt(i), original.SpriteRecordAt(i)))
                    << "record " << i;
            }
        }
    }
    EXPECT_TRUE(dialogs.shownBoxes.empty());
}

// "999" in To keeps "99" on screen, and 99 is what is cut.
TEST_F(RangeDialog, ThreeNinesInToShowAndCutUpTo99) {
    window.model().replaceBank(original);
    withRangeDialog(named<QAction>(window, "CutRange1"), [](Dialog& dialog) {
        typeInto(fromEdit(dialog), "2");
        typeInto(toEdit(dialog), "999");
        EXPECT_EQ(toEdit(dialog)->text(), "99");
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    EXPECT_EQ(window.model().rangeSpan(), 97);
    EXPECT_TRUE(
        sameRecord(window.model().bank().SpriteRecordAt(100), original.SpriteRecordAt(100)));
}

// An emptied field shows its number again when it loses the focus, and OK with a field still
// empty puts the number back and stays, so the user sees what the next OK takes.
TEST_F(RangeDialog, AnEmptiedFieldShowsTheNumberItUses) {
    window.model().replaceBank(original);
    withRangeDialog(named<QAction>(window, "CopyRange1"), [](Dialog& dialog) {
        typeInto(fromEdit(dialog), "4");
        typeInto(toEdit(dialog), "9");
        fromEdit(dialog)->setFocus();
        QTest::keyClick(fromEdit(dialog), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(fromEdit(dialog), Qt::Key_Backspace);
        EXPECT_EQ(fromEdit(dialog)->text(), "");
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason); // as Tab moves it on
        QApplication::sendEvent(fromEdit(dialog), &focusOut);
        EXPECT_EQ(fromEdit(dialog)->text(), "4");

        fromEdit(dialog)->setFocus();
        QTest::keyClick(fromEdit(dialog), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(fromEdit(dialog), Qt::Key_Backspace);
        EXPECT_EQ(fromEdit(dialog)->text(), "");
        QMetaObject::invokeMethod(okButton(dialog), "click");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(fromEdit(dialog)->text(), "4");
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    EXPECT_EQ(window.model().rangeSpan(), 5);
}

// The value is taken as it is typed: "50" with a letter typed over its "0" stays "50".
TEST_F(RangeDialog, AKeyThatWouldSpoilTheNumberIsRefused) {
    window.model().replaceBank(original);
    withRangeDialog(named<QAction>(window, "CopyRange1"), [](Dialog& dialog) {
        typeInto(fromEdit(dialog), "50");
        typeInto(toEdit(dialog), "60");
        fromEdit(dialog)->setFocus();
        QTest::keyClick(fromEdit(dialog), Qt::Key_End);
        QTest::keyClick(fromEdit(dialog), Qt::Key_Left, Qt::ShiftModifier); // selects the "0"
        QTest::keyClicks(fromEdit(dialog), "x");
        EXPECT_EQ(fromEdit(dialog)->text(), "50");
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    EXPECT_EQ(window.model().rangeSpan(), 10);
    for (int k = 0; k <= 10; ++k)
        EXPECT_TRUE(sameRecord(window.model().rangeBuffer().SpriteRecordAt(k),
                               original.SpriteRecordAt(50 + k)))
            << "buffer record " << k;
}

TEST_F(RangeDialog, UpAndDownKeysInAFieldStepItLikeTheArrows) {
    withRangeDialog(named<QAction>(window, "CopyRange1"), [](Dialog& dialog) {
        fromEdit(dialog)->setFocus();
        QTest::keyClick(fromEdit(dialog), Qt::Key_Down);
        EXPECT_EQ(fromEdit(dialog)->text(), "0") << "no wrap below 0";
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(fromEdit(dialog), Qt::Key_Up);
        QTest::keyClick(fromEdit(dialog), Qt::Key_Down);
        EXPECT_EQ(fromEdit(dialog)->text(), "2");
        typeInto(toEdit(dialog), "255");
        toEdit(dialog)->setFocus();
        QTest::keyClick(toEdit(dialog), Qt::Key_Up);
        EXPECT_EQ(toEdit(dialog)->text(), "255") << "no wrap above 255";
        QTest::keyClick(toEdit(dialog), Qt::Key_Down);
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    EXPECT_EQ(window.model().rangeSpan(), 252); // From 2 To 254
}

TEST_F(RangeDialog, EveryOpeningStartsAtZeroAndZero) {
    withRangeDialog(named<QAction>(window, "CopyRange1"), enter("4", "9"));
    withRangeDialog(named<QAction>(window, "CopyRange1"), [](Dialog& dialog) {
        EXPECT_EQ(fromEdit(dialog)->text(), "0");
        EXPECT_EQ(toEdit(dialog)->text(), "0");
        EXPECT_EQ(fromArrows(dialog)->position(), 0);
        EXPECT_EQ(toArrows(dialog)->position(), 0);
        QTest::mouseClick(cancelButton(dialog), Qt::LeftButton);
    });
}

TEST_F(RangeDialog, LooksAsDesignedAndEnterPressesNoButton) {
    window.move(20, 30); // the dialog's place does not follow the main window
    withRangeDialog(named<QAction>(window, "CopyRange1"), [this](Dialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Range");
        EXPECT_EQ(dialog.size(), QSize(153, 96));
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(561, 112));
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.parentWidget(), &window);
        EXPECT_EQ(named<QLabel>(dialog, "Label1")->text(), "From");
        EXPECT_EQ(named<QLabel>(dialog, "Label2")->text(), "To");
        EXPECT_EQ(okButton(dialog)->text(), "OK");
        EXPECT_EQ(cancelButton(dialog)->text(), "Cancel");
        EXPECT_EQ(fromEdit(dialog)->maxLength(), 3);

        // The arrows step within 0..255 and do not wrap.
        QTest::mouseClick(fromArrows(dialog)->downArrow(), Qt::LeftButton);
        EXPECT_EQ(fromEdit(dialog)->text(), "0");
        QTest::mouseClick(fromArrows(dialog)->upArrow(), Qt::LeftButton);
        QTest::mouseClick(fromArrows(dialog)->upArrow(), Qt::LeftButton);
        EXPECT_EQ(fromEdit(dialog)->text(), "2");
        typeInto(toEdit(dialog), "255");
        QTest::mouseClick(toArrows(dialog)->upArrow(), Qt::LeftButton);
        EXPECT_EQ(toEdit(dialog)->text(), "255");

        // Neither button is the default: Enter in a field leaves the dialog up.
        QTest::keyClick(fromEdit(dialog), Qt::Key_Return);
        QTest::keyClick(toEdit(dialog), Qt::Key_Enter);
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    EXPECT_EQ(window.model().rangeSpan(), 253); // From 2 To 255, taken from the arrows
}

} // namespace
