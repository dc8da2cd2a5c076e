// The scroll bar that keeps its pictures: what it shows at every position is what a plain scroll
// bar of the same style shows, also when a kept picture is shown again after others.
#include "platform/scroll_bar.h"

#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

QImage picture(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(KeptScrollBar, ShowsWhatAPlainScrollBarShowsAtEveryPosition) {
    struct BarCase {
        const char* name;
        Qt::Orientation orientation;
        QSize size;
        int maximum;
    };
    const BarCase cases[] = {
        {"sprite bar", Qt::Vertical, QSize(16, 251), 127},
        {"browser rows", Qt::Vertical, QSize(16, 210), 11},
        {"browser columns", Qt::Horizontal, QSize(246, 16), 11},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        vellumite::ui::ScrollBar kept(c.orientation, nullptr);
        QScrollBar plain(c.orientation, nullptr);
        for (QScrollBar* bar : {static_cast<QScrollBar*>(&kept), &plain}) {
            bar->resize(c.size);
            bar->setRange(0, c.maximum);
            bar->setPageStep(1);
        }
        // Up and back down, so the second pass shows the pictures kept by the first.
        for (int pass = 0; pass < 2; ++pass)
            for (int value = 0; value <= c.maximum; ++value) {
                const int v = pass == 0 ? value : c.maximum - value;
                kept.setValue(v);
                plain.setValue(v);
                ASSERT_EQ(picture(kept), picture(plain)) << "position " << v << ", pass " << pass;
            }
        kept.setEnabled(false);
        plain.setEnabled(false);
        EXPECT_EQ(picture(kept), picture(plain)) << "disabled";
    }
}

} // namespace
