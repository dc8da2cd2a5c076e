// The VIC-II view's drawing tools, one row a tool: its button, its key, how the mouse draws with
// it and what it writes. The strip, the keys and the stroke are made from these rows, so a new
// tool is a new row (and, for a new kind of shape, a case of BlockShape in the model).
#pragma once

#include "model/block_edit.h"

#include <Qt>

#include <span>

namespace vellumite::ui {

// How the mouse draws with a tool.
enum class Gesture {
    Stroke, // every move writes the line from the last position: a fast drag leaves no gaps
    Drag,   // the shape follows the pointer on a preview; the release writes it
    Press,  // the press writes it at once
    Select, // a rectangle to cut, copy, move or flip; a drag inside it moves it
};

struct DrawingTool {
    const char* name;    // object name of its button
    const char* caption; // on the button
    const char* tip;     // its tooltip, naming the key
    Qt::Key key;         // the one key that chooses it while the view has the keys
    Gesture gesture;
    vellumite::BlockShape shape;
    bool filled = false; // a rectangle's inside too
};

// In strip order; the first is chosen when the view opens.
std::span<const DrawingTool> drawingTools();
// The row whose key this is; none: nullptr.
const DrawingTool* drawingToolOfKey(int key);

} // namespace vellumite::ui
