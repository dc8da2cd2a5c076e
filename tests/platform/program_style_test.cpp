// The program's style defers the menu bar's overflow icons: asked for, they give the pictures and
// sizes of the style underneath, in every mode; any other standard icon is the underlying one.
#include "platform/program_style.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

TEST(ProgramStyle, DeferredIconsShowWhatTheUnderlyingStyleShows) {
    vellumite::ui::ProgramStyle style;
    const QStyle* base = style.baseStyle();
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_DialogOkButton}) {
        SCOPED_TRACE(static_cast<int>(which));
        const QIcon ours = style.standardIcon(which, nullptr, nullptr);
        const QIcon theirs = base->standardIcon(which);
        ASSERT_FALSE(theirs.isNull());
        EXPECT_EQ(ours.availableSizes(), theirs.availableSizes());
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
            for (const int size : {8, 16, 32}) {
                SCOPED_TRACE(size);
                EXPECT_EQ(ours.actualSize(QSize(size, size), mode),
                          theirs.actualSize(QSize(size, size), mode));
                EXPECT_EQ(ours.pixmap(size, mode).toImage(), theirs.pixmap(size, mode).toImage());
            }
    }
}

} // namespace
