/*
 * Turns sprites into a PNG sheet and back. Writing draws the cells, reads each one back with the
 * same readCell the decoder uses, and adds text chunks with attributes, colours and layout, plus
 * the raw bytes of records the picture alone cannot restore. Reading maps the picture to colour
 * numbers, finds the layout, shrinks the sheet to a Grid of one pixel a sprite pixel and reads a
 * record from each Cell. Chunks supply modes and colours where present; otherwise both are
 * inferred from the pixels, unless the user gives the colours. Grid and Cell only refer to pixels,
 * so the storage must outlive them.
 */
#include "files/sprite_sheet.h"

#include "files/sheet_chunk_keys.h"
#include "files/sheet_layout.h"
#include "model/shown_colours.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace vellumite {

namespace {

constexpr int CellWidth = SpriteColumns; // 24
constexpr int CellHeight = SpriteRows;   // 21
// One past the last colour number, so a table indexed by raw grid values needs ColourCount + 1
// entries; Cell::at turns it into the background, and tables indexed by its result need only
// ColourCount.
constexpr std::uint8_t Transparent = ColourCount;
// The sprite colour given to a cell that shows none of its own in a sheet without chunks.
constexpr std::uint8_t UnknownSpriteColour = SpriteColourOf(DefaultAttribute);

// The largest sheet written here: 256 sprites at the widest spacing, margin and enlargement, in
// whichever number of columns leaves the most empty cells.
constexpr std::size_t largestSheet() {
    // Tries every column count because the unused cells of the last row add area. The peak is 255
    // columns and 2 rows: (32 + 255 * 40) * (32 + 2 * 37) is 1,084,592 pixels, times 64 for the
    // enlargement. Each cell is counted with a gap after it, one gap more than renderSheet draws,
    // so the bound is slightly generous.
    std::size_t largest = 0;
    for (int across = 1; across <= SpriteCount; ++across) {
        const int down = (SpriteCount + across - 1) / across;
        const std::size_t width = 2 * MaxSpacing + across * (CellWidth + MaxSpacing);
        const std::size_t height = 2 * MaxSpacing + down * (CellHeight + MaxSpacing);
        largest = std::max(largest, width * height * MaxScale * MaxScale);
    }
    return largest;
}
// The pixel limit handed to decodeStoredPng; raising MaxSpacing or MaxScale raises it along with
// them.
constexpr std::size_t MaxSheetPixels = largestSheet();

// --- colours of one sprite pixel ---

// The colour the editor's pictures show for the same pixel.
std::uint8_t pixelColour(ConstRecordView record, int row, int column, SharedColours shared) {
    return shownColour(record, row, column, shared);
}

// --- a sheet at one pixel a sprite pixel, colour numbers or Transparent ---

struct Grid {
    int width = 0;
    int height = 0;
    int scale = 1;
    std::span<const std::uint8_t> colours;
    // There is no bounds check: x and y must lie inside the grid.
    std::uint8_t at(int x, int y) const { return colours[static_cast<std::size_t>(y) * width + x]; }
};

// A view of one sprite's place in the grid; left and top are in grid pixels, so the enlargement is
// already gone. The reference means the Grid must stay alive while its cells are in use.
struct Cell {
    const Grid& grid;
    int left, top;
    // Copied when the cell is made, so a later change to the shared background would not reach it.
    // The decoder relies on the background being settled before it makes its cells;
    // findMulticolours changes the other two colours only.
    std::uint8_t background;
    // The colour shown at sprite pixel (row, column), the background for a transparent one.
    std::uint8_t at(int row, int column) const {
        const std::uint8_t colour = grid.at(left + column, top + row);
        return colour == Transparent ? background : colour;
    }
};

// The record's attribute byte stays 0 here, and the callers deal with it themselves. When error is
// set, the record is filled only as far as the rows before the fault.
struct CellReading {
    SpriteRecord record{};
    std::optional<std::uint8_t> spriteColour; // when the picture shows one
    std::string error;                        // empty when the cell could be read
};

// Turns a place in the cell back into sheet pixels for a message: with left 24, column 3 and scale
// 2, x is 54.
std::string sheetPixel(const Cell& cell, int row, int column) {
    return std::to_string((cell.left + column) * cell.grid.scale) + "," +
           std::to_string((cell.top + row) * cell.grid.scale);
}

std::string colourList(std::initializer_list<std::uint8_t> colours) {
    std::string text;
    for (std::uint8_t colour : colours)
        text += (text.empty() ? "" : ", ") + std::to_string(colour);
    return text;
}

// One mode at a time, so that the loop over the pixels tests nothing but the pixel.
template <bool Multicolour> CellReading readCellIn(const Cell& cell, SharedColours shared) {
    CellReading reading;
    std::optional<std::uint8_t>& sprite = reading.spriteColour;
    // The pen code of each colour as far as the cell has shown it: the shared colours first, the
    // first other colour is the sprite's own, any further one is one too many.
    constexpr int Unseen = -2, TooMany = -1;
    // Indexed by raw grid values, hence the extra entry for Transparent.
    std::array<int, ColourCount + 1> codes;
    codes.fill(Unseen);
    // The order settles shared colours that are equal: later assignments win, so the background
    // beats multicolour 1, which beats multicolour 2. With background and multicolour 1 both 6, a
    // pixel of 6 reads as transparent. encodePngSheet finds such losses by comparing the bytes and
    // stores the record.
    if constexpr (Multicolour) {
        codes[shared.multicolour2] = PenMulticolour2;
        codes[shared.multicolour1] = PenMulticolour1;
    }
    codes[shared.background] = PenTransparent;
    codes[Transparent] = PenTransparent;
    const std::size_t width = static_cast<std::size_t>(cell.grid.width);
    for (int row = 0; row < CellHeight; ++row) {
        const std::uint8_t* line =
            cell.grid.colours.data() + static_cast<std::size_t>(cell.top + row) * width + cell.left;
        std::uint32_t bits = 0; // the row's three bytes, leftmost pixel in bit 23
        for (int column = 0; column < CellWidth; column += Multicolour ? 2 : 1) {
            const std::uint8_t colour = line[column]; // Transparent only where its code is known
            if constexpr (Multicolour) {
                // The raw values are compared first because they are usually equal. Only when they
                // differ does Cell::at resolve transparency, so that a transparent pixel beside
                // one in the background colour still makes a pair.
                if (line[column + 1] != colour &&
                    cell.at(row, column + 1) != cell.at(row, column)) {
                    reading.error = "pixel " + sheetPixel(cell, row, column + 1) +
                                    " differs from its pair in a multicolour sprite";
                    return reading;
                }
            }
            int code = codes[colour];
            if (code < 0) {
                if (code == TooMany) {
                    reading.error =
                        "pixel " + sheetPixel(cell, row, column) + " has colour " +
                        std::to_string(colour) + ", one more than a " +
                        (Multicolour ? "multicolour sprite of colours " +
                                           colourList({shared.background, shared.multicolour1,
                                                       *sprite, shared.multicolour2})
                                     : "hi-res sprite of colours " +
                                           colourList({shared.background, *sprite})) +
                        " allows";
                    return reading;
                }
                // The first colour without a code becomes the sprite's own and closes the table:
                // every colour still unseen turns into one too many. That loop marks this colour
                // as well, which is why its code is set again afterwards.
                sprite = colour;
                code = PenSpriteColour;
                for (int& other : codes)
                    if (other == Unseen)
                        other = TooMany;
                codes[colour] = PenSpriteColour;
            }
            // A multicolour pair takes two bits: the pair at column 4 is shifted by 18 and fills
            // bits 19 and 18. A hi-res pixel at the same column takes bit 19 alone.
            if constexpr (Multicolour)
                bits |= static_cast<std::uint32_t>(code) << (22 - column);
            else // a set bit for the sprite colour (2), none for the background (0)
                bits |= static_cast<std::uint32_t>(code >> 1) << (23 - column);
        }
        // Cuts the 24 bits into bytes with shifts of 16, 8 and 0, leftmost first.
        for (int b = 0; b < BytesPerRow; ++b)
            reading.record[static_cast<std::size_t>(row * BytesPerRow + b)] =
                static_cast<std::uint8_t>(bits >> (16 - 8 * b));
    }
    return reading;
}

// Chooses the template instance once a cell, from a mode known only at run time.
CellReading readCell(const Cell& cell, bool multicolour, SharedColours shared) {
    return multicolour ? readCellIn<true>(cell, shared) : readCellIn<false>(cell, shared);
}

// Compares what is seen, not the bytes: two records that differ but look alike both pass. The
// decoder uses it to tell whether stored bytes still agree with the picture.
bool cellShows(const Cell& cell, ConstRecordView record, SharedColours shared) {
    for (int row = 0; row < CellHeight; ++row)
        for (int column = 0; column < CellWidth; ++column)
            if (cell.at(row, column) != pixelColour(record, row, column, shared))
                return false;
    return true;
}

// --- text chunks ---

const char HexDigits[] = "0123456789abcdef";

// Two lower-case digits a byte, high half first: 0x3C gives "3c". bytesOfHex reverses it.
std::string hexOf(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text += HexDigits[byte >> 4];
        text += HexDigits[byte & 15];
    }
    return text;
}

// Empty text is valid and gives no bytes, so callers check the length they need. After a failure
// bytes may hold the part converted so far.
bool bytesOfHex(std::string_view text, std::vector<std::uint8_t>& bytes) {
    if (text.size() % 2 != 0)
        return false;
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        // Both characters must be used up: "1g" stops after one digit and is refused. Signs fail
        // too, because the target is unsigned.
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        if (error != std::errc() || end != text.data() + i + 2)
            return false;
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

// The whole text must be one decimal number that fits an int; empty text, spaces and a leading
// plus fail. A minus sign is accepted, so callers test the range themselves.
bool intOf(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Expects exactly three numbers. The last takes all the text left, so "6,1,0,2" ends with "0,2",
// which intOf refuses. The colours are assigned only after all three have passed.
bool coloursOf(std::string_view text, SharedColours& colours) {
    std::array<int, 3> values{};
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = i < 2 ? text.find(',') : text.size();
        if (comma == std::string_view::npos || !intOf(text.substr(0, comma), values[i]) ||
            values[i] < 0 || values[i] >= ColourCount)
            return false;
        // After the last number there is no comma to skip, and the min keeps the cut within the
        // text.
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    colours = {static_cast<std::uint8_t>(values[0]), static_cast<std::uint8_t>(values[1]),
               static_cast<std::uint8_t>(values[2])};
    return true;
}

// What a sheet written here says about itself.
struct SheetChunks {
    // From 1 to SpriteCount once chunksOf has succeeded.
    int count = 0;
    SharedColours colours;
    // One byte a sprite, in sheet order. chunksOf makes the size equal to count, so the decoder
    // can index it by sprite number.
    std::vector<std::uint8_t> attributes;
    int scale = 1;
    int spacing = 0;
    int margin = 0;
    std::optional<PaletteId> palette; // written only when not the default
    std::vector<std::pair<int, std::vector<std::uint8_t>>> pixels; // sprite, its 63 bytes
};

// Absent chunks give nullopt; damaged ones an error.
FileResult chunksOf(const std::vector<PngText>& texts, std::optional<SheetChunks>& chunks) {
    // Where a key occurs twice the first one counts. The pointer leads into texts, which must
    // outlive its use.
    auto find = [&](const char* key) -> const std::string* {
        for (const PngText& text : texts)
            if (text.key == key)
                return &text.value;
        return nullptr;
    };
    chunks.reset();
    // The count marks a sheet as carrying our chunks: without it the other keys are not looked at,
    // and the sheet is read as one from elsewhere.
    const std::string* count = find(CountKey);
    if (!count)
        return FileResult::success();
    const auto damaged = [](const char* key) {
        return FileResult::failure("The sheet's \"" + std::string(key) + "\" chunk is damaged");
    };
    const auto missing = [](const char* key) {
        return FileResult::failure("The sheet's \"" + std::string(key) + "\" chunk is missing");
    };
    // Filled apart from chunks, which stays empty when a damaged or missing entry ends the parse.
    SheetChunks found;
    const std::string* colours = find(ColoursKey);
    const std::string* attributes = find(AttributesKey);
    const std::string* scale = find(ScaleKey);
    if (!intOf(*count, found.count) || found.count < 1 || found.count > SpriteCount)
        return damaged(CountKey);
    if (!colours)
        return missing(ColoursKey);
    if (!coloursOf(*colours, found.colours))
        return damaged(ColoursKey);
    if (!attributes)
        return missing(AttributesKey);
    if (!bytesOfHex(*attributes, found.attributes) ||
        found.attributes.size() != static_cast<std::size_t>(found.count))
        return damaged(AttributesKey);
    if (!scale)
        return missing(ScaleKey);
    if (!intOf(*scale, found.scale) || found.scale < 1 || found.scale > MaxScale)
        return damaged(ScaleKey);
    // Written only when not 0.
    for (auto [key, value] : {std::pair{SpacingKey, &found.spacing}, {MarginKey, &found.margin}})
        if (const std::string* text = find(key);
            text && (!intOf(*text, *value) || *value < 0 || *value > MaxSpacing))
            return damaged(key);
    if (const std::string* palette = find(PaletteKey)) {
        // A name that is not known is an error rather than a fall back to the default, since
        // matching against the wrong palette would change the colours read.
        found.palette = paletteNamed(*palette);
        if (!found.palette)
            return damaged(PaletteKey);
    }
    if (const std::string* pixels = find(PixelsKey)) {
        std::string_view rest = *pixels;
        // Entries look like "3:" followed by 126 hex digits, separated by single spaces. The min
        // calls handle the last entry, which has no space after it. Two spaces in a row make an
        // empty entry, which has no colon and is refused.
        while (!rest.empty()) {
            const std::size_t space = std::min(rest.find(' '), rest.size());
            const std::string_view entry = rest.substr(0, space);
            const std::size_t colon = entry.find(':');
            int index = 0;
            std::vector<std::uint8_t> bytes;
            // The exact length matters later: decodePngSheet copies these bytes to the start of a
            // record without checking, and leaves the last byte for the attribute.
            if (colon == std::string_view::npos || !intOf(entry.substr(0, colon), index) ||
                index < 0 || index >= found.count || !bytesOfHex(entry.substr(colon + 1), bytes) ||
                bytes.size() != PixelByteCount)
                return damaged(PixelsKey);
            found.pixels.emplace_back(index, std::move(bytes));
            rest.remove_prefix(std::min(space + 1, rest.size()));
        }
    }
    chunks = std::move(found);
    return FileResult::success();
}

// --- reading the picture ---

// Less than half opaque is background: the soft edge of an antialiased drawing.
bool seeThrough(std::uint8_t alpha) {
    return alpha < 128;
}

using Colours = std::array<Rgb, ColourCount>;

// Picks the entry at the smallest squared distance in red, green and blue; (10, 10, 10) is 300
// away from black. The comparison is strict, so of two equally near entries the lower number wins.
// A distance of -1 means that nothing has been compared yet.
std::uint8_t nearestColour(const Colours& palette, std::uint8_t red, std::uint8_t green,
                           std::uint8_t blue, std::uint8_t alpha) {
    if (seeThrough(alpha))
        return Transparent;
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < ColourCount; ++i) {
        const Rgb& entry = palette[static_cast<std::size_t>(i)];
        const long dr = entry.red - red, dg = entry.green - green, db = entry.blue - blue;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// The picture as colour numbers (or Transparent), one byte a pixel. A palette picture is mapped
// through its palette in place; RGBA is matched pixel by pixel, remembering the last colour.
std::vector<std::uint8_t> coloursOf(StoredPicture& picture, const Colours& palette) {
    if (!picture.palette.empty()) {
        // Matching each index once saves a search for every pixel. The loop reads an entry for
        // each of the 256 indices, so a palette that is not empty must have that many.
        std::array<std::uint8_t, 256> colourOfIndex{};
        for (std::size_t i = 0; i < colourOfIndex.size(); ++i) {
            const StoredPicture::Entry& entry = picture.palette[i];
            colourOfIndex[i] =
                nearestColour(palette, entry.red, entry.green, entry.blue, entry.alpha);
        }
        for (std::uint8_t& pixel : picture.pixels)
            pixel = colourOfIndex[pixel];
        // The buffer is handed on without a copy, leaving the picture without pixels.
        return std::move(picture.pixels);
    }
    std::vector<std::uint8_t> colours(picture.pixels.size() / 4);
    const std::uint8_t* rgba = picture.pixels.data();
    std::uint32_t last = 0;
    // The first pixel primes the remembered colour, so there must be at least one. memcpy reads
    // the four bytes as one value whatever their alignment, and byte order does not matter because
    // the values are only tested for equality.
    std::memcpy(&last, rgba, 4);
    std::uint8_t lastColour = nearestColour(palette, rgba[0], rgba[1], rgba[2], rgba[3]);
    for (std::size_t i = 0; i < colours.size(); ++i, rgba += 4) {
        std::uint32_t value;
        std::memcpy(&value, rgba, 4);
        if (value != last) {
            last = value;
            lastColour = nearestColour(palette, rgba[0], rgba[1], rgba[2], rgba[3]);
        }
        colours[i] = lastColour;
    }
    // Frees the RGBA data, four times the size of the result, before the grid is built.
    picture.pixels = {};
    return colours;
}

// One pixel a sprite pixel; storage holds the grid's colours.
void gridOf(std::vector<std::uint8_t>&& colours, int width, const SheetLayout& layout, int height,
            Grid& grid, std::vector<std::uint8_t>& storage) {
    const int scale = layout.scale;
    grid.scale = scale;
    grid.width = width / scale;
    grid.height = height / scale;
    if (scale == 1) {
        storage = std::move(colours);
    } else {
        storage.resize(static_cast<std::size_t>(grid.width) * grid.height);
        for (int y = 0; y < grid.height; ++y) {
            // Takes the top left pixel of each enlarged block: at scale 3, grid pixel (2, 1) comes
            // from sheet pixel (6, 3).
            const std::uint8_t* from = colours.data() + static_cast<std::size_t>(y) * scale * width;
            std::uint8_t* to = storage.data() + static_cast<std::size_t>(y) * grid.width;
            for (int x = 0; x < grid.width; ++x)
                to[x] = from[x * scale];
        }
    }
    // Set last, because the move or the resize above may give storage another buffer.
    grid.colours = storage;
}

// A guess for sheets without chunks: every pair of pixels must match, and more than two colours
// must appear. A cell of paired pixels in two colours counts as hi-res, which can show it just as
// well.
bool looksMulticolour(const Cell& cell) {
    std::array<bool, ColourCount> used{};
    int distinct = 0;
    for (int row = 0; row < CellHeight; ++row) {
        for (int column = 0; column < CellWidth; ++column) {
            const std::uint8_t colour = cell.at(row, column);
            if (column % 2 == 1 && colour != cell.at(row, column - 1))
                return false;
            if (!used[colour]) {
                used[colour] = true;
                ++distinct;
            }
        }
    }
    return distinct > 2;
}

// The background: the colour most used in the cells, or colour 6 when transparent pixels stand for
// it.
std::uint8_t foundBackground(const Grid& grid, const SheetLayout& layout) {
    // Margins and gaps are not counted, because in a widely spaced sheet they could outweigh the
    // sprites. Raw values are used here, since no background is known yet for transparent pixels
    // to become.
    std::array<long, ColourCount + 1> uses{};
    for (int down = 0; down < layout.down; ++down)
        for (int row = 0; row < CellHeight; ++row) {
            const int y = layout.margin + down * (CellHeight + layout.spacing) + row;
            for (int across = 0; across < layout.across; ++across) {
                const int left = layout.margin + across * (CellWidth + layout.spacing);
                for (int column = 0; column < CellWidth; ++column)
                    ++uses[grid.at(left + column, y)];
            }
        }
    if (uses[Transparent] > 0)
        return SharedColours{}.background;
    // The search stops before the Transparent entry. Of equally used colours the lowest number is
    // taken.
    return static_cast<std::uint8_t>(std::max_element(uses.begin(), uses.end() - 1) - uses.begin());
}

// A cell that shows nothing but the background.
bool blank(const Cell& cell) {
    // Transparent pixels count as background here, so both kinds of empty cell pass.
    for (int row = 0; row < CellHeight; ++row)
        for (int column = 0; column < CellWidth; ++column)
            if (cell.at(row, column) != cell.background)
                return false;
    return true;
}

// The two colours other than the background found in most multicolour cells, then in most pixels.
// Where more than two are found in equally many cells, no count tells the shared ones from a
// colour every sprite has of its own: the one drawn in most pixels is taken as the sprites' own
// (a sprite's body is its own colour, the shared ones its touches), the next two are shared;
// between two found in equally many cells the one in more pixels goes first. Returns whether a
// tie was decided.
bool findMulticolours(const std::vector<Cell>& cells, const std::vector<bool>& multicolour,
                      SharedColours& shared) {
    std::array<long, ColourCount> cellsUsing{}, pixelsUsing{};
    for (std::size_t k = 0; k < cells.size(); ++k) {
        // Hi-res cells show no multicolours, so counting them would favour their sprite colours.
        if (!multicolour[k])
            continue;
        std::array<bool, ColourCount> used{};
        for (int row = 0; row < CellHeight; ++row)
            for (int column = 0; column < CellWidth; ++column) {
                const std::uint8_t colour = cells[k].at(row, column);
                used[colour] = true;
                ++pixelsUsing[colour];
            }
        for (int colour = 0; colour < ColourCount; ++colour)
            cellsUsing[static_cast<std::size_t>(colour)] += used[static_cast<std::size_t>(colour)];
    }
    std::array<int, ColourCount> order{};
    for (int i = 0; i < ColourCount; ++i)
        order[static_cast<std::size_t>(i)] = i;
    // Colours equal in both cells and pixels keep their numeric order, so the same sheet gives the
    // same answer each time.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
        return cellsUsing[ua] != cellsUsing[ub] ? cellsUsing[ua] > cellsUsing[ub]
                                                : pixelsUsing[ua] > pixelsUsing[ub];
    });
    std::vector<std::uint8_t> picked;
    for (int colour : order)
        if (colour != shared.background && cellsUsing[static_cast<std::size_t>(colour)] > 0)
            picked.push_back(static_cast<std::uint8_t>(colour));
    // The counts fall along the list, so comparing the first with the third covers all three. With
    // cells counted 5, 5, 5 the first is dropped as the sprites' own and a tie is reported; 5, 3,
    // 3 drops nothing but still reports a tie for second place; 5, 5, 3 is clear.
    const bool ownTaken = picked.size() > 2 && cellsUsing[picked[0]] == cellsUsing[picked[2]];
    const bool tie = picked.size() > 2 && cellsUsing[picked[1]] == cellsUsing[picked[2]];
    if (ownTaken)
        picked.erase(picked.begin());
    // With fewer than two colours found, the rest of shared keeps what the caller put there.
    if (picked.size() > 0)
        shared.multicolour1 = picked[0];
    if (picked.size() > 1)
        shared.multicolour2 = picked[1];
    return tie;
}

// What a refusal of the layout says was tried, and how to choose.
std::string triedLayouts(int scale, std::optional<int> spacing, std::optional<int> margin) {
    auto given = [](const char* what, std::optional<int> value, const std::string& range) {
        return std::string(what) + " " + (value ? std::to_string(*value) : range);
    };
    const std::string gaps = "0 to " + std::to_string(MaxSpacing);
    // A scale of 0 stands for one still to be found, so it is shown as the range, like a spacing
    // or margin without a value.
    return "tried " +
           given("scale", scale > 0 ? std::optional(scale) : std::nullopt,
                 std::to_string(MaxScale) + " to 1") +
           ", " + given("spacing", spacing, gaps) + " and " + given("margin", margin, gaps) +
           "; --scale, --spacing and --margin choose the layout";
}

} // namespace

// Starts from a picture filled with the background, so margins, gaps and the empty cells of the
// last row need no drawing. Three sprites in 2 columns at scale 2, spacing 1 and margin 0 make a
// picture of (2 * 24 + 1) * 2 = 98 by (2 * 21 + 1) * 2 = 86 pixels.
IndexedPicture renderSheet(const SpriteSet& sprites, int columns, int scale, int spacing,
                           int margin) {
    const int count = static_cast<int>(sprites.records.size());
    // Fewer sprites than columns narrow the sheet: three sprites in 16 columns are 72 pixels wide
    // at scale 1 without gaps. The lower limit of 1 keeps the divisions below valid for an empty
    // set.
    const int across = std::max(1, std::min(columns, count));
    const int down = std::max(1, (count + across - 1) / across);
    IndexedPicture picture;
    picture.width = (2 * margin + across * CellWidth + (across - 1) * spacing) * scale;
    picture.height = (2 * margin + down * CellHeight + (down - 1) * spacing) * scale;
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height,
                          sprites.colours.background);
    for (int k = 0; k < count; ++k) {
        const ConstRecordView record(sprites.records[static_cast<std::size_t>(k)]);
        const int left = (margin + (k % across) * (CellWidth + spacing)) * scale;
        const int top = (margin + (k / across) * (CellHeight + spacing)) * scale;
        // The colours the editor's pictures show for the same record.
        ShownSprite shown;
        decodeShownColours(record, sprites.colours, shown);
        for (int row = 0; row < CellHeight; ++row) {
            std::uint8_t* line =
                picture.pixels.data() + static_cast<std::size_t>(top + row * scale) * picture.width;
            const ShownLine& colours = shown[static_cast<std::size_t>(row)];
            if (scale == 1)
                std::copy(colours.begin(), colours.end(), line + left);
            else
                for (int column = 0; column < CellWidth; ++column)
                    std::fill_n(line + left + column * scale, scale,
                                colours[static_cast<std::size_t>(column)]);
            // The first line of each sprite row is complete by now and is repeated downwards,
            // scale - 1 times.
            for (int copy = 1; copy < scale; ++copy)
                std::copy_n(line + left, CellWidth * scale, line + copy * picture.width + left);
        }
    }
    return picture;
}

FileResult encodePngSheet(const SpriteSet& sprites, const WriteOptions& options,
                          std::vector<std::uint8_t>& png) {
    if (sprites.records.empty())
        return FileResult::failure("There are no sprites to write");
    if (sprites.records.size() > static_cast<std::size_t>(SpriteCount))
        return FileResult::failure("A sheet holds at most 256 sprites");
    if (options.columns < 1 || options.columns > SpriteCount)
        return FileResult::failure("The columns must be 1 to 256");
    if (options.scale < 1 || options.scale > MaxScale)
        return FileResult::failure("The scale must be 1 to " + std::to_string(MaxScale));
    if (options.spacing < 0 || options.spacing > MaxSpacing || options.margin < 0 ||
        options.margin > MaxSpacing)
        return FileResult::failure("The spacing and the margin must be 0 to " +
                                   std::to_string(MaxSpacing));
    const IndexedPicture picture =
        renderSheet(sprites, options.columns, options.scale, options.spacing, options.margin);

    // Read each cell back as a reader of this sheet would; where that misses, keep the bytes.
    const bool plainLayout = options.scale == 1 && options.spacing == 0 && options.margin == 0;
    // Despite its name this holds the sheet drawn again at scale 1, for when the real picture is
    // enlarged or spaced. The grid refers to its pixels, so it has to live as long as the loop
    // over the cells.
    IndexedPicture enlarged;
    if (!plainLayout)
        enlarged = renderSheet(sprites, 16, 1);
    const IndexedPicture& plain = plainLayout ? picture : enlarged;
    const Grid grid{plain.width, plain.height, 1, plain.pixels};
    // Derived from the width because renderSheet may have used fewer columns than asked: five
    // sprites are 120 pixels wide, which gives 5.
    const int across = std::min(plain.width / CellWidth, static_cast<int>(sprites.records.size()));
    std::string attributes, pixels;
    for (std::size_t k = 0; k < sprites.records.size(); ++k) {
        const SpriteRecord& record = sprites.records[k];
        const std::uint8_t attribute = record[AttributeOffset];
        attributes += hexOf(std::span(&record[AttributeOffset], 1));
        const Cell cell{grid, static_cast<int>(k % across) * CellWidth,
                        static_cast<int>(k / across) * CellHeight, sprites.colours.background};
        const CellReading reading = readCell(cell, IsMulticolour(attribute), sprites.colours);
        // A cell that shows no sprite colour is no mismatch in itself: the attributes chunk
        // carries the colour.
        const std::uint8_t colour = reading.spriteColour.value_or(SpriteColourOf(attribute));
        // Finds records whose picture is ambiguous. With background and sprite colour both 6, set
        // bits look like background and read back as 0, so the 63 bytes are stored as well.
        if (!reading.error.empty() || colour != SpriteColourOf(attribute) ||
            !std::equal(record.begin(), record.begin() + PixelByteCount, reading.record.begin()))
            pixels += (pixels.empty() ? "" : " ") + std::to_string(k) + ":" +
                      hexOf(std::span(record.data(), PixelByteCount));
    }
    const SharedColours& c = sprites.colours;
    std::vector<PngText> texts{
        {"Software", "Vellumite"},
        {CountKey, std::to_string(sprites.records.size())},
        {ColoursKey, std::to_string(c.background) + "," + std::to_string(c.multicolour1) + "," +
                         std::to_string(c.multicolour2)},
        {AttributesKey, attributes},
        {ScaleKey, std::to_string(options.scale)},
    };
    if (options.spacing != 0)
        texts.push_back({SpacingKey, std::to_string(options.spacing)});
    if (options.margin != 0)
        texts.push_back({MarginKey, std::to_string(options.margin)});
    if (options.palette != DefaultPalette)
        texts.push_back({PaletteKey, std::string(paletteOf(options.palette).name)});
    // Left out when every record reads back exactly from the picture.
    if (!pixels.empty())
        texts.push_back({PixelsKey, pixels});
    return encodeIndexedPng(picture, texts, png, paletteOf(options.palette).colours);
}

// The user's scale, spacing, margin and colours override the chunks, but the palette does not:
// options.palette counts only for a sheet without chunks. The caller's set is replaced at the very
// end, so a refused sheet leaves it alone.
FileResult decodePngSheet(std::span<const std::uint8_t> png, const ReadOptions& options,
                          SpriteSet& sprites) {
    StoredPicture picture;
    if (FileResult decoded = decodeStoredPng(png, MaxSheetPixels, picture); !decoded)
        return decoded;
    std::optional<SheetChunks> chunks;
    if (FileResult read = chunksOf(picture.texts, chunks); !read)
        return read;
    const int width = picture.width, height = picture.height;
    // A sheet of ours without the chunk was drawn in the default colours.
    const PaletteId palette = chunks ? chunks->palette.value_or(DefaultPalette) : options.palette;
    std::vector<std::uint8_t> colours = coloursOf(picture, paletteOf(palette).colours);
    SheetLayout layout;
    const int scale = options.scale.value_or(chunks ? chunks->scale : 0); // 0: find it
    // Left empty when neither the user nor the chunks give a value, which leaves the spacing for
    // findSheetLayout to work out; the margin follows the same rule.
    const std::optional<int> spacing = options.spacing ? options.spacing
                                       : chunks        ? std::optional(chunks->spacing)
                                                       : std::nullopt;
    const std::optional<int> margin = options.margin ? options.margin
                                      : chunks       ? std::optional(chunks->margin)
                                                     : std::nullopt;
    if (FileResult found = findSheetLayout(colours, width, height, scale, spacing, margin, layout);
        !found) {
        found.error += " (" + triedLayouts(scale, spacing, margin) + ")";
        return found;
    }
    Grid grid;
    std::vector<std::uint8_t> gridColours;
    // The colours are moved from here and must not be used again; gridColours holds the pixels
    // that every cell below reads.
    gridOf(std::move(colours), width, layout, height, grid, gridColours);

    const int cellCount = layout.across * layout.down;
    int count = chunks ? chunks->count : cellCount;
    // Room to spare is normal: 20 sprites in 16 columns leave 12 of 32 cells empty.
    if (count > cellCount)
        return FileResult::failure("The sheet says it holds " + std::to_string(count) +
                                   " sprites but has room for " + std::to_string(cellCount));

    // The 1 and 0 are starting values that findMulticolours may replace.
    SharedColours shared = options.colours ? *options.colours
                           : chunks        ? chunks->colours
                                           : SharedColours{foundBackground(grid, layout), 1, 0};
    auto cellAt = [&](int k) {
        return Cell{grid, layout.cellLeft(k), layout.cellTop(k), shared.background};
    };
    // The cells after the last drawn one of a sheet from elsewhere hold no sprites.
    if (!chunks && !options.keepBlankCells)
        while (count > 1 && blank(cellAt(count - 1)))
            --count;
    // Tested after the blank cells are dropped: 300 cells with the last 50 blank leave 250 and
    // pass.
    if (count > SpriteCount)
        return FileResult::failure(
            "The sheet has " + std::to_string(count) + " cells read at scale " +
            std::to_string(layout.scale) + ", spacing " + std::to_string(layout.spacing) +
            " and margin " + std::to_string(layout.margin) +
            "; a bank holds 256 sprites (--scale, --spacing and --margin give another layout)");
    // Kept in step with multicolour, one entry a sprite. All cells are gathered before any is
    // read, because findMulticolours compares them with one another.
    std::vector<Cell> cells;
    std::vector<bool> multicolour;
    for (int k = 0; k < count; ++k) {
        cells.push_back(cellAt(k));
        // The attribute is preferred because pixels cannot settle the mode of every cell: a
        // multicolour sprite showing two colours would look hi-res.
        multicolour.push_back(chunks
                                  ? IsMulticolour(chunks->attributes[static_cast<std::size_t>(k)])
                                  : looksMulticolour(cells.back()));
    }
    SpriteSet result;
    // Changes shared as well as reporting a tie, so it must run before the colours are stored and
    // the cells read.
    if (!options.colours && !chunks && findMulticolours(cells, multicolour, shared))
        result.readings.push_back(
            "colours found in equally many multicolour cells were told apart by their pixels: "
            "read with background " +
            std::to_string(shared.background) + ", multicolour 1 " +
            std::to_string(shared.multicolour1) + " and multicolour 2 " +
            std::to_string(shared.multicolour2) + "; --colours chooses others");

    result.colours = shared;
    result.coloursFromFile = options.colours.has_value() || chunks.has_value();
    result.records.resize(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        const auto index = static_cast<std::size_t>(k);
        // One cell that cannot be read refuses the whole sheet, and the message names the sprite,
        // counted from 0.
        CellReading reading = readCell(cells[index], multicolour[index], shared);
        if (!reading.error.empty())
            return FileResult::failure("Sprite " + std::to_string(k) + ": " + reading.error);
        const std::uint8_t given =
            chunks ? chunks->attributes[index]
                   : static_cast<std::uint8_t>((multicolour[index] ? MulticolourBit : 0) |
                                               UnknownSpriteColour);
        SpriteRecord& record = result.records[index];
        record = reading.record;
        // The high four bits come from the given attribute and the colour from the picture, so a
        // sprite recoloured in a paint program keeps its new colour: 0x15 with colour 7 shown
        // becomes 0x17. A cell showing no sprite colour keeps the given one.
        record[AttributeOffset] = static_cast<std::uint8_t>(
            (given & 0xF0) | reading.spriteColour.value_or(SpriteColourOf(given)));
        if (!chunks)
            continue;
        for (const auto& [sprite, bytes] : chunks->pixels) {
            if (sprite != k)
                continue;
            // Stored bytes replace the reading only if they would look exactly like the cell. If
            // the picture was edited after the sheet was written, they no longer match and the
            // edit wins.
            SpriteRecord stored{};
            std::copy(bytes.begin(), bytes.end(), stored.begin());
            stored[AttributeOffset] = given;
            if (cellShows(cells[index], stored, shared))
                record = stored;
        }
    }
    sprites = std::move(result);
    return FileResult::success();
}

} // namespace vellumite
