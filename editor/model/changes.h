// What one model operation changed, and who hears it. The window turns each report into the redraws
// of the views that show it, each view at most once per command; other views subscribe to the same
// reports.
#pragma once

namespace vellumite {

enum class Change : unsigned {
    CurrentPicture = 1u << 0, // pixels of the current sprite, nothing else
    CurrentSprite = 1u << 1,  // which sprite is current, or its record (attribute included)
    Bank = 1u << 2,           // records that the browser shows besides the current one
    Colours = 1u << 3,        // the shared colours or the sprite colour pen
    Pens = 1u << 4,           // the chosen pen, or which pens the editor's mode offers
    Grid = 1u << 5,           // the editor's grid shown or hidden
    Page = 1u << 6,           // the Editor or the Browser page in front
    BrowserView = 1u << 7,    // what the browser shows of the bank: first row, column, the mark
    Document = 1u << 8,       // the document's name or its modified mark
    Palette = 1u << 9,        // the colours the colour numbers are shown in
};

class Changes {
public:
    constexpr Changes() = default;
    constexpr Changes(Change change) : bits_(static_cast<unsigned>(change)) {}

    constexpr bool has(Change change) const { return (bits_ & static_cast<unsigned>(change)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr Changes& operator|=(Changes other) {
        bits_ |= other.bits_;
        return *this;
    }
    friend constexpr Changes operator|(Changes a, Changes b) { return a |= b; }
    friend constexpr bool operator==(Changes, Changes) = default;

private:
    unsigned bits_ = 0;
};

constexpr Changes operator|(Change a, Change b) {
    return Changes(a) | Changes(b);
}

// The commands whose enabled state the model decides: the undo button, the Paste item, the
// Paste Range item and the redo button.
enum class ModelCommand { Undo, Paste, PasteRange, Redo };

// The one listener of a model (in the window, its redraw owner). Calls come in the order of the
// operation: a snapshot's enabling first, then the change, then its report.
class ModelObserver {
public:
    virtual void changed(Changes changes) = 0;
    virtual void enabledChanged(ModelCommand command, bool enabled) = 0;

protected:
    ~ModelObserver() = default;
};

} // namespace vellumite
