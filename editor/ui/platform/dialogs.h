// Modal boxes and file choosers, behind an interface so that tests can answer them. Production code
// uses QtDialogs, which shows the real Qt widgets.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace vellumite::ui {

enum class ButtonSet { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
    QString text;
    QString title;
    ButtonSet buttons = ButtonSet::Ok;
    bool centredOnScreen = false; // otherwise over the parent window
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // A modal box without icon. Escape or the close box answer Cancel (or No).
    virtual Answer messageBox(QWidget* parent, const MessageBoxRequest& request) = 0;
    // The open dialog: "C64 sprite file (*.spr)" then "Any file (*)"; empty when cancelled.
    virtual std::optional<QString> chooseFileToOpen(QWidget* parent) = 0;
    // The save dialog: "C64 sprite files (*.spr)" then "Any file (*)", default suffix "spr",
    // proposing initialName, asking before it overwrites; empty when cancelled.
    virtual std::optional<QString> chooseFileToSave(QWidget* parent,
                                                    const QString& initialName) = 0;
};

class QtDialogs : public UserDialogs {
public:
    Answer messageBox(QWidget* parent, const MessageBoxRequest& request) override;
    std::optional<QString> chooseFileToOpen(QWidget* parent) override;
    std::optional<QString> chooseFileToSave(QWidget* parent, const QString& initialName) override;
};

// The process-wide dialogs; QtDialogs unless a test installs its own (pass nullptr to go back).
UserDialogs& dialogs();
void setDialogs(UserDialogs* replacement);

// Shorthand for the common case.
Answer showMessage(QWidget* parent, const QString& text, const QString& title, ButtonSet buttons,
                   bool centredOnScreen = false);

extern const char* const OpenFilter;
extern const char* const SaveFilter;

} // namespace vellumite::ui
