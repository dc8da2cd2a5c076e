// Sprites as source code: 64 bytes a sprite (the 63 pixel bytes and the attribute byte, so records
// stay 64-byte aligned), each sprite under its own label, a row of 3 bytes a line; for ACME,
// KickAssembler, ca65 and 64tass, a C array per sprite, or BASIC DATA lines. And the way back:
// the byte values of such a text, whichever of these tools it was written for.
#pragma once

#include "files/file_result.h"
#include "files/interchange_format.h"
#include "files/sprite_set.h"

#include <string>
#include <string_view>

namespace vellumite {

// What the assemblers differ in, for writing their source and for reading it.
struct AssemblerDialect {
    const char* byteDirective; // "!byte"
    const char* comment;       // "; ": starts a comment to the end of the line
    bool setsOrigin;           // "* = $2000" places the data; false: the linker does
    bool dotDirectives;        // '.' starts a directive; in ACME it starts a local label
    bool exportsLabels;        // ".export" each label, for the linker
    bool segment;              // the data goes in a named segment (WriteOptions::segment)
    const char* align64;       // the line that moves to the next 64-byte boundary
    const char* constant;      // before "name = value" of a symbol: "" or ".const "
};

extern const AssemblerDialect AcmeDialect;
extern const AssemblerDialect KickAssDialect;
extern const AssemblerDialect Ca65Dialect;
extern const AssemblerDialect Tass64Dialect;

// BASIC is always decimal (its DATA statements read no other base); the others write hex, or
// binary with options.binary. Labels are options.labelPrefix and the sprite's number; C writes
// one [n][64] array named after the prefix (sprite[n][64]), or with options.cPerSprite an array a
// sprite, and with options.cHeader the .h that declares them. Each fails for a prefix that is not
// a name, BASIC also for a program a C64 could not run (basic_listing.h).
FileResult assemblerText(const SpriteSet& sprites, const AssemblerDialect& dialect,
                         const WriteOptions& options, std::string& text);
FileResult cText(const SpriteSet& sprites, const WriteOptions& options, std::string& text);
FileResult basicText(const SpriteSet& sprites, const WriteOptions& options, std::string& text);

// A letter or '_', then letters, digits and '_', at most 32: a name every assembler and C take.
bool isLabelPrefix(std::string_view prefix);

// Reads the bytes the data lines place: the byte and fill directives of the assemblers, the brace
// initializers of C (nested ones flattened), the DATA statements of a BASIC listing; with
// options.label only the block from that label (or C array) to the next, with options.lines only
// the BASIC lines in that range. A line that places other bytes (an instruction, .word, !text, a
// value that is not a number) fails, giving its line. The bytes must make 1 to 256 records of 64
// bytes, or of 63 (then given options.shortRecordAttribute): the header comment sprconv wrote
// says which, else options.recordSize, else 64 where both fit (sprites.readings says so). Data
// padded to 64-byte boundaries by .align is 63-byte records at a stride of 64, the last one
// unpadded. The shared colours come from the header comment too.
FileResult readAssemblerText(std::string_view text, const AssemblerDialect& dialect,
                             const ReadOptions& options, SpriteSet& sprites);
FileResult readCText(std::string_view text, const ReadOptions& options, SpriteSet& sprites);
FileResult readBasicText(std::string_view text, const ReadOptions& options, SpriteSet& sprites);

// Through the format's row: for the tests and the clipboard, which hold text.
FileResult decodeSourceText(std::string_view text, SpriteFormat format, const ReadOptions& options,
                            SpriteSet& sprites);

// How much the text looks like each assembler's source (FormatRow::like).
int acmeLikeness(std::string_view text);
int kickAssLikeness(std::string_view text);
int ca65Likeness(std::string_view text);
int tass64Likeness(std::string_view text);

} // namespace vellumite
