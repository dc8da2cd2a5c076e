// The whole editor state in one object: the bank, the current sprite, pens and colours, the undo
// history, the sprite clipboard, the range buffer, and what the editor shows of them (its mode and
// grid, the page in front, the browser's scroll position, the document's name). The state is
// read through const accessors and changed only by the operations below; each operation tells its
// one observer what it changed. The model knows no window.
#pragma once

#include "model/changes.h"
#include "model/sprite_record.h"
#include "model/transforms.h"
#include "model/undo_stack.h"

#include <optional>
#include <span>
#include <string>

namespace vellumite {

enum class Page { Editor, Browser };

class EditorModel {
public:
    EditorModel();

    // The listener of every operation's report; nullptr for none.
    void observe(ModelObserver* observer) { observer_ = observer; }

    // --- reading ---
    const SpriteBank& bank() const { return bank_; }
    int currentSprite() const { return currentSprite_; }
    bool upperHalf() const { return currentSprite_ >= 128; } // the editor works on 128-255
    std::uint8_t currentPen() const { return currentPen_; }
    const PenColours& penColours() const { return penColours_; }
    // The editor's mode (the Multi-colour box): painting, the read-out and the transforms use it.
    bool multicolourShown() const { return multicolourShown_; }
    bool gridShown() const { return gridShown_; }
    Page page() const { return page_; }
    int browserRow() const { return browserRow_; }       // first grid row the browser shows
    int browserColumn() const { return browserColumn_; } // first grid column
    const std::string& documentName() const { return documentName_; }
    bool undoArmed() const { return undoArmed_; } // the next stroke takes a snapshot
    const UndoStack& undoStack() const { return undoStack_; }
    const SpriteRecord& spriteClipboard() const { return spriteClipboard_; }
    bool clipboardFull() const { return clipboardFull_; }
    const SpriteBank& rangeBuffer() const { return rangeBuffer_; }
    int rangeSpan() const { return rangeSpan_; } // To - From of the last range; negative: none
    int rangeMode() const { return rangeMode_; } // 1 = the last range was cut, 0 = copied

    ConstRecordView currentRecord() const { return bank_.SpriteRecordAt(currentSprite_); }
    std::uint8_t currentAttribute() const { return bank_.attributeOf(currentSprite_); }
    bool currentIsMulticolour() const { return IsMulticolour(currentAttribute()); }
    bool isBlankSprite(int index) const;
    // How many of the count sprites from first on (those inside the bank) are not blank.
    int nonBlankCount(int first, int count) const;
    // The last sprite that is not blank; -1 when all are.
    int lastNonBlankSprite() const;

    // --- what the editor shows ---
    // Any sprite 0-255. A change of sprite empties the undo history (snapshots carry no index);
    // the editor's mode, the sprite colour pen and the upper half follow the sprite shown.
    void showSprite(int index);
    // A sprite chosen among the browser's thumbnails: shown, and marked there.
    void markSprite(int index);
    // The sprite scroll bar: position 0-127 within the half being worked on.
    void showSpriteInHalf(int position);
    // The Upper 128 box: the same position in the other half.
    void setUpperHalf(bool upper);
    void choosePen(std::uint8_t pen);
    // The Multi-colour box: the current sprite's mode bit follows; leaving multicolour with a
    // multicolour pen chosen falls back to the sprite colour pen.
    void setMulticolour(bool multicolour);
    void setGridShown(bool shown);
    void showPage(Page page);
    void scrollBrowser(int row, int column);
    void setDocumentName(std::string name);
    // The shared colours as a whole (the side-file's three bytes).
    void setSharedColours(SharedColours colours);

    // --- painting strokes ---
    // A press on the editor picture: the stroke's one snapshot, if armed.
    void beginStroke();
    // Writes one pixel of the current sprite with the current pen in the editor's mode; true when
    // a bit changed (only then is it reported).
    bool paintCurrent(int row, int column, bool erase);
    void endStroke(); // the release re-arms the snapshot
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

    // --- a transform of the current sprite in the editor's mode: snapshot, transform, report ---
    void runTransform(Transform transform);

    // --- bank operations ---
    void removeBlanks();
    // The command that opens the range dialog says whether its range will be cut (kept even when
    // the dialog is cancelled).
    void setRangeMode(bool cut) { rangeMode_ = cut ? 1 : 0; }
    // Copies From..To (each clamped to the bank) into the range buffer, clearing them when cut;
    // Paste Range is enabled from here on, whatever the range.
    void copyRange(int from, int to, bool cut);
    void pasteRange();
    void copyAttributesToAll();
    // Records laid into the bank from the current sprite on, as Paste Range lays them (those that
    // would pass sprite 255 are left out); with colours, those become the shared colours.
    void placeRecords(std::span<const SpriteRecord> records,
                      const std::optional<SharedColours>& colours);
    // A whole bank laid in as it is; nothing else changes.
    void replaceBank(const SpriteBank& bank);

    // --- documents ---
    // The model half of New: sprite 0, a fresh bank, default shared colours, the sprite-colour
    // pen, the grid, the Editor page, the browser at its start, stroke re-armed, the undo history
    // emptied, the name "Untitled.spr". Clipboard and range buffer stay.
    void resetForNew();
    // The model half of opening a file: its bank, sprite 0 (the undo history is emptied only when
    // that changes the sprite shown), the browser at its start and in front, the file's name, and
    // the shared colours of its side-file when one was read.
    void openedBank(const SpriteBank& bank, const std::optional<SharedColours>& colours,
                    std::string name);

private:
    RecordView currentRecordBytes() { return bank_.SpriteRecordAt(currentSprite_); }
    void changeCurrentSprite(int index);
    // After the current sprite or its attribute changed: the sprite colour pen and the editor's
    // mode follow it; a mode change is added to the report.
    void followCurrentSprite(Changes& changes);
    void leaveMulticolourPens();
    void setEnabled(ModelCommand command, bool enabled) const;
    void report(Changes changes);

    SpriteBank bank_;
    int currentSprite_ = 0;
    std::uint8_t currentPen_ = PenSpriteColour;
    PenColours penColours_;
    bool multicolourShown_ = true;
    bool gridShown_ = true;
    Page page_ = Page::Editor;
    int browserRow_ = 0;
    int browserColumn_ = 0;
    std::string documentName_ = "Untitled.spr";
    bool undoArmed_ = true;

    UndoStack undoStack_;

    SpriteRecord spriteClipboard_{};
    bool clipboardFull_ = false;

    SpriteBank rangeBuffer_;
    int rangeSpan_ = -1;
    int rangeMode_ = 0;

    ModelObserver* observer_ = nullptr;
};

} // namespace vellumite
