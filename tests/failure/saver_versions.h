// The two versions of a bank and its colours that the interrupted saver writes in turn, so that
// the test can tell a whole file of either version from anything half-written.
#pragma once

#include "model/sprite_record.h"

namespace vellumite::failure {

inline SpriteBank saverBank(int version) {
    SpriteBank bank;
    for (std::size_t i = 0; i < bank.bytes.size(); ++i)
        bank.bytes[i] = static_cast<std::uint8_t>((i * 13 + i / 256 + 101 * version) & 0xFF);
    return bank;
}

inline SharedColours saverColours(int version) {
    return version == 0 ? SharedColours{1, 2, 3} : SharedColours{14, 13, 12};
}

} // namespace vellumite::failure
