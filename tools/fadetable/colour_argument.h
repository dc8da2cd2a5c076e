#pragma once

#include <string_view>

namespace fadetable {

// The base colour number given by a command-line argument, read the way atoi reads a number
// (leading white space, an optional sign, then decimal digits up to the first other character;
// no digits reads as 0), keeping only the low four bits, two's complement for negative numbers.
// Only the value modulo 16 is tracked, so digits of any length give a defined result.
int colourArgument(std::string_view text);

} // namespace fadetable
