// Bytes from a file quoted in a message: in double quotes, a control byte or a byte that is not
// part of UTF-8 written as \xNN (so a terminal is never sent an escape sequence and a NUL cuts
// nothing short), and a long token cut to its start followed by "...".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vellumite {

inline constexpr std::size_t QuotedLengthLimit = 40; // characters of the token shown

std::string quotedText(std::string_view text, std::size_t limit = QuotedLengthLimit);

} // namespace vellumite
