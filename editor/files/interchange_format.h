// The formats sprites travel in: the editor's own sprite file, C64 program files, PNG sheets and
// source code for six languages. Each format is one row of formatRows(): its name on the command
// line, its caption in the Export dialog, its extensions, the settings it uses, its reader and its
// writer. Everything that lists formats (Export's filters, sprconv's names and usage, the fuzz
// targets, the tests) loops over the rows.
#pragma once

#include "files/file_result.h"
#include "files/sprite_set.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vellumite {

enum class SpriteFormat { Spr, Prg, Png, Acme, KickAss, Ca65, Tass64, C, Basic, Gif };

// The settings of WriteOptions a format uses; the first four are what an Export dialog offers.
struct FormatSettings {
    bool loadAddress = false; // prg; the program counter of ACME, KickAssembler and 64tass; where
                              // a BASIC program pokes (ca65 and C leave placing to the linker)
    bool sheetLayout = false; // png: columns, scale, spacing and margin
    bool binary = false;      // the assemblers and C
    bool labelPrefix = false; // every source format
    bool recordSize = false;  // 63-byte records: prg, spr and source
    bool cArrays = false;     // C: one array or an array a sprite
    bool segment = false;     // ca65: the segment the data goes in
    bool animation = false;   // gif: the block, its frames, rate, zoom and pixel aspect
};

// Reads the bytes of a whole file; fails saying why, the sprites then untouched.
using FormatReader = FileResult (*)(std::span<const std::uint8_t> bytes, const ReadOptions& options,
                                    SpriteSet& sprites);
// Writes the sprites, 1 to 256 of them (the sprite file also none), the checks every format shares
// already made (sprite_interchange.h).
using FormatWriter = FileResult (*)(const SpriteSet& sprites, const WriteOptions& options,
                                    std::vector<std::uint8_t>& bytes);
// How much a text looks like the format's source: 0 for no sign of it. Decides between the rows
// that share an extension (.asm).
using FormatLikeness = int (*)(std::string_view text);

struct FormatRow {
    SpriteFormat format;
    const char* name;    // --format and --from: "acme"
    const char* caption; // the Export filter: "ACME source (*.asm)"
    // Lower case, without the dot; the first is given to a name typed without one. A name's
    // extension picks the first row that lists it, or among several the one its text is most like.
    std::array<const char*, 3> extensions;
    FormatSettings settings;
    bool source;         // text: labels, a program counter on a 64-byte boundary
    FormatReader read;   // null for a format that is written only
    FormatWriter write;  // null for a format that is read only
    FormatLikeness like; // null: nothing in a text tells it
};

// In the order Export offers them.
std::span<const FormatRow> formatRows();
const FormatRow& rowOf(SpriteFormat format);

std::optional<SpriteFormat> formatNamed(std::string_view name);
const char* formatName(SpriteFormat format);
// The caption without its patterns: "ACME source".
std::string formatTitle(SpriteFormat format);
// The names of the rows that can be read (or written), in order, between separator.
std::string formatNames(bool readable, std::string_view separator = " ");

// By the extension, in either case; an extension several rows share gives the first of them.
std::optional<SpriteFormat> formatOfPath(std::string_view path);
// As formatOfPath, but of the rows sharing the extension the one whose signs the text shows most
// (the first on a tie). Sets told when the text decided.
std::optional<SpriteFormat> formatOfFile(std::string_view path, std::span<const std::uint8_t> bytes,
                                         bool* told = nullptr);

bool isSourceFormat(SpriteFormat format);

// A name ending in .h (either case): C written there is the header, not the definitions.
bool isCHeaderPath(std::string_view path);

// The extension a file of the format gets when its name has none: spr prg png asm s c bas.
const char* extensionOf(SpriteFormat format);

const FormatSettings& settingsOf(SpriteFormat format);

// What Export writes when the user types a name with a filter chosen. An extension that names a
// format wins: ship.prg under the PNG filter is a program file. One that the filter's format
// lists keeps the filter's (ship.asm under 64tass stays 64tass, ship.h under C is C). A name
// with no extension, or one that names no format, takes the filter's format and its extension
// is added (ship becomes ship.png).
struct ExportTarget {
    std::string path;
    SpriteFormat format;
};
ExportTarget exportTarget(std::string_view typedPath, SpriteFormat filterFormat);

} // namespace vellumite
