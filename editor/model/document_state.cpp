// What the editor knows of the document on disk: the file it came from, how many records that
// file holds, whether the bank still matches what was last loaded or saved; and the redo history
// beside the undo history.
#include "model/editor_model.h"

#include <algorithm>

namespace vellumite {

void EditorModel::markSaved() {
    savedBank_ = bank_;
    savedColours_ = sharedColoursOf(penColours_);
    modified_ = false;
}

void EditorModel::followModified(Changes& changes) {
    if (!changesRecords(changes) && !changes.has(Change::SharedColours))
        return;
    const bool modified =
        bank_.bytes != savedBank_.bytes || sharedColoursOf(penColours_) != savedColours_;
    if (modified == modified_)
        return;
    modified_ = modified;
    changes |= Change::Document;
}

int EditorModel::recordsToSave() const {
    return std::max(documentRecords_, lastNonBlankSprite() + 1);
}

void EditorModel::openedDocument(std::string path, int records) {
    documentPath_ = std::move(path);
    documentRecords_ = std::clamp(records, 0, SpriteCount);
    // The snapshots were taken of the bank that was there; restored now they would write it
    // over the file's, also when sprite 0 was current before.
    ClearUndo();
    const bool wasModified = modified_;
    markSaved();
    if (wasModified)
        report(Change::Document);
}

void EditorModel::savedDocument(std::string path, std::string name, int records) {
    documentPath_ = std::move(path);
    documentRecords_ = std::clamp(records, 0, SpriteCount);
    documentName_ = std::move(name);
    // A partial save that left out records with pixels has not saved the bank.
    if (documentRecords_ > lastNonBlankSprite())
        markSaved();
    report(Change::Document);
}

void EditorModel::clearRedo() {
    if (redoStack_.empty())
        return;
    redoStack_.clear();
    setEnabled(ModelCommand::Redo, false);
}

bool EditorModel::RedoLast() {
    if (redoStack_.empty())
        return false;
    undoStack_.push(currentRecord());
    setEnabled(ModelCommand::Undo, true);
    redoStack_.pop(currentRecordBytes());
    if (redoStack_.empty())
        setEnabled(ModelCommand::Redo, false);
    report(Change::Records | Change::Attributes);
    return true;
}

} // namespace vellumite
