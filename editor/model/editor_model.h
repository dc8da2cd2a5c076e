// The whole editor state in one object: the bank, the current sprite, pens and colours, the undo
// history, the sprite clipboard, the range buffer, and what the editor shows of them (its mode and
// grid, the page in front, the browser's scroll position, the document's name). The state is
// read through const accessors and changed only by the operations below; each operation tells its
// one observer what it changed. The model knows no window.
#pragma once

#include "model/block_colours.h"
#include "model/block_edit.h"
#include "model/block_history.h"
#include "model/block_selection.h"
#include "model/changes.h"
#include "model/palettes.h"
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
    PaletteId palette() const { return palette_; } // what every picture and export shows
    bool undoArmed() const { return undoArmed_; }  // the next stroke takes a snapshot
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
    // Changes no record: only how every picture shows the colour numbers.
    void choosePalette(PaletteId palette);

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

    // --- one user action, one report ---
    // While a transaction is open the operations' reports are gathered; the last one to close
    // sends them as one report naming every sprite changed (an Open, one input event of a
    // stroke, a block command).
    class Transaction {
    public:
        explicit Transaction(EditorModel& model) : model_(model) { ++model_.transactions_; }
        ~Transaction() { model_.closeTransaction(); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        EditorModel& model_;
    };

    // --- drawing in the VIC-II view's block (editor_model_blocks.cpp) ---
    // One operation of the view: begin, any number of writes, end; the end records what it
    // changed in the view's history. The first write of an operation that changes the current
    // sprite pushes it onto the undo stack first, as a stroke in the editor does, so Undo takes
    // the view's change back too. Writes outside an operation do nothing.
    void beginBlockEdit(const Block& block);
    // A tool's shape from one block pixel to another (block_edit.h); true when a bit changed.
    bool drawInBlock(BlockShape shape, bool filled, BlockPixel from, BlockPixel to,
                     const BlockPen& pen);
    bool moveWholeBlock(BlockMove move);
    // The colour of a layer of the block, the mode of its own sprites (block_colours.h).
    bool colourWholeBlock(BlockLayer layer, std::uint8_t colour);
    bool setWholeBlockMulticolour(bool multicolour);
    // The selection (block_selection.h). Its clip stays in the model, so it pastes into any
    // frame; copy writes nothing and needs no operation open.
    void copyBlockSelection(const Block& block, BlockRect area);
    bool cutBlockSelection(BlockRect area);
    bool pasteBlockSelection(BlockPixel at);
    // Where the selection is after the move.
    BlockRect moveBlockSelection(BlockRect area, int dx, int dy);
    bool flipBlockSelection(BlockRect area, bool leftRight);
    const std::optional<BlockClip>& blockClip() const { return blockClip_; }
    void endBlockEdit();
    // The view's undo and redo of whole operations, newest first.
    HistoryStep undoBlockEdit();
    HistoryStep redoBlockEdit();
    const BlockHistory& blockHistory() const { return blockHistory_; }

    // --- the document on disk, and redo (document_state.cpp) ---
    // Whether the bank or the shared colours differ from what the last New, load or complete
    // save left: by content, so undoing back to the saved bytes clears the mark.
    bool modified() const { return modified_; }
    // The path last loaded or saved, as the file system takes it; empty after start-up and New.
    const std::string& documentPath() const { return documentPath_; }
    // The records a plain Save writes: as many as the file was loaded or last saved with, more
    // when records past those now hold pixels.
    int recordsToSave() const;
    // A load that replaced records 0 to records - 1 from path: the document is that file now,
    // unmodified, and the undo history is emptied. Called after openedBank.
    void openedDocument(std::string path, int records);
    // A save that wrote records records to path (its name shown as name). A save that holds
    // every record with pixels leaves the document unmodified.
    void savedDocument(std::string path, std::string name, int records);
    // Restores what the last undo took back; false when there is nothing to redo. A new edit and
    // everything that empties the undo history empty it too.
    bool RedoLast();
    const UndoStack& redoStack() const { return redoStack_; }

    // --- the desktop's clipboard (desktop_paste.cpp) ---
    // Whether the desktop clipboard holds a sprite this program did not put there; Paste is
    // enabled while it does or the sprite clipboard is full.
    bool desktopOffersSprite() const { return desktopOffersSprite_; }
    void setDesktopOffersSprite(bool offers);
    // Paste of a record from outside: snapshot, the record (attribute included), report.
    void pasteRecord(const SpriteRecord& record);

private:
    struct BlockEdit {
        bool open = false;
        Block block;
        int count = 0;              // sprites of the block inside the bank
        bool currentPushed = false; // the current sprite went onto the undo stack
        // The first count records, written when the operation opens; only those are read.
        std::array<SpriteRecord, 2 * BlockSettings::MaxBlock * BlockSettings::MaxBlock> before;
    };
    // After a write of the open operation: the undo push it needed and its report.
    bool blockWritten(const ChangedSprites& changed, const SpriteRecord& currentBefore,
                      Changes changes = Change::Records);
    void closeTransaction();
    // Before a history step over these sprites: the undo push when it changes the current sprite.
    void pushCurrentIfIn(const BlockOperation& operation);
    void reportSprites(const ChangedSprites& changed, Changes changes = Change::Records);

    RecordView currentRecordBytes() { return bank_.SpriteRecordAt(currentSprite_); }
    void changeCurrentSprite(int index);
    // After the current sprite or its attribute changed: the sprite colour pen and the editor's
    // mode follow it; a mode change is added to the report.
    void followCurrentSprite(Changes& changes);
    void leaveMulticolourPens();
    void setEnabled(ModelCommand command, bool enabled) const;
    // Records and Attributes are of the sprites named; none named: the current one. Inside a
    // transaction the report is kept for the transaction's end.
    void report(Changes changes, ChangedSprites sprites = {});
    // The modified mark after a change of content; a flip is added to the report.
    void followModified(Changes& changes);
    void markSaved();
    void clearRedo();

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
    PaletteId palette_ = DefaultPalette;
    bool undoArmed_ = true;

    UndoStack undoStack_;

    SpriteRecord spriteClipboard_{};
    bool clipboardFull_ = false;

    SpriteBank rangeBuffer_;
    int rangeSpan_ = -1;
    int rangeMode_ = 0;

    BlockEdit blockEdit_;
    BlockHistory blockHistory_;
    std::optional<BlockClip> blockClip_;
    UndoStack redoStack_;
    SpriteBank savedBank_;       // the bank as the last New, load or complete save left it
    SharedColours savedColours_; // the shared colours then
    bool modified_ = false;
    std::string documentPath_;
    int documentRecords_ = 0;
    bool desktopOffersSprite_ = false;

    ModelObserver* observer_ = nullptr;
    int transactions_ = 0;
    Changes gathered_;
    ChangedSprites gatheredSprites_;
};

} // namespace vellumite
