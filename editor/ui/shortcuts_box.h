// Help > "Keyboard Shortcuts": every menu command with its keys, then the VIC-II view's keys, read
// from the rows the menus and the view are made from (the command table, the tool rows, the
// view's key rows), so it lists what the program does.
#pragma once

#include <QDialog>

namespace vellumite::ui {

class CommandTable;

class ShortcutsBox : public QDialog {
    Q_OBJECT
public:
    ShortcutsBox(const CommandTable& commands, QWidget* parent);
};

} // namespace vellumite::ui
