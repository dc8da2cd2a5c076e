// A run of sprite records with the shared colours that give them their look: what every
// interchange format reads into and writes from.
#pragma once

#include "sprite_record.h"

#include <optional>
#include <vector>

namespace vellumite {

struct SpriteSet {
    std::vector<SpriteRecord> records;
    SharedColours colours;
    bool coloursFromFile = false; // from a side-file or a sheet's own chunks, not the defaults
};

// How a file is read: colours the user gave override what the file says.
struct ReadOptions {
    std::optional<SharedColours> colours;
    std::optional<int> scale; // PNG only: the enlargement, when the sheet does not say
};

// How a file is written.
struct WriteOptions {
    int loadAddress = 0x2000;  // PRG
    int columns = 16;          // PNG: cells a row
    int scale = 1;             // PNG: whole enlargement factor
    bool binary = false;       // source: bytes as binary digits, so the picture shows
    int firstIndex = 0;        // source: the bank index of the first record, for its label
    std::optional<int> origin; // assembler source: a program counter to set before the data
};

constexpr int MaxScale = 8;

} // namespace vellumite
