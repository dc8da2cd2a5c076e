// A sprite from the desktop's clipboard: another program's, or another run's of this one. The
// window finds out whether there is one; the model decides Paste's enabled state from it and
// pastes it as it pastes its own clipboard.
#include "model/editor_model.h"

#include <algorithm>

namespace vellumite {

void EditorModel::setDesktopOffersSprite(bool offers) {
    const bool before = clipboardFull_ || desktopOffersSprite_;
    desktopOffersSprite_ = offers;
    if ((clipboardFull_ || desktopOffersSprite_) != before)
        setEnabled(ModelCommand::Paste, !before);
}

void EditorModel::pasteRecord(const SpriteRecord& record) {
    PushUndo();
    std::copy(record.begin(), record.end(), currentRecordBytes().begin());
    report(Change::Records | Change::Attributes);
}

} // namespace vellumite
