/*
 * Puts a question or a dialog in front of the operations on the whole bank and calls the model
 * only when the user agrees; pasting alone goes straight to the model. Cutting and copying share
 * one path that differs only in the range mode it sets.
 */
#include "bank_commands.h"

#include "platform/dialogs.h"
#include "range_dialog.h"

namespace vellumite::ui {

namespace {

const char* const NoUndoWarning = "Warning : This operation cannot be undone. Proceed?";

bool confirmedIrreversible(QWidget* parent) {
    return showMessage(parent, NoUndoWarning, "Warning", ButtonSet::OkCancel) == Answer::Ok;
}

} // namespace

BankCommands::BankCommands(vellumite::EditorModel& model, QWidget& window)
    : model_(model), window_(window) {}

void BankCommands::newBank() {
    if (showMessage(&window_, "This will destroy all existing data, proceed?", "Confirm",
                    ButtonSet::YesNo) != Answer::Yes)
        return;
    // One operation: the panels, the editor and the browser are drawn once.
    model_.resetForNew();
}

void BankCommands::removeBlanks() {
    if (confirmedIrreversible(&window_))
        model_.removeBlanks();
}

void BankCommands::copyAttributesToAll() {
    if (confirmedIrreversible(&window_))
        model_.copyAttributesToAll();
}

void BankCommands::rangeCommand(bool cut) {
    // The mode is set before the dialog opens, so it stays changed even when the dialog gives back
    // no range and nothing is copied.
    model_.setRangeMode(cut);
    if (const auto range = RangeDialog::ask(&window_))
        model_.copyRange(range->from, range->to, model_.rangeMode() == 1);
}

void BankCommands::cutRange() {
    rangeCommand(true);
}

void BankCommands::copyRange() {
    rangeCommand(false);
}

void BankCommands::pasteRange() {
    model_.pasteRange();
}

} // namespace vellumite::ui
