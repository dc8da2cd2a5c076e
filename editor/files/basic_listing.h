// Sprites as a BASIC V2 program a C64 runs as it stands: a loader that READs the DATA lines and
// POKEs the bytes into memory, then the bytes, as many to a DATA line as fit the 80 characters a
// C64 line holds, each sprite starting a line of its own that ends in ":REM" and its label.
#pragma once

#include "files/file_result.h"
#include "files/sprite_set.h"

#include <string>

namespace vellumite {

// The cassette buffer: where sprites go when no address is asked for, room for 3 records.
constexpr int BasicDefaultAddress = 832; // $0340
constexpr int BasicDefaultRoom = 1024 - BasicDefaultAddress;

// The bytes go to options.origin, or without one to 832 when they fit there. Refuses, naming the
// sizes or addresses: more than 3 sprites without an address, bytes that would run past $FFFF or
// land on the system's own memory, the screen, the I/O registers or the program itself, and a
// program that with its variables would not fit the 38911 bytes a C64 has free for BASIC.
FileResult basicListing(const SpriteSet& sprites, const WriteOptions& options, std::string& text);

} // namespace vellumite
