// Modal boxes and file choosers, behind an interface so that tests can answer them. Production code
// uses QtDialogs, which shows the real Qt widgets.
#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace vellumite::ui {

// SaveQuitCancel: Save, "Quit without saving" (answered Discard) and Cancel, the default.
// RestoreDiscard: Restore, the default, and Discard; one of them must be chosen.
enum class ButtonSet { Ok, OkCancel, YesNo, DiscardCancel, SaveQuitCancel, RestoreDiscard };
enum class Answer { Ok, Cancel, Yes, No, Discard, Save, Restore };

struct MessageBoxRequest {
    QString text;
    QString title;
    ButtonSet buttons = ButtonSet::Ok;
    bool centredOnScreen = false; // otherwise over the parent window
};

// A file chooser's filter and the suffix given to a name typed without one.
struct FileFilter {
    QString text; // "PNG sprite sheet (*.png)"
    QString suffix;
};

struct ChosenFile {
    QString path;
    int filter = 0; // the filter in use when the user confirmed
};

// What Export asks beyond the file: each field that is set is offered, holding the proposal, and
// comes back as the user left it.
struct ExportSettings {
    std::optional<QString> loadAddress; // "$2000"; empty for none where the format may go without
    bool loadAddressRequired = false;
    std::optional<int> columns; // sheet cells a row, 1-256
    std::optional<int> scale;   // sheet enlargement, 1-8
    std::optional<bool> binary; // source bytes as binary digits
    std::optional<QString> labelPrefix;

    bool offersAny() const { return loadAddress || columns || scale || binary || labelPrefix; }
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // A modal box without icon, its text shown as plain text (never as markup). Escape or the
    // close box answer Cancel (or No).
    virtual Answer messageBox(QWidget* parent, const MessageBoxRequest& request) = 0;
    // The open dialog: "C64 sprite file (*.spr)" then "Any file (*)"; empty when cancelled.
    virtual std::optional<QString> chooseFileToOpen(QWidget* parent) = 0;
    // The save dialog: "C64 sprite files (*.spr)" then "Any file (*)", default suffix "spr",
    // showing folder and proposing initialName there, asking before it overwrites; empty when
    // cancelled.
    virtual std::optional<QString> chooseFileToSave(QWidget* parent, const QString& initialName,
                                                    const QString& folder) = 0;
    // Import: PNG sheets and program files, then any file; empty when cancelled.
    virtual std::optional<QString> chooseFileToImport(QWidget* parent);
    // Export: a save dialog with these filters, proposing initialName, asking before it
    // overwrites; empty when cancelled.
    virtual std::optional<ChosenFile> chooseFileToExport(QWidget* parent,
                                                         const std::vector<FileFilter>& filters,
                                                         const QString& initialName);
    // The first and last sprite of an export, 0-255, proposing from and to; empty when cancelled.
    virtual std::optional<std::pair<int, int>> askSpriteRange(QWidget* parent, int from, int to);
    // The settings of an export's format; empty when cancelled.
    virtual std::optional<ExportSettings> askExportSettings(QWidget* parent,
                                                            const ExportSettings& proposal);
};

class QtDialogs : public UserDialogs {
public:
    Answer messageBox(QWidget* parent, const MessageBoxRequest& request) override;
    std::optional<QString> chooseFileToOpen(QWidget* parent) override;
    std::optional<QString> chooseFileToSave(QWidget* parent, const QString& initialName,
                                            const QString& folder) override;
    std::optional<QString> chooseFileToImport(QWidget* parent) override;
    std::optional<ChosenFile> chooseFileToExport(QWidget* parent,
                                                 const std::vector<FileFilter>& filters,
                                                 const QString& initialName) override;
    std::optional<std::pair<int, int>> askSpriteRange(QWidget* parent, int from, int to) override;
    std::optional<ExportSettings> askExportSettings(QWidget* parent,
                                                    const ExportSettings& proposal) override;
};

// The process-wide dialogs; QtDialogs unless a test installs its own (pass nullptr to go back).
UserDialogs& dialogs();
void setDialogs(UserDialogs* replacement);

// Shorthand for the common case.
Answer showMessage(QWidget* parent, const QString& text, const QString& title, ButtonSet buttons,
                   bool centredOnScreen = false);

// A name as a title or a box shows it: control characters (which a file name may hold) each
// become U+FFFD, so they neither reach the window manager nor break the line.
QString shownName(const QString& name);

extern const char* const OpenFilter;
extern const char* const SaveFilter;

} // namespace vellumite::ui
