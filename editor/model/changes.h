// What one model operation changed, and who hears it. A report names what changed in the state
// (records, attributes, the shared colours, the pens, the sprite shown) and which sprites, never
// which view draws it: the window decides that from what it shows. Other views subscribe to the
// same reports.
#pragma once

#include <bitset>

namespace vellumite {

enum class Change : unsigned {
    Records = 1u << 0,       // pixels of the sprites the report names
    Attributes = 1u << 1,    // attribute bytes (colour, mode) of the sprites the report names
    ShownSprite = 1u << 2,   // which sprite is current
    SharedColours = 1u << 3, // the background and the two multicolour colours
    Pens = 1u << 4,          // the chosen pen, or which pens the editor's mode offers
    Grid = 1u << 5,          // the editor's grid shown or hidden
    Page = 1u << 6,          // the Editor or the Browser page in front
    BrowserView = 1u << 7,   // what the browser shows of the bank: first row, column, the mark
    Document = 1u << 8,      // the document's name or its modified mark
    Palette = 1u << 9,       // the colours the colour numbers are shown in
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

// One bit a sprite of the bank.
using ChangedSprites = std::bitset<256>;

// count sprites from first on, those inside the bank.
inline ChangedSprites spritesFrom(int first, int count) {
    ChangedSprites sprites;
    for (int k = first < 0 ? 0 : first; k < first + count && k < 256; ++k)
        sprites.set(static_cast<std::size_t>(k));
    return sprites;
}

// Whether a report changed records or attributes (of the sprites it names).
inline bool changesRecords(Changes changes) {
    return changes.has(Change::Records) || changes.has(Change::Attributes);
}

// The commands whose enabled state the model decides: the undo button, the Paste item, the
// Paste Range item and the redo button.
enum class ModelCommand { Undo, Paste, PasteRange, Redo };

// The one listener of a model (in the window, its redraw owner). Calls come in the order of the
// operation: a snapshot's enabling first, then the change, then its report. One user action (an
// operation, or the model's operations inside one EditorModel::Transaction) is one report;
// sprites names those whose records or attributes it changed.
class ModelObserver {
public:
    virtual void changed(Changes changes, const ChangedSprites& sprites) = 0;
    virtual void enabledChanged(ModelCommand command, bool enabled) = 0;

protected:
    ~ModelObserver() = default;
};

} // namespace vellumite
