#include "vic_view/view_keys.h"

namespace vellumite::ui {

namespace {

const ViewKeyRow Keys[] = {
    {ViewAction::Undo, Qt::Key_Z, Qt::ControlModifier, "Undo in the view"},
    {ViewAction::Redo, Qt::Key_Y, Qt::ControlModifier, "Redo in the view"},
    {ViewAction::PreviousFrame, Qt::Key_PageUp, Qt::NoModifier, "The frame before"},
    {ViewAction::NextFrame, Qt::Key_PageDown, Qt::NoModifier, "The next frame"},
    {ViewAction::FirstFrame, Qt::Key_Home, Qt::NoModifier, "The first frame"},
    {ViewAction::LastFrame, Qt::Key_End, Qt::NoModifier, "The last frame"},
};

} // namespace

std::span<const ViewKeyRow> viewKeys() {
    return Keys;
}

const ViewKeyRow* viewKeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    for (const ViewKeyRow& row : Keys)
        if (row.key == event.key() && row.modifiers == modifiers)
            return &row;
    return nullptr;
}

} // namespace vellumite::ui
