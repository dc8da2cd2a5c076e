// One reader on the fuzzer's input, whole: the format row named by $VELLUMITE_READER, so that
// fuzz/run_fuzzers.sh runs one process per readable row, each with a corpus and a coverage map of
// its own; VELLUMITE_READER=list prints the names of the rows it can run. Whatever is accepted
// holds at most 256 records in colours 0-15, and is written in the same format and read back to
// the same records (a BASIC program may refuse a bank too large for the machine's memory).
#include "files/sprite_interchange.h"
#include "fuzz_file.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace vellumite;

namespace {

SpriteFormat Format = SpriteFormat::Spr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("VELLUMITE_READER");
    if (name && std::string_view(name) == "list") {
        for (const FormatRow& row : formatRows())
            if (row.read && row.write)
                std::printf("%s\n", row.name);
        std::exit(0);
    }
    const std::optional<SpriteFormat> named = name ? formatNamed(name) : std::nullopt;
    if (!named || !rowOf(*named).read || !rowOf(*named).write) {
        std::fprintf(stderr, "VELLUMITE_READER names no format that is read and written: %s\n",
                     name ? name : "(unset)");
        std::exit(2);
    }
    Format = *named;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
