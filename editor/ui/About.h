// The About box: the product's name, version and release date.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;      // the sunken frame round the texts
    QLabel* ProgramIcon = nullptr; // the logo picture
    QLabel* ProductName = nullptr; // "Vellumite 1.5", bold
    QLabel* ReleaseDate = nullptr;
    QPushButton* OKButton = nullptr;

    void Button1Click();
};
