// A recovery copy reads back as it was written, and any copy that is not whole and unchanged
// (a byte changed anywhere, cut short, run on) is refused, so it is never laid over the work.
#include "files/recovery_copy.h"

#include <gtest/gtest.h>

using namespace vellumite;

namespace {

RecoveryCopy sample() {
    RecoveryCopy copy;
    copy.documentPath = "/home/user/sprites/ship.spr";
    copy.documentName = "ship.spr";
    copy.file = {0x803, 123456789, 16384, 1767362520123456789};
    copy.editedAt = 1767362520;
    copy.colours = {11, 12, 13};
    for (std::size_t i = 0; i < copy.bank.bytes.size(); ++i)
        copy.bank.bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 97);
    return copy;
}

TEST(RecoveryCopy, ReadsBackAsWritten) {
    const RecoveryCopy written = sample();
    const auto read = decodeRecoveryCopy(encodeRecoveryCopy(written));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->documentPath, written.documentPath);
    EXPECT_EQ(read->documentName, written.documentName);
    EXPECT_EQ(read->file, written.file);
    EXPECT_EQ(read->editedAt, written.editedAt);
    EXPECT_EQ(read->colours, written.colours);
    EXPECT_EQ(read->bank.bytes, written.bank.bytes);
}

TEST(RecoveryCopy, AnyDamageIsRefused) {
    const std::vector<std::uint8_t> whole = encodeRecoveryCopy(sample());
    // Every byte changed in turn: the magic, the lengths, the names, the bank, the checksum.
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::vector<std::uint8_t> damaged = whole;
        damaged[at] ^= 0x01;
        ASSERT_FALSE(decodeRecoveryCopy(damaged)) << "byte " << at;
    }
    for (const std::size_t kept :
         {std::size_t{0}, std::size_t{10}, whole.size() / 2, whole.size() - 1}) {
        const std::vector<std::uint8_t> cut(whole.begin(),
                                            whole.begin() + static_cast<std::ptrdiff_t>(kept));
        EXPECT_FALSE(decodeRecoveryCopy(cut)) << "cut to " << kept;
    }
    std::vector<std::uint8_t> longer = whole;
    longer.push_back(0);
    EXPECT_FALSE(decodeRecoveryCopy(longer));
}

} // namespace
