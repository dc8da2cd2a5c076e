// The VIC-II view's own keys besides its tools' (drawing_tools.h): one row a key, what it does
// and how Help names it. The view takes these while it has the keys, before the main window's
// shortcuts do.
#pragma once

#include <QKeyEvent>

#include <span>

namespace vellumite::ui {

enum class ViewAction {
    Undo,
    Redo,
    PreviousFrame,
    NextFrame,
    FirstFrame,
    LastFrame,
    Cut,
    Copy,
    Paste,
    SelectionLeft,
    SelectionRight,
    SelectionUp,
    SelectionDown,
    FlipSelectionLeftRight,
    FlipSelectionTopBottom,
};

struct ViewKeyRow {
    ViewAction action;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* what; // as Help lists it
};

std::span<const ViewKeyRow> viewKeys();
// The row of a key press; none: nullptr.
const ViewKeyRow* viewKeyOf(const QKeyEvent& event);

} // namespace vellumite::ui
