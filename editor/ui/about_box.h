// The About box: the product's name, version and release date.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace vellumite::ui {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

private:
    QFrame* textFrame_ = nullptr;   // Panel1: the sunken frame round the texts
    QLabel* logo_ = nullptr;        // ProgramIcon
    QLabel* productName_ = nullptr; // "Vellumite 1.5", bold
    QLabel* releaseDate_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

} // namespace vellumite::ui
