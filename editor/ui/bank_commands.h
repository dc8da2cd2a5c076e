// Commands on the whole bank: New, Remove Blanks, attributes to all and the range commands.
#pragma once

#include "model/editor_model.h"

class QWidget;

namespace vellumite::ui {

class BankCommands {
public:
    // Boxes and the range dialog open over window.
    BankCommands(vellumite::EditorModel& model, QWidget& window);

    void newBank(); // after "This will destroy all existing data, proceed?"
    // Both after "Warning : This operation cannot be undone. Proceed?".
    void removeBlanks();
    void copyAttributesToAll();
    // The range dialog, then the range cut or copied.
    void cutRange();
    void copyRange();
    void pasteRange();

private:
    void rangeCommand(bool cut);

    vellumite::EditorModel& model_;
    QWidget& window_;
};

} // namespace vellumite::ui
