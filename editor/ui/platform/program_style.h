// The platform's own style, with one change: the icon of the menu bar's overflow button, which
// every menu bar makes when it is made, is read only when the button is first shown. Reading it
// goes through Qt's image reader, which first reads every image-format plugin installed to learn
// which of them reads PNG; our menu bar never overflows, so the program need not pay that.
#pragma once

#include <QProxyStyle>

namespace vellumite::ui {

class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle(); // over the style Qt would choose for this desktop

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};

} // namespace vellumite::ui
