// The range dialog: asks for the first and last record of a range cut or copy, and does it on OK.
#pragma once

#include "platform/up_down.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TRangeEditBox : public QDialog {
    Q_OBJECT
public:
    explicit TRangeEditBox(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr; // "From"
    QLabel* Label2 = nullptr; // "To"
    vellumite::ui::NumberEdit* Edit1 = nullptr;
    vellumite::ui::UpDown* UpDown1 = nullptr; // From
    vellumite::ui::NumberEdit* Edit2 = nullptr;
    vellumite::ui::UpDown* UpDown2 = nullptr; // To
    QPushButton* Button1 = nullptr;           // "OK"
    QPushButton* Button2 = nullptr;           // "Cancel"

    // Cuts or copies From..To as the main window's rangeMode says, enables Paste Range, closes.
    void Button1Click();
};
