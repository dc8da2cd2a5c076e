// The range dialog opened from "Cut Range..." and "Copy Range...", typed into and clicked like a
// user would, and "Paste Range" afterwards.
#include "../model/model_test_support.h"
#include "Range_edit.h"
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

namespace {

// Chooses command, which shows the range dialog modally, and hands the dialog to drive once it
// is up. A dialog that drive left open is closed, so a failed check cannot hang the run.
void withRangeDialog(QAction* command, const std::function<void(TRangeEditBox&)>& drive) {
    QObject context; // cancels the callback if the command never gets to a modal loop
    bool reached = false;
    QTimer::singleShot(0, &context, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<TRangeEditBox*>(modal)) {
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
std::function<void(TRangeEditBox&)> enter(const QString& from, const QString& to) {
    return [from, to](TRangeEditBox& dialog) {
        typeInto(dialog.Edit1, from);
        typeInto(dialog.Edit2, to);
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    };
}

class RangeDialog : public vellumite::ui::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        vellumite::testing::fillBank(window.model.bank);
        window.RefreshEditor();
        original = window.model.bank;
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
    {"copy 7..3 takes nothing", false, 7, 3, 20, 0, 0, 0},
    {"cut 7..3 clears nothing", true, 7, 3, 20, 0, 0, 0},
};

TEST_F(RangeDialog, OkCutsOrCopiesAndPasteRangeWritesFromTheCurrentSprite) {
    for (const RangeCase& c : rangeCases) {
        SCOPED_TRACE(c.name);
        window.model.bank = original;
        window.PasteRange1->setEnabled(false);

        withRangeDialog(c.cut ? window.CutRange1 : window.CopyRange1,
                        enter(QString::number(c.from), QString::number(c.to)));
        EXPECT_EQ(window.model.rangeMode, c.cut ? 1 : 0);
        EXPECT_EQ(window.model.rangeSpan, c.to - c.from);
        EXPECT_TRUE(window.PasteRange1->isEnabled());
        const bool cleared = c.cut && c.from <= c.to;
        for (int i = 0; i < SpriteCount; ++i) {
            const ConstRecordView record = window.model.bank.SpriteRecordAt(i);
            if (cleared && i >= c.from && i <= c.to)
                EXPECT_TRUE(allZero(record)) << "record " << i << " after the dialog";
            else
                EXPECT_TRUE(sameRecord(record, original.SpriteRecordAt(i)))
                    << "record " << i << " after the dialog";
        }

        const SpriteBank taken = window.model.bank;
        showSprite(c.pasteAt);
        window.PasteRange1->trigger();
        for (int i = 0; i < SpriteCount; ++i) {
            const ConstRecordView record = window.model.bank.SpriteRecordAt(i);
            const bool pasted = i >= c.pastedFirst && i < c.pastedFirst + c.pastedCount;
            const ConstRecordView expected =
                pasted ? original.SpriteRecordAt(c.pastedSource + i - c.pastedFirst)
                       : taken.SpriteRecordAt(i);
            EXPECT_TRUE(sameRecord(record, expected)) << "record " << i << " after the paste";
        }
    }
}

TEST_F(RangeDialog, CancelOrCloseBoxAfterCutRangeChangesNothing) {
    const std::pair<const char*, std::function<void(TRangeEditBox&)>> ways[] = {
        {"Cancel", [](TRangeEditBox& d) { QTest::mouseClick(d.Button2, Qt::LeftButton); }},
        {"close box", [](TRangeEditBox& d) { d.close(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        window.model.rangeMode = 0;
        withRangeDialog(window.CutRange1, [&](TRangeEditBox& dialog) {
            typeInto(dialog.Edit1, "3");
            typeInto(dialog.Edit2, "5");
            close(dialog);
        });
        EXPECT_TRUE(window.model.bank.bytes == original.bytes);
        EXPECT_EQ(window.model.rangeSpan, -1);
        EXPECT_FALSE(window.PasteRange1->isEnabled());
        EXPECT_EQ(window.model.rangeMode, 1); // set by the command, kept though cancelled
    }
    EXPECT_TRUE(dialogs.shownBoxes.empty());
}

// Puts text into a field in one edit, as a paste does: no keystroke leaves a shorter text behind.
void pasteInto(QLineEdit* field, const QString& text) {
    field->selectAll();
    field->insert(text);
}

TEST_F(RangeDialog, TextThatIsNoNumberFrom0To255LeavesTheLastValidValue) {
    // What OK cuts: From is the last whole number 0..255 the field held, key by key.
    struct TypedCase {
        const char* typed;
        bool pasted; // in one edit instead of key by key
        int from;
    };
    const TypedCase cases[] = {
        {"x", false, 0},    {"-1", false, 0},   {"300", true, 0},
        {"25a", true, 0},   {"300", false, 30}, // "30" was valid on the way
        {"25a", false, 25},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.typed << (c.pasted ? " pasted" : " typed"));
        window.model.bank = original;
        withRangeDialog(window.CutRange1, [&](TRangeEditBox& dialog) {
            if (c.pasted)
                pasteInto(dialog.Edit1, c.typed);
            else
                typeInto(dialog.Edit1, c.typed);
            typeInto(dialog.Edit2, "5");
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        });
        EXPECT_EQ(window.model.rangeSpan, 5 - c.from);
        const int last = std::max(c.from, 5);
        for (int i = 0; i < SpriteCount; ++i) {
            const bool cut = i >= c.from && i <= 5;
            if (cut) {
                EXPECT_TRUE(allZero(window.model.bank.SpriteRecordAt(i))) << "record " << i;
            } else if (i <= last + 1) {
                EXPECT_TRUE(
                    sameRecord(window.model.bank.SpriteRecordAt(i), original.SpriteRecordAt(i)))
                    << "record " << i;
            }
        }
    }
    EXPECT_TRUE(dialogs.shownBoxes.empty());

    // A value taken once is kept when the text goes bad afterwards.
    withRangeDialog(window.CopyRange1, [](TRangeEditBox& dialog) {
        typeInto(dialog.Edit1, "4");
        EXPECT_EQ(dialog.UpDown1->position(), 4);
        typeInto(dialog.Edit1, "4x");
        typeInto(dialog.Edit2, "9");
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
    EXPECT_EQ(window.model.rangeSpan, 5);
}

// The value is taken as it is typed, not when OK asks for it: "50" changed to "5x" copies from
// 50, and nothing reads the position before OK does.
TEST_F(RangeDialog, OkCopiesFromTheValueTypedBeforeTheTextWentBad) {
    window.model.bank = original;
    withRangeDialog(window.CopyRange1, [](TRangeEditBox& dialog) {
        typeInto(dialog.Edit1, "50");
        typeInto(dialog.Edit2, "60");
        dialog.Edit1->setFocus();
        QTest::keyClick(dialog.Edit1, Qt::Key_End);
        QTest::keyClick(dialog.Edit1, Qt::Key_Left, Qt::ShiftModifier); // selects the "0"
        QTest::keyClicks(dialog.Edit1, "x");
        EXPECT_EQ(dialog.Edit1->text(), "5x");
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
    EXPECT_EQ(window.model.rangeSpan, 10);
    for (int k = 0; k <= 10; ++k)
        EXPECT_TRUE(
            sameRecord(window.model.rangeBuffer.SpriteRecordAt(k), original.SpriteRecordAt(50 + k)))
            << "buffer record " << k;
}

TEST_F(RangeDialog, UpAndDownKeysInAFieldStepItLikeTheArrows) {
    withRangeDialog(window.CopyRange1, [](TRangeEditBox& dialog) {
        dialog.Edit1->setFocus();
        QTest::keyClick(dialog.Edit1, Qt::Key_Down);
        EXPECT_EQ(dialog.Edit1->text(), "0") << "no wrap below 0";
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(dialog.Edit1, Qt::Key_Up);
        QTest::keyClick(dialog.Edit1, Qt::Key_Down);
        EXPECT_EQ(dialog.Edit1->text(), "2");
        typeInto(dialog.Edit2, "255");
        dialog.Edit2->setFocus();
        QTest::keyClick(dialog.Edit2, Qt::Key_Up);
        EXPECT_EQ(dialog.Edit2->text(), "255") << "no wrap above 255";
        QTest::keyClick(dialog.Edit2, Qt::Key_Down);
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
    EXPECT_EQ(window.model.rangeSpan, 252); // From 2 To 254
}

TEST_F(RangeDialog, EveryOpeningStartsAtZeroAndZero) {
    withRangeDialog(window.CopyRange1, enter("4", "9"));
    withRangeDialog(window.CopyRange1, [](TRangeEditBox& dialog) {
        EXPECT_EQ(dialog.Edit1->text(), "0");
        EXPECT_EQ(dialog.Edit2->text(), "0");
        EXPECT_EQ(dialog.UpDown1->position(), 0);
        EXPECT_EQ(dialog.UpDown2->position(), 0);
        QTest::mouseClick(dialog.Button2, Qt::LeftButton);
    });
}

TEST_F(RangeDialog, LooksAsDesignedAndEnterPressesNoButton) {
    window.move(20, 30); // the dialog's place does not follow the main window
    withRangeDialog(window.CopyRange1, [this](TRangeEditBox& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Range");
        EXPECT_EQ(dialog.size(), QSize(153, 96));
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(561, 112));
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.parentWidget(), &window);
        EXPECT_EQ(dialog.Label1->text(), "From");
        EXPECT_EQ(dialog.Label2->text(), "To");
        EXPECT_EQ(dialog.Button1->text(), "OK");
        EXPECT_EQ(dialog.Button2->text(), "Cancel");
        EXPECT_EQ(dialog.Edit1->maxLength(), 3);

        // The arrows step within 0..255 and do not wrap.
        QTest::mouseClick(dialog.UpDown1->downArrow(), Qt::LeftButton);
        EXPECT_EQ(dialog.Edit1->text(), "0");
        QTest::mouseClick(dialog.UpDown1->upArrow(), Qt::LeftButton);
        QTest::mouseClick(dialog.UpDown1->upArrow(), Qt::LeftButton);
        EXPECT_EQ(dialog.Edit1->text(), "2");
        typeInto(dialog.Edit2, "255");
        QTest::mouseClick(dialog.UpDown2->upArrow(), Qt::LeftButton);
        EXPECT_EQ(dialog.Edit2->text(), "255");

        // Neither button is the default: Enter in a field leaves the dialog up.
        QTest::keyClick(dialog.Edit1, Qt::Key_Return);
        QTest::keyClick(dialog.Edit2, Qt::Key_Enter);
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
    EXPECT_EQ(window.model.rangeSpan, 253); // From 2 To 255, taken from the arrows
}

} // namespace
