/*
 * A sunken text label that is left untouched when given the text it already shows.
 */
#include "status_panel.h"

namespace vellumite::ui {

StatusPanel::StatusPanel(QWidget* parent, const QString& name, QRect geometry) : QLabel(parent) {
    setObjectName(name);
    setGeometry(geometry);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setIndent(2);
    // Markup in a text appears literally.
    setTextFormat(Qt::PlainText);
}

void StatusPanel::setSimpleText(const QString& text) {
    if (text != this->text())
        setText(text);
}

} // namespace vellumite::ui
