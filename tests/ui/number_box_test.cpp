// The number boxes (the VIC-II view's counts and zoom, the Export boxes) never show a number they
// do not use: keys that would empty the text or leave a number out of range are refused, so the
// text is always the value in use, unless more digits can still reach the range.
#include "platform/number_box.h"

#include <QTest>

#include <gtest/gtest.h>

using vellumite::ui::NumberBox;

namespace {

TEST(NumberBox, KeysThatWouldShowAnUnusedNumberAreRefused) {
    const struct {
        const char* what;
        int minimum, maximum, value;
        const char* special; // the text for the minimum, if any
        std::vector<Qt::Key> keys;
        const char* text;
        int used;
    } rows[] = {
        {"1-4, emptied", 1, 4, 3, nullptr, {Qt::Key_End, Qt::Key_Backspace}, "3", 3},
        {"1-4, 0 typed over",
         1,
         4,
         3,
         nullptr,
         {Qt::Key_End, Qt::Key_Backspace, Qt::Key_0},
         "3",
         3},
        {"1-4, 9 typed after", 1, 4, 3, nullptr, {Qt::Key_End, Qt::Key_9}, "3", 3},
        {"1-4, 2 typed over",
         1,
         4,
         3,
         nullptr,
         {Qt::Key_End, Qt::Key_Backspace, Qt::Key_2},
         "3",
         3},
        {"Fit or 1-8, emptied", 0, 8, 0, "Fit", {Qt::Key_End, Qt::Key_Backspace}, "Fit", 0},
        {"Fit or 1-8, 5 typed", 0, 8, 0, "Fit", {Qt::Key_A, Qt::Key_5}, "5", 5},
        {"1-256, 300 typed", 1, 256, 16, nullptr, {Qt::Key_3, Qt::Key_0, Qt::Key_0}, "30", 30},
        {"1-256, emptied",
         1,
         256,
         16,
         nullptr,
         {Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace},
         "1",
         1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        NumberBox box;
        box.setRange(row.minimum, row.maximum);
        if (row.special)
            box.setSpecialValueText(row.special);
        box.setValue(row.value);
        box.show();
        box.selectAll();
        for (const Qt::Key key : row.keys)
            QTest::keyClick(&box, key, key == Qt::Key_A ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(box.text(), row.text);
        EXPECT_EQ(box.value(), row.used);
    }
}

} // namespace
