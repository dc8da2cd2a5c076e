// Saving never destroys what was there: failures of every kind leave the old file (or folder)
// whole and no temporary file behind; success keeps permission bits and symbolic links.
#include "file_test_support.h"
#include "files/safe_write.h"
#include "files/sprite_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellumite {
namespace {

using testing::bankOf;
using testing::Bytes;
using testing::pattern;
using testing::readBytes;
using testing::writeBytes;

namespace fs = std::filesystem;

// Fixture shared by every test here: at() turns a name into a path in the test folder, and
// contents() and listing() capture what is in it, so a test can compare the whole folder rather
// than one file.
class SafeWrite : public testing::TempFolderTest {
protected:
    // Uses stat, which follows links, so a link's path gives the mode of its target. The mask
    // 07777 drops the file-type bits and keeps the permission, set-id and sticky bits. If stat
    // fails, the test is marked failed and the zeroed struct makes the result 0.
    mode_t modeOf(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    }
};

struct FailureCase {
    const char* name;
    std::function<std::string(SafeWrite&)> prepare; // makes the obstacle, returns the save path
    // Compared for equality with the whole error text, so a prefix or path added to the message
    // would fail the test.
    std::string reason;
};

TEST_F(SafeWrite, FailuresReportTheReasonAndLeaveEverythingAsItWas) {
    const FailureCase cases[] = {
        {"a path under a regular file",
         [](SafeWrite& t) {
             writeBytes(t.at("afile"), pattern(64, 1));
             return t.at("afile/x.spr");
         },
         std::strerror(ENOTDIR)},
        {"a folder where the file should be",
         [](SafeWrite& t) {
             fs::create_directory(t.at("adir"));
             writeBytes(t.at("adir/inside"), pattern(10, 1));
             return t.at("adir");
         },
         std::strerror(EISDIR)},
        {"a folder that does not exist", [](SafeWrite& t) { return t.at("nodir/x.spr"); },
         std::strerror(ENOENT)},
        {"a link to a name that ends in a slash",
         [](SafeWrite& t) {
             // The link text ends in a slash and newdir does not exist, so the name can only mean
             // a folder. The expected reason is therefore EISDIR, not the ENOENT of a plain
             // missing folder.
             fs::create_symlink("newdir/", t.at("slash.spr"));
             return t.at("slash.spr");
         },
         std::strerror(EISDIR)},
        {"a link to a folder",
         [](SafeWrite& t) {
             fs::create_directory(t.at("target-dir"));
             fs::create_symlink("target-dir", t.at("link"));
             return t.at("link");
         },
         std::strerror(EISDIR)},
        {"a link into a missing folder",
         [](SafeWrite& t) {
             // Dangling alone is no failure: a link to a missing file in an existing folder is
             // written through in ASymbolicLinkIsWrittenThroughAndStaysALink. Here the target's
             // parent folder is missing too, so there is nowhere to create it.
             fs::create_symlink("nodir/x.spr", t.at("dangling"));
             return t.at("dangling");
         },
         std::strerror(ENOENT)},
        {"a loop of links",
         [](SafeWrite& t) {
             fs::create_symlink("b", t.at("a"));
             fs::create_symlink("a", t.at("b"));
             return t.at("a");
         },
         std::strerror(ELOOP)},
        {"a named pipe",
         [](SafeWrite& t) {
             // Opening a pipe for writing normally blocks until a reader appears, so a save that
             // simply opened this path could hang the test. The refusal has its own wording, not
             // an errno text.
             EXPECT_EQ(::mkfifo(t.at("pipe").c_str(), 0600), 0);
             return t.at("pipe");
         },
         "Not a regular file"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.prepare(*this);
        // Taken after prepare, so that the obstacle itself counts as part of what must survive the
        // failed save.
        const auto before = contents();

        const FileResult result = writeSpriteFile(path, bankOf(2), 1024);

        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.reason);
        EXPECT_EQ(contents(), before) << "something was created, removed or changed";
        emptyFolder();
    }
}

// A write that fails half-way (the file-size limit stops it after 4096 bytes) leaves the old file
// whole and removes the partial temporary file.
TEST_F(SafeWrite, AWriteThatFailsHalfWayKeepsTheOldFile) {
    const std::string path = at("ship.spr");
    // The old bytes use seed 5 and the new bank seed 6, so a partly overwritten file would differ
    // from the old one. BankSize has to stay above 4096, or the limit would not stop the write.
    const Bytes old = pattern(BankSize, 5);
    writeBytes(path, old);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, which lets an unprivileged
    // process raise the soft limit again afterwards.
    rlimit small = saved;
    small.rlim_cur = 4096;
    // Passing the limit raises SIGXFSZ, which by default kills the process. With the signal
    // ignored, write fails with EFBIG instead and the save can report it.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is stored and checked only after the limit and handler are put back, because both
    // apply to the whole process, including any file the test runner itself writes.
    const FileResult result = writeSpriteFile(path, bankOf(6), BankSize);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, std::strerror(EFBIG));
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(listing(), std::set<std::string>{"ship.spr"});
}

TEST_F(SafeWrite, AnExistingFileKeepsItsPermissionBits) {
    // With a umask of 022 a file created with 0666 gets 0644, which matches none of these modes,
    // so a replacement that merely took the default would be caught. Each mode lets the owner read
    // and write, so the next round can reuse the file.
    for (const mode_t mode : {mode_t{0640}, mode_t{0604}, mode_t{0755}, mode_t{0600}}) {
        SCOPED_TRACE(::testing::Message() << std::oct << mode);
        const std::string path = at("kept.spr");
        writeBytes(path, pattern(64, 1));
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);

        ASSERT_TRUE(writeSpriteFile(path, bankOf(3), 128));

        EXPECT_EQ(modeOf(path), mode);
        EXPECT_EQ(readBytes(path).size(), 128u);
    }
}

TEST_F(SafeWrite, ANewFileGetsTheUsualModeUnderTheUmask) {
    // The umask belongs to the whole process, so it is restored before any assertion can leave the
    // test. The expected mode is 0666 with the bits of 027 cleared, which is 0640.
    const mode_t previous = ::umask(027);
    const FileResult result = writeSpriteFile(at("new.spr"), bankOf(3), 64);
    ::umask(previous);
    ASSERT_TRUE(result);
    EXPECT_EQ(modeOf(at("new.spr")), mode_t{0640});
}

struct LinkCase {
    const char* name;
    const char* linkPath;   // relative to the test folder
    // nullptr stands for the absolute path of the target, known only at run time. Relative text is
    // resolved from the link's own folder: "../b/target.spr" inside a/ leads to b/target.spr.
    const char* linkText;   // what the link says
    const char* targetPath; // the file that must receive the bytes
    bool targetExists;
};

TEST_F(SafeWrite, ASymbolicLinkIsWrittenThroughAndStaysALink) {
    // The order matters, as the folder is not emptied between cases: "a link to a link" goes
    // through the link.spr and target.spr left by the first case.
    const LinkCase cases[] = {
        {"beside its target", "link.spr", "target.spr", "target.spr", true},
        {"into another folder", "a/link.spr", "../b/target.spr", "b/target.spr", true},
        {"absolute", "abs.spr", nullptr, "b/abs-target.spr", true},
        {"a link to a link", "outer.spr", "link.spr", "target.spr", true},
        {"to a file not made yet", "fresh.spr", "made-by-save.spr", "made-by-save.spr", false},
    };
    fs::create_directory(at("a"));
    fs::create_directory(at("b"));
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = at(c.targetPath);
        if (c.targetExists && !fs::exists(target)) {
            writeBytes(target, pattern(BankSize, 8));
            ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
        }
        const std::string text = c.linkText ? c.linkText : target;
        if (!fs::is_symlink(at(c.linkPath)))
            fs::create_symlink(text, at(c.linkPath));
        // The seed is the length of the link text, so the two cases that share target.spr use
        // different seeds: 10 for "target.spr" and 8 for "link.spr". Bytes left from the first
        // save cannot pass for the second.
        const SpriteBank bank = bankOf(static_cast<unsigned>(text.size()));

        ASSERT_TRUE(writeSpriteFile(at(c.linkPath), bank, 2048));

        EXPECT_TRUE(fs::is_symlink(at(c.linkPath)));
        EXPECT_EQ(fs::read_symlink(at(c.linkPath)).string(), text);
        const Bytes written = readBytes(target);
        ASSERT_EQ(written.size(), 2048u);
        EXPECT_TRUE(std::equal(written.begin(), written.end(), bank.bytes.begin()));
        // A newly made target has no earlier mode to keep, and its mode depends on the umask, so
        // only existing targets are checked.
        if (c.targetExists) {
            EXPECT_EQ(modeOf(target), mode_t{0604});
        }
    }
    // The listing reaches into a and b, so a temporary file left beside a link or beside its
    // target would show up.
    EXPECT_EQ(listing(),
              (std::set<std::string>{"a", "a/link.spr", "abs.spr", "b", "b/abs-target.spr",
                                     "b/target.spr", "fresh.spr", "link.spr", "made-by-save.spr",
                                     "outer.spr", "target.spr"}));
}

TEST_F(SafeWrite, TextAndEmptyContent) {
    ASSERT_TRUE(writeFileSafely(at("t.txt"), std::string_view("1,2,3")));
    EXPECT_EQ(readBytes(at("t.txt")), (Bytes{'1', ',', '2', ',', '3'}));
    // Saving nothing over five bytes must leave an existing file of length zero, not the old text.
    ASSERT_TRUE(writeFileSafely(at("t.txt"), std::string_view()));
    EXPECT_TRUE(readBytes(at("t.txt")).empty());
}

} // namespace
} // namespace vellumite

namespace vellumite {
namespace {

// The text export's scratch file is never reached through a link: whatever stands at its name
// (but a folder) is replaced by a new regular file, and what a link pointed to stays as it was.
TEST_F(SafeWrite, AScratchFileReplacesALinkOrPipeAndNeverFollowsIt) {
    const struct {
        const char* name;
        std::function<void(SafeWrite&)> plant;
        const char* reason; // nullptr when the write succeeds
    } cases[] = {
        {"a link to another file",
         [](SafeWrite& t) {
             writeBytes(t.at("victim"), {1, 2, 3});
             fs::create_symlink(t.at("victim"), t.at("scratch.txt"));
         },
         nullptr},
        {"a dangling link",
         [](SafeWrite& t) { fs::create_symlink(t.at("victim"), t.at("scratch.txt")); }, nullptr},
        {"a link to a folder",
         [](SafeWrite& t) {
             // A link to a folder is replaced like any other link; only a real folder under the
             // scratch name, as in the last case, is refused.
             fs::create_directory(t.at("victim"));
             fs::create_symlink(t.at("victim"), t.at("scratch.txt"));
         },
         nullptr},
        {"a named pipe",
         [](SafeWrite& t) { EXPECT_EQ(::mkfifo(t.at("scratch.txt").c_str(), 0600), 0); }, nullptr},
        {"a folder",
         [](SafeWrite& t) {
             fs::create_directory(t.at("scratch.txt"));
             writeBytes(t.at("scratch.txt/inside"), {4});
         },
         std::strerror(EISDIR)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        emptyFolder();
        c.plant(*this);
        // A copy that is adjusted below: on success only the scratch.txt entry changes to a
        // regular file holding the text, while the victim's entry must stay the same. On failure
        // it is compared as it stands.
        auto expected = contents();

        const FileResult result = writeScratchFile(at("scratch.txt"), "1,2,3");

        if (c.reason) {
            EXPECT_EQ(result.error, c.reason);
        } else {
            EXPECT_TRUE(result.ok) << result.error;
            expected["scratch.txt"] = "file 1,2,3";
        }
        EXPECT_EQ(contents(), expected);
    }
}

// The sprite file and its side-file are written as a pair: when either cannot be written, both
// keep what they held, and for a new name neither is made.
TEST_F(SafeWrite, APairKeepsBothOldFilesWhenEitherFails) {
    const struct {
        const char* name;
        std::function<void(SafeWrite&)> prepare;
        const char* failing; // the file the failure names
        const char* reason;
    } cases[] = {
        {"a folder where the new side-file goes",
         [](SafeWrite& t) {
             // No sprite file exists beforehand, so one left behind after the side-file fails
             // would appear as an extra entry.
             fs::create_directory(t.at("ship.spr.inf"));
             writeBytes(t.at("ship.spr.inf/inside"), {6});
         },
         "ship.spr.inf", std::strerror(EISDIR)},
        {"a folder where the side-file goes, beside an old sprite file",
         [](SafeWrite& t) {
             writeBytes(t.at("ship.spr"), pattern(2048, 1));
             fs::create_directory(t.at("ship.spr.inf"));
         },
         "ship.spr.inf", std::strerror(EISDIR)},
        {"a pipe where the side-file goes, both old files",
         [](SafeWrite& t) {
             writeBytes(t.at("ship.spr"), pattern(2048, 1));
             EXPECT_EQ(::mkfifo(t.at("ship.spr.inf").c_str(), 0600), 0);
         },
         "ship.spr.inf", "Not a regular file"},
        {"a folder where the sprite file goes, an old side-file",
         [](SafeWrite& t) {
             // The reverse direction: the sprite file is the one that fails, and the side-file
             // must still hold 1, 2, 3 rather than the new 4, 5, 6.
             fs::create_directory(t.at("ship.spr"));
             writeBytes(t.at("ship.spr.inf"), {1, 2, 3});
         },
         "ship.spr", std::strerror(EISDIR)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        emptyFolder();
        c.prepare(*this);
        const auto before = contents();

        const FileResult result =
            writeSpriteAndSideFile(at("ship.spr"), bankOf(7), 1024, SharedColours{4, 5, 6});

        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.reason);
        // The error text alone does not tell which of the two files failed, so the path in the
        // result must name it.
        EXPECT_EQ(result.path, at(c.failing));
        EXPECT_EQ(contents(), before);
    }
}

TEST_F(SafeWrite, APairIsWrittenWhole) {
    // The old file is longer than the 128 bytes saved over it, so a tail left from the old content
    // would fail the comparison.
    writeBytes(at("ship.spr"), pattern(BankSize, 1));
    writeBytes(at("ship.spr.inf"), {1, 2, 3});
    const SpriteBank bank = bankOf(8);
    ASSERT_TRUE(writeSpriteAndSideFile(at("ship.spr"), bank, 128, SharedColours{9, 10, 11}));
    EXPECT_EQ(readBytes(at("ship.spr")), Bytes(bank.bytes.begin(), bank.bytes.begin() + 128));
    EXPECT_EQ(readBytes(at("ship.spr.inf")), (Bytes{9, 10, 11}));
    EXPECT_EQ(listing(), (std::set<std::string>{"ship.spr", "ship.spr.inf"}));
}

} // namespace
} // namespace vellumite
