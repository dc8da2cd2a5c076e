// The range dialog: asks for the first and last record of a range cut or copy.
#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;

namespace vellumite::ui {

class NumberEdit;
class UpDown;

struct SpriteRange {
    int from = 0;
    int to = 0; // inclusive; may lie before from
};

class RangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit RangeDialog(QWidget* parent = nullptr);

    // Shows the dialog modally: the range on OK, nothing on Cancel or close.
    static std::optional<SpriteRange> ask(QWidget* parent);

    // What the fields hold now.
    SpriteRange range() const;

private:
    void okClicked();

    QLabel* fromLabel_ = nullptr; // Label1 "From"
    QLabel* toLabel_ = nullptr;   // Label2 "To"
    NumberEdit* fromEdit_ = nullptr;
    UpDown* fromArrows_ = nullptr;
    NumberEdit* toEdit_ = nullptr;
    UpDown* toArrows_ = nullptr;
    QPushButton* okButton_ = nullptr;     // Button1
    QPushButton* cancelButton_ = nullptr; // Button2
    QLabel* problem_ = nullptr;           // what keeps OK from closing, between fields and buttons
};

} // namespace vellumite::ui
