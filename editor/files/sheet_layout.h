// Where the cells of a PNG sprite sheet lie: the enlargement of every pixel, and, in pixels before
// the enlargement, the background between the cells (spacing) and around them (margin).
#pragma once

#include "files/file_result.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vellumite {

struct SheetLayout {
    int scale = 1;
    int spacing = 0;
    int margin = 0;
    int across = 0; // cells a row
    int down = 0;   // rows of cells

    // The top-left pixel of cell k, before the enlargement.
    int cellLeft(int k) const;
    int cellTop(int k) const;
};

// The layout of a sheet of width x height pixels, colours one byte a pixel. Given values (scale
// above 0, a spacing, a margin) are kept, and the sheet must fit them. What is not given is
// found: the largest enlargement at which the picture is even blocks and a layout fits; the
// spacing and margin 0 when the sheet is whole cells, else the only pair (0 to MaxSpacing each)
// that fills both sides exactly. Fails, saying why, when nothing fits or several pairs do.
FileResult findSheetLayout(const std::vector<std::uint8_t>& colours, int width, int height,
                           int scale, std::optional<int> spacing, std::optional<int> margin,
                           SheetLayout& layout);

} // namespace vellumite
