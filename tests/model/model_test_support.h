// Small helpers shared by the model tests: recognisable, asymmetric record contents, state laid
// into a model through its own operations, and a listener that keeps what the window would show.
#pragma once

#include "model/editor_model.h"
#include "model/sprite_record.h"

#include <algorithm>
#include <cstdint>

namespace vellumite::testing {

// A picture with no symmetry of any kind, different for every seed; the attribute is left alone.
inline void fillPicture(RecordView record, unsigned seed) {
    std::uint32_t state = seed * 2654435761u + 12345u;
    for (int i = 0; i < PixelByteCount; ++i) {
        state = state * 1664525u + 1013904223u;
        record[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(state >> 24);
    }
    record[0] = static_cast<std::uint8_t>(record[0] | 0x80); // never blank
}

// Every record different, attribute bytes included: record i gets picture seed i and attribute i.
inline void fillBank(SpriteBank& bank) {
    for (int i = 0; i < SpriteCount; ++i) {
        fillPicture(bank.SpriteRecordAt(i), static_cast<unsigned>(i));
        bank.attributeOf(i) = static_cast<std::uint8_t>(i);
    }
}

inline SpriteBank filledBank() {
    SpriteBank bank;
    fillBank(bank);
    return bank;
}

// Changes the model's bank as a test needs it, laid in whole through replaceBank, so the model
// follows the new records as it does after any bank command.
template <typename Edit> void editBank(EditorModel& model, Edit edit) {
    SpriteBank bank = model.bank();
    edit(bank);
    model.replaceBank(bank);
}

// The current record's writable bytes, for a test's editBank.
inline RecordView currentOf(SpriteBank& bank, const EditorModel& model) {
    return bank.SpriteRecordAt(model.currentSprite());
}

inline SpriteRecord copyOf(ConstRecordView record) {
    SpriteRecord out{};
    std::copy(record.begin(), record.end(), out.begin());
    return out;
}

inline bool sameRecord(ConstRecordView a, ConstRecordView b) {
    return std::equal(a.begin(), a.end(), b.begin());
}

inline bool allZero(ConstRecordView record) {
    return std::all_of(record.begin(), record.end(), [](std::uint8_t b) { return b == 0; });
}

// The enabled states the window keeps for the model's commands, as they were last reported, and
// every report of a change, or-ed together. Enabled at start, as the buttons are before the
// first report.
class CommandStates final : public ModelObserver {
public:
    void changed(Changes changes, const ChangedSprites& sprites) override {
        reported |= changes;
        reportedSprites |= sprites;
        ++reports;
    }
    void enabledChanged(ModelCommand command, bool enabled) override {
        switch (command) {
        case ModelCommand::Undo:
            undo = enabled;
            break;
        case ModelCommand::Paste:
            paste = enabled;
            break;
        case ModelCommand::PasteRange:
            pasteRange = enabled;
            break;
        case ModelCommand::Redo:
            redo = enabled;
            break;
        }
    }

    bool undo = true;
    bool paste = true;
    bool redo = true;
    bool pasteRange = true;
    Changes reported;
    ChangedSprites reportedSprites; // every sprite a report named
    int reports = 0;
};

} // namespace vellumite::testing
