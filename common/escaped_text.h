// Bytes from outside (a file name, a token of a file) put in a console message: a control byte,
// a C1 control or a byte that is not part of UTF-8 is written as \xNN, so a terminal is never
// sent an escape sequence and a NUL cuts nothing short; everything else stays as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vellumite {

std::string escapedText(std::string_view text);

// The length of the well-formed UTF-8 sequence of two or more bytes at the start of text, 0 when
// there is none; C1 controls (U+0080-U+009F) count as none: some terminals act on them.
std::size_t utf8SequenceLength(std::string_view text);

// Appends the byte at text[i] as escapedText writes it; the bytes taken.
std::size_t appendEscaped(std::string_view text, std::size_t i, std::string& out);

} // namespace vellumite
