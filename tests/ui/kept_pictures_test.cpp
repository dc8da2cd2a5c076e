// The widgets that keep their pictures: what the scroll bar shows at every position and what the
// page control shows on every page is what the plain widget of the same style shows, also when a
// kept picture is shown again after others.
#include "platform/page_control.h"
#include "platform/scroll_bar.h"

#include <QImage>
#include <QScrollBar>
#include <QTabWidget>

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

TEST(KeptPageControl, ShowsWhatAPlainTabWidgetShowsOnEveryPage) {
    QWidget keptWindow, plainWindow;
    vellumite::ui::PageControl kept(&keptWindow);
    QTabWidget plain(&plainWindow);
    for (QTabWidget* pages : {static_cast<QTabWidget*>(&kept), &plain}) {
        pages->setGeometry(0, 5, 306, 286);
        pages->setUsesScrollButtons(false);
        pages->addTab(new QWidget, "Editor");
        pages->addTab(new QWidget, "Browser");
    }
    for (QWidget* window : {&keptWindow, &plainWindow}) {
        window->resize(306, 300);
        window->show();
    }
    for (int pass = 0; pass < 2; ++pass)
        for (int page : {0, 1}) {
            kept.setCurrentIndex(page);
            plain.setCurrentIndex(page);
            ASSERT_EQ(picture(keptWindow), picture(plainWindow))
                << "page " << page << ", pass " << pass;
        }
    kept.setEnabled(false);
    plain.setEnabled(false);
    EXPECT_EQ(picture(keptWindow), picture(plainWindow)) << "disabled";
}

} // namespace
