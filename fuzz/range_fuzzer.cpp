// Range cut, copy and paste on the model, driven by the fuzzer's input: each four bytes are one
// step (From, To, the current sprite, flags: bit 0 cut, bit 1 paste afterwards). After each step
// the bank, the range buffer and rangeSpan must equal a plain re-statement of the two operations,
// nothing else of the model may change, each operation reports once that the current sprite and
// the bank changed, and the guard bytes around the model stay as they were.
#include "editor_model.h"
#include "fuzz_file.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace vellumite;

namespace {

constexpr std::size_t GuardSize = 4096;
constexpr std::uint8_t GuardByte = 0xA5;

// The model between two guard zones: a write running off either end of the model's arrays into
// its neighbours shows, also where the address sanitizer sees only memory of the same object.
struct GuardedModel {
    std::array<std::uint8_t, GuardSize> front;
    EditorModel model;
    std::array<std::uint8_t, GuardSize> back;

    GuardedModel() {
        front.fill(GuardByte);
        back.fill(GuardByte);
    }
    // memcmp: a byte-by-byte loop here cost more than the operations under test.
    bool guardsIntact() const {
        static const std::array<std::uint8_t, GuardSize> intact = [] {
            std::array<std::uint8_t, GuardSize> guard;
            guard.fill(GuardByte);
            return guard;
        }();
        return std::memcmp(front.data(), intact.data(), GuardSize) == 0 &&
               std::memcmp(back.data(), intact.data(), GuardSize) == 0;
    }
};

// Every record different, attribute bytes included, so a record in the wrong place shows. Made
// once and copied in for each input.
const std::array<std::uint8_t, BankSize>& startingBank() {
    static const std::array<std::uint8_t, BankSize> bank = [] {
        std::array<std::uint8_t, BankSize> bytes;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(i / RecordSize * 37 + i % RecordSize + 1);
        return bytes;
    }();
    return bank;
}

// The two operations as plain record copies, to compare the model with.
struct Reference {
    std::array<std::uint8_t, BankSize> bank{};
    std::array<std::uint8_t, BankSize> buffer{};
    int span = -1;

    void copyRecord(std::array<std::uint8_t, BankSize>& to, int toIndex,
                    const std::array<std::uint8_t, BankSize>& from, int fromIndex) {
        std::memcpy(to.data() + RecordSize * toIndex, from.data() + RecordSize * fromIndex,
                    RecordSize);
    }

    void copyRange(int from, int to, bool cut) {
        span = to - from;
        for (int i = from; i <= to; ++i)
            copyRecord(buffer, i - from, bank, i);
        if (cut)
            for (int i = from; i <= to; ++i)
                std::memset(bank.data() + RecordSize * i, 0, RecordSize);
    }

    void pasteRange(int current) {
        for (int k = 0; k <= span && current + k < SpriteCount; ++k)
            copyRecord(bank, current + k, buffer, k);
    }
};

// What the range operations must leave alone.
struct Untouched {
    int currentSprite;
    std::uint8_t currentPen;
    std::array<std::uint8_t, 4> penColours;
    int upperHalf;
    bool undoArmed;
    int undoCount;
    SpriteRecord spriteClipboard;
    bool clipboardFull;
    int rangeMode;

    static Untouched of(const EditorModel& m) {
        return {m.currentSprite,   m.currentPen,    m.penColours.entries,
                m.upperHalf,       m.undoArmed,     m.undoStack.count(),
                m.spriteClipboard, m.clipboardFull, m.rangeMode};
    }
    bool operator==(const Untouched&) const = default;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static GuardedModel guarded; // static: too large for the stack, reset below for each input
    EditorModel& model = guarded.model;
    // Each range operation reports the current sprite and the bank, once.
    int reports = 0;
    int otherReports = 0;
    model.hooks = {};
    model.hooks.changed = [&](Changes changes) {
        ++(changes == (Change::CurrentSprite | Change::Bank) ? reports : otherReports);
    };

    model.bank.bytes = startingBank();
    model.rangeBuffer.bytes.fill(0);
    model.rangeSpan = -1;
    model.rangeMode = 1;
    model.spriteClipboard.fill(0x5A);
    Reference reference;
    reference.bank = model.bank.bytes;

    for (std::size_t at = 0; at + 4 <= size; at += 4) {
        const int from = data[at];
        const int to = data[at + 1];
        const bool cut = data[at + 3] & 1;
        const bool paste = data[at + 3] & 2;
        model.currentSprite = data[at + 2];
        const Untouched before = Untouched::of(model);
        const int reportsBefore = reports;

        model.copyRange(from, to, cut);
        reference.copyRange(from, to, cut);
        if (paste) {
            model.pasteRange();
            reference.pasteRange(model.currentSprite);
        }

        if (!guarded.guardsIntact())
            fuzz::broken("a write beyond the model");
        if (model.bank.bytes != reference.bank)
            fuzz::broken("the bank differs from the reference");
        if (model.rangeBuffer.bytes != reference.buffer)
            fuzz::broken("the range buffer differs from the reference");
        if (model.rangeSpan != reference.span)
            fuzz::broken("rangeSpan is not To - From");
        if (!(Untouched::of(model) == before))
            fuzz::broken("a range operation changed other state of the model");
        const int steps = paste ? 2 : 1;
        if (reports - reportsBefore != steps || otherReports != 0)
            fuzz::broken("not one report of the sprite and the bank per operation");
    }
    return 0;
}
