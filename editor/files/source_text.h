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

// format is one of the source formats. BASIC is always decimal (its DATA statements read no other
// base); the others write hex, or binary with options.binary. Labels are options.labelPrefix and
// the sprite's number; C writes one [n][64] array named after the prefix (sprite[n][64]), or with
// options.cPerSprite an array a sprite, and with options.cHeader the .h that declares them. Fails
// for a prefix that is not a name, and for a BASIC program a C64 could not run (basic_listing.h).
FileResult sourceText(const SpriteSet& sprites, SpriteFormat format, const WriteOptions& options,
                      std::string& text);

// A letter or '_', then letters, digits and '_', at most 32: a name every assembler and C take.
bool isLabelPrefix(std::string_view prefix);

// Reads the bytes the data lines place: the byte and fill directives of the assemblers, the brace
// initializers of C (nested ones flattened), the DATA statements of a BASIC listing; with
// options.label only the block from that label (or C array) to the next. A line that places other
// bytes (an instruction, .word, !text, a value that is not a number) fails, giving its line. The
// bytes must make 1 to 256 records of 64 bytes, or of 63 (then given
// options.shortRecordAttribute). The shared colours come from a header comment sprconv wrote.
FileResult decodeSourceText(std::string_view text, SpriteFormat format, const ReadOptions& options,
                            SpriteSet& sprites);

} // namespace vellumite
