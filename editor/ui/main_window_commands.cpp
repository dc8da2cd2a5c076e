// The main window's commands, one row each, in menu order. A row names the menu item, its caption
// and shortcut, what it runs, when it may run and is enabled, and the image button that runs the
// same operation.
#include "main_window.h"

#include "bank_commands.h"
#include "button_faces.h"
#include "command_table.h"
#include "desktop_clipboard.h"
#include "file_commands.h"
#include "interchange_commands.h"
#include "text_data_view.h"

namespace vellumite::ui {

namespace {

using Kind = Command::Kind;
using Place = CommandButton::Place;

// Covers the plain rows. A null shortcut means the row has none, and fields not listed keep their
// defaults, so callers that need a button, a readiness test or an enabling command set it on the
// returned row.
Command item(MenuName menu, const char* name, const char* caption, const char* shortcut,
             std::function<void()> operation) {
    return {menu, Kind::Item, name, caption, shortcut, std::move(operation)};
}

// The empty braces are the caption. The name is still given, so each separator can be told from
// the others.
Command separator(MenuName menu, const char* name) {
    return {menu, Kind::Separator, name, {}};
}

// An Edit menu command: one model operation, drawn once.
Command edit(const char* name, const char* caption, const char* shortcut,
             std::function<void()> operation, std::optional<CommandButton> button = {}) {
    // Batching is set here, so every row made with edit() has it, clipboard and history commands
    // as well as transforms; a row made with item() directly does not.
    Command command = item(MenuName::Edit, name, caption, shortcut, std::move(operation));
    command.batched = true;
    command.button = std::move(button);
    return command;
}

// One of the eight transform buttons on the Editor page; the browser cannot be showing.
CommandButton transformButton(const char* name, int face, const char* hint, QPoint at) {
    // Gives no readiness test and no enabling command. The eight callers lay the buttons out as
    // two rows of four, x stepping by 27 from 6 to 87, at y 182 and 208.
    return {name, face, hint, Place::EditorPage, at};
}

} // namespace

void MainWindow::addCommands() {
    // The closures below capture these references and run long after this method returns. They
    // refer to the objects themselves, not to the local names, so the model and the three helpers
    // must outlive any use of the rows. The helpers must also exist before this call, since they
    // are dereferenced here; interchange_ and textDataView_ are reached through this only when
    // their command runs.
    EditorModel& m = model_;
    FileCommands& files = *fileCommands_;
    BankCommands& bank = *bankCommands_;
    DesktopClipboard& desktop = *desktopClipboard_;
    // Returns a function for a row to keep: transform(Transform::NudgeUp) runs nothing now, it
    // yields a closure that holds its own copy of t.
    const auto transform = [&m](Transform t) { return [&m, t] { m.runTransform(t); }; };
    // Takes a size in bytes, not a number of sprites. At 64 bytes a sprite, 16 sprites are 1024
    // bytes and 128 are 8192.
    const auto save = [&files](std::size_t bytes) {
        return [&files, bytes] { files.saveSpriteFile(bytes); };
    };

    // This row stands in the File menu and opens the Save menu; the entries inside are the
    // separate rows whose menu is MenuName::Save.
    Command saveMenu{MenuName::File, Kind::Submenu, "Save1", "Sa&ve..."};
    saveMenu.submenu = MenuName::Save;
    Command upToCurrent = item(MenuName::Save, "Specify1", "&Up to Current...", nullptr,
                               [&files] { files.saveUpToCurrent(); });
    // The caption is worked out when asked for, because the current sprite changes after the rows
    // are built. Sprites count from 0 in the model and from 1 for the user, so sprite 0 reads "Up
    // to Current (1)...".
    upToCurrent.captionWhenShown = [&m] {
        return QString("&Up to Current (%1)...").arg(m.currentSprite() + 1);
    };

    // The buttons below the pages share y 296 and step by 27: cut at 10, copy at 37, paste at 64,
    // undo at 91 and redo at 118.
    Command cut = edit(
        "Cut1", "Cu&t", "Del", [&desktop] { desktop.cut(); },
        CommandButton{"Btn_Cut", 0, "cut", Place::BelowPages, {10, 296}});
    Command copy = edit(
        "Copy1", "&Copy", "Ctrl+C", [&desktop] { desktop.copy(); },
        CommandButton{"Btn_Copy", 1, "copy", Place::BelowPages, {37, 296}});
    Command paste = edit(
        "Paste1", "&Paste", "Ctrl+V", [&desktop] { desktop.paste(); },
        CommandButton{"Btn_Paste", 2, "paste", Place::BelowPages, {64, 296}});
    // Asks the clipboard at the moment of use, while enabledBy names the model command whose state
    // enables the row. The two are separate conditions.
    paste.ready = [&desktop] { return desktop.canPaste(); };
    paste.enabledBy = ModelCommand::Paste;
    // The button holds its own copy of the test, so this must follow the assignment to
    // paste.ready; earlier it would copy an empty function. The button is optional, and is present
    // because edit() was given one.
    paste.button->ready = paste.ready;
    // The menu item is never disabled and runs on an empty history too; the button is the
    // model's to enable and ignores a press with nothing to undo.
    Command undo = edit(
        "Undo1", "U&ndo", "Ctrl+Z", [&m] { m.UndoLast(); },
        CommandButton{"Btn_Undo", 11, "undo", Place::BelowPages, {91, 296}});
    undo.button->ready = [&m] { return !m.undoStack().empty(); };
    undo.button->enabledBy = ModelCommand::Undo;
    // Redo follows Undo: the item is never disabled, the button is the model's to enable. The
    // button takes the free place right of Undo's.
    CommandButton redoButton{"Btn_Redo", RedoFace, "redo", Place::BelowPages, {118, 296}};
    // These fields are set before edit() is called, because edit() takes the button by value and
    // later changes to redoButton would not reach the row.
    redoButton.pressedFace = RedoPressedFace;
    redoButton.ready = [&m] { return !m.redoStack().empty(); };
    redoButton.enabledBy = ModelCommand::Redo;
    Command redo = edit(
        "redoItem", "R&edo", "Ctrl+Y", [&m] { m.RedoLast(); }, redoButton);
    redo.otherShortcut = "Ctrl+Shift+Z";

    // Built with item(), so it is not batched. It relies on the model's PasteRange state alone and
    // sets no readiness test of its own.
    Command pasteRange = item(MenuName::Special, "PasteRange1", "&Paste Range", nullptr,
                              [&bank] { bank.pasteRange(); });
    pasteRange.enabledBy = ModelCommand::PasteRange;

    // Rows for the Save menu stand between File rows. Each row carries its own menu, so "First
    // 128" belongs to Save and "Save All", two rows later, to File again.
    std::vector<Command> rows;
    rows.push_back(item(MenuName::File, "New1", "&New", "Ctrl+N", [&bank] { bank.newBank(); }));
    rows.push_back(item(MenuName::File, "Open1", "&Open...", "Ctrl+O", [&files] { files.open(); }));
    rows.push_back(separator(MenuName::File, "N1"));
    // Has no shortcut, because Ctrl+S belongs to "Save All" below.
    rows.push_back(item(MenuName::File, "saveItem", "&Save", nullptr, [&files] { files.save(); }));
    rows.push_back(saveMenu);
    rows.push_back(item(MenuName::Save, "First161k1", "First &16 (1k)...", nullptr, save(1024)));
    rows.push_back(item(MenuName::Save, "First322k1", "First &32 (2k)...", nullptr, save(2048)));
    rows.push_back(item(MenuName::Save, "First644k1", "First &64 (4k)...", nullptr, save(4096)));
    rows.push_back(item(MenuName::Save, "First1281", "First 1&28 (8k)...", nullptr, save(8192)));
    rows.push_back(upToCurrent);
    rows.push_back(item(MenuName::File, "SaveAll1", "Save &All (16k)...", "Ctrl+S", save(16384)));
    rows.push_back(item(MenuName::File, "Import1", "&Import...", nullptr,
                        [this] { interchange_->importSprites(); }));
    rows.push_back(item(MenuName::File, "Export1", "&Export...", nullptr,
                        [this] { interchange_->exportSprites(); }));
    rows.push_back(separator(MenuName::File, "N2"));
    // Goes through close() and so through closeEvent(), which keeps the question before quitting.
    rows.push_back(item(MenuName::File, "Exit1", "E&xit", nullptr, [this] { close(); }));

    rows.push_back(cut);
    rows.push_back(copy);
    rows.push_back(paste);
    rows.push_back(separator(MenuName::Edit, "N3"));
    rows.push_back(edit("NudgeUp1", "Nudge &Up", "Ctrl+U", transform(Transform::NudgeUp),
                        transformButton("Btn_Up", 3, "nudge up", {6, 182})));
    rows.push_back(edit("NudgeDown1", "Nudge &Down", "Ctrl+D", transform(Transform::NudgeDown),
                        transformButton("Btn_Down", 4, "nudge down", {33, 182})));
    rows.push_back(edit("NudgeLeft1", "Nudge &Left", "Ctrl+L", transform(Transform::NudgeLeft),
                        transformButton("Btn_Left", 5, "nudge left", {60, 182})));
    rows.push_back(edit("NudgeRight1", "Nudge &Right", "Ctrl+R", transform(Transform::NudgeRight),
                        transformButton("Btn_Right", 6, "nudge right", {87, 182})));
    rows.push_back(separator(MenuName::Edit, "N4"));
    // The item names do not match their captions; the behaviour follows the captions.
    rows.push_back(edit("FlipHorizontal1", "&Flip Top to Bottom", "Ctrl+F",
                        transform(Transform::FlipTopToBottom),
                        transformButton("Btn_FlipX", 7, "flip vertically", {6, 208})));
    rows.push_back(edit("FlipVertical1", "Flip Left to Ri&ght", "Ctrl+G",
                        transform(Transform::FlipLeftToRight),
                        transformButton("Btn_FlipY", 8, "flip horizontally", {33, 208})));
    rows.push_back(separator(MenuName::Edit, "N5"));
    // As with the flips, the name says horizontal while the operation works from top to bottom.
    rows.push_back(edit("SymmetrizeHorizontal1", "&Symmetrize Top to Bottom", "Ctrl+H",
                        transform(Transform::SymmetrizeTopToBottom),
                        transformButton("Btn_SymmX", 9, "symmetry top to bottom", {60, 208})));
    rows.push_back(edit("SymmetrizeVertical1", "Sy&mmetrize Left to Right", "Ctrl+J",
                        transform(Transform::SymmetrizeLeftToRight),
                        transformButton("Btn_SymmY", 10, "symmetry left to right", {87, 208})));
    rows.push_back(separator(MenuName::Edit, "N6"));
    rows.push_back(undo);
    rows.push_back(redo);

    rows.push_back(
        item(MenuName::Tools, "animator1", "&Animator...", "Ctrl+A", [this] { playAnimator(); }));
    rows.push_back(item(MenuName::Tools, "Viewtextdata1", "View &Text Data...", nullptr,
                        [this] { textDataView_->show(); }));
    rows.push_back(item(MenuName::Tools, "vicViewItem", "&VIC-II View...", "Ctrl+K",
                        [this] { openVicView(); }));
    Command paletteMenu{MenuName::Tools, Kind::Submenu, "paletteMenu", "&Palette"};
    paletteMenu.submenu = MenuName::Palette;
    rows.push_back(paletteMenu);
    // One item a palette, named after it: "peptoPaletteItem" shows "Pepto".
    static const std::vector<std::string> paletteItemNames = [] {
        // The list is static, constant and complete before the first c_str() is taken from it, so
        // those pointers stay valid for the whole run. Growing it while handing out pointers could
        // move the strings.
        std::vector<std::string> names;
        for (const Palette& palette : Palettes)
            names.push_back(std::string(palette.name) + "PaletteItem");
        return names;
    }();
    for (const Palette& palette : Palettes) {
        // Copied, so that the closures below do not depend on the loop variable.
        const PaletteId id = palette.id;
        const QString title =
            QString::fromUtf8(palette.title.data(), static_cast<qsizetype>(palette.title.size()));
        // The names were built in the order of Palettes but are picked by the number of the id, so
        // Palettes must list its entries in PaletteId order. The ampersand makes the first letter
        // of the title the menu key.
        Command choice{
            MenuName::Palette, Kind::Item, paletteItemNames[static_cast<std::size_t>(id)].c_str(),
            "&" + title,       nullptr,    [this, id] { choosePalette(id); }};
        // Compares with the model each time instead of keeping a flag, so the tick follows the
        // palette however it was changed.
        choice.checkedWhen = [&m, id] { return m.palette() == id; };
        rows.push_back(choice);
    }

    rows.push_back(item(MenuName::Special, "CopyCurrentSpriteAttributesToAll1",
                        "&Copy Current Sprite Attributes To All", nullptr,
                        [&bank] { bank.copyAttributesToAll(); }));
    rows.push_back(item(MenuName::Special, "Takeoutblanks1", "&Remove Blanks", nullptr,
                        [&bank] { bank.removeBlanks(); }));
    rows.push_back(separator(MenuName::Special, "N7"));
    rows.push_back(item(MenuName::Special, "CutRange1", "Cu&t Range...", nullptr,
                        [&bank] { bank.cutRange(); }));
    rows.push_back(item(MenuName::Special, "CopyRange1", "C&opy Range...", nullptr,
                        [&bank] { bank.copyRange(); }));
    rows.push_back(pasteRange);

    rows.push_back(item(MenuName::Help, "shortcutsItem", "&Keyboard Shortcuts", nullptr,
                        [this] { showShortcuts(); }));
    rows.push_back(item(MenuName::Help, "About1", "&About...", nullptr, [this] { showAbout(); }));
    // The whole table goes over in one call, so commands_ must have been created by now. The local
    // rows are given up by the move.
    commands_->add(std::move(rows));
}

} // namespace vellumite::ui
