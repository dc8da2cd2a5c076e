// readSpriteFile on a file made from the fuzzer's input: accepted exactly when the length is at
// most 16384 and a multiple of 64; then the bank starts with the file's bytes and keeps the rest;
// a rejected file leaves the bank as it was.
#include "fuzz_file.h"
#include "sprite_file.h"

#include <algorithm>
#include <vector>

using namespace vellumite;

namespace {

void checkRead(const std::string& path, const std::uint8_t* data, std::size_t size) {
    fuzz::writeWhole(path, data, size);

    SpriteBank bank;
    for (std::size_t i = 0; i < bank.bytes.size(); ++i)
        bank.bytes[i] = static_cast<std::uint8_t>(i * 151 + 7);
    const SpriteBank before = bank;

    const bool accepted = static_cast<bool>(readSpriteFile(path, bank));
    const bool wellFormed = size <= BankSize && size % RecordSize == 0;
    if (accepted != wellFormed)
        fuzz::broken(accepted ? "a file of a bad length was accepted"
                              : "a file of a good length was rejected");
    if (accepted) {
        if (!std::equal(data, data + size, bank.bytes.begin()))
            fuzz::broken("the bank does not start with the file's bytes");
        if (!std::equal(before.bytes.begin() + static_cast<std::ptrdiff_t>(size),
                        before.bytes.end(), bank.bytes.begin() + static_cast<std::ptrdiff_t>(size)))
            fuzz::broken("records beyond the file changed");
    } else if (bank.bytes != before.bytes) {
        fuzz::broken("a rejected file changed the bank");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder folder;
    static const std::string path = folder.at("input.spr");
    // The input itself as the file.
    checkRead(path, data, size);
    // Random mutation seldom hits a length of whole records, so the first two bytes also choose a
    // length of 0 to 16448 and the input, repeated, fills a file of that length.
    if (size >= 2) {
        static std::vector<std::uint8_t> sized;
        sized.resize((data[0] | data[1] << 8) % (BankSize + RecordSize + 1));
        for (std::size_t i = 0; i < sized.size(); ++i)
            sized[i] = data[i % size];
        checkRead(path, sized.data(), sized.size());
    }
    return 0;
}
