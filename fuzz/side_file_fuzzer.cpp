// The side-file reader on the fuzzer's input: accepted only for exactly three bytes that are all
// colour numbers 0-15, which then become the colours; anything else leaves the colours as they
// were. The colours are colour numbers 0-15 in every case. Checked on the bytes in memory and
// through a real side-file beside a sprite file's name.
#include "files/sprite_file.h"
#include "fuzz_file.h"

using namespace vellumite;

namespace {

void check(bool accepted, SharedColours colours, SharedColours before, const std::uint8_t* data,
           std::size_t size) {
    const bool wellFormed =
        size == 3 && data[0] < ColourCount && data[1] < ColourCount && data[2] < ColourCount;
    if (accepted != wellFormed)
        fuzz::broken(accepted ? "a bad side-file was accepted" : "a good side-file was rejected");
    if (accepted && !(colours == SharedColours{data[0], data[1], data[2]}))
        fuzz::broken("the colours are not the side-file's bytes");
    if (!accepted && !(colours == before))
        fuzz::broken("a rejected side-file changed the colours");
    if (colours.background >= ColourCount || colours.multicolour1 >= ColourCount ||
        colours.multicolour2 >= ColourCount)
        fuzz::broken("a colour outside 0-15");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFile file("input.spr.inf");
    static const std::string spritePath = file.path().substr(0, file.path().size() - 4);
    const SharedColours before{6, 1, 0};

    SharedColours colours = before;
    check(readColourSideBytes(std::span(data, size), colours), colours, before, data, size);

    file.replace(data, size);
    colours = before;
    check(readColourSideFile(spritePath, colours), colours, before, data, size);
    return 0;
}
