// The window's commands as one table: each row is a menu item (its object name, caption,
// shortcut, the operation it runs, when it is enabled) and, where one shares it, the image button
// that runs the same operation. The table builds the menus and the buttons from the rows and wires
// both to the operation, so adding a command is adding a row.
#pragma once

#include "model/changes.h"
#include "platform/image_button.h"
#include "platform/image_list.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace vellumite::ui {

class RedrawOwner;

enum class MenuName { File, Save, Edit, Tools, Palette, Special, Help };

// An image button that runs its row's operation. The press runs it and then shows the pressed
// face; the release shows the released face again.
struct CommandButton {
    enum class Place { BelowPages, EditorPage };

    const char* name; // object name
    int face;         // released face; the pressed one is face + 12 unless pressedFace says
    const char* hint;
    Place place;
    QPoint at;
    int pressedFace = -1; // -1: face + 12
    // When false, a press does nothing at all, not even the pressed face (null: always ready).
    std::function<bool()> ready{};
    // The model decides when the button is enabled (none: always).
    std::optional<vellumite::ModelCommand> enabledBy{};
};

struct Command {
    enum class Kind { Item, Separator, Submenu };

    MenuName menu;
    Kind kind;
    const char* name; // object name of the item, the separator or the submenu
    QString caption{};
    const char* shortcut = nullptr;
    std::function<void()> operation{};
    // A second key for the same item (null: none).
    const char* otherShortcut = nullptr;
    // When false, the item does nothing at all (null: always ready).
    std::function<bool()> ready{};
    // The model decides when the item is enabled (none: never disabled).
    std::optional<vellumite::ModelCommand> enabledBy{};
    // The operation runs as one batch, each view drawn once at its end; a command that asks the
    // user first draws as it goes instead.
    bool batched = false;
    std::optional<CommandButton> button{};
    // A caption worked out each time the menu opens (null: the fixed caption).
    std::function<QString()> captionWhenShown{};
    // A check mark beside the item, when this says so (null: an item without one). Brought in
    // step when a menu opens and after each command run from a menu.
    std::function<bool()> checkedWhen{};
    MenuName submenu = MenuName::File; // Kind::Submenu: the menu it opens
};

class CommandTable : public QObject {
    Q_OBJECT
public:
    // Menus go on bar; buttons below the pages on belowPages, the others on editorPage.
    CommandTable(RedrawOwner& redraws, QMenuBar& bar, QWidget& belowPages, QWidget& editorPage);

    void add(std::vector<Command> rows);

    // The rows as added: each menu's in menu order.
    std::vector<const Command*> commands() const;
    QAction* action(const char* name) const;
    ImageButton* button(const char* name) const;
    QMenu* menu(MenuName name) const;

    // The model's word on when its commands may run.
    void setEnabled(vellumite::ModelCommand command, bool enabled);

private:
    struct Row {
        Command command;
        QAction* action = nullptr;
        ImageButton* button = nullptr;
    };

    void addItem(Row& row);
    void addButton(Row& row);
    void runFromMenu(const Command& command);
    void press(const Row& row);
    void release(const Row& row);
    void showCaptions();
    void showChecks();

    RedrawOwner& redraws_;
    QWidget& belowPages_;
    QWidget& editorPage_;
    ImageList faces_;           // released faces 0-11, pressed 12-23, then the redo button's two
    std::vector<QMenu*> menus_; // by MenuName
    std::vector<std::unique_ptr<Row>> rows_;
};

} // namespace vellumite::ui
