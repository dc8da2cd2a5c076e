/*
 * Turns source text back into a sprite set in two stages. Each reader has its language's parser
 * collect plain bytes into a Data, then hands them with the whole text to recordsOf, which cuts
 * them into records. The caller's sprites are replaced only at the very end, so a failed read
 * leaves them as they were. The phrases searched for here must match what headerLines and
 * cHeaderText in source_writer.cpp write, character for character.
 */
#include "files/source_text.h"

#include "files/record_bytes.h"
#include "files/source_reading.h"

// Reading source: the language's reader gives the bytes, which make the records; the record size
// and the shared colours come from the header comment sprconv writes.
namespace vellumite {

using namespace source;

namespace {

// Writes colours only once all three numbers are read. "background 6, multicolour 1 11,
// multicolour 2 12." gives 6, 11 and 12.
bool headerColours(std::string_view text, SharedColours& colours) {
    const std::string_view marker = "Shared colours: background ";
    const std::size_t at = text.find(marker);
    if (at == text.npos)
        return false;
    std::string_view rest = text.substr(at + marker.size());
    long values[3] = {};
    const std::string_view before[3] = {"", ", multicolour 1 ", ", multicolour 2 "};
    for (int i = 0; i < 3; ++i) {
        if (!rest.starts_with(before[i]))
            return false;
        rest.remove_prefix(before[i].size());
        // A fourth digit would stay in rest and break the match with the next separator.
        // parseDigits refuses an empty run and a value above ColourCount - 1.
        std::size_t digits = 0;
        while (digits < rest.size() && digits < 3 && isDigit(rest[digits]))
            ++digits;
        if (!parseDigits(rest.substr(0, digits), 10, false, ColourCount - 1, values[i]))
            return false;
        rest.remove_prefix(digits);
    }
    colours = {static_cast<std::uint8_t>(values[0]), static_cast<std::uint8_t>(values[1]),
               static_cast<std::uint8_t>(values[2])};
    return true;
}

// The record size sprconv's header says: "3 sprites, 63 bytes each" in the assemblers and C,
// "3 SPRITES OF 63 BYTES" in BASIC. Looked for in the first lines only.
std::optional<int> headerRecordSize(std::string_view text) {
    text = text.substr(0, std::min<std::size_t>(text.size(), 400));
    for (const std::string_view size : {"63", "64"})
        for (const std::string_view after : {" bytes each", " BYTES AT"}) {
            // The space required before the match keeps "163 bytes each" from counting as 63. Only
            // the first place each phrase occurs is looked at.
            const std::string words = std::string(size) + std::string(after);
            const std::size_t at = text.find(words);
            if (at != text.npos && at > 0 && text[at - 1] == ' ')
                return size == "63" ? PixelByteCount : RecordSize;
        }
    return std::nullopt;
}

FileResult recordsOf(std::string_view text, const Data& data, const ReadOptions& options,
                     SpriteSet& sprites) {
    SpriteSet read;
    // A size the caller gives wins over the one in the header comment.
    const std::optional<int> size =
        options.recordSize ? options.recordSize : headerRecordSize(text);
    // Padded data goes by its stride, not by the header's size: three sprites are 64 + 64 + 63 =
    // 191 bytes, which is no multiple of either size. An explicit size turns this off.
    bool ok;
    if (data.padded && !options.recordSize)
        ok = paddedRecordsOfBytes(data.bytes, options.shortRecordAttribute, read.records);
    else
        ok = recordsOfBytes(data.bytes, options.shortRecordAttribute, read.records, size,
                            &read.readings);
    if (!ok)
        return FileResult::failure(
            "The data holds " + countOf(data.bytes.size(), "byte") +
            (size ? ", not 1 to 256 records of " + std::to_string(*size) + " bytes"
                  : ", not 1 to 256 records of 64 (or of 63) bytes"));
    // A text without the colours line still reads: coloursFromFile is then false and the colours
    // stay as SpriteSet sets them up.
    read.coloursFromFile = headerColours(text, read.colours);
    sprites = std::move(read);
    return FileResult::success();
}

} // namespace

FileResult readAssemblerText(std::string_view text, const AssemblerDialect& dialect,
                             const ReadOptions& options, SpriteSet& sprites) {
    Data data;
    if (FileResult read = assemblerBytes(text, dialect, options.label, data); !read)
        return read;
    return recordsOf(text, data, options, sprites);
}

FileResult readCText(std::string_view text, const ReadOptions& options, SpriteSet& sprites) {
    // cHeaderText puts this sentence in the header comment, so the user is pointed to the right
    // file before any bytes are looked for.
    if (text.substr(0, 1024).find("Declarations only: the data is in the .c file") != text.npos)
        return FileResult::failure("This is the header sprconv writes beside the data: it only "
                                   "declares the arrays; read the .c file written with it");
    Data data;
    if (FileResult read = cBytes(text, options.label, data); !read)
        return read;
    return recordsOf(text, data, options, sprites);
}

FileResult readBasicText(std::string_view text, const ReadOptions& options, SpriteSet& sprites) {
    if (!options.label.empty())
        return FileResult::failure("A BASIC listing has no labels: --lines chooses its DATA by "
                                   "line numbers");
    Data data;
    if (FileResult read = basicBytes(text, options.lines, data); !read)
        return read;
    return recordsOf(text, data, options, sprites);
}

FileResult decodeSourceText(std::string_view text, SpriteFormat format, const ReadOptions& options,
                            SpriteSet& sprites) {
    // The span only borrows the text's memory, so text must outlive the call.
    return rowOf(format).read(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options,
        sprites);
}

} // namespace vellumite
