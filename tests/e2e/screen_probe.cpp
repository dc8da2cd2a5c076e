// Reads a screenshot (binary PPM) of the whole X screen and finds the editor's pictures in it by
// their pixels alone, so the desktop test needs no help from inside the program.
//
//   screen_probe editor <shot.ppm>
//       Finds the enlarged multicolour editor image: 192 x 168 pixels, grid lines in GridColour on
//       columns 15, 31, ..., 191 and rows 7, 15, ..., 167, each of the 12 x 21 cells one solid
//       C64 colour. Prints "editor X Y" (its top-left screen pixel), then 21 lines of 12 hex
//       digits, the colour number of each cell.
//   screen_probe thumbnails <shot.ppm> <colour>...
//       Finds a row of browser thumbnails, 48 x 42 solid blocks 49 pixels apart, of the given
//       colour numbers. Prints "thumbnails X Y".
//
// Exit status 0 when found, 1 when not, 2 on bad usage or an unreadable file.
#include "model/sprite_record.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using vellumite::C64Palette;
using vellumite::ColourCount;
using vellumite::Rgb;

constexpr Rgb GridColour{64, 64, 64};
// The red marker bars beside the editor image overlap its top edge by a pixel; what they cover
// is not looked at.
constexpr Rgb MarkerColour{255, 0, 0};
constexpr int EditorWidth = 192;
constexpr int EditorHeight = 168;
constexpr int CellWidth = 16; // a multicolour pixel enlarged 8 times
constexpr int CellHeight = 8;
constexpr int ThumbnailWidth = 48;
constexpr int ThumbnailHeight = 42;
constexpr int ThumbnailPitch = 49;

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    Rgb at(int x, int y) const {
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Skips white space and # comments between the fields of a PPM header.
int readHeaderNumber(std::istream& in) {
    for (;;) {
        const int c = in.peek();
        if (c == '#') {
            std::string comment;
            std::getline(in, comment);
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            in.get();
        } else {
            break;
        }
    }
    int value = -1;
    in >> value;
    return value;
}

std::optional<Screenshot> readPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic(2, '\0');
    if (!in.read(magic.data(), 2) || magic != "P6")
        return std::nullopt;
    Screenshot shot;
    shot.width = readHeaderNumber(in);
    shot.height = readHeaderNumber(in);
    const int maxValue = readHeaderNumber(in);
    if (shot.width <= 0 || shot.height <= 0 || maxValue != 255)
        return std::nullopt;
    in.get(); // the single white-space byte before the pixels
    shot.rgb.resize(3 * static_cast<std::size_t>(shot.width) * shot.height);
    if (!in.read(reinterpret_cast<char*>(shot.rgb.data()),
                 static_cast<std::streamsize>(shot.rgb.size())))
        return std::nullopt;
    return shot;
}

int colourNumberOf(Rgb pixel) {
    for (int n = 0; n < ColourCount; ++n)
        if (C64Palette[static_cast<std::size_t>(n)] == pixel)
            return n;
    return -1;
}

// The colour number filling the given rectangle, or -1 when it is not one solid C64 colour.
int solidColour(const Screenshot& shot, int left, int top, int width, int height) {
    std::optional<Rgb> first;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            const Rgb pixel = shot.at(x, y);
            if (pixel == MarkerColour)
                continue;
            if (!first)
                first = pixel;
            else if (!(pixel == *first))
                return -1;
        }
    return first ? colourNumberOf(*first) : -1;
}

bool isGrid(const Screenshot& shot, int x, int y) {
    const Rgb pixel = shot.at(x, y);
    return pixel == GridColour || pixel == MarkerColour;
}

// The cell colours when an editor image with its grid starts at (left, top), else nothing.
std::optional<std::vector<std::string>> editorAt(const Screenshot& shot, int left, int top) {
    // Cheap tests first: the corner cell's own grid lines. The cells' insides are checked below
    // to be C64 colours, which the grid colour is not.
    if (!isGrid(shot, left + CellWidth - 1, top) || !isGrid(shot, left, top + CellHeight - 1))
        return std::nullopt;
    for (int x = 0; x < EditorWidth; ++x)
        for (int y = CellHeight - 1; y < EditorHeight; y += CellHeight)
            if (!isGrid(shot, left + x, top + y))
                return std::nullopt;
    for (int x = CellWidth - 1; x < EditorWidth; x += CellWidth)
        for (int y = 0; y < EditorHeight; ++y)
            if (!isGrid(shot, left + x, top + y))
                return std::nullopt;
    std::vector<std::string> rows;
    for (int row = 0; row < EditorHeight / CellHeight; ++row) {
        std::string line;
        for (int cell = 0; cell < EditorWidth / CellWidth; ++cell) {
            const int colour = solidColour(shot, left + cell * CellWidth, top + row * CellHeight,
                                           CellWidth - 1, CellHeight - 1);
            if (colour < 0)
                return std::nullopt;
            line += "0123456789abcdef"[colour];
        }
        rows.push_back(line);
    }
    return rows;
}

int findEditor(const Screenshot& shot) {
    for (int top = 0; top + EditorHeight <= shot.height; ++top)
        for (int left = 0; left + EditorWidth <= shot.width; ++left)
            if (const auto rows = editorAt(shot, left, top)) {
                std::cout << "editor " << left << ' ' << top << '\n';
                for (const std::string& line : *rows)
                    std::cout << line << '\n';
                return 0;
            }
    std::cout << "editor not found\n";
    return 1;
}

int findThumbnails(const Screenshot& shot, const std::vector<int>& colours) {
    const int span = ThumbnailPitch * static_cast<int>(colours.size());
    for (int top = 0; top + ThumbnailHeight <= shot.height; ++top)
        for (int left = 0; left + span <= shot.width; ++left) {
            bool all = true;
            for (std::size_t i = 0; all && i < colours.size(); ++i)
                all = solidColour(shot, left + ThumbnailPitch * static_cast<int>(i), top,
                                  ThumbnailWidth, ThumbnailHeight) == colours[i];
            // The block must start here, not inside a larger area of the same colour.
            if (all && left > 0 && shot.at(left - 1, top) == shot.at(left, top))
                all = false;
            if (all && top > 0 && shot.at(left, top - 1) == shot.at(left, top))
                all = false;
            if (all) {
                std::cout << "thumbnails " << left << ' ' << top << '\n';
                return 0;
            }
        }
    std::cout << "thumbnails not found\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: screen_probe editor|thumbnails <shot.ppm> [colour...]\n";
        return 2;
    }
    const std::string command = argv[1];
    const auto shot = readPpm(argv[2]);
    if (!shot) {
        std::cerr << "screen_probe: cannot read " << argv[2] << " as a binary 8-bit PPM\n";
        return 2;
    }
    if (command == "editor" && argc == 3)
        return findEditor(*shot);
    if (command == "thumbnails" && argc > 3) {
        std::vector<int> colours;
        for (int i = 3; i < argc; ++i)
            colours.push_back(std::stoi(argv[i]));
        return findThumbnails(*shot, colours);
    }
    std::cerr << "screen_probe: unknown command or wrong arguments\n";
    return 2;
}
