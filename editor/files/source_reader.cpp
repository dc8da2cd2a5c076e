/*
 * Turns source text back into sprites in two steps. One reader, picked by format, collects plain
 * bytes, which are then cut into records. After that the same text is searched for the shared
 * colours in its header comment; not finding them is no failure and only leaves coloursFromFile
 * false.
 */
#include "files/source_text.h"

#include "files/record_bytes.h"
#include "files/source_reading.h"

// Reading source: the language's reader gives the bytes, which make the records; the shared
// colours come from the header comment sprconv writes.
namespace vellumite {

using namespace source;

namespace {

// The wording must match headerLines in source_writer.cpp character for character. From
// "background 0, multicolour 1 4, multicolour 2 14." come 0, 4 and 14. Only the first marker in
// the text is tried, and colours is written only once all three numbers have parsed.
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

} // namespace

FileResult decodeSourceText(std::string_view text, SpriteFormat format, const ReadOptions& options,
                            SpriteSet& sprites) {
    if (format == SpriteFormat::Basic && !options.label.empty())
        return FileResult::failure("A BASIC listing has no labels");
    Data data;
    FileResult result = format == SpriteFormat::C ? cBytes(text, options.label, data)
                        : format == SpriteFormat::Basic
                            ? basicBytes(text, data)
                            : assemblerBytes(text, format, options.label, data);
    if (!result)
        return result;
    // Filled apart from sprites, so a failure leaves the caller's set as it was.
    SpriteSet read;
    if (!recordsOfBytes(data.bytes, options.shortRecordAttribute, read.records))
        return FileResult::failure("The data holds " + countOf(data.bytes.size(), "byte") +
                                   ", not 1 to 256 records of 64 (or of 63) bytes");
    read.coloursFromFile = headerColours(text, read.colours);
    sprites = std::move(read);
    return FileResult::success();
}

} // namespace vellumite
