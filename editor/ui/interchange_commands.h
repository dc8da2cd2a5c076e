// Import and Export of the File menu: sprites in from a PNG sheet or a C64 program file, laid
// from the current sprite on as Paste Range lays them; sprites out to any interchange format.
#pragma once

#include "model/editor_model.h"

class QWidget;

namespace vellumite::ui {

class InterchangeCommands {
public:
    // Boxes and dialogs open over window.
    InterchangeCommands(vellumite::EditorModel& model, QWidget& window);

    void importSprites();
    void exportSprites();

private:
    vellumite::EditorModel& model_;
    QWidget& window_;
    // Where exported program files load: the last imported program file's address, else $2000.
    int lastLoadAddress_ = 0x2000;
};

} // namespace vellumite::ui
