/*
 * Renders a sprite set as assembler, C or BASIC source. The public writers check the label prefix
 * first and then build the text, so a refused prefix leaves the caller's string alone; BASIC is
 * passed on to basicListing. Assembler and C share the header lines, numbered labels and colour
 * symbols, so both name the same things alike. The header lines are data as well:
 * source_reader.cpp finds the record size and shared colours by their wording, so both sides must
 * change together. options.recordSize decides whether the attribute byte follows the pixel bytes.
 */
#include "files/source_text.h"

#include "files/basic_listing.h"
#include "files/record_bytes.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace vellumite {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

// The appenders write straight into the text: a full bank is some 100 000 characters.
void appendHex(std::string& text, std::uint8_t value, std::string_view prefix) {
    // Room for a prefix of at most two characters and two digits; a longer prefix would write past
    // the end. With "$" and 0x3C the digits land at 1 and 2 and three characters are appended,
    // "$3c". There is no terminator, hence the explicit length.
    char digits[4] = {prefix.empty() ? '\0' : prefix[0], prefix.size() > 1 ? prefix[1] : '\0'};
    digits[prefix.size()] = HexDigits[value >> 4];
    digits[prefix.size() + 1] = HexDigits[value & 0x0F];
    text.append(digits, prefix.size() + 2);
}

// Highest bit first, so the digits stand in the order of the pixels on screen: 0x3C gives
// 00111100. The caller adds any prefix.
void appendBinary(std::string& text, std::uint8_t value) {
    char digits[8];
    for (int bit = 0; bit < 8; ++bit)
        digits[bit] = (value & (0x80 >> bit)) != 0 ? '1' : '0';
    text.append(digits, sizeof digits);
}

std::string attributeNote(std::uint8_t attribute) {
    return std::string("attribute: ") + (IsMulticolour(attribute) ? "multicolour" : "hi-res") +
           ", colour " + std::to_string(SpriteColourOf(attribute));
}

std::string hexAddress(int address) {
    // The mask keeps the number to four digits, so the text is at most five characters and a
    // terminator. 8192 gives "$2000".
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", address & 0xFFFF);
    return text;
}

// What a reader of the source needs to know, a line each.
std::vector<std::string> headerLines(const SpriteSet& sprites, const WriteOptions& options) {
    const bool attributes = options.recordSize == RecordSize;
    // headerRecordSize looks for "63 bytes each" or "64 bytes each" near the start of the text,
    // and headerColours for the colours line up to its third number. Keep the size line first and
    // the punctuation between the colours as it is.
    std::vector<std::string> lines{
        countOf(sprites.records.size(), "sprite") + ", " + std::to_string(options.recordSize) +
            " bytes each: 21 rows of 3 pixel bytes" +
            (attributes ? ", then the attribute byte." : ", no attribute byte."),
        "Shared colours: background " + std::to_string(sprites.colours.background) +
            ", multicolour 1 " + std::to_string(sprites.colours.multicolour1) + ", multicolour 2 " +
            std::to_string(sprites.colours.multicolour2) + ".",
        attributes ? "The VIC-II reads a sprite from a 64-byte boundary."
                   : "The VIC-II reads a sprite from a 64-byte boundary: each starts on one."};
    return lines;
}

// Numbering starts at firstIndex, not at 0: with prefix "sprite" and firstIndex 5, the record at
// index 2 is "sprite7".
std::string labelOf(const WriteOptions& options, std::size_t index) {
    return options.labelPrefix + std::to_string(options.firstIndex + static_cast<int>(index));
}

// The shared colours as symbols under the prefix: sprite_background.
std::string symbolOf(const WriteOptions& options, const char* what) {
    const std::string& prefix = options.labelPrefix;
    return prefix + (prefix.ends_with('_') ? "" : "_") + what;
}

// Pairs a symbol's name with the member that holds its value, so one table serves the assembler
// constants and the C enum.
struct ColourSymbol {
    const char* name;
    std::uint8_t SharedColours::*colour;
};
// cHeaderText takes the entry at index 2 for the last one when it places commas; adding a colour
// means changing that test too.
constexpr ColourSymbol ColourSymbols[] = {{"background", &SharedColours::background},
                                          {"multicolour1", &SharedColours::multicolour1},
                                          {"multicolour2", &SharedColours::multicolour2}};

std::string assemblerSource(const SpriteSet& sprites, const AssemblerDialect& dialect,
                            const WriteOptions& options) {
    const std::string comment = dialect.comment;
    std::vector<std::string> header = headerLines(sprites, options);
    // A dialect with a segment leaves the address to the linker, so its header explains the
    // segment and options.origin is not mentioned, even when set.
    if (dialect.segment)
        header.push_back("Every label is exported; the linker places the data in segment " +
                         options.segment + ", which its config aligns, for instance");
    if (dialect.segment)
        header.push_back("    " + options.segment + ": load = RAM, type = ro, align = $40;");
    else if (options.origin)
        header.push_back("Assembles on its own: the data starts at " + hexAddress(*options.origin) +
                         ".");
    else
        header.push_back("Meant to be included in a program: it sets no address of its own.");
    std::string text;
    // Per record: 22 lines of at most 40 characters, and the label.
    text.reserve(256 + sprites.records.size() * (options.binary ? 1200 : 700));
    for (const std::string& line : header)
        text += comment + line + "\n";
    // The origin has to come before anything that places bytes. The symbols below place none, so
    // the first record is still the first data.
    if (dialect.setsOrigin && options.origin)
        text += "* = " + hexAddress(*options.origin) + "\n";
    text += '\n';
    for (const ColourSymbol& symbol : ColourSymbols) {
        const std::string name = symbolOf(options, symbol.name);
        if (dialect.exportsLabels)
            text += ".exportzp " + name + "\n"; // a byte: importzp takes it as one
        text +=
            dialect.constant + name + " = " + std::to_string(sprites.colours.*symbol.colour) + "\n";
    }
    // The segment is switched after the symbols and before the first align line, so that both the
    // alignment and the bytes belong to it.
    if (dialect.segment)
        text += "\n.segment \"" + options.segment + "\"\n";
    const std::string directive = std::string("    ") + dialect.byteDirective + " ";
    // Appends one byte to text in the chosen notation: 0x3C is $3c, or %00111100 with
    // options.binary.
    auto value = [&](std::uint8_t byte) {
        if (options.binary) {
            text += '%';
            appendBinary(text, byte);
        } else {
            appendHex(text, byte, "$");
        }
    };
    // One align line is enough for 64-byte records, since the record at index 2 then starts 128
    // bytes on. Records of 63 bytes need one each, which adds a byte before every record but the
    // first; the last record is left unpadded, as the reader expects.
    for (std::size_t i = 0; i < sprites.records.size(); ++i) {
        const SpriteRecord& record = sprites.records[i];
        const std::string label = labelOf(options, i);
        text += '\n';
        // Each record from a 64-byte boundary; 63-byte ones padded up to it.
        if (i == 0 || options.recordSize != RecordSize)
            text += std::string("    ") + dialect.align64 + "\n";
        if (dialect.exportsLabels)
            text += ".export " + label + "\n";
        // The label follows the align line, so it names the boundary itself and not the padding in
        // front of it.
        text += label + ":\n";
        for (int row = 0; row < SpriteRows; ++row) {
            text += directive;
            for (int b = 0; b < BytesPerRow; ++b) {
                if (b > 0)
                    text += ", ";
                // Bytes are stored row by row: row 20, b 2 is index 62, the last pixel byte.
                value(record[static_cast<std::size_t>(row * BytesPerRow + b)]);
            }
            text += '\n';
        }
        if (options.recordSize == RecordSize) {
            text += directive;
            value(record[AttributeOffset]);
            text += " " + comment + attributeNote(record[AttributeOffset]) + "\n";
        }
    }
    return text;
}

// The name of the one array: the prefix without its trailing underscores (sprite[n][64]).
std::string cArrayName(const WriteOptions& options) {
    std::string name = options.labelPrefix;
    // Stops at one character, so a prefix of underscores alone still gives a name: "__" becomes
    // "_", while "sprite_" becomes "sprite".
    while (name.size() > 1 && name.back() == '_')
        name.pop_back();
    return name;
}

// Needs at least one line, as the last character is overwritten below.
std::string cComment(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "/* " : "   ") + line + "\n";
    // The final newline becomes a space, so that the closing mark ends the last line of text.
    text.back() = ' ';
    return text + "*/\n";
}

std::string cHeaderText(const SpriteSet& sprites, const WriteOptions& options) {
    std::vector<std::string> header = headerLines(sprites, options);
    // readCText recognises a header file by the start of this sentence, within the first 1024
    // characters.
    header.push_back("Declarations only: the data is in the .c file written beside this one.");
    std::string guard = "SPRCONV_" + cArrayName(options) + "_H";
    // The guard is upper case, SPRCONV_SPRITE_H for the prefix "sprite". The cast matters because
    // toupper is undefined for negative values other than EOF.
    for (char& c : guard)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string size = "[" + std::to_string(options.recordSize) + "];\n";
    std::string text = cComment(header);
    text += "\n#ifndef " + guard + "\n#define " + guard +
            "\n\n#ifdef __cplusplus\nextern \"C\" {\n"
            "#endif\n\n";
    // These declarations must agree with the definitions cDefinitionText writes, so both choose by
    // cPerSprite and take names and sizes from the same helpers.
    if (options.cPerSprite) {
        for (std::size_t i = 0; i < sprites.records.size(); ++i)
            text += "extern const unsigned char " + labelOf(options, i) + size;
    } else {
        text += "extern const unsigned char " + cArrayName(options) + "[" +
                std::to_string(sprites.records.size()) + "]" + size;
    }
    // The shared colours, for the program that shows the sprites.
    text += "\nenum {\n";
    // Iterates by reference, so comparing addresses tells the last entry, which gets no comma: C89
    // does not allow one there.
    for (const ColourSymbol& symbol : ColourSymbols)
        text += "    " + symbolOf(options, symbol.name) + " = " +
                std::to_string(sprites.colours.*symbol.colour) +
                (&symbol == &ColourSymbols[2] ? "\n" : ",\n");
    text += "};\n";
    text += "\n#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
    return text;
}

// One record's values, a row of 3 a line, indented.
void appendCRecord(std::string& text, const SpriteRecord& record, const WriteOptions& options,
                   std::string_view indent) {
    for (int row = 0; row < SpriteRows; ++row) {
        text += indent;
        for (int b = 0; b < BytesPerRow; ++b) {
            appendHex(text, record[static_cast<std::size_t>(row * BytesPerRow + b)], "0x");
            // Only the last pixel byte of a 63-byte record goes without a comma. In a 64-byte
            // record the attribute byte still follows it.
            const bool last =
                row == SpriteRows - 1 && b == BytesPerRow - 1 && options.recordSize != RecordSize;
            if (!last)
                text += ',';
            if (b < BytesPerRow - 1)
                text += ' ';
        }
        // Binary is only a comment beside the hex values, because standard C had no binary
        // literals before C23.
        if (options.binary) {
            text += " /* ";
            for (int b = 0; b < BytesPerRow; ++b) {
                if (b > 0)
                    text += ' ';
                appendBinary(text, record[static_cast<std::size_t>(row * BytesPerRow + b)]);
            }
            text += " */";
        }
        text += '\n';
    }
    if (options.recordSize == RecordSize) {
        text += indent;
        appendHex(text, record[AttributeOffset], "0x");
        text += " /* " + attributeNote(record[AttributeOffset]) + " */\n";
    }
}

std::string cDefinitionText(const SpriteSet& sprites, const WriteOptions& options) {
    std::string text = cComment(headerLines(sprites, options));
    // An estimate that saves regrowing the string; if it is too low the text still comes out
    // right. Binary needs about double, as each row is written twice.
    text.reserve(text.size() + 600 + sprites.records.size() * (options.binary ? 1400 : 650));
    text += "\n/* SPRCONV_ALIGN places the data: define it when compiling this file, for instance\n"
            "   -D'SPRCONV_ALIGN=__attribute__((aligned(64)))' with gcc or clang, or\n"
            "   -D'SPRCONV_ALIGN=_Alignas(64)' in C11. It is empty by default. */\n"
            "#ifndef SPRCONV_ALIGN\n#define SPRCONV_ALIGN\n#endif\n";
    const std::string size = "[" + std::to_string(options.recordSize) + "]";
    if (options.cPerSprite) {
        for (std::size_t i = 0; i < sprites.records.size(); ++i) {
            // Each array carries the macro itself, since separate arrays have no fixed distance
            // from one another.
            text += "\nSPRCONV_ALIGN const unsigned char " + labelOf(options, i) + size + " = {\n";
            appendCRecord(text, sprites.records[i], options, "    ");
            text += "};\n";
        }
        return text;
    }
    text += "\nSPRCONV_ALIGN const unsigned char " + cArrayName(options) + "[" +
            std::to_string(sprites.records.size()) + "]" + size + " = {\n";
    for (std::size_t i = 0; i < sprites.records.size(); ++i) {
        // The number in the comment counts from firstIndex like the labels, while the array's own
        // index counts from 0.
        text +=
            "    { /* sprite " + std::to_string(options.firstIndex + static_cast<int>(i)) + " */\n";
        appendCRecord(text, sprites.records[i], options, "        ");
        text += i + 1 < sprites.records.size() ? "    },\n" : "    }\n";
    }
    text += "};\n";
    return text;
}

} // namespace

// The first test rules out an empty or overlong prefix and a leading digit: "_1" passes, "1up"
// does not.
bool isLabelPrefix(std::string_view prefix) {
    if (prefix.empty() || prefix.size() > 32 ||
        !(std::isalpha(static_cast<unsigned char>(prefix.front())) || prefix.front() == '_'))
        return false;
    // Checks the first character again, by ASCII ranges: isalpha follows the locale and may accept
    // a letter that C or an assembler would not.
    return std::all_of(prefix.begin(), prefix.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

namespace {

FileResult refusedPrefix(const WriteOptions& options) {
    return FileResult::failure("The label prefix \"" + options.labelPrefix +
                               "\" is not a name: a letter or '_', then letters, digits or "
                               "'_', at most 32");
}

} // namespace

FileResult assemblerText(const SpriteSet& sprites, const AssemblerDialect& dialect,
                         const WriteOptions& options, std::string& text) {
    if (!isLabelPrefix(options.labelPrefix))
        return refusedPrefix(options);
    text = assemblerSource(sprites, dialect, options);
    return FileResult::success();
}

FileResult cText(const SpriteSet& sprites, const WriteOptions& options, std::string& text) {
    if (!isLabelPrefix(options.labelPrefix))
        return refusedPrefix(options);
    // One call gives one of the two files; a caller that wants both calls twice, with the same
    // options apart from cHeader.
    text = options.cHeader ? cHeaderText(sprites, options) : cDefinitionText(sprites, options);
    return FileResult::success();
}

FileResult basicText(const SpriteSet& sprites, const WriteOptions& options, std::string& text) {
    if (!isLabelPrefix(options.labelPrefix))
        return refusedPrefix(options);
    // Listing can fail too, so its result goes straight back to the caller.
    return basicListing(sprites, options, text);
}

} // namespace vellumite
