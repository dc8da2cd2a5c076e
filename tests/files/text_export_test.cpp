// The text form of one sprite: 63 decimal numbers joined by commas, nothing else, and the file
// that holds it.
#include "file_test_support.h"
#include "files/text_export.h"
#include "files/text_export_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace vellumite {
namespace {

using testing::readBytes;

// Each copy keeps its trailing comma, so a line of 63 values is 62 copies plus a last value
// without one. A count of zero gives an empty string.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

struct TextCase {
    const char* name;
    // Receives a record that is already all zero, so a case sets only the bytes that differ.
    std::function<void(SpriteRecord&)> fill;
    std::string line;
};

TEST(SpriteText, IsTheSixtyThreePixelBytesInDecimal) {
    std::string ascending;
    // The values run from 0 to 62 * 4 = 248: they fit in a byte and cover one digit (0 to 8), two
    // (12 to 96) and three (100 to 248).
    for (int i = 0; i < PixelByteCount; ++i)
        ascending += (i ? "," : "") + std::to_string(i * 4);
    const TextCase cases[] = {
        {"all zero", [](SpriteRecord&) {}, repeated("0,", 62) + "0"},
        {"all 255", [](SpriteRecord& r) { std::fill_n(r.begin(), PixelByteCount, 255); },
         repeated("255,", 62) + "255"},
        {"first row 255 0 24",
         [](SpriteRecord& r) {
             // Three values set here, 59 zeros with commas and a last zero make up the 63.
             r[0] = 255;
             r[1] = 0;
             r[2] = 24;
         },
         "255,0,24," + repeated("0,", 59) + "0"},
        {"one, two and three digits",
         [](SpriteRecord& r) {
             for (int i = 0; i < PixelByteCount; ++i)
                 r[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 4);
         },
         ascending},
    };
    for (const TextCase& c : cases) {
        // The expected line stays the same for all three attribute values, so an attribute that
        // leaked into the text would fail at least two of them.
        for (const std::uint8_t attribute :
             {std::uint8_t{0}, std::uint8_t{0x8C}, std::uint8_t{0xFF}}) {
            // The cast makes the attribute print as a number; a uint8_t would be streamed as a
            // character.
            SCOPED_TRACE(::testing::Message() << c.name << ", attribute " << int(attribute));
            SpriteRecord record{};
            c.fill(record);
            record[AttributeOffset] = attribute; // never part of the text
            EXPECT_EQ(spriteTextLine(record), c.line);
        }
    }
    // Checks the expected strings themselves: 63 digits and 62 commas make 125, and 63 * 3 + 62
    // makes 251, with no line end.
    EXPECT_EQ((repeated("0,", 62) + "0").size(), 125u);
    EXPECT_EQ((repeated("255,", 62) + "255").size(), 251u);
}

class SpriteTextFile : public testing::TempFolderTest {};

TEST_F(SpriteTextFile, EachExportReplacesTheWholeFile) {
    SpriteRecord full{};
    std::fill_n(full.begin(), PixelByteCount, 255);
    SpriteRecord empty{};
    const std::string path = at("spritedata.txt");

    ASSERT_TRUE(writeSpriteText(path, full));
    const testing::Bytes first = readBytes(path);
    EXPECT_EQ(std::string(first.begin(), first.end()), spriteTextLine(full));

    // The second text is shorter, 125 characters after 251, so a write that did not truncate would
    // leave the tail of the first behind.
    ASSERT_TRUE(writeSpriteText(path, empty));
    const testing::Bytes second = readBytes(path);
    EXPECT_EQ(std::string(second.begin(), second.end()), spriteTextLine(empty));
    EXPECT_EQ(second.size(), 125u);
}

TEST_F(SpriteTextFile, AMissingFolderIsReported) {
    // Nothing has made "temp" here. The empty listing below shows that the failed write does not
    // create it either.
    const FileResult result = writeSpriteText(at("temp/spritedata.txt"), SpriteRecord{});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, std::strerror(ENOENT));
    EXPECT_TRUE(listing().empty());
}

// The base folder of the export is the runtime folder only when it is private to this user;
// empty, the root or a folder others may enter gives a private folder of our own instead, which
// goes again with the object. Never a path at the root.
TEST_F(SpriteTextFile, AnUnusableRuntimeFolderGivesAPrivateFolderOfOurOwn) {
    const std::string shared = at("runtime");
    ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
    for (const std::string& given : {std::string(), std::string("/"), shared}) {
        SCOPED_TRACE("runtime folder \"" + given + "\"");
        std::string base;
        {
            const TextExportFolder folder(given);
            const std::string path = folder.exportPath();
            const std::string tail = "/temp/spritedata.txt";
            ASSERT_TRUE(path.ends_with(tail)) << path;
            // Cutting the tail off leaves the base folder. A path straight under the root would
            // leave an empty base, which is refused below.
            base = path.substr(0, path.size() - tail.size());
            EXPECT_NE(base, given);
            EXPECT_FALSE(base.empty());
            struct stat info {};
            ASSERT_EQ(::stat(base.c_str(), &info), 0);
            // The mask takes in the setuid, setgid and sticky bits too, so the mode must be
            // exactly 0700.
            EXPECT_EQ(info.st_mode & 07777, 0700u);
            EXPECT_EQ(info.st_uid, ::geteuid());
            EXPECT_TRUE(folder.ready());
            // Puts a file into the folder, so that the end of this scope has to remove a folder
            // with contents.
            ASSERT_TRUE(writeSpriteText(path, SpriteRecord{}));
        }
        struct stat gone {};
        EXPECT_NE(::lstat(base.c_str(), &gone), 0) << "left " << base;
    }
    // The shared folder is still there and nothing was put inside it.
    EXPECT_EQ(listing(), std::set<std::string>{"runtime"});
}

TEST_F(SpriteTextFile, APrivateRuntimeFolderIsUsedAsItIs) {
    const std::string runtime = at("runtime");
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
    {
        const TextExportFolder folder(runtime);
        EXPECT_EQ(folder.exportPath(), runtime + "/temp/spritedata.txt");
        EXPECT_TRUE(folder.ready());
        ASSERT_TRUE(writeSpriteText(folder.exportPath(), SpriteRecord{}));
        // The listing is taken after the scope ends, so it covers this removal and the destructor
        // together.
        folder.removeExportFile();
    }
    // The runtime folder is the desktop's: only the export file goes, the temp folder stays.
    EXPECT_EQ(listing(), (std::set<std::string>{"runtime", "runtime/temp"}));
}

} // namespace
} // namespace vellumite
