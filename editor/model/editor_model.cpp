#include "model/editor_model.h"

#include <algorithm>

namespace vellumite {

EditorModel::EditorModel() {
    ResetAttributes(bank_);
    Changes started;
    followCurrentSprite(started);
    markSaved();
}

void EditorModel::setEnabled(ModelCommand command, bool enabled) const {
    if (observer_)
        observer_->enabledChanged(command, enabled);
}

void EditorModel::report(Changes changes) {
    if (changes.has(Change::CurrentSprite))
        followCurrentSprite(changes);
    followModified(changes);
    if (observer_ && !changes.empty())
        observer_->changed(changes);
}

void EditorModel::leaveMulticolourPens() {
    if (currentPen_ == PenMulticolour1 || currentPen_ == PenMulticolour2)
        currentPen_ = PenSpriteColour;
}

void EditorModel::followCurrentSprite(Changes& changes) {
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
    if (index == currentSprite_)
        return;
    currentSprite_ = index;
    ClearUndo();
}

void EditorModel::showSprite(int index) {
    changeCurrentSprite(index);
    report(Change::CurrentSprite);
}

void EditorModel::markSprite(int index) {
    changeCurrentSprite(index);
    report(Change::CurrentSprite | Change::BrowserView);
}

void EditorModel::showSpriteInHalf(int position) {
    showSprite((upperHalf() ? 128 : 0) + std::clamp(position, 0, 127));
}

void EditorModel::setUpperHalf(bool upper) {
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
    report(Change::CurrentSprite);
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
    vellumite::setSharedColours(penColours_, colours);
    report(Change::Colours);
}

// --- painting strokes ---

void EditorModel::beginStroke() {
    if (!undoArmed_)
        return;
    PushUndo();
    undoArmed_ = false;
}

bool EditorModel::paintCurrent(int row, int column, bool erase) {
    if (!PaintPixel(currentRecordBytes(), row, column, currentPen_, erase, multicolourShown_))
        return false;
    report(Change::CurrentPicture);
    return true;
}

void EditorModel::endStroke() {
    undoArmed_ = true;
}

void EditorModel::pickColour(std::uint8_t colour) {
    colour &= 0x0F;
    if (currentPen_ == PenSpriteColour) {
        PushUndo();
        std::uint8_t& attribute = bank_.attributeOf(currentSprite_);
        attribute = SetSpriteColourBits(attribute, colour);
    }
    penColours_[currentPen_] = colour;
    report(currentPen_ == PenSpriteColour ? Change::CurrentSprite | Change::Colours
                                          : Changes(Change::Colours));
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
    redoStack_.push(currentRecord());
    if (redoWasEmpty)
        setEnabled(ModelCommand::Redo, true);
    undoStack_.pop(currentRecordBytes());
    if (undoStack_.empty())
        setEnabled(ModelCommand::Undo, false);
    report(Change::CurrentSprite | Change::Bank);
    return true;
}

void EditorModel::ClearUndo() {
    undoStack_.clear();
    setEnabled(ModelCommand::Undo, false);
    clearRedo();
}

void EditorModel::CutSprite() {
    PushUndo();
    const RecordView record = currentRecordBytes();
    std::copy(record.begin(), record.end(), spriteClipboard_.begin());
    std::fill(record.begin(), record.end(), 0);
    record[AttributeOffset] = DefaultAttribute;
    report(Change::CurrentSprite);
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
    if (!clipboardFull_)
        return false;
    PushUndo();
    std::copy(spriteClipboard_.begin(), spriteClipboard_.end(), currentRecordBytes().begin());
    report(Change::CurrentSprite);
    return true;
}

void EditorModel::runTransform(Transform transform) {
    PushUndo();
    applyTransform(transform, currentRecordBytes(), multicolourShown_);
    report(Change::CurrentSprite);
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
    markSaved();
    report(Change::CurrentSprite | Change::Bank | Change::Colours | Change::Pens | Change::Grid |
           Change::Page | Change::BrowserView | Change::Document);
}

void EditorModel::openedBank(const SpriteBank& bank, const std::optional<SharedColours>& colours,
                             std::string name) {
    bank_ = bank;
    changeCurrentSprite(0);
    page_ = Page::Browser;
    browserRow_ = 0;
    browserColumn_ = 0;
    documentName_ = std::move(name);
    Changes changes = Change::CurrentSprite | Change::Bank | Change::Page | Change::BrowserView |
                      Change::Document;
    if (colours) {
        vellumite::setSharedColours(penColours_, *colours);
        changes |= Change::Colours;
    }
    report(changes);
}

} // namespace vellumite
