// The sprite file: which paths and lengths are accepted, how a short file overlays the bank, and
// round trips in every size the editor saves.
#include "file_test_support.h"
#include "files/sprite_file.h"
#include "files/sprite_interchange.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace vellumite {
namespace {

using testing::bankOf;
using testing::Bytes;
using testing::pattern;
using testing::readBytes;
using testing::writeBytes;

// The tests compare listing() with the exact files they expect, so they rely on the folder holding
// nothing else when a test starts.
class SpriteFile : public testing::TempFolderTest {};

// Each kind is a different state of the path before the read; the switch in the test below builds
// it. UnderARegularFile is a path that uses a file as if it were a folder.
enum class PathKind { FileOfLength, Missing, Folder, NamedPipe, UnderARegularFile };

struct ReadCase {
    const char* name;
    PathKind kind;
    std::size_t length; // for FileOfLength
    bool accepted;
    // Compared with the whole error text, so an accepted case also requires the error to stay
    // empty.
    std::string reason;
};

TEST_F(SpriteFile, AcceptsOnlyRegularFilesOfWholeRecords) {
    // Accepted lengths are multiples of 64 from 0 up to 16384, which is 256 records. 16448 is 257
    // whole records, so only the upper limit can refuse it, while 100 and 63 lie within the limit
    // and fail only for not being whole records.
    const ReadCase cases[] = {
        {"empty", PathKind::FileOfLength, 0, true, ""},
        {"one record", PathKind::FileOfLength, 64, true, ""},
        {"16 records", PathKind::FileOfLength, 1024, true, ""},
        {"the whole bank", PathKind::FileOfLength, 16384, true, ""},
        {"one byte too many", PathKind::FileOfLength, 16385, false, InvalidFileSize},
        {"one record too many", PathKind::FileOfLength, 16448, false, InvalidFileSize},
        {"not whole records", PathKind::FileOfLength, 100, false, InvalidFileSize},
        {"one byte short of a record", PathKind::FileOfLength, 63, false, InvalidFileSize},
        {"a single byte", PathKind::FileOfLength, 1, false, InvalidFileSize},
        {"missing", PathKind::Missing, 0, false, std::strerror(ENOENT)},
        {"a folder", PathKind::Folder, 0, false, std::strerror(EISDIR)},
        {"a named pipe", PathKind::NamedPipe, 0, false, "Not a regular file"},
        {"under a regular file", PathKind::UnderARegularFile, 0, false, std::strerror(ENOTDIR)},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name is part of the path, so no case finds what an earlier one left in the
        // folder.
        std::string path = at(std::string("case-") + c.name + ".spr");
        const Bytes content = pattern(c.length, 2);
        switch (c.kind) {
        case PathKind::FileOfLength:
            writeBytes(path, content);
            break;
        case PathKind::Missing:
            break;
        case PathKind::Folder:
            std::filesystem::create_directory(path);
            break;
        case PathKind::NamedPipe:
            // Nothing opens the writing end, so a reader that opened the pipe in blocking mode
            // would hang the test here instead of returning an error.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case PathKind::UnderARegularFile:
            // The parent is itself one whole record long, so the refusal can only come from
            // walking the path through it, not from a bad length.
            writeBytes(path, pattern(64, 3));
            path += "/x.spr";
            break;
        }
        const SpriteBank original = bankOf(1);
        SpriteBank bank = original;

        const FileResult result = readSpriteFile(path, bank);

        EXPECT_EQ(result.ok, c.accepted);
        EXPECT_EQ(result.error, c.reason);
        if (c.accepted) {
            EXPECT_TRUE(std::equal(content.begin(), content.end(), bank.bytes.begin()));
            // Bytes past the file's length must still be the bank's own. For the empty file this
            // covers the whole bank, and for the 16384-byte one it covers nothing.
            EXPECT_TRUE(std::equal(bank.bytes.begin() + static_cast<std::ptrdiff_t>(c.length),
                                   bank.bytes.end(),
                                   original.bytes.begin() + static_cast<std::ptrdiff_t>(c.length)));
        } else {
            EXPECT_EQ(bank.bytes, original.bytes) << "a rejected file changed the bank";
        }
    }
}

// A file whose length says one thing and whose read gives another (here a kernel file that
// reports length 0 and yet has text) is rejected before any byte reaches the bank.
TEST_F(SpriteFile, RejectsAFileThatReadsOtherThanItsLength) {
    const std::string path = "/proc/self/status";
    struct stat info {};
    // Skips where /proc is absent or the kernel reports a real length, since the mismatch under
    // test would not exist there.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0)
        GTEST_SKIP() << "no kernel file that reports length 0 here";
    const SpriteBank original = bankOf(4);
    SpriteBank bank = original;
    const FileResult result = readSpriteFile(path, bank);
    EXPECT_FALSE(result.ok);
    // Only the presence of a reason is required here; its wording is left open.
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(bank.bytes, original.bytes);
}

TEST_F(SpriteFile, AShortFileOverlaysTheStartOfTheBank) {
    const Bytes threeRecords = pattern(3 * RecordSize, 9);
    writeBytes(at("short.spr"), threeRecords);
    const SpriteBank original = bankOf(5);
    SpriteBank bank = original;

    ASSERT_TRUE(readSpriteFile(at("short.spr"), bank));

    for (int i = 0; i < SpriteCount; ++i) {
        SCOPED_TRACE(i);
        const ConstRecordView record = bank.SpriteRecordAt(i);
        // Records 0 to 2 come from the file, record 2 starting at its byte 128; from record 3 on
        // the bank must be as it was.
        const auto* expected =
            i < 3 ? threeRecords.data() + i * RecordSize : original.SpriteRecordAt(i).data();
        // Stops at the first wrong record, so one misplaced overlay does not report a failure for
        // each record after it.
        ASSERT_TRUE(std::equal(record.begin(), record.end(), expected));
    }
}

TEST_F(SpriteFile, RoundTripsInEverySaveSize) {
    // The last three are written as 64 * (n + 1), the length that ends with sprite n: 64, 6400 and
    // 16384 bytes. 16384 therefore occurs twice.
    const std::size_t sizes[] = {1024,  2048,         4096,          8192,
                                 16384, 64 * (0 + 1), 64 * (99 + 1), 64 * (255 + 1)};
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        const std::string path = at("round-" + std::to_string(size) + ".spr");
        writeBytes(path, pattern(BankSize, 7)); // an older, longer file is replaced whole
        const SpriteBank saved = bankOf(11);

        ASSERT_TRUE(writeSpriteFile(path, saved, size));

        const Bytes onDisk = readBytes(path);
        // The older file filled BankSize bytes, so a write that did not cut it down would show
        // here for each smaller size.
        ASSERT_EQ(onDisk.size(), size);
        EXPECT_TRUE(std::equal(onDisk.begin(), onDisk.end(), saved.bytes.begin()));

        // Loading over a bank other than the saved one shows both halves: the first size bytes
        // come from the file, the rest stay from this bank.
        const SpriteBank other = bankOf(12);
        SpriteBank loaded = other;
        ASSERT_TRUE(readSpriteFile(path, loaded));
        const auto split = static_cast<std::ptrdiff_t>(size);
        EXPECT_TRUE(
            std::equal(loaded.bytes.begin(), loaded.bytes.begin() + split, saved.bytes.begin()));
        EXPECT_TRUE(std::equal(loaded.bytes.begin() + split, loaded.bytes.end(),
                               other.bytes.begin() + split));
    }
    // File names are made from the size, so the repeated 16384 writes the same file again: eight
    // sizes leave seven files.
    const std::set<std::size_t> distinct(std::begin(sizes), std::end(sizes));
    EXPECT_EQ(listing().size(), distinct.size()) << "a temporary file was left behind";
}

TEST_F(SpriteFile, RefusesByteCountsThatAreNotWholeRecordsOfTheBank) {
    // 1 << 40 is a multiple of 64, so only the upper limit stops it; cut to 32 bits it would
    // become 0 and look like a valid count.
    for (const std::size_t size : {std::size_t{16385}, std::size_t{16448}, std::size_t{100},
                                   std::size_t{63}, std::size_t{1} << 40}) {
        SCOPED_TRACE(size);
        const Bytes old = pattern(640, 3);
        writeBytes(at("keep.spr"), old);
        const FileResult result = writeSpriteFile(at("keep.spr"), bankOf(1), size);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        // The refusal must come before the existing file is touched, and the listing below shows
        // that nothing was left beside it.
        EXPECT_EQ(readBytes(at("keep.spr")), old);
        EXPECT_EQ(listing(), std::set<std::string>{"keep.spr"});
    }
}

// The interchange formats read whole 64-byte records with the sprite file's own reader: the same
// lengths are accepted, with the same reason for the rest, and the records are the file's bytes.
// Beyond that they take a file of 63-byte records (pixels only), each given the attribute asked
// for, which the sprite file refuses.
TEST(SpriteFileBytes, InterchangeReadsWholeRecordsAsTheSpriteFileDoes) {
    // Where both widths fit, 64 wins: 16128 bytes are 252 records of 64, not 256 of 63. 16191 is
    // 257 records of 63, one more than the bank holds, and no multiple of 64. Refused rows have
    // width 0, which also keeps them out of the comparison of the two readers.
    struct Case {
        std::size_t length;
        bool spriteFile;   // readSpriteBytes accepts it
        int records;       // what the interchange reader makes of it, -1 refused
        std::size_t width; // bytes a record in the file
    } cases[] = {
        {0, true, 0, 64},      {64, true, 1, 64},      {1024, true, 16, 64}, {16384, true, 256, 64},
        {16385, false, -1, 0}, {16448, false, -1, 0},  {100, false, -1, 0},  {63, false, 1, 63},
        {126, false, 2, 63},   {16128, true, 252, 64}, // 256 x 63, and as many whole records
        {16191, false, -1, 0},                         // 257 x 63
    };
    // Not zero, so a short record whose attribute was never filled in cannot pass.
    constexpr std::uint8_t Attribute = 0x85;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const Bytes bytes = pattern(c.length, 6);
        SpriteBank bank = bankOf(1);
        const FileResult read = readSpriteBytes(bytes, bank);
        EXPECT_EQ(read.ok, c.spriteFile);
        SpriteSet sprites;
        // No row yields three records, so a count of 3 afterwards can only mean the set was left
        // alone.
        sprites.records.assign(3, SpriteRecord{});
        ReadOptions options;
        options.shortRecordAttribute = Attribute;
        const FileResult decoded = decodeSprites(bytes, SpriteFormat::Spr, options, sprites);
        // Both readers must agree only on 64-byte records; a 63-byte file is refused by one and
        // accepted by the other.
        if (c.width == RecordSize) {
            EXPECT_EQ(decoded.ok, read.ok);
            EXPECT_EQ(decoded.error, read.error);
        }
        if (c.records < 0) {
            EXPECT_FALSE(decoded.ok);
            EXPECT_EQ(decoded.error, InvalidFileSize);
            EXPECT_EQ(sprites.records.size(), 3u) << "a refused file changed the sprites";
            continue;
        }
        ASSERT_TRUE(decoded.ok) << decoded.error;
        ASSERT_EQ(sprites.records.size(), static_cast<std::size_t>(c.records));
        for (std::size_t i = 0; i < sprites.records.size(); ++i) {
            const SpriteRecord& record = sprites.records[i];
            // The step is the width in the file, not in memory: record 1 of the 126-byte file
            // starts at byte 63.
            const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(i * c.width);
            ASSERT_TRUE(
                std::equal(from, from + static_cast<std::ptrdiff_t>(c.width), record.begin()))
                << "record " << i;
            // With 64-byte records the attribute comes from the file and is already covered by the
            // comparison above; the option must not replace it.
            if (c.width == PixelByteCount) {
                ASSERT_EQ(record[AttributeOffset], Attribute) << "record " << i;
            }
        }
    }
}

// A path without a slash is returned whole, one ending in a slash gives an empty name, and dots
// are kept, so the extension stays.
TEST(DocumentName, IsTheTextAfterTheLastSlash) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/ada/sprites/ship.spr", "ship.spr"},
        {"sprites/ship", "ship"},
        {"ship.spr", "ship.spr"},
        {"/ship.spr", "ship.spr"},
        {"./a.b/c.d.spr", "c.d.spr"},
        {"/home/ada/", ""},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(documentNameOf(path), name) << path;
}

} // namespace
} // namespace vellumite
