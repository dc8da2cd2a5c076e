// A run of sprite records with the shared colours that give them their look: what every
// interchange format reads into and writes from.
#pragma once

#include "files/block_frames.h"
#include "model/palettes.h"
#include "model/sprite_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vellumite {

struct SpriteSet {
    std::vector<SpriteRecord> records;
    SharedColours colours;
    bool coloursFromFile = false; // from a side-file or a sheet's own chunks, not the defaults

    // Where a program file loaded, so that writing one again keeps its place.
    std::optional<int> loadAddress;

    // Where the file could be read another way, the way taken and the option that takes the
    // other: a sentence each, for the user.
    std::vector<std::string> readings;
};

constexpr int MaxSpacing = 16; // PNG: spacing and margin, each 0 to this
// A 63-byte record from elsewhere becomes hi-res in colour 12.
constexpr std::uint8_t ShortRecordAttribute = 0x0C;
constexpr int ShortRecordSize = PixelByteCount;

// How a file is read: colours the user gave override what the file says.
struct ReadOptions {
    std::optional<SharedColours> colours;
    std::optional<int> scale; // PNG only: the enlargement, when the sheet does not say

    // Files of other programs.
    std::uint8_t shortRecordAttribute = ShortRecordAttribute; // given to each 63-byte record
    std::string label;             // source: only the block from this label to the next label
    std::optional<int> spacing;    // PNG: pixels between cells, before the enlargement
    std::optional<int> margin;     // PNG: pixels around the cells, before the enlargement
    bool keepBlankCells = false;   // PNG without chunks: keep the trailing cells that show nothing
    std::optional<int> recordSize; // raw, PRG and source: 63 or 64, where the file does not say
    std::optional<std::pair<int, int>> lines; // BASIC: only the lines numbered in this range
    // PNG: the colours a sheet's pixels are matched against, unless the sheet names its own.
    PaletteId palette = DefaultPalette;
};

// How a file is written.
struct WriteOptions {
    int loadAddress = 0x2000;  // PRG
    int columns = 16;          // PNG: cells a row
    int scale = 1;             // PNG: whole enlargement factor
    bool binary = false;       // source: bytes as binary digits, so the picture shows
    int firstIndex = 0;        // source: the bank index of the first record, for its label
    std::optional<int> origin; // assembler source: a program counter to set before the data

    // Sheet layout and the side-file.
    int spacing = 0;           // PNG: background pixels between cells, before the enlargement
    int margin = 0;            // PNG: background pixels around the cells, before the enlargement
    bool keepSideFile = false; // sprite file: an existing side-file stays as it is

    // Records, names and addresses as the program that uses the output wants them. A BASIC
    // program pokes its sprites to the origin, or without one to 832 ($0340) when they fit there.
    int recordSize = RecordSize;         // PRG, sprite file, source: 63 leaves out the attribute
    std::string labelPrefix = "sprite_"; // source: a sprite's label is this and its number
    bool unaligned = false;              // PRG, source: allow an address off a 64-byte boundary
    bool cPerSprite = false;             // C: an array a sprite rather than one [n][64] array
    bool cHeader = false;                // C: the declarations of a .h, not the definitions
    std::string segment = "SPRITES";     // ca65: the segment the data goes in
    PaletteId palette = DefaultPalette;  // PNG, GIF: the colours of the picture
    // GIF: the block and its frames, counted from the first sprite; none plays every sprite as a
    // frame of its own, at the animator's 25 Hz.
    std::optional<BlockAnimation> animation;
};

constexpr int MaxScale = 8;

} // namespace vellumite
