// The formats sprites travel in: the editor's own sprite file, C64 program files, PNG sheets and
// source code for six languages; named as on the command line and recognised by extension.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellumite {

enum class SpriteFormat { Spr, Prg, Png, Acme, KickAss, Ca65, Tass64, C, Basic };

// "spr", "prg", "png", "acme", "kickass", "ca65", "64tass", "c", "basic".
std::optional<SpriteFormat> formatNamed(std::string_view name);
const char* formatName(SpriteFormat format);

// By the extension, in either case: .spr .prg .png, .asm (ACME), .s (ca65), .c and .h (C),
// .bas (BASIC). KickAssembler and 64tass sources share .asm with ACME, so they are asked for by
// name.
std::optional<SpriteFormat> formatOfPath(std::string_view path);

bool isSourceFormat(SpriteFormat format);

// A name ending in .h (either case): C written there is the header, not the definitions.
bool isCHeaderPath(std::string_view path);

// The extension a file of the format gets when its name has none: spr prg png asm s c bas.
const char* extensionOf(SpriteFormat format);

// The settings of WriteOptions a format uses: what an Export dialog offers for it.
struct FormatSettings {
    bool loadAddress = false; // prg; the program counter of ACME, KickAssembler and 64tass; where
                              // a BASIC program pokes (ca65 and C leave placing to the linker)
    bool sheetLayout = false; // png: columns and scale
    bool binary = false;      // the assemblers and C
    bool labelPrefix = false; // every source format
};
FormatSettings settingsOf(SpriteFormat format);

// What Export writes when the user types a name with a filter chosen. An extension that names a
// format wins: ship.prg under the PNG filter is a program file. One that the filter's format
// shares keeps the filter's (ship.asm under 64tass stays 64tass, ship.h under C is C). A name
// with no extension, or one that names no format, takes the filter's format and its extension
// is added (ship becomes ship.png).
struct ExportTarget {
    std::string path;
    SpriteFormat format;
};
ExportTarget exportTarget(std::string_view typedPath, SpriteFormat filterFormat);

} // namespace vellumite
