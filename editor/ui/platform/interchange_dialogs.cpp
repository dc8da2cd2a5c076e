// The choosers of Import and Export, and the small box that asks which sprites to export.
#include "dialogs.h"
#include "number_box.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>

namespace vellumite::ui {

// A double that has not been told what to answer cancels.
std::optional<QString> UserDialogs::chooseFileToImport(QWidget*) {
    // These defaults let a replacement implement just messageBox, chooseFileToOpen and
    // chooseFileToSave; QtDialogs overrides them all.
    return std::nullopt;
}
std::optional<ChosenFile> UserDialogs::chooseFileToExport(QWidget*, const std::vector<FileFilter>&,
                                                          const QString&) {
    return std::nullopt;
}
std::optional<std::pair<int, int>> UserDialogs::askSpriteRange(QWidget*, int, int) {
    return std::nullopt;
}

// A double that has not been told otherwise takes what is proposed.
std::optional<ExportSettings> UserDialogs::askExportSettings(QWidget*,
                                                             const ExportSettings& proposal) {
    // A set optional means OK, so the caller goes on with its own values instead of seeing a
    // cancel.
    return proposal;
}

std::optional<QString> QtDialogs::chooseFileToImport(QWidget* parent) {
    QFileDialog dialog(parent, "Import");
    dialog.setObjectName("ImportDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter("PNG sprite sheets and C64 program files (*.png *.prg);;"
                         "PNG sprite sheet (*.png);;C64 program file (*.prg);;Any file (*)");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<ChosenFile> QtDialogs::chooseFileToExport(QWidget* parent,
                                                        const std::vector<FileFilter>& filters,
                                                        const QString& initialName) {
    QFileDialog dialog(parent, "Export");
    dialog.setObjectName("ExportDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList texts;
    for (const FileFilter& filter : filters)
        texts << filter.text;
    dialog.setNameFilters(texts);
    dialog.setSizeGripEnabled(true);
    // texts and filters share their indices. An unknown text gives -1, which becomes a huge
    // unsigned number, fails the bounds test and yields an empty suffix.
    auto suffixFor = [&](const QString& text) {
        const auto index = static_cast<std::size_t>(texts.indexOf(text));
        return index < filters.size() ? filters[index].suffix : QString();
    };
    // The suffix follows the filter.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& text) { dialog.setDefaultSuffix(suffixFor(text)); });
    // filterSelected comes only when the user picks a filter, so the suffix for the one shown at
    // the start is set by hand. With png first and prg second, a bare name gets "png" until the
    // second filter is picked.
    if (!filters.empty())
        dialog.setDefaultSuffix(filters.front().suffix);
    dialog.selectFile(initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // A filter text that is not found gives -1, raised to 0 here. An empty filters list therefore
    // also returns 0, although there is no such entry.
    return ChosenFile{dialog.selectedFiles().front(),
                      std::max(0, static_cast<int>(texts.indexOf(dialog.selectedNameFilter())))};
}

namespace {

// OK takes what the number fields show: one left empty or unfinished gets its value back and the
// box stays, for the user to see what the next OK takes.
void acceptShownValues(QDialog& box, QDialogButtonBox& buttons,
                       const std::vector<QSpinBox*>& fields) {
    // The list is copied into the handler because the callers pass a temporary one, and the
    // handler runs later, inside exec(). Having box as context ends the connection with the box.
    QObject::connect(&buttons, &QDialogButtonBox::accepted, &box, [&box, fields] {
        bool shown = true;
        // Goes through the whole list without stopping early, so one OK restores all unfinished
        // fields together. Null entries stand for settings that are not offered.
        for (QSpinBox* field : fields)
            if (field && !field->hasAcceptableInput()) {
                // Setting the same number again looks idle but rewrites the text: a field that
                // held 12 and was emptied shows 12 again.
                field->setValue(field->value());
                shown = false;
            }
        if (shown)
            box.accept();
    });
}

} // namespace

std::optional<std::pair<int, int>> QtDialogs::askSpriteRange(QWidget* parent, int from, int to) {
    // The box lives on the stack and owns the widgets made with new below, so they go with it on
    // either return.
    QDialog box(parent);
    box.setObjectName("ExportRangeBox");
    box.setWindowTitle("Export");
    auto* first = new NumberBox(&box);
    first->setObjectName("From");
    // The range must come before the value: a spin box clamps to its current range, which is 0 to
    // 99 by default, so a 200 set first would turn into 99.
    first->setRange(0, 255);
    first->setValue(from);
    auto* last = new NumberBox(&box);
    last->setObjectName("To");
    // The lower end is set by hand because the connection below is made after From got its value.
    // A proposed To below From is raised to it. Later, moving From to 12 while To is 10 lifts To
    // to 12; lowering From leaves To alone.
    last->setRange(from, 255);
    last->setValue(to);
    // To never lies before From.
    QObject::connect(first, &QSpinBox::valueChanged, last, &QSpinBox::setMinimum);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    acceptShownValues(box, *buttons, {first, last});
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto* layout = new QFormLayout(&box);
    layout->addRow("From", first);
    layout->addRow("To", last);
    layout->addRow(buttons);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return std::pair{first->value(), last->value()};
}

// Builds one row for each setting the proposal holds. With none set the box would show only its
// buttons, which offersAny() lets a caller find out beforehand.
std::optional<ExportSettings> QtDialogs::askExportSettings(QWidget* parent,
                                                           const ExportSettings& proposal) {
    QDialog box(parent);
    box.setObjectName("ExportSettingsBox");
    box.setWindowTitle("Export");
    auto* layout = new QFormLayout(&box);
    // Stays null when the setting is not offered; the tests after exec() rely on that, as they do
    // for the other fields.
    QLineEdit* address = nullptr;
    if (proposal.loadAddress) {
        address = new QLineEdit(*proposal.loadAddress, &box);
        address->setObjectName("LoadAddress");
        // Shows only while the field is empty: an example address where one is required, "none"
        // where it may be left out.
        address->setPlaceholderText(proposal.loadAddressRequired ? "$2000" : "none");
        layout->addRow("Load address", address);
    }
    // Adds a row and returns its field. Values are clamped to 1 and the maximum, so a proposal of
    // 300 columns shows 256 and one of 0 shows 1.
    auto spinBox = [&](const char* name, const char* label, int value, int maximum) {
        auto* spin = new NumberBox(&box);
        spin->setObjectName(name);
        spin->setRange(1, maximum);
        spin->setValue(value);
        layout->addRow(label, spin);
        return spin;
    };
    QSpinBox* columns =
        proposal.columns ? spinBox("Columns", "Columns", *proposal.columns, 256) : nullptr;
    QSpinBox* scale = proposal.scale ? spinBox("Scale", "Scale", *proposal.scale, 8) : nullptr;
    QCheckBox* binary = nullptr;
    if (proposal.binary) {
        binary = new QCheckBox("Bytes as binary digits", &box);
        binary->setObjectName("Binary");
        binary->setChecked(*proposal.binary);
        layout->addRow(binary);
    }
    QLineEdit* prefix = nullptr;
    if (proposal.labelPrefix) {
        prefix = new QLineEdit(*proposal.labelPrefix, &box);
        prefix->setObjectName("LabelPrefix");
        layout->addRow("Label prefix", prefix);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    // Either pointer may be null here; the helper skips those.
    acceptShownValues(box, *buttons, {columns, scale});
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addRow(buttons);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    // Starting from the proposal keeps settings that were not offered unset and carries
    // loadAddressRequired through unchanged.
    ExportSettings chosen = proposal;
    // The text is trimmed but not parsed, so checking the address is up to the caller. A blank
    // field gives a set optional holding an empty string, which is different from an address that
    // was not offered.
    if (address)
        chosen.loadAddress = address->text().trimmed();
    if (columns)
        chosen.columns = columns->value();
    if (scale)
        chosen.scale = scale->value();
    if (binary)
        chosen.binary = binary->isChecked();
    if (prefix)
        chosen.labelPrefix = prefix->text().trimmed();
    return chosen;
}

} // namespace vellumite::ui
