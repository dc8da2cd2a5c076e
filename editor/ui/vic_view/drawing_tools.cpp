/*
 * Holds the tool table and finds a tool by its key.
 */
#include "vic_view/drawing_tools.h"

namespace vellumite::ui {

namespace {

using vellumite::BlockShape;

// Freehand and line write the same shape and differ only in gesture; rows that leave out the last
// value are not filled.
const DrawingTool Tools[] = {
    {"freehandTool", "Draw", "Freehand (D)", Qt::Key_D, Gesture::Stroke, BlockShape::Line},
    {"lineTool", "Line", "Straight line (L)", Qt::Key_L, Gesture::Drag, BlockShape::Line},
    {"rectangleTool", "Rect", "Rectangle (R)", Qt::Key_R, Gesture::Drag, BlockShape::Rectangle},
    {"filledRectangleTool", "Box", "Filled rectangle (B)", Qt::Key_B, Gesture::Drag,
     BlockShape::Rectangle, true},
    {"fillTool", "Fill", "Flood fill (F)", Qt::Key_F, Gesture::Press, BlockShape::Fill},
    {"selectTool", "Select", "Select a rectangle (S)", Qt::Key_S, Gesture::Select,
     BlockShape::Rectangle},
};

} // namespace

// Views the same array drawingToolOfKey points into, so VicView can subtract data() to get a
// tool's index.
std::span<const DrawingTool> drawingTools() {
    return Tools;
}

const DrawingTool* drawingToolOfKey(int key) {
    for (const DrawingTool& tool : Tools)
        if (tool.key == key)
            return &tool;
    return nullptr;
}

} // namespace vellumite::ui
