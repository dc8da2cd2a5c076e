#include "command_table.h"

#include "button_faces.h"
#include "redraw_owner.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <string_view>

namespace vellumite::ui {

namespace {

struct MenuSpec {
    const char* name;
    const char* caption;
};

// In MenuName order; the Save submenu is placed by its row in the File menu.
// Each caption marks its mnemonic with '&' (Alt+F opens File); the items' captions do the same
// within their menu.
constexpr MenuSpec Menus[] = {
    {"File1", "&File"},          {"Save1", "Sa&ve..."},    {"Edit1", "&Edit"}, {"View1", "&Tools"},
    {"paletteMenu", "&Palette"}, {"Options1", "&Special"}, {"Help1", "&Help"},
};

// The keys of a shortcut as the table writes them: "Ctrl+C", "Ctrl+Shift+Z", "Del". Read here
// rather than by Qt's reader, which looks each name it tries up through the translator, a
// dear part of building the menus; any other text goes to Qt's reader.
QKeySequence keysOf(const char* text) {
    constexpr std::pair<std::string_view, Qt::KeyboardModifier> Modifiers[] = {
        {"Ctrl+", Qt::ControlModifier}, {"Shift+", Qt::ShiftModifier}, {"Alt+", Qt::AltModifier}};
    Qt::KeyboardModifiers modifiers;
    std::string_view rest(text);
    for (const auto& [name, modifier] : Modifiers)
        if (rest.starts_with(name)) {
            modifiers |= modifier;
            rest.remove_prefix(name.size());
        }
    if (rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z')
        return QKeyCombination(modifiers, static_cast<Qt::Key>(Qt::Key_A + (rest[0] - 'A')));
    if (rest == "Del")
        return QKeyCombination(modifiers, Qt::Key_Delete);
    return QKeySequence(QString::fromLatin1(text));
}

// "Nudge Up (Ctrl+U)": the caption as the menu shows it and the shortcut, as the user types it.
QString toolTipOf(const Command& command) {
    // Each '&' that marks a mnemonic goes; "&&" shows as one '&'.
    QString caption;
    for (qsizetype i = 0; i < command.caption.size(); ++i)
        if (command.caption[i] != '&' ||
            (i + 1 < command.caption.size() && command.caption[i + 1] == '&'))
            caption += command.caption[i];
    if (!command.shortcut)
        return caption;
    return QString("%1 (%2)").arg(caption,
                                  keysOf(command.shortcut).toString(QKeySequence::NativeText));
}

} // namespace

CommandTable::CommandTable(RedrawOwner& redraws, QMenuBar& bar, QWidget& belowPages,
                           QWidget& editorPage)
    : QObject(&bar), redraws_(redraws), belowPages_(belowPages), editorPage_(editorPage),
      faces_(editorButtonFaces()) {
    for (const MenuSpec& spec : Menus) {
        auto* menu = new QMenu(spec.caption, &bar);
        menu->setObjectName(spec.name);
        // Captions are refreshed just before a menu opens, so text that depends on the current
        // state need not be kept up to date in between.
        connect(menu, &QMenu::aboutToShow, this, [this] { showCaptions(); });
        menus_.push_back(menu);
    }
    for (MenuName top :
         {MenuName::File, MenuName::Edit, MenuName::Tools, MenuName::Special, MenuName::Help})
        bar.addMenu(menu(top));
}

std::vector<const Command*> CommandTable::commands() const {
    std::vector<const Command*> commands;
    for (const auto& row : rows_)
        commands.push_back(&row->command);
    return commands;
}

QMenu* CommandTable::menu(MenuName name) const {
    // The enum value is the index, so the Menus table needs one entry for each name, in the same
    // order.
    return menus_[static_cast<std::size_t>(name)];
}

void CommandTable::add(std::vector<Command> rows) {
    for (Command& command : rows) {
        // Each row is allocated on its own because the signal handlers keep references to it; rows
        // stored directly in the vector would move when it grows.
        auto& row = *rows_.emplace_back(std::make_unique<Row>(Row{std::move(command)}));
        addItem(row);
        if (row.command.button)
            addButton(row);
    }
}

void CommandTable::addItem(Row& row) {
    const Command& command = row.command;
    QMenu* into = menu(command.menu);
    switch (command.kind) {
    case Command::Kind::Separator:
        into->addSeparator()->setObjectName(command.name);
        return;
    case Command::Kind::Submenu:
        into->addMenu(menu(command.submenu));
        return;
    case Command::Kind::Item:
        break;
    }
    row.action = into->addAction(command.caption);
    row.action->setObjectName(command.name);
    if (command.shortcut && command.otherShortcut)
        row.action->setShortcuts({keysOf(command.shortcut), keysOf(command.otherShortcut)});
    else if (command.shortcut)
        row.action->setShortcut(keysOf(command.shortcut));
    row.action->setShortcutContext(Qt::WindowShortcut);
    if (command.checkedWhen) {
        row.action->setCheckable(true);
        row.action->setChecked(command.checkedWhen());
    }
    connect(row.action, &QAction::triggered, this, [this, &row] { runFromMenu(row.command); });
}

void CommandTable::addButton(Row& row) {
    const CommandButton& spec = *row.command.button;
    QWidget* parent = spec.place == CommandButton::Place::EditorPage ? &editorPage_ : &belowPages_;
    row.button = new ImageButton(parent, spec.name, QSize(24, 24));
    row.button->move(spec.at);
    row.button->setStatusTip(spec.hint);
    row.button->setToolTip(toolTipOf(row.command));
    faces_.draw(spec.face, row.button);
    connect(row.button, &ImageButton::pressed, this, [this, &row] { press(row); });
    connect(row.button, &ImageButton::released, this, [this, &row] { release(row); });
}

void CommandTable::runFromMenu(const Command& command) {
    if (command.ready && !command.ready()) {
        showChecks(); // a check mark the click toggled goes back
        return;
    }
    if (!command.batched) {
        // Commands that ask the user first (or run a modal window of their own) draw as they go.
        command.operation();
    } else {
        // One batch: each view is drawn once at its end.
        const RedrawOwner::Batch batch(redraws_);
        command.operation();
    }
    showChecks();
}

void CommandTable::press(const Row& row) {
    const CommandButton& spec = *row.command.button;
    if (spec.ready && !spec.ready())
        return;
    const RedrawOwner::Batch batch(redraws_);
    row.command.operation();
    faces_.draw(spec.pressedFace >= 0 ? spec.pressedFace : spec.face + 12, row.button);
}

void CommandTable::release(const Row& row) {
    faces_.draw(row.command.button->face, row.button);
}

void CommandTable::setEnabled(vellumite::ModelCommand command, bool enabled) {
    // The item and the button of one row are tested separately, as each names the model command
    // that enables it.
    for (const auto& row : rows_) {
        if (row->action && row->command.enabledBy == command)
            row->action->setEnabled(enabled);
        if (row->button && row->command.button->enabledBy == command)
            row->button->setEnabled(enabled);
    }
}

void CommandTable::showCaptions() {
    for (const auto& row : rows_)
        if (row->action && row->command.captionWhenShown)
            row->action->setText(row->command.captionWhenShown());
    showChecks();
}

void CommandTable::showChecks() {
    for (const auto& row : rows_)
        if (row->action && row->command.checkedWhen)
            row->action->setChecked(row->command.checkedWhen());
}

// Gives null when no item has this name, so a caller has to allow for that; button() does the
// same.
QAction* CommandTable::action(const char* name) const {
    for (const auto& row : rows_)
        if (row->action && row->action->objectName() == QLatin1String(name))
            return row->action;
    return nullptr;
}

ImageButton* CommandTable::button(const char* name) const {
    for (const auto& row : rows_)
        if (row->button && row->button->objectName() == QLatin1String(name))
            return row->button;
    return nullptr;
}

} // namespace vellumite::ui
