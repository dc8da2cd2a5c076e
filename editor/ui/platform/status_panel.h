// A status line with one text panel.
#pragma once

#include <QLabel>

namespace vellumite::ui {

class StatusPanel : public QLabel {
public:
    StatusPanel(QWidget* parent, const QString& name, QRect geometry);
    void setSimpleText(const QString& text);
    QString simpleText() const { return text(); }
};

} // namespace vellumite::ui
