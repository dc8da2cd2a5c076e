// The one list of formats. To add one: a row here (its reader and writer beside it, or null for a
// format only written), an enumerator in SpriteFormat, and its cases in the tests that loop over
// the rows (they fail for a row without them).
#include "files/interchange_format.h"

#include "files/gif_animation.h"
#include "files/prg_file.h"
#include "files/record_bytes.h"
#include "files/source_text.h"
#include "files/sprite_file.h"
#include "files/sprite_sheet.h"

#include <algorithm>

namespace vellumite {

namespace {

// A view of the same bytes, not a copy: it is valid only as long as they are, and has no
// terminating 0.
std::string_view textOf(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Callers pass the writer's call and the string it fills as arguments of one call. That works in
// whichever order they are evaluated, because text is a reference and is read only in the body,
// after the writer has run. When the writer refuses, bytes keeps its old contents.
FileResult textBytes(FileResult written, const std::string& text,
                     std::vector<std::uint8_t>& bytes) {
    if (written)
        bytes.assign(text.begin(), text.end());
    return written;
}

// A raw file of 63-byte records is taken too; an empty one holds no records.
FileResult readSpr(std::span<const std::uint8_t> bytes, const ReadOptions& options,
                   SpriteSet& sprites) {
    // Filled apart from the caller's sprites and moved over at the end, so a failed read leaves
    // them unchanged.
    SpriteSet result;
    // Two 63-byte records, 126 bytes, don't divide into whole records and come this way. A record
    // size set in the options does too, even when the file would divide evenly.
    if (bytes.size() % RecordSize != 0 || options.recordSize) { // pixels only, or as asked
        // The empty test comes first, so an empty file read with a record size set gives an empty
        // set instead of an error.
        if (!bytes.empty() && !recordsOfBytes(bytes, options.shortRecordAttribute, result.records,
                                              options.recordSize))
            return FileResult::failure(InvalidFileSize);
        sprites = std::move(result);
        return FileResult::success();
    }
    SpriteBank bank; // whole records through the sprite file's own reader
    if (FileResult read = readSpriteBytes(bytes, bank); !read)
        return read;
    // A length that divides evenly is read here as whole records, though it may also be a multiple
    // of 63; what is found about that goes into readings with the result.
    noteBothRecordSizes(bytes.size(), result.readings);
    // The bank has a fixed size, so the number of records is taken from the file's length; unused
    // sprites of the bank are not passed on. The copy below relies on readSpriteBytes having
    // accepted that length.
    result.records.assign(bytes.size() / RecordSize, SpriteRecord{});
    for (std::size_t i = 0; i < result.records.size(); ++i)
        std::copy_n(bank.bytes.begin() + static_cast<std::ptrdiff_t>(i * RecordSize), RecordSize,
                    result.records[i].begin());
    sprites = std::move(result);
    return FileResult::success();
}

// Writes the first recordSize bytes of each record with nothing between them, so two sprites at 63
// make 126 bytes and lose what follows their pixels. recordSize must not exceed the length of a
// SpriteRecord.
FileResult writeSpr(const SpriteSet& sprites, const WriteOptions& options,
                    std::vector<std::uint8_t>& bytes) {
    // insert appends, so without this, earlier contents would stay in front of the sprites.
    bytes.clear();
    bytes.reserve(sprites.records.size() * static_cast<std::size_t>(options.recordSize));
    for (const SpriteRecord& record : sprites.records)
        bytes.insert(bytes.end(), record.begin(), record.begin() + options.recordSize);
    return FileResult::success();
}

FileResult readPrg(std::span<const std::uint8_t> bytes, const ReadOptions& options,
                   SpriteSet& sprites) {
    SpriteSet result;
    int loadAddress = 0;
    if (FileResult read =
            decodePrg(bytes, result, loadAddress, options.shortRecordAttribute, options.recordSize);
        !read)
        return read;
    // The address is kept with the sprites, and only once decoding has worked.
    result.loadAddress = loadAddress;
    sprites = std::move(result);
    return FileResult::success();
}

FileResult writePrg(const SpriteSet& sprites, const WriteOptions& options,
                    std::vector<std::uint8_t>& bytes) {
    return encodePrg(sprites, options.loadAddress, options.recordSize, bytes);
}

// The dialect is a template argument, so each one gets a function of its own with the same
// parameters as the other readers, and a table row can name it directly. A reference argument like
// this has to be an object with static storage, not a local or a temporary.
template <const AssemblerDialect& Dialect>
FileResult readAssembler(std::span<const std::uint8_t> bytes, const ReadOptions& options,
                         SpriteSet& sprites) {
    return readAssemblerText(textOf(bytes), Dialect, options, sprites);
}

template <const AssemblerDialect& Dialect>
FileResult writeAssembler(const SpriteSet& sprites, const WriteOptions& options,
                          std::vector<std::uint8_t>& bytes) {
    std::string text;
    // A refusal from assemblerText is returned as it stands, with its reason, and bytes is then
    // left alone.
    return textBytes(assemblerText(sprites, Dialect, options, text), text, bytes);
}

FileResult readC(std::span<const std::uint8_t> bytes, const ReadOptions& options,
                 SpriteSet& sprites) {
    return readCText(textOf(bytes), options, sprites);
}

FileResult writeC(const SpriteSet& sprites, const WriteOptions& options,
                  std::vector<std::uint8_t>& bytes) {
    std::string text;
    return textBytes(cText(sprites, options, text), text, bytes);
}

FileResult readBasic(std::span<const std::uint8_t> bytes, const ReadOptions& options,
                     SpriteSet& sprites) {
    return readBasicText(textOf(bytes), options, sprites);
}

FileResult writeBasic(const SpriteSet& sprites, const WriteOptions& options,
                      std::vector<std::uint8_t>& bytes) {
    std::string text;
    return textBytes(basicText(sprites, options, text), text, bytes);
}

// Without an animation of its own, every sprite given is a frame, as the animator plays a range.
FileResult writeGif(const SpriteSet& sprites, const WriteOptions& options,
                    std::vector<std::uint8_t>& bytes) {
    // Starts from the defaults: frame 0 first, 25 frames a second, no ping-pong.
    BlockAnimation animation;
    if (options.animation)
        animation = *options.animation;
    else
        animation.lastFrame = static_cast<int>(sprites.records.size()) - 1;
    // firstIndex goes along so that sprites can be numbered as in the bank they came from, not
    // from 0.
    return encodeGifAnimation(sprites, animation, options.palette, bytes, options.firstIndex);
}

// Which settings each kind of format uses.
constexpr FormatSettings SheetSettings{.sheetLayout = true};
// A setting not named here keeps its member's default. Designators must follow the order in which
// FormatSettings declares its members, so a new one can't simply go at the end.
constexpr FormatSettings AnimationSettings{.animation = true};
// No load address: writeSpr puts out nothing but records, so there is no place for one.
constexpr FormatSettings RawSettings{.recordSize = true};
constexpr FormatSettings ProgramSettings{.loadAddress = true, .recordSize = true};
constexpr FormatSettings AssemblerSettings{
    .loadAddress = true, .binary = true, .labelPrefix = true, .recordSize = true};
// Has a segment where the other assemblers have a load address, since in ca65 the linker's
// configuration decides where a segment goes.
constexpr FormatSettings Ca65Settings{
    .binary = true, .labelPrefix = true, .recordSize = true, .segment = true};
constexpr FormatSettings CSettings{
    .binary = true, .labelPrefix = true, .recordSize = true, .cArrays = true};
// No binary setting, unlike the other source formats; the load address is offered because the
// listing's loader POKEs the bytes to a place in memory.
constexpr FormatSettings BasicSettings{
    .loadAddress = true, .labelPrefix = true, .recordSize = true};

// In the order Export offers them; an extension several rows list goes to the first by default.
const FormatRow Rows[] = {
    {SpriteFormat::Png,
     "png",
     "PNG sprite sheet (*.png)",
     {"png"},
     SheetSettings,
     false,
     decodePngSheet,
     encodePngSheet,
     nullptr},
    {SpriteFormat::Prg,
     "prg",
     "C64 program file (*.prg)",
     {"prg"},
     ProgramSettings,
     false,
     readPrg,
     writePrg,
     nullptr},
    {SpriteFormat::Spr,
     "spr",
     "C64 sprite files (*.spr)",
     {"spr"},
     RawSettings,
     false,
     readSpr,
     writeSpr,
     nullptr},
    {SpriteFormat::Acme,
     "acme",
     "ACME source (*.asm)",
     {"asm"},
     AssemblerSettings,
     true,
     readAssembler<AcmeDialect>,
     writeAssembler<AcmeDialect>,
     acmeLikeness},
    {SpriteFormat::KickAss,
     "kickass",
     "KickAssembler source (*.asm)",
     {"asm"},
     AssemblerSettings,
     true,
     readAssembler<KickAssDialect>,
     writeAssembler<KickAssDialect>,
     kickAssLikeness},
    {SpriteFormat::Tass64,
     "64tass",
     "64tass source (*.asm)",
     {"asm"},
     AssemblerSettings,
     true,
     readAssembler<Tass64Dialect>,
     writeAssembler<Tass64Dialect>,
     tass64Likeness},
    {SpriteFormat::Ca65,
     "ca65",
     "ca65 source (*.s)",
     {"s", "asm"},
     Ca65Settings,
     true,
     readAssembler<Ca65Dialect>,
     writeAssembler<Ca65Dialect>,
     ca65Likeness},
    {SpriteFormat::C,
     "c",
     "C source (*.c *.h)",
     {"c", "h"},
     CSettings,
     true,
     readC,
     writeC,
     nullptr},
    {SpriteFormat::Basic,
     "basic",
     "BASIC DATA lines (*.bas)",
     {"bas"},
     BasicSettings,
     true,
     readBasic,
     writeBasic,
     nullptr},
    {SpriteFormat::Gif,
     "gif",
     "Animated GIF (*.gif)",
     {"gif"},
     AnimationSettings,
     false,
     nullptr,
     writeGif,
     nullptr},
};

} // namespace

// The table is private to this file, so callers reach it through this span, which stays valid as
// long as the program runs. Its order matters: four rows list "asm", and ACME comes first. Test a
// row's reader before calling it, since the GIF row has none.
std::span<const FormatRow> formatRows() {
    return Rows;
}

} // namespace vellumite
