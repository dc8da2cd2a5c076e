// Sprites as source code: 64 bytes a sprite (the 63 pixel bytes and the attribute byte, so records
// stay 64-byte aligned), each sprite under its own label, a row of 3 bytes a line; for ACME,
// KickAssembler, ca65 and 64tass, a C array per sprite, or BASIC DATA lines. And the way back:
// the byte values of such a text, whichever of these tools it was written for.
#pragma once

#include "file_result.h"
#include "interchange_format.h"
#include "sprite_set.h"

#include <string>
#include <string_view>

namespace vellumite {

// format is one of the source formats. BASIC is always decimal (its DATA statements read no other
// base); the others write hex, or binary with options.binary.
std::string sourceText(const SpriteSet& sprites, SpriteFormat format, const WriteOptions& options);

// Reads the byte values of the data lines: !byte/!by or .byte/.by for the assemblers (comments
// after ';' or '//' skipped), the brace lists of C (comments skipped), the DATA statements of a
// BASIC listing. They must make 1 to 256 whole records.
FileResult decodeSourceText(std::string_view text, SpriteFormat format, SpriteSet& sprites);

} // namespace vellumite
