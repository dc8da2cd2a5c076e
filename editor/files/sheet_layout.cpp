/*
 * Works out how a sheet of 24 x 21 cells is laid out from its size and pixels. For a given
 * enlargement, or each one from the largest down, findSheetLayout has fitAt look for a spacing and
 * margin at the reduced size, then has firstUnevenPixel confirm that the pixels really form
 * blocks. The layout is overwritten along the way, so it means something only after success.
 * cellLeft and cellTop then place cells in pixels of the sheet before enlargement.
 */
#include "files/sheet_layout.h"

#include "files/sprite_set.h"

#include <cstring>
#include <string>
#include <utility>

namespace vellumite {

namespace {

constexpr int CellWidth = SpriteColumns; // 24
constexpr int CellHeight = SpriteRows;   // 21

// Cells along a side of length pixels, when they fill it exactly; else 0.
int cellsAlong(int length, int cell, int spacing, int margin) {
    // n cells have only n - 1 gaps, so one more spacing is added to make the length a multiple of
    // cell + spacing. With spacing 2 and margin 1, a width of 78 gives 78 - 2 + 2 = 78, which is 3
    // times 26.
    const int inner = length - 2 * margin + spacing;
    return inner > 0 && inner % (cell + spacing) == 0 ? inner / (cell + spacing) : 0;
}

// Writes across and down even when the answer is no, which is why fitAt calls it on copies.
bool fits(SheetLayout& layout, int width, int height) {
    layout.across = cellsAlong(width, CellWidth, layout.spacing, layout.margin);
    layout.down = cellsAlong(height, CellHeight, layout.spacing, layout.margin);
    return layout.across > 0 && layout.down > 0;
}

enum class Fit { One, None, Several };

// The spacing and margin of a sheet of width x height at one enlargement: the given ones, or 0 for
// those not given, when they fit; else the only pair that does.
Fit fitAt(int width, int height, std::optional<int> spacing, std::optional<int> margin,
          SheetLayout& layout) {
    SheetLayout preferred = layout;
    preferred.spacing = spacing.value_or(0);
    preferred.margin = margin.value_or(0);
    // Checked before the search, so a sheet that fits without gaps is not called ambiguous because
    // other pairs fit too.
    if (fits(preferred, width, height)) {
        layout = preferred;
        return Fit::One;
    }
    int found = 0;
    // A given value narrows its loop to a single pass; one not given runs from 0 to MaxSpacing.
    for (int s = spacing.value_or(0); s <= spacing.value_or(MaxSpacing); ++s)
        for (int m = margin.value_or(0); m <= margin.value_or(MaxSpacing); ++m) {
            SheetLayout candidate = layout;
            candidate.spacing = s;
            candidate.margin = m;
            if (!fits(candidate, width, height))
                continue;
            // A single cell lies where it lies whatever the spacing.
            const bool sameCells = found > 0 && candidate.margin == preferred.margin &&
                                   candidate.across == 1 && candidate.down == 1 &&
                                   preferred.across == 1 && preferred.down == 1;
            // The first fit is kept in preferred and later ones are only counted. A 26 x 23 sheet
            // is one cell with margin 1 at whatever spacing, so it counts once and keeps the first
            // spacing tried.
            if (!sameCells && ++found == 1)
                preferred = candidate;
        }
    if (found == 1)
        layout = preferred;
    return found == 0 ? Fit::None : found == 1 ? Fit::One : Fit::Several;
}

// The first pixel (x, y) that differs from the top-left pixel of its scale x scale block.
std::optional<std::pair<int, int>> firstUnevenPixel(const std::vector<std::uint8_t>& colours,
                                                    int width, int height, int scale) {
    // colours must hold width x height bytes, one a pixel, row by row.
    const auto w = static_cast<std::size_t>(width);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = colours.data() + static_cast<std::size_t>(y) * w;
        if (y % scale != 0) {
            // Rows below the first of a block repeat it.
            const std::uint8_t* first = row - static_cast<std::size_t>(y % scale) * w;
            if (std::memcmp(row, first, w) == 0)
                continue;
            // The block's first row has already passed the check below, so it is even across, and
            // the difference memcmp saw is sure to turn up here.
            for (int x = 0; x < width; ++x)
                if (row[x] != first[x - x % scale])
                    return std::pair{x, y};
        }
        for (int x = 0; x < width; ++x)
            if (row[x] != row[x - x % scale])
                return std::pair{x, y};
    }
    return std::nullopt;
}

std::string sizeOf(int width, int height) {
    return "The sheet is " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

const char* const SayTheGaps = "; the spacing and margin between its cells have to be given";

} // namespace

// Cells are numbered left to right, then down, and across must not be 0. With 8 across, spacing 2
// and margin 1, cell 9 is the second of the second row: left 1 + 26 = 27, top 1 + 23 = 24.
int SheetLayout::cellLeft(int k) const {
    return margin + (k % across) * (CellWidth + spacing);
}

int SheetLayout::cellTop(int k) const {
    return margin + (k / across) * (CellHeight + spacing);
}

FileResult findSheetLayout(const std::vector<std::uint8_t>& colours, int width, int height,
                           int scale, std::optional<int> spacing, std::optional<int> margin,
                           SheetLayout& layout) {
    // A positive scale is taken as given and no other is tried; otherwise the scale is searched
    // for below.
    if (scale > 0) {
        layout.scale = scale;
        const Fit fit = width % scale != 0 || height % scale != 0
                            ? Fit::None
                            : fitAt(width / scale, height / scale, spacing, margin, layout);
        if (fit != Fit::One)
            return FileResult::failure(
                sizeOf(width, height) + ", not a whole number of cells enlarged " +
                std::to_string(scale) + " times" + (fit == Fit::Several ? SayTheGaps : ""));
        if (const auto uneven =
                scale > 1 ? firstUnevenPixel(colours, width, height, scale) : std::nullopt)
            return FileResult::failure("Pixel " + std::to_string(uneven->first) + "," +
                                       std::to_string(uneven->second) +
                                       " differs from the rest of its " + std::to_string(scale) +
                                       " x " + std::to_string(scale) + " block");
        return FileResult::success();
    }
    bool several = false;
    // Largest first, because an enlarged sheet often fits at a smaller scale too: one cell doubled
    // to 48 x 42 would pass at scale 1 as four cells.
    for (int candidate = MaxScale; candidate >= 1; --candidate) {
        layout.scale = candidate;
        if (width % candidate != 0 || height % candidate != 0)
            continue;
        const Fit fit = fitAt(width / candidate, height / candidate, spacing, margin, layout);
        // Ambiguity at one scale does not end the search, as a smaller one may still give a single
        // answer; it only decides the message if none does.
        several = several || fit == Fit::Several;
        // A matching size is not enough above scale 1: uneven blocks mean the picture was not
        // enlarged that much, and the search goes on.
        if (fit == Fit::One &&
            (candidate == 1 || !firstUnevenPixel(colours, width, height, candidate)))
            return FileResult::success();
    }
    if (several)
        return FileResult::failure(sizeOf(width, height) +
                                   ": more than one spacing and margin fit" + SayTheGaps);
    if (spacing || margin)
        return FileResult::failure(sizeOf(width, height) +
                                   ", which no whole number of cells fills with that spacing "
                                   "and margin");
    // The first pixel, reading row by row, that lies in no whole cell.
    const bool ragged = width % CellWidth != 0;
    // The width is blamed first. A sheet 50 wide reports pixel 48,0; one of 48 x 50 reports 0,42.
    const int x = ragged ? width - width % CellWidth : 0;
    const int y = ragged ? 0 : height - height % CellHeight;
    return FileResult::failure(sizeOf(width, height) +
                               ", not a whole number of 24 x 21 cells: pixel " + std::to_string(x) +
                               "," + std::to_string(y) +
                               " lies outside every cell, and no spacing and margin fit");
}

} // namespace vellumite
