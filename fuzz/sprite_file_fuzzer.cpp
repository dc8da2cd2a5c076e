// The sprite file reader on the fuzzer's input: accepted exactly when the length is at most 16384
// and a multiple of 64; then the bank starts with the file's bytes and keeps the rest; a rejected
// file leaves the bank as it was. Checked on the bytes in memory and, for the lengths that matter,
// through a real file as "Open..." reads it.
#include "files/sprite_file.h"
#include "fuzz_file.h"

#include <array>
#include <cstring>
#include <vector>

using namespace vellumite;

namespace {

// What the bank holds before each read; made once, copied in.
const std::array<std::uint8_t, BankSize>& startingBank() {
    static const std::array<std::uint8_t, BankSize> bank = [] {
        std::array<std::uint8_t, BankSize> bytes;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 151 + 7);
        return bytes;
    }();
    return bank;
}

void checkRead(bool accepted, const SpriteBank& bank, const std::uint8_t* data, std::size_t size) {
    const bool wellFormed = size <= BankSize && size % RecordSize == 0;
    if (accepted != wellFormed)
        fuzz::broken(accepted ? "a file of a bad length was accepted"
                              : "a file of a good length was rejected");
    const auto& before = startingBank();
    if (accepted) {
        if (size > 0 && std::memcmp(data, bank.bytes.data(), size) != 0)
            fuzz::broken("the bank does not start with the file's bytes");
        if (std::memcmp(before.data() + size, bank.bytes.data() + size, BankSize - size) != 0)
            fuzz::broken("records beyond the file changed");
    } else if (bank.bytes != before) {
        fuzz::broken("a rejected file changed the bank");
    }
}

void checkBytes(const std::uint8_t* data, std::size_t size) {
    static SpriteBank bank;
    bank.bytes = startingBank();
    const bool accepted = static_cast<bool>(readSpriteBytes(std::span(data, size), bank));
    checkRead(accepted, bank, data, size);
}

void checkFile(const fuzz::ScratchFile& file, const std::uint8_t* data, std::size_t size) {
    static SpriteBank bank;
    bank.bytes = startingBank();
    file.replace(data, size);
    const bool accepted = static_cast<bool>(readSpriteFile(file.path(), bank));
    checkRead(accepted, bank, data, size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFile file("input.spr");
    // The input itself.
    checkBytes(data, size);
    // Random mutation seldom hits a length of whole records, so the first two bytes also choose a
    // length of 0 to 16448 and the input, repeated, fills a file of that length; that one is also
    // read through the file.
    if (size >= 2) {
        static std::vector<std::uint8_t> sized;
        sized.resize((data[0] | data[1] << 8) % (BankSize + RecordSize + 1));
        for (std::size_t at = 0; at < sized.size(); at += size)
            std::memcpy(sized.data() + at, data, std::min(size, sized.size() - at));
        checkBytes(sized.data(), sized.size());
        checkFile(file, sized.data(), sized.size());
    }
    return 0;
}
