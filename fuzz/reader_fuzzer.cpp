// One reader on the fuzzer's input, whole: the target is built once per input kind, the kind
// given as READER_FORMAT (a SpriteFormat), so that each reader gets a corpus and a coverage map
// of its own. Whatever is accepted holds at most 256 records in colours 0-15, and is written in
// the same format and read back to the same records (a BASIC program may refuse a bank too large
// for the machine's memory).
#include "files/sprite_interchange.h"
#include "fuzz_file.h"

#include <cstdio>

using namespace vellumite;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr SpriteFormat Format = SpriteFormat::READER_FORMAT;
    SpriteSet sprites;
    if (!decodeSprites(std::span(data, size), Format, ReadOptions{}, sprites))
        return 0;
    if (sprites.records.size() > SpriteCount)
        fuzz::broken("more than 256 records");
    const SharedColours c = sprites.colours;
    if (c.background > 15 || c.multicolour1 > 15 || c.multicolour2 > 15)
        fuzz::broken("a shared colour outside 0-15");
    if (sprites.records.empty())
        return 0;

    WriteOptions options;
    options.unaligned = true;
    // A program file is read wherever it loads, but written only where it fits below $10000.
    if (sprites.loadAddress &&
        *sprites.loadAddress + sprites.records.size() * RecordSize <= 0x10000)
        options.loadAddress = *sprites.loadAddress;
    std::vector<std::uint8_t> written;
    if (FileResult encoded = encodeSprites(sprites, Format, options, written); !encoded) {
        if (Format == SpriteFormat::Basic)
            return 0;
        std::fprintf(stderr, "%s\n", encoded.error.c_str());
        fuzz::broken("what was read could not be written in its own format");
    }
    SpriteSet back;
    if (FileResult read = decodeSprites(written, Format, ReadOptions{}, back); !read) {
        std::fprintf(stderr, "%s\n", read.error.c_str());
        fuzz::broken("what was written here could not be read back");
    }
    if (back.records != sprites.records)
        fuzz::broken("written and read back to other records");
    return 0;
}
