// The colour side-file: only a regular file of exactly three colour numbers is read, and the
// shared colours round-trip through it.
#include "file_test_support.h"
#include "files/sprite_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellumite {
namespace {

using testing::Bytes;
using testing::readBytes;
using testing::writeBytes;

// Adds nothing to the fixture but a suite name; each test gets an empty folder of its own.
class ColourSideFile : public testing::TempFolderTest {};

// What stands at the side-file's path when it is read.
enum class SideKind { File, Folder, Missing };

// The bytes matter only for SideKind::File. The read flag is both the expected return value and
// whether the colours may change.
struct SideCase {
    const char* name;
    SideKind kind;
    Bytes bytes;
    bool read;
};

TEST_F(ColourSideFile, ReadsOnlyThreeColourNumbers) {
    const SideCase cases[] = {
        {"0, 1, 2", SideKind::File, {0, 1, 2}, true},
        {"highest colours", SideKind::File, {15, 15, 15}, true},
        {"two bytes", SideKind::File, {0, 1}, false},
        {"four bytes", SideKind::File, {0, 1, 2, 3}, false},
        {"empty", SideKind::File, {}, false},
        {"16 in the middle", SideKind::File, {3, 16, 2}, false},
        {"255 first", SideKind::File, {255, 0, 0}, false},
        {"a folder", SideKind::Folder, {}, false},
        {"missing", SideKind::Missing, {}, false},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one folder, so each takes its own file name; otherwise a side-file left
        // by an earlier case would be read for "missing".
        const std::string sprite = at(std::string(c.name) + ".spr");
        writeBytes(sprite, Bytes(64, 1));
        if (c.kind == SideKind::File)
            writeBytes(sprite + ".inf", c.bytes);
        if (c.kind == SideKind::Folder)
            std::filesystem::create_directory(sprite + ".inf");
        // No row holds these colours, so a partial read shows: with {3, 16, 2}, storing the 3
        // before refusing the 16 would change the 6.
        SharedColours colours{6, 1, 0};

        EXPECT_EQ(readColourSideFile(sprite, colours), c.read);

        if (c.read) {
            EXPECT_EQ(colours, (SharedColours{c.bytes[0], c.bytes[1], c.bytes[2]}));
        } else {
            EXPECT_EQ(colours, (SharedColours{6, 1, 0})) << "colours changed by a bad side-file";
        }
    }
}

TEST_F(ColourSideFile, IsNamedAfterTheWholeSpriteFileName) {
    EXPECT_EQ(colourSideFilePath("/s/ship.spr"), "/s/ship.spr.inf");
    EXPECT_EQ(colourSideFilePath("/s/ship"), "/s/ship.inf");

    // No sprite file exists here: the side-file is written and read back without one.
    ASSERT_TRUE(writeColourSideFile(at("ship"), {3, 4, 5}));
    EXPECT_EQ(readBytes(at("ship.inf")), (Bytes{3, 4, 5}));
    // The exact listing also shows that no temporary file stays behind.
    EXPECT_EQ(listing(), std::set<std::string>{"ship.inf"});

    SharedColours colours{6, 1, 0};
    ASSERT_TRUE(readColourSideFile(at("ship"), colours));
    EXPECT_EQ(colours, (SharedColours{3, 4, 5}));
}

// The older file is longer on purpose: overwriting it without cutting it off would leave {0, 15,
// 7, 9, 9}.
TEST_F(ColourSideFile, WriteReplacesAnOlderOne) {
    writeBytes(at("a.spr.inf"), {9, 9, 9, 9, 9});
    ASSERT_TRUE(writeColourSideFile(at("a.spr"), {0, 15, 7}));
    EXPECT_EQ(readBytes(at("a.spr.inf")), (Bytes{0, 15, 7}));
}

} // namespace
} // namespace vellumite
