/*
 * Fills a three-column table once, in the constructor, and lays it out above an Ok button that
 * closes the dialog. Menu commands come first, then the drawing tools, then the view's other keys,
 * the last two groups under one "Where" text. Each row goes through addRow, its keys written in
 * the platform's own notation. Nothing refreshes the table later, so it shows the rows as they
 * stood at construction.
 */
#include "shortcuts_box.h"

#include "command_table.h"
#include "vic_view/drawing_tools.h"
#include "vic_view/view_keys.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vellumite::ui {

namespace {

// A caption as the menu shows it: the '&' of the mnemonic goes, "&&" shows one '&'.
QString shownCaption(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The character after an '&' is copied unexamined, so "&&" leaves one '&' and "&Open"
        // gives "Open"; an '&' at the very end stays.
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// Either key may be null and is then left out, separator included; with both null the cell is
// empty.
QString keysOf(const char* shortcut, const char* other) {
    QStringList keys;
    for (const char* key : {shortcut, other})
        if (key)
            keys << QKeySequence(key).toString(QKeySequence::NativeText);
    return keys.join(", ");
}

void addRow(QTableWidget& table, const QString& where, const QString& command,
            const QString& keys) {
    const int row = table.rowCount();
    // The row must exist before setItem can fill it; the table then owns the items.
    table.insertRow(row);
    const QString texts[] = {where, command, keys};
    for (int column = 0; column < 3; ++column) {
        auto* item = new QTableWidgetItem(texts[column]);
        item->setFlags(Qt::ItemIsEnabled);
        table.setItem(row, column, item);
    }
}

} // namespace

ShortcutsBox::ShortcutsBox(const CommandTable& commands, QWidget* parent) : QDialog(parent) {
    setObjectName("ShortcutsBox");
    setWindowTitle("Keyboard Shortcuts");
    auto* table = new QTableWidget(0, 3, this);
    table->setObjectName("shortcutsTable");
    table->setHorizontalHeaderLabels({"Where", "Command", "Keys"});
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    for (const Command* row : commands.commands())
        if (row->kind == Command::Kind::Item)
            addRow(*table, shownCaption(commands.menu(row->menu)->title()),
                   shownCaption(row->caption), keysOf(row->shortcut, row->otherShortcut));
    for (const DrawingTool& tool : drawingTools())
        addRow(*table, "VIC-II View", QString(tool.caption) + " tool",
               QKeySequence(tool.key).toString(QKeySequence::NativeText));
    for (const ViewKeyRow& key : viewKeys())
        addRow(*table, "VIC-II View", key.what,
               QKeySequence(key.key | key.modifiers).toString(QKeySequence::NativeText));
    // Measures the cells, so it has to follow the last addRow.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(buttons);
    resize(520, 480);
}

} // namespace vellumite::ui
