// Range cut, copy and paste on the model, driven by the fuzzer's input: each four bytes are one
// step (From, To, the sprite shown, flags: bit 0 cut, bit 1 paste afterwards, bits 2-3 the pen
// chosen). After each step the bank, the range buffer, rangeSpan and rangeMode must equal a plain
// re-statement of the two operations; the editor's mode, the pen and the sprite colour pen follow
// the current record as after any change of it; nothing else of the model may change; each
// operation reports once that the current sprite and the bank changed (the pens too when the
// mode changed), each cut or copy enables Paste Range, and the guard bytes around the model stay
// as they were.
#include "fuzz_file.h"
#include "model/editor_model.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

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

// Every record different, attribute bytes included (both modes, every colour), so a record in
// the wrong place shows. Made once and laid in for each input.
const SpriteBank& startingBank() {
    static const SpriteBank bank = [] {
        SpriteBank made;
        for (std::size_t i = 0; i < made.bytes.size(); ++i)
            made.bytes[i] = static_cast<std::uint8_t>(i / RecordSize * 37 + i % RecordSize + 1);
        return made;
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

    std::uint8_t attributeOf(int index) const {
        return bank[static_cast<std::size_t>(index) * RecordSize + AttributeOffset];
    }

    void pasteRange(int current) {
        for (int k = 0; k <= span && current + k < SpriteCount; ++k)
            copyRecord(bank, current + k, buffer, k);
    }
};

// What follows the current record: the editor's mode and the sprite colour pen are the record's;
// leaving multicolour trades a multicolour pen for the sprite colour pen.
struct Shown {
    bool multicolour;
    std::uint8_t pen;
    std::uint8_t spriteColour;

    static Shown of(const EditorModel& m) {
        return {m.multicolourShown(), m.currentPen(), m.penColours().spriteColour()};
    }
    Shown following(std::uint8_t attribute) const {
        Shown after{IsMulticolour(attribute), pen, SpriteColourOf(attribute)};
        if (multicolour && !after.multicolour && (pen == PenMulticolour1 || pen == PenMulticolour2))
            after.pen = PenSpriteColour;
        return after;
    }
    bool operator==(const Shown&) const = default;
};

// What the range operations must leave alone.
struct Untouched {
    int currentSprite;
    bool upperHalf;
    SharedColours shared;
    bool undoArmed;
    int undoCount;
    SpriteRecord spriteClipboard;
    bool clipboardFull;
    bool gridShown;
    Page page;
    int browserRow;
    int browserColumn;
    std::string documentName;

    static Untouched of(const EditorModel& m) {
        return {m.currentSprite(), m.upperHalf(),         sharedColoursOf(m.penColours()),
                m.undoArmed(),     m.undoStack().count(), m.spriteClipboard(),
                m.clipboardFull(), m.gridShown(),         m.page(),
                m.browserRow(),    m.browserColumn(),     m.documentName()};
    }
    bool operator==(const Untouched&) const = default;
};

// The calls of one operation.
struct Calls final : ModelObserver {
    int reports = 0;
    Changes reported;
    int pasteRangeEnabled = 0;
    int otherEnabled = 0;

    void changed(Changes changes, const ChangedSprites&) override {
        ++reports;
        reported = changes;
    }
    void enabledChanged(ModelCommand command, bool enabled) override {
        ++(command == ModelCommand::PasteRange && enabled ? pasteRangeEnabled : otherEnabled);
    }
};

// After one operation: the calls it made and what follows the current record.
void checkOperation(const EditorModel& model, Calls& calls, Shown& shown,
                    const Reference& reference, bool enablesPasteRange, bool writes) {
    const Shown expected = shown.following(reference.attributeOf(model.currentSprite()));
    if (!(Shown::of(model) == expected))
        fuzz::broken("the mode, the pen or the sprite colour pen did not follow the sprite");
    Changes report = Change::Records | Change::Attributes;
    if (expected.multicolour != shown.multicolour)
        report |= Change::Pens;
    if (calls.reports != (writes ? 1 : 0) || (writes && !(calls.reported == report)))
        fuzz::broken("not one report of the records (and a mode change) per operation that writes");
    if (calls.pasteRangeEnabled != (enablesPasteRange ? 1 : 0) || calls.otherEnabled != 0)
        fuzz::broken("Paste Range not enabled once by a cut or copy, or another command changed");
    shown = expected;
    calls = Calls{};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static GuardedModel guarded; // static: too large for the stack, made afresh for each input
    EditorModel& model = guarded.model;
    std::destroy_at(&model);
    std::construct_at(&model);

    model.replaceBank(startingBank());
    model.CopySprite(); // the clipboard holds record 0
    model.setGridShown(false);
    model.showPage(Page::Browser);
    model.scrollBrowser(3, 1);
    model.setDocumentName("fuzz.spr");
    Reference reference;
    reference.bank = startingBank().bytes;
    Calls calls;
    model.observe(&calls);

    for (std::size_t at = 0; at + 4 <= size; at += 4) {
        const int from = data[at];
        const int to = data[at + 1];
        const bool cut = data[at + 3] & 1;
        const bool paste = data[at + 3] & 2;
        model.showSprite(data[at + 2]);
        model.choosePen(static_cast<std::uint8_t>(data[at + 3] >> 2 & 3));
        model.PushUndo(); // a history for the range operations to leave alone
        const Untouched before = Untouched::of(model);
        Shown shown = Shown::of(model);
        calls = Calls{};

        model.copyRange(from, to, cut);
        reference.copyRange(from, to, cut);
        checkOperation(model, calls, shown, reference, true,
                       cut && std::clamp(from, 0, 255) <= std::clamp(to, 0, 255));
        if (paste) {
            model.pasteRange();
            reference.pasteRange(model.currentSprite());
            checkOperation(model, calls, shown, reference, false, model.rangeSpan() >= 0);
        }

        if (!guarded.guardsIntact())
            fuzz::broken("a write beyond the model");
        if (model.bank().bytes != reference.bank)
            fuzz::broken("the bank differs from the reference");
        if (model.rangeBuffer().bytes != reference.buffer)
            fuzz::broken("the range buffer differs from the reference");
        if (model.rangeSpan() != reference.span)
            fuzz::broken("rangeSpan is not To - From");
        if (model.rangeMode() != (cut ? 1 : 0))
            fuzz::broken("rangeMode is not the last range's cut");
        if (!(Untouched::of(model) == before))
            fuzz::broken("a range operation changed other state of the model");
    }
    model.observe(nullptr);
    return 0;
}
