// The command line of sprconv: options anywhere before "--", exactly an INPUT and an OUTPUT ("-"
// for standard input or output) among them or after it.
#pragma once

#include "files/block_frames.h"
#include "files/interchange_format.h"
#include "files/sprite_set.h"

#include <optional>
#include <string>
#include <vector>

namespace sprconv {

struct Request {
    std::string input;
    std::string output;
    std::optional<vellumite::SpriteFormat> outputFormat; // --format
    std::optional<std::pair<int, int>> sprites;          // --sprites A-B, inclusive
    std::optional<int> loadAddress;                      // --load-address
    std::optional<vellumite::SharedColours> colours;     // --colours
    int columns = 16;
    int scale = 1;
    bool scaleGiven = false;
    bool binary = false;

    // Reading files of other programs, and the sheet's layout.
    std::optional<vellumite::SpriteFormat> inputFormat; // --from
    std::optional<int> attribute;                       // --attribute, for 63-byte records
    std::string label;                                  // --label
    std::optional<int> spacing;                         // --spacing
    std::optional<int> margin;                          // --margin
    std::optional<int> inputRecordSize;                 // --input-record 63|64
    std::optional<std::pair<int, int>> lines;           // --lines A-B, BASIC line numbers

    // The output as the program that uses it wants it.
    int recordSize = vellumite::RecordSize;                   // --record 63|64
    std::optional<std::string> labelPrefix;                   // --label-prefix
    bool unaligned = false;                                   // --unaligned
    bool cPerSprite = false;                                  // --c-arrays per-sprite
    std::optional<std::string> segment;                       // --segment
    vellumite::PaletteId palette = vellumite::DefaultPalette; // --palette

    // A GIF's animation of blocks.
    vellumite::BlockAnimation animation; // --block, --overlay, --expand, --frames, --rate, ...
    bool framesGiven = false;
    std::string animationOption; // the first of those given, for a word when the output is no GIF
};

struct Parsed {
    enum class Action { Convert, Help, Version, Usage, Restore } action = Action::Usage;
    Request request;
    std::string restorePath; // for Restore: --restore FILE
    std::string error;       // for Usage: what was wrong, in one line
};

Parsed parseCommandLine(const std::vector<std::string>& arguments);

// The --help text, made from the option table and the format rows.
std::string usageText();

} // namespace sprconv
