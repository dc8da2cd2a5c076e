// The whole editor state in one object: the bank, the current sprite, pens and colours, the undo
// history, the sprite clipboard and the range buffer. The window owns exactly one; every operation
// reports what it changed through EditorHooks, and the model itself knows no window.
#pragma once

#include "changes.h"
#include "sprite_record.h"
#include "transforms.h"
#include "undo_stack.h"

#include <functional>
#include <optional>
#include <span>

namespace vellumite {

struct EditorHooks {
    std::function<void(Changes)> changed;          // after each operation that changed something
    std::function<void(bool)> undoEnabledChanged;  // the undo button's enabled state
    std::function<void(bool)> pasteEnabledChanged; // the Paste menu item's enabled state
};

class EditorModel {
public:
    EditorModel();

    // --- state (names as the window's handlers use them) ---
    SpriteBank bank;
    int currentSprite = 0;
    std::uint8_t currentPen = PenSpriteColour;
    PenColours penColours;
    int upperHalf = 0;     // 1 while the editor works on sprites 128-255
    bool undoArmed = true; // the next press on the editor image takes a snapshot

    UndoStack undoStack;

    SpriteRecord spriteClipboard{};
    bool clipboardFull = false;

    SpriteBank rangeBuffer;
    int rangeSpan = -1; // To - From of the last range cut or copy; negative pastes nothing
    int rangeMode = 0;  // 1 = cut, 0 = copy: set by the command that opens the range dialog

    EditorHooks hooks;

    // --- the current sprite ---
    RecordView currentRecord() { return bank.SpriteRecordAt(currentSprite); }
    ConstRecordView currentRecord() const { return bank.SpriteRecordAt(currentSprite); }
    std::uint8_t currentAttribute() const { return bank.attributeOf(currentSprite); }
    bool currentIsMulticolour() const { return IsMulticolour(currentAttribute()); }
    // spriteColour follows the current sprite's attribute colour.
    void reloadSpriteColour();
    // Sets or clears the current sprite's multicolour bit; bits 0-6 stay.
    void setCurrentMulticolour(bool multicolour);
    // Writes one pixel of the current sprite with the current pen; true when a bit changed.
    bool paintCurrent(int row, int column, bool erase, bool multicolour);
    // A pick on the colour strip: the sprite-colour pen snapshots and recolours the sprite, the
    // other pens change a shared colour.
    void pickColour(std::uint8_t colour);

    // --- undo and clipboard ---
    void PushUndo();
    bool UndoLast(); // true when a snapshot was restored
    void ClearUndo();
    void CutSprite();
    void CopySprite();
    bool PasteSprite(); // false, and nothing done, while the clipboard is empty

    // --- a transform of the current sprite: snapshot, transform, report ---
    void runTransform(Transform transform);

    // --- bank operations ---
    bool isBlankSprite(int index) const;
    void removeBlanks();
    void copyRange(int from, int to, bool cut);
    void pasteRange();
    void copyAttributesToAll();
    // Records laid into the bank from the current sprite on, as Paste Range lays them (those that
    // would pass sprite 255 are left out); with colours, those become the shared colours.
    void placeRecords(std::span<const SpriteRecord> records,
                      const std::optional<SharedColours>& colours);
    // How many of the count sprites from first on (those inside the bank) are not blank.
    int nonBlankCount(int first, int count) const;
    // The last sprite that is not blank; -1 when all are.
    int lastNonBlankSprite() const;

    // The start-up bank: all zero with the default attribute, sprite 0, undo emptied.
    void initialiseBank();
    // The model half of New: sprite 0, lower half, a fresh bank, default shared colours, the
    // sprite-colour pen, stroke re-armed and the undo history emptied. Clipboard and range buffer
    // stay.
    void resetForNew();
    // The model half of opening a file, once its records are in the bank: sprite 0 in the lower
    // half, and the shared colours of its side-file when one was read.
    void openedBank(const std::optional<SharedColours>& colours);

private:
    void setUndoButtonEnabled(bool enabled) const;
    void report(Changes changes) const;
};

} // namespace vellumite
