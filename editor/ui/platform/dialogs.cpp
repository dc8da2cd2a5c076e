/*
 * Puts questions to the user through one replaceable object and falls back on real Qt windows when
 * none has been installed. A message goes from showMessage through dialogs() to messageBox, which
 * builds the box from the requested button set, blocks until it closes and turns Qt's result into
 * an Answer. The file choosers return the picked path, or an empty optional on cancel. A
 * replacement takes effect from the next call of dialogs().
 */
#include "dialogs.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace vellumite::ui {

const char* const OpenFilter = "C64 sprite file (*.spr);;Any file (*)";
const char* const SaveFilter = "C64 sprite files (*.spr);;Any file (*)";

namespace {

// Not owned: nothing here deletes it, so a replacement must stay alive until setDialogs is called
// again.
UserDialogs* installed = nullptr;

QtDialogs& realDialogs() {
    static QtDialogs real;
    return real;
}

void centreOnScreen(QWidget& box) {
    // Sizes the box first, since the move below needs its final width and height. In a 1920 x 1040
    // area at (0, 0) the centre is (959, 519), so a 400 x 200 box goes to (759, 419).
    box.adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
}

} // namespace

UserDialogs& dialogs() {
    return installed ? *installed : realDialogs();
}

void setDialogs(UserDialogs* replacement) {
    installed = replacement;
}

Answer showMessage(QWidget* parent, const QString& text, const QString& title, ButtonSet buttons,
                   bool centredOnScreen) {
    return dialogs().messageBox(parent, {text, title, buttons, centredOnScreen});
}

Answer QtDialogs::messageBox(QWidget* parent, const MessageBoxRequest& request) {
    QMessageBox box(QMessageBox::NoIcon, request.title, request.text, QMessageBox::NoButton,
                    parent);
    box.setObjectName("messageBox");
    box.setTextFormat(Qt::PlainText);
    switch (request.buttons) {
    case ButtonSet::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case ButtonSet::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case ButtonSet::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    case ButtonSet::DiscardCancel:
        box.setStandardButtons(QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case ButtonSet::RestoreDiscard:
        // Restore has the accept role and Discard the destructive one, so Qt finds no button to
        // stand for Escape, and neither Escape nor the close box ends the question.
        box.setStandardButtons(QMessageBox::Discard);
        box.setDefaultButton(box.addButton("Restore", QMessageBox::AcceptRole));
        box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
        break;
    case ButtonSet::SaveQuitCancel:
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // Only the caption changes; the button still reports Discard, so the switch below needs no
        // extra case.
        box.button(QMessageBox::Discard)->setText("Quit without saving");
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    if (request.centredOnScreen)
        centreOnScreen(box);
    const int result = box.exec();
    // For a button added by caption exec() gives no standard button value, so the clicked button
    // itself is compared; Restore is found again as the default button. If the box ends without a
    // click, the answer is Cancel.
    if (request.buttons == ButtonSet::RestoreDiscard)
        return box.clickedButton() == box.defaultButton()                ? Answer::Restore
               : box.clickedButton() == box.button(QMessageBox::Discard) ? Answer::Discard
                                                                         : Answer::Cancel;
    switch (result) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Discard:
        return Answer::Discard;
    case QMessageBox::Save:
        return Answer::Save;
    default:
        // Reached by Cancel and by a box that ended without a button, so a YesNo question still
        // gets one of its own answers.
        return request.buttons == ButtonSet::YesNo ? Answer::No : Answer::Cancel;
    }
}

QString shownName(const QString& name) {
    QString shown = name;
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    return shown;
}

std::optional<QString> QtDialogs::chooseFileToOpen(QWidget* parent) {
    QFileDialog dialog(parent, "Open");
    dialog.setObjectName("OpenDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(OpenFilter);
    // The second test protects front() below from an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> QtDialogs::chooseFileToSave(QWidget* parent, const QString& initialName,
                                                   const QString& folder) {
    QFileDialog dialog(parent, "Save As");
    dialog.setObjectName("SaveDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(SaveFilter);
    // A typed "hero" comes back as "hero.spr", while "hero.bin" stays as it is.
    dialog.setDefaultSuffix("spr");
    // The folder comes before the name, so that a bare initialName is proposed inside it.
    dialog.setDirectory(folder);
    dialog.selectFile(initialName);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace vellumite::ui
