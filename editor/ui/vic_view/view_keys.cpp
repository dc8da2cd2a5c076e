/*
 * Matches key presses against one fixed table and hands the same table out whole, so the keys that
 * work and the keys listed cannot drift apart.
 */
#include "vic_view/view_keys.h"

namespace vellumite::ui {

namespace {

// Each pair of key and modifiers has to stay unique, since the lookup stops at the first match: V
// alone flips the selection, while V with Control pastes.
const ViewKeyRow Keys[] = {
    {ViewAction::Undo, Qt::Key_Z, Qt::ControlModifier, "Undo in the view"},
    {ViewAction::Redo, Qt::Key_Y, Qt::ControlModifier, "Redo in the view"},
    {ViewAction::PreviousFrame, Qt::Key_PageUp, Qt::NoModifier, "The frame before"},
    {ViewAction::NextFrame, Qt::Key_PageDown, Qt::NoModifier, "The next frame"},
    {ViewAction::FirstFrame, Qt::Key_Home, Qt::NoModifier, "The first frame"},
    {ViewAction::LastFrame, Qt::Key_End, Qt::NoModifier, "The last frame"},
    {ViewAction::Cut, Qt::Key_X, Qt::ControlModifier, "Cut the selection"},
    {ViewAction::Copy, Qt::Key_C, Qt::ControlModifier, "Copy the selection"},
    {ViewAction::Paste, Qt::Key_V, Qt::ControlModifier, "Paste at the selection's corner"},
    {ViewAction::SelectionLeft, Qt::Key_Left, Qt::NoModifier, "Move the selection left"},
    {ViewAction::SelectionRight, Qt::Key_Right, Qt::NoModifier, "Move the selection right"},
    {ViewAction::SelectionUp, Qt::Key_Up, Qt::NoModifier, "Move the selection up"},
    {ViewAction::SelectionDown, Qt::Key_Down, Qt::NoModifier, "Move the selection down"},
    {ViewAction::FlipSelectionLeftRight, Qt::Key_H, Qt::NoModifier,
     "Flip the selection left to right"},
    {ViewAction::FlipSelectionTopBottom, Qt::Key_V, Qt::NoModifier,
     "Flip the selection top to bottom"},
};

} // namespace

std::span<const ViewKeyRow> viewKeys() {
    return Keys;
}

const ViewKeyRow* viewKeyOf(const QKeyEvent& event) {
    // Qt marks keys of the numeric pad with KeypadModifier, so without this mask an arrow pressed
    // there would match no row. The other modifiers must match exactly: Control+Shift+Z finds
    // nothing.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    for (const ViewKeyRow& row : Keys)
        if (row.key == event.key() && row.modifiers == modifiers)
            return &row;
    return nullptr;
}

} // namespace vellumite::ui
