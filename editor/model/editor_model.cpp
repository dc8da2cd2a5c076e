/*
 * Carries out the editor's operations on the current sprite, its pens, the undo history and the
 * document. An operation changes its fields first and then passes report() the flags of what
 * changed. There the sprite colour, the mode and the modified mark are brought into step, and the
 * result goes to the observer or is gathered for an open transaction. Edits that can be undone
 * call PushUndo before they write, since the snapshot is the state to return to.
 */
#include "model/editor_model.h"

#include <algorithm>

namespace vellumite {

EditorModel::EditorModel() {
    ResetAttributes(bank_);
    // Nobody can be listening yet, so the gathered changes are dropped. markSaved comes last, or
    // the attributes just reset would count as a modification.
    Changes started;
    followCurrentSprite(started);
    markSaved();
}

// Goes straight to the observer, even inside a transaction, so enabling arrives ahead of the
// gathered report.
void EditorModel::setEnabled(ModelCommand command, bool enabled) const {
    if (observer_)
        observer_->enabledChanged(command, enabled);
}

void EditorModel::report(Changes changes, ChangedSprites sprites) {
    const auto current = static_cast<std::size_t>(currentSprite_);
    // Must precede the test of the current sprite below, which reads this set.
    if (changesRecords(changes) && sprites.none())
        sprites.set(current);
    // Done even while a transaction is open, so its later operations already work in the right
    // mode.
    if (changes.has(Change::ShownSprite) ||
        (changes.has(Change::Attributes) && sprites.test(current)))
        followCurrentSprite(changes);
    followModified(changes);
    if (changes.empty())
        return;
    if (transactions_ > 0) {
        gathered_ |= changes;
        gatheredSprites_ |= sprites;
        return;
    }
    if (observer_)
        observer_->changed(changes, sprites);
}

void EditorModel::closeTransaction() {
    // With transactions nested two deep, the inner close leaves the count at 1 and sends nothing.
    if (--transactions_ > 0)
        return;
    // Copied and reset before the call, so an operation the observer starts in reply gathers from
    // empty.
    const Changes changes = gathered_;
    const ChangedSprites sprites = gatheredSprites_;
    gathered_ = {};
    gatheredSprites_.reset();
    if (observer_ && !changes.empty())
        observer_->changed(changes, sprites);
}

void EditorModel::leaveMulticolourPens() {
    if (currentPen_ == PenMulticolour1 || currentPen_ == PenMulticolour2)
        currentPen_ = PenSpriteColour;
}

void EditorModel::followCurrentSprite(Changes& changes) {
    // The colour is followed even when the mode stays the same; Pens is added only when the mode
    // flips.
    penColours_.spriteColour() = SpriteColourOf(currentAttribute());
    if (currentIsMulticolour() == multicolourShown_)
        return;
    multicolourShown_ = currentIsMulticolour();
    if (!multicolourShown_)
        leaveMulticolourPens();
    changes |= Change::Pens;
}

// --- what the editor shows ---

void EditorModel::changeCurrentSprite(int index) {
    index = std::clamp(index, 0, SpriteCount - 1);
    // Choosing the sprite already shown keeps its undo history. On a real change the history must
    // go, or an undo would write the old sprite's record into the new one.
    if (index == currentSprite_)
        return;
    currentSprite_ = index;
    ClearUndo();
}

void EditorModel::showSprite(int index) {
    changeCurrentSprite(index);
    report(Change::ShownSprite);
}

void EditorModel::markSprite(int index) {
    changeCurrentSprite(index);
    report(Change::ShownSprite | Change::BrowserView);
}

void EditorModel::showSpriteInHalf(int position) {
    // With sprite 200 current, position 5 shows sprite 133.
    showSprite((upperHalf() ? 128 : 0) + std::clamp(position, 0, 127));
}

void EditorModel::setUpperHalf(bool upper) {
    // Bit 7 is the half: 5 becomes 133 going up, and 133 becomes 5 coming back.
    showSprite(upper ? (currentSprite_ | 128) : (currentSprite_ & 127));
}

void EditorModel::choosePen(std::uint8_t pen) {
    currentPen_ = pen & 3;
    report(Change::Pens);
}

void EditorModel::setMulticolour(bool multicolour) {
    std::uint8_t& attribute = bank_.attributeOf(currentSprite_);
    attribute = multicolour ? WithMulticolour(attribute) : WithoutMulticolour(attribute);
    // The sprite's new mode is followed as any other change of the current sprite is.
    report(Change::Attributes);
}

void EditorModel::setGridShown(bool shown) {
    gridShown_ = shown;
    report(Change::Grid);
}

void EditorModel::choosePalette(PaletteId palette) {
    if (palette == palette_)
        return;
    palette_ = palette;
    report(Change::Palette);
}

void EditorModel::showPage(Page page) {
    if (page == page_)
        return;
    page_ = page;
    report(Change::Page);
}

void EditorModel::scrollBrowser(int row, int column) {
    browserRow_ = row;
    browserColumn_ = column;
    report(Change::BrowserView);
}

void EditorModel::setDocumentName(std::string name) {
    documentName_ = std::move(name);
    report(Change::Document);
}

void EditorModel::setSharedColours(SharedColours colours) {
    // Qualified because the member of the same name hides the free function.
    vellumite::setSharedColours(penColours_, colours);
    report(Change::SharedColours);
}

// --- painting strokes ---

void EditorModel::beginStroke() {
    // Later calls in the same stroke find the flag down, so one undo takes back the whole stroke.
    if (!undoArmed_)
        return;
    PushUndo();
    undoArmed_ = false;
}

bool EditorModel::paintCurrent(int row, int column, bool erase) {
    // A drag over pixels that already have the pen's value changes no bit and so causes no report.
    if (!PaintPixel(currentRecordBytes(), row, column, currentPen_, erase, multicolourShown_))
        return false;
    report(Change::Records);
    return true;
}

void EditorModel::endStroke() {
    undoArmed_ = true;
}

void EditorModel::pickColour(std::uint8_t colour) {
    colour &= 0x0F;
    // The sprite colour is part of the record, so a snapshot can restore it. The shared colours
    // lie outside it and get none.
    if (currentPen_ == PenSpriteColour) {
        PushUndo();
        std::uint8_t& attribute = bank_.attributeOf(currentSprite_);
        attribute = SetSpriteColourBits(attribute, colour);
    }
    penColours_[currentPen_] = colour;
    report(currentPen_ == PenSpriteColour ? Change::Attributes : Change::SharedColours);
}

// --- undo and clipboard ---

void EditorModel::PushUndo() {
    // A new edit: what was undone before it can no longer be redone.
    clearRedo();
    undoStack_.push(currentRecord());
    setEnabled(ModelCommand::Undo, true);
}

bool EditorModel::UndoLast() {
    if (undoStack_.empty())
        return false;
    // What the undo takes back is kept for redo, as a snapshot is: before the change.
    const bool redoWasEmpty = redoStack_.empty();
    // Pushed directly, not through PushUndo, which would clear the redo history. It must come
    // before the pop, which overwrites the record.
    redoStack_.push(currentRecord());
    if (redoWasEmpty)
        setEnabled(ModelCommand::Redo, true);
    undoStack_.pop(currentRecordBytes());
    if (undoStack_.empty())
        setEnabled(ModelCommand::Undo, false);
    report(Change::Records | Change::Attributes);
    return true;
}

void EditorModel::ClearUndo() {
    undoStack_.clear();
    setEnabled(ModelCommand::Undo, false);
    clearRedo();
}

void EditorModel::CutSprite() {
    PushUndo();
    // A view of the live bytes, so the copy to the clipboard has to come before the fill.
    const RecordView record = currentRecordBytes();
    std::copy(record.begin(), record.end(), spriteClipboard_.begin());
    std::fill(record.begin(), record.end(), 0);
    // The attribute byte lies inside the record and was zeroed by the fill, so its default is put
    // back afterwards.
    record[AttributeOffset] = DefaultAttribute;
    report(Change::Records | Change::Attributes);
    clipboardFull_ = true;
    setEnabled(ModelCommand::Paste, true);
}

void EditorModel::CopySprite() {
    const ConstRecordView record = currentRecord();
    std::copy(record.begin(), record.end(), spriteClipboard_.begin());
    clipboardFull_ = true;
    setEnabled(ModelCommand::Paste, true);
}

bool EditorModel::PasteSprite() {
    // Paste can be enabled by a desktop sprite alone; that one comes in through pasteRecord, not
    // here.
    if (!clipboardFull_)
        return false;
    PushUndo();
    std::copy(spriteClipboard_.begin(), spriteClipboard_.end(), currentRecordBytes().begin());
    report(Change::Records | Change::Attributes);
    return true;
}

void EditorModel::runTransform(Transform transform) {
    PushUndo();
    // Takes the mode the editor shows, which report() keeps equal to the current sprite's own.
    applyTransform(transform, currentRecordBytes(), multicolourShown_);
    report(Change::Records);
}

// --- documents ---

void EditorModel::resetForNew() {
    currentSprite_ = 0; // the history is emptied below in any case
    bank_.clear();
    ResetAttributes(bank_);
    vellumite::setSharedColours(penColours_, SharedColours{});
    currentPen_ = PenSpriteColour;
    gridShown_ = true;
    page_ = Page::Editor;
    browserRow_ = 0;
    browserColumn_ = 0;
    documentName_ = "Untitled.spr";
    documentPath_.clear();
    documentRecords_ = 0;
    undoArmed_ = true;
    ClearUndo();
    // After the bank and colours are reset and before the report, so the modified mark is already
    // down when the report compares contents.
    markSaved();
    // ShownSprite makes report() follow the fresh attribute, bringing the mode and sprite colour
    // into step.
    report(Change::Records | Change::Attributes | Change::ShownSprite | Change::SharedColours |
               Change::Pens | Change::Grid | Change::Page | Change::BrowserView | Change::Document,
           ChangedSprites().set());
}

void EditorModel::openedBank(const SpriteBank& bank, const std::optional<SharedColours>& colours,
                             std::string name) {
    bank_ = bank;
    // Empties the history only if another sprite was current; openedDocument empties it in either
    // case.
    changeCurrentSprite(0);
    page_ = Page::Browser;
    browserRow_ = 0;
    browserColumn_ = 0;
    documentName_ = std::move(name);
    Changes changes = Change::Records | Change::Attributes | Change::ShownSprite | Change::Page |
                      Change::BrowserView | Change::Document;
    // Without colours the shared colours stay as they were.
    if (colours) {
        vellumite::setSharedColours(penColours_, *colours);
        changes |= Change::SharedColours;
    }
    // The saved copy is still the previous document's, so the modified mark may go up here until
    // openedDocument calls markSaved.
    report(changes, ChangedSprites().set());
}

} // namespace vellumite
