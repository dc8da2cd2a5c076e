// The widgets that keep their pictures: what the scroll bar shows at every position and what the
// page control shows on every page is what the plain widget of the same style shows, also when a
// kept picture is shown again after others; and what the kept sprite number label, and the sprite
// number label printed from the build's coverage, show on screen is what a plain label in the same
// place shows.
#include "platform/fonts.h"
#include "platform/kept_label.h"
#include "platform/page_control.h"
#include "platform/scroll_bar.h"
#include "sprite_number_label.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Renders the widget and its children into an image, even when it is not on screen. Both sides of
// a comparison go through the same format, so that they differ only where a pixel differs.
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
    // The lengths and ranges differ so that the handle takes different sizes and steps. A maximum
    // of 127 gives 128 positions, 11 gives 12.
    const BarCase cases[] = {
        {"sprite bar", Qt::Vertical, QSize(16, 251), 127},
        {"browser rows", Qt::Vertical, QSize(16, 210), 11},
        {"browser columns", Qt::Horizontal, QSize(246, 16), 11},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        vellumite::ui::ScrollBar kept(c.orientation, nullptr);
        QScrollBar plain(c.orientation, nullptr);
        // The cast gives both pointers one type, which the braced list needs. Both bars get the
        // same size, range and page step, as each of these changes the picture.
        for (QScrollBar* bar : {static_cast<QScrollBar*>(&kept), &plain}) {
            bar->resize(c.size);
            bar->setRange(0, c.maximum);
            bar->setPageStep(1);
        }
        // Up and back down, so the second pass shows the pictures kept by the first.
        for (int pass = 0; pass < 2; ++pass)
            for (int value = 0; value <= c.maximum; ++value) {
                // The second pass runs in the opposite direction: with a maximum of 127, value 0
                // stands for position 127.
                const int v = pass == 0 ? value : c.maximum - value;
                kept.setValue(v);
                plain.setValue(v);
                ASSERT_EQ(picture(kept), picture(plain)) << "position " << v << ", pass " << pass;
            }
        // By now there is a picture for every position in the enabled state; showing one of those
        // on a disabled bar would fail here.
        kept.setEnabled(false);
        plain.setEnabled(false);
        EXPECT_EQ(picture(kept), picture(plain)) << "disabled";
    }
}

TEST(KeptPageControl, ShowsWhatAPlainTabWidgetShowsOnEveryPage) {
    // The windows are declared before the page controls that are their children. Locals are
    // destroyed in reverse order, so each control leaves its parent first; the other way round,
    // the parent would delete an object on the stack.
    QWidget keptWindow, plainWindow;
    vellumite::ui::PageControl kept(&keptWindow);
    QTabWidget plain(&plainWindow);
    for (QTabWidget* pages : {static_cast<QTabWidget*>(&kept), &plain}) {
        pages->setGeometry(0, 5, 306, 286);
        pages->setUsesScrollButtons(false);
        // The tab widget takes over the pages, so they need no delete.
        pages->addTab(new QWidget, "Editor");
        pages->addTab(new QWidget, "Browser");
    }
    for (QWidget* window : {&keptWindow, &plainWindow}) {
        window->resize(306, 300);
        window->show();
    }
    // In the second pass both pages have been shown before, so a kept picture that has gone stale
    // would come up.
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

enum class LabelKind { Plain, Kept, SpriteNumber };

// A window laid out as the Editor page around its number label, with a label of the kind given.
struct NumberWindow {
    explicit NumberWindow(LabelKind kind) {
        window.resize(306, 300);
        pages.setGeometry(0, 5, 306, 286);
        pages.setUsesScrollButtons(false);
        auto* page = new QWidget;
        pages.addTab(page, "Editor");
        pages.addTab(new QWidget, "Browser");
        if (kind == LabelKind::Kept)
            keptLabel = new vellumite::ui::KeptLabel("000", page);
        if (kind == LabelKind::SpriteNumber)
            keptLabel = numberLabel = new vellumite::ui::SpriteNumberLabel(page);
        label = keptLabel ? keptLabel : new QLabel("000", page);
        label->setGeometry(230, 75, 22, 13);
        label->setFont(vellumite::ui::boldWindowFont());
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, QColor(57, 53, 106));
        label->setPalette(colours);
        window.show();
        QApplication::processEvents();
    }
    void show(const QString& text) {
        if (keptLabel)
            keptLabel->showText(text);
        else
            label->setText(text);
        QApplication::processEvents();
    }
    // What the window shows on screen, as its last paint left it.
    QImage onScreen() {
        return window.windowHandle()
            ->screen()
            ->grabWindow(window.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QWidget window;
    vellumite::ui::PageControl pages{&window};
    vellumite::ui::KeptLabel* keptLabel = nullptr;
    vellumite::ui::SpriteNumberLabel* numberLabel = nullptr;
    QLabel* label = nullptr;
};

const LabelKind keepingKinds[] = {LabelKind::Kept, LabelKind::SpriteNumber};

// The sprite number is printed only where no screen is scaled (ctest runs these tests so).
bool screensAtScaleOne() {
    return qApp->devicePixelRatio() == 1;
}
const char* nameOf(LabelKind kind) {
    return kind == LabelKind::Kept ? "kept label" : "sprite number label";
}

TEST(KeptLabel, ShowsWhatAPlainLabelShowsForEverySpriteNumber) {
    for (const LabelKind kind : keepingKinds) {
        SCOPED_TRACE(nameOf(kind));
        NumberWindow kept(kind), plain(LabelKind::Plain);
        ASSERT_FALSE(plain.onScreen().isNull());
        // Up and back down, so the second pass shows the pictures kept by the first.
        for (int pass = 0; pass < 2; ++pass)
            for (int n = 0; n < 256; ++n) {
                const QString text = vellumite::ui::spriteNumberText(pass == 0 ? n : 255 - n);
                kept.show(text);
                plain.show(text);
                ASSERT_TRUE(kept.keptLabel->showsKeptPicture()) << text.toStdString();
                if (kept.numberLabel) {
                    ASSERT_EQ(kept.numberLabel->printsText(), screensAtScaleOne())
                        << text.toStdString();
                }
                ASSERT_EQ(kept.onScreen(), plain.onScreen())
                    << text.toStdString() << ", pass " << pass;
                ASSERT_EQ(picture(kept.window), picture(plain.window)) << text.toStdString();
            }
        EXPECT_EQ(kept.keptLabel->picturesTaken(), 256) << "the second pass took pictures again";
    }
}

// Where the printed coverage does not fit, the label paints its text as any label: a text that is
// no sprite number, and a painter that scales (a screen of twice the density).
TEST(SpriteNumberLabel, PaintsAsAPlainLabelWhereNothingIsPrinted) {
    NumberWindow printed(LabelKind::SpriteNumber), plain(LabelKind::Plain);
    for (const char* text : {"256 ", "007", "-01 ", "abc "}) {
        printed.show(text);
        plain.show(text);
        EXPECT_FALSE(printed.numberLabel->printsText()) << text;
        EXPECT_EQ(picture(printed.window), picture(plain.window)) << text;
    }
    // Labels of their own, so that what they paint is no kept picture.
    vellumite::ui::SpriteNumberLabel number;
    QLabel label;
    vellumite::ui::dressSpriteNumberLabel(label);
    for (QLabel* l : {static_cast<QLabel*>(&number), &label})
        l->setText(vellumite::ui::spriteNumberText(207));
    ASSERT_EQ(number.printsText(), screensAtScaleOne());
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        QImage shown[2];
        for (int i = 0; i < 2; ++i) {
            QPixmap drawn(QSize(22, 13) * ratio);
            drawn.setDevicePixelRatio(ratio);
            drawn.fill(Qt::white);
            (i == 0 ? static_cast<QLabel&>(number) : label)
                .render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
            shown[i] = drawn.toImage().convertToFormat(QImage::Format_RGB32);
        }
        EXPECT_EQ(shown[0], shown[1]) << "at a ratio of " << ratio;
    }
}

TEST(KeptLabel, DropsItsPicturesWhenWhatTheyShowChanges) {
    struct ChangeCase {
        const char* name;
        std::function<void(QLabel&, QWidget&)> change;
    };
    const ChangeCase cases[] = {
        {"disabled", [](QLabel& label, QWidget&) { label.setEnabled(false); }},
        {"page disabled", [](QLabel&, QWidget& window) { window.setEnabled(false); }},
        {"text colour",
         [](QLabel& label, QWidget&) {
             QPalette colours = label.palette();
             colours.setColor(QPalette::WindowText, Qt::red);
             label.setPalette(colours);
         }},
        {"window colour",
         [](QLabel&, QWidget& window) {
             QPalette colours = window.palette();
             colours.setColor(QPalette::Window, QColor(10, 200, 30));
             colours.setColor(QPalette::Button, QColor(200, 20, 130));
             window.setPalette(colours);
         }},
        {"font", [](QLabel& label, QWidget&) { label.setFont(QFont(label.font().family(), 12)); }},
        {"moved", [](QLabel& label, QWidget&) { label.move(200, 90); }},
        {"resized", [](QLabel& label, QWidget&) { label.resize(30, 15); }},
    };
    for (const LabelKind kind : keepingKinds)
        for (const ChangeCase& c : cases) {
            SCOPED_TRACE(std::string(nameOf(kind)) + ", " + c.name);
            NumberWindow kept(kind), plain(LabelKind::Plain);
            for (NumberWindow* w : {&kept, &plain})
                w->show("007 ");
            ASSERT_TRUE(kept.keptLabel->showsKeptPicture());
            for (NumberWindow* w : {&kept, &plain}) {
                c.change(*w->label, w->window);
                QApplication::processEvents();
            }
            EXPECT_EQ(kept.onScreen(), plain.onScreen()) << "just after the change";
            for (const char* text : {"007 ", "008 ", "007 "}) {
                kept.show(text);
                plain.show(text);
                EXPECT_EQ(kept.onScreen(), plain.onScreen()) << text;
                EXPECT_EQ(picture(kept.window), picture(plain.window)) << text;
            }
        }
}

} // namespace
