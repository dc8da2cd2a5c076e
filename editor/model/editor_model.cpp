#include "editor_model.h"

#include <algorithm>

namespace vellumite {

EditorModel::EditorModel() {
    initialiseBank();
}

void EditorModel::report(Changes changes) const {
    if (hooks.changed)
        hooks.changed(changes);
}

void EditorModel::setUndoButtonEnabled(bool enabled) const {
    if (hooks.undoEnabledChanged)
        hooks.undoEnabledChanged(enabled);
}

void EditorModel::reloadSpriteColour() {
    penColours.spriteColour() = SpriteColourOf(currentAttribute());
}

void EditorModel::setCurrentMulticolour(bool multicolour) {
    std::uint8_t& attribute = bank.attributeOf(currentSprite);
    attribute = multicolour ? WithMulticolour(attribute) : WithoutMulticolour(attribute);
}

bool EditorModel::paintCurrent(int row, int column, bool erase, bool multicolour) {
    if (!PaintPixel(currentRecord(), row, column, currentPen, erase, multicolour))
        return false;
    report(Change::CurrentPicture);
    return true;
}

void EditorModel::pickColour(std::uint8_t colour) {
    colour &= 0x0F;
    if (currentPen == PenSpriteColour) {
        PushUndo();
        std::uint8_t& attribute = bank.attributeOf(currentSprite);
        attribute = SetSpriteColourBits(attribute, colour);
    }
    penColours[currentPen] = colour;
    report(currentPen == PenSpriteColour ? Change::CurrentSprite | Change::Colours
                                         : Changes(Change::Colours));
}

void EditorModel::PushUndo() {
    undoStack.push(currentRecord());
    setUndoButtonEnabled(true);
}

bool EditorModel::UndoLast() {
    if (!undoStack.pop(currentRecord()))
        return false;
    if (undoStack.empty())
        setUndoButtonEnabled(false);
    report(Change::CurrentSprite | Change::Bank);
    return true;
}

void EditorModel::ClearUndo() {
    undoStack.clear();
    setUndoButtonEnabled(false);
}

void EditorModel::CutSprite() {
    PushUndo();
    const RecordView record = currentRecord();
    std::copy(record.begin(), record.end(), spriteClipboard.begin());
    std::fill(record.begin(), record.end(), 0);
    record[AttributeOffset] = DefaultAttribute;
    report(Change::CurrentSprite);
    clipboardFull = true;
    if (hooks.pasteEnabledChanged)
        hooks.pasteEnabledChanged(true);
}

void EditorModel::CopySprite() {
    const ConstRecordView record = currentRecord();
    std::copy(record.begin(), record.end(), spriteClipboard.begin());
    clipboardFull = true;
    if (hooks.pasteEnabledChanged)
        hooks.pasteEnabledChanged(true);
}

bool EditorModel::PasteSprite() {
    if (!clipboardFull)
        return false;
    PushUndo();
    std::copy(spriteClipboard.begin(), spriteClipboard.end(), currentRecord().begin());
    report(Change::CurrentSprite);
    return true;
}

void EditorModel::runTransform(Transform transform) {
    PushUndo();
    applyTransform(transform, currentRecord(), currentIsMulticolour());
    report(Change::CurrentSprite);
}

bool EditorModel::isBlankSprite(int index) const {
    const ConstRecordView record = bank.SpriteRecordAt(index);
    return std::all_of(record.begin(), record.begin() + PixelByteCount,
                       [](std::uint8_t b) { return b == 0; });
}

void EditorModel::removeBlanks() {
    int kept = 0;
    for (int i = 0; i < SpriteCount; ++i) {
        if (isBlankSprite(i))
            continue;
        if (kept != i) {
            const ConstRecordView from = bank.SpriteRecordAt(i);
            std::copy(from.begin(), from.end(), bank.SpriteRecordAt(kept).begin());
        }
        ++kept;
    }
    std::fill(bank.bytes.begin() + static_cast<std::ptrdiff_t>(kept) * RecordSize, bank.bytes.end(),
              0);
    report(Change::CurrentSprite | Change::Bank);
}

void EditorModel::copyRange(int from, int to, bool cut) {
    from = std::clamp(from, 0, SpriteCount - 1);
    to = std::clamp(to, 0, SpriteCount - 1);
    rangeSpan = to - from;
    for (int i = from; i <= to; ++i) {
        const ConstRecordView source = bank.SpriteRecordAt(i);
        std::copy(source.begin(), source.end(), rangeBuffer.SpriteRecordAt(i - from).begin());
    }
    if (cut && from <= to)
        std::fill(bank.bytes.begin() + static_cast<std::ptrdiff_t>(from) * RecordSize,
                  bank.bytes.begin() + static_cast<std::ptrdiff_t>(to + 1) * RecordSize, 0);
    report(Change::CurrentSprite | Change::Bank);
}

void EditorModel::pasteRange() {
    for (int k = 0; k <= rangeSpan && currentSprite + k < SpriteCount; ++k) {
        const ConstRecordView source = rangeBuffer.SpriteRecordAt(k);
        std::copy(source.begin(), source.end(), bank.SpriteRecordAt(currentSprite + k).begin());
    }
    report(Change::CurrentSprite | Change::Bank);
}

void EditorModel::copyAttributesToAll() {
    const std::uint8_t attribute = currentAttribute();
    for (int i = 0; i < SpriteCount; ++i)
        bank.attributeOf(i) = attribute;
    report(Change::CurrentSprite | Change::Bank);
}

void EditorModel::initialiseBank() {
    bank.clear();
    undoStack.clear();
    currentSprite = 0;
    ResetAttributes(bank);
}

void EditorModel::resetForNew() {
    currentSprite = 0;
    upperHalf = 0;
    bank.clear();
    ResetAttributes(bank);
    setSharedColours(penColours, SharedColours{});
    currentPen = PenSpriteColour;
    undoArmed = true;
    ClearUndo();
    report(Change::CurrentSprite | Change::Bank | Change::Colours);
}

void EditorModel::openedBank(const std::optional<SharedColours>& colours) {
    currentSprite = 0;
    upperHalf = 0;
    Changes changes = Change::CurrentSprite | Change::Bank;
    if (colours) {
        setSharedColours(penColours, *colours);
        changes |= Change::Colours;
    }
    report(changes);
}

} // namespace vellumite
