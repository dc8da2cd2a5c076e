// The interchange readers on the fuzzer's input, in memory: the first byte picks the format (a
// readable row, in the rows' order) and the shared colours, the rest is the file. Whatever a reader
// accepts holds 0 to 256 records in colours 0-15, and must come back byte for byte, colours
// included, through a PNG sheet written at a size and in a layout (columns, spacing, margin) the
// input also picks: the sheet's chunks have to resolve every picture that could be read two ways.
#include "files/sprite_interchange.h"

#include <cstdio>
#include <cstdlib>

using namespace vellumite;

namespace {

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::vector<SpriteFormat> readFormats() {
    std::vector<SpriteFormat> formats;
    for (const FormatRow& row : formatRows())
        if (row.read)
            formats.push_back(row.format);
    return formats;
}

const std::vector<SpriteFormat> Formats = readFormats();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const SpriteFormat format = Formats[(data[0] & 0x7F) % Formats.size()];
    ReadOptions options;
    if (data[0] & 0x80) // colours of the user's, for the formats that have none
        options.colours = SharedColours{static_cast<std::uint8_t>(data[1] & 15),
                                        static_cast<std::uint8_t>(data[1] >> 4),
                                        static_cast<std::uint8_t>(data[2] & 15)};
    WriteOptions layout;
    layout.columns = 1 + data[2] % 20;
    layout.scale = 1 + (data[2] >> 5) % 3;
    layout.spacing = (data[2] >> 3) & 3;
    layout.margin = (data[1] >> 6) & 1;

    SpriteSet sprites;
    if (!decodeSprites(std::span(data + 3, size - 3), format, options, sprites))
        return 0;
    if (sprites.records.size() > 256)
        broken("more than 256 records");
    const SharedColours c = sprites.colours;
    if (c.background > 15 || c.multicolour1 > 15 || c.multicolour2 > 15)
        broken("a shared colour outside 0-15");
    if (sprites.records.empty())
        return 0;

    std::vector<std::uint8_t> png;
    if (!encodeSprites(sprites, SpriteFormat::Png, layout, png))
        broken("a set that was read could not be written as a sheet");
    SpriteSet back;
    if (FileResult read = decodeSprites(png, SpriteFormat::Png, ReadOptions{}, back); !read) {
        std::fprintf(stderr, "%s\n", read.error.c_str());
        broken("a sheet written here could not be read back");
    }
    if (back.records != sprites.records)
        broken("the sheet read back to other records");
    if (!(back.colours == sprites.colours))
        broken("the sheet read back to other colours");
    return 0;
}
