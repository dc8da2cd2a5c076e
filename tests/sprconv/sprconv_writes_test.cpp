// sprconv where its input or its output is shared with someone else: a standard input that never
// ends, a side-file that cannot be written, a link another user planted in a shared folder, and
// two runs writing the same output at once.
#include "../files/file_test_support.h"
#include "../files/unprivileged_user.h"
#include "files/sprite_interchange.h"
#include "run_tool.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vellumite::testing {
namespace {

namespace fs = std::filesystem;

// Under the sanitizers no limit is put on the address space (they reserve terabytes of shadow).

class SprconvWrites : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // The backups of writes in place go to a state folder of the test's own, one that the
        // unprivileged user may use too.
        ASSERT_EQ(::chmod(at("").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(at("state").c_str(), 0700), 0);
        if (unprivileged.available()) {
            ASSERT_EQ(::chown(at("state").c_str(), unprivileged.uid, unprivileged.gid), 0);
        }
        ::setenv("XDG_STATE_HOME", at("state").c_str(), 1);
        ASSERT_EQ(::mkdir(at("work").c_str(), 0755), 0);
    }
    void TearDown() override {
        ::unsetenv("XDG_STATE_HOME");
        TempFolderTest::TearDown();
    }

    std::string inWork(const std::string& name) const { return at("work/" + name); }

    ToolRun sprconv(const std::vector<std::string>& arguments, const ToolSetting& setting = {}) {
        return runTool(SPRCONV_PROGRAM, arguments, at(""), setting);
    }

    // Gives path to the unprivileged user (or, with uid, to that user).
    void own(const std::string& path, mode_t mode, uid_t uid) const {
        ASSERT_EQ(::lchown(path.c_str(), uid, uid), 0) << path;
        if (mode != 0) {
            ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
        }
    }

    Unprivileged unprivileged;
};

TEST_F(SprconvWrites, StandardInputStopsAtTheLimitOfAFileWithinBoundedMemory) {
    const std::string tooLarge = "sprconv: standard input: " + std::string(FileTooLarge) + "\n";
    const auto sized = [this](const char* name, off_t size) {
        const int fd = ::open(inWork(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::ftruncate(fd, size), 0); // zeros, without writing them
        ::close(fd);
        return inWork(name);
    };
    const struct {
        const char* what;
        std::string input;
        std::string says;
    } rows[] = {
        {"an endless stream", "/dev/zero", tooLarge},
        {"one byte more than the limit", sized("over", MaxInputSize + 1), tooLarge},
        // 64 MiB of zeros: read whole, then refused as no sprite file.
        {"the limit exactly", sized("limit", MaxInputSize),
         "sprconv: standard input: Invalid file size\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ToolSetting setting;
        setting.stdinPath = row.input;
        if (!Sanitized)
            setting.addressSpaceLimit = std::size_t{1} << 30;

        const ToolRun run = sprconv({"-", inWork("out.spr")}, setting);

        EXPECT_EQ(run.status, 1) << "ended by signal " << run.signal;
        EXPECT_EQ(run.err, row.says);
        EXPECT_LT(run.peakKilobytes, static_cast<long>(4 * MaxInputSize / 1024))
            << "peak resident memory in KiB";
        EXPECT_FALSE(std::filesystem::exists(inWork("out.spr")));
        RecordProperty(std::string("peak_kib_") + (row.input == "/dev/zero" ? "endless" : "file"),
                       static_cast<int>(run.peakKilobytes));
        std::printf("%s: peak %ld KiB\n", row.what, run.peakKilobytes);
    }
}

// Of the pair, the file that failed is the one named: here the side-file.
TEST_F(SprconvWrites, AFailedSideFileIsNamedItself) {
    writeBytes(inWork("in.spr"), pattern(2 * RecordSize, 1));
    // The input carries colours, so the output's side-file is written too.
    writeBytes(inWork("in.spr.inf"), Bytes{6, 1, 0});
    const Bytes old = pattern(RecordSize, 2);
    const struct {
        const char* what;
        std::function<void()> prepare;
        bool asUnprivileged;
        std::string reason;
    } rows[] = {
        {"a folder where the side-file goes",
         [&] {
             writeBytes(inWork("out/old.spr"), old);
             std::filesystem::create_directory(inWork("out/old.spr.inf"));
         },
         false, std::strerror(EISDIR)},
        // The sprite file may be written in place; no new name can be made beside it.
        {"a folder that takes no new names",
         [&] {
             writeBytes(inWork("out/old.spr"), old);
             own(inWork("out/old.spr"), 0644, unprivileged.uid);
             ASSERT_EQ(::chmod(inWork("out").c_str(), 0555), 0);
         },
         true, std::strerror(EACCES)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.asUnprivileged && !unprivileged.available()) {
            ADD_FAILURE() << "needs root to become nobody";
            continue;
        }
        std::filesystem::remove_all(inWork("out"));
        ASSERT_TRUE(std::filesystem::create_directory(inWork("out")));
        row.prepare();
        ToolSetting setting;
        setting.asUnprivileged = row.asUnprivileged;

        const ToolRun run = sprconv({inWork("in.spr"), inWork("out/old.spr")}, setting);

        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "sprconv: " + inWork("out/old.spr.inf") + ": " + row.reason + "\n");
        EXPECT_EQ(readBytes(inWork("out/old.spr")), old);
        ASSERT_EQ(::chmod(inWork("out").c_str(), 0755), 0);
    }
}

// Another user plants a link in /tmp that names a file of ours; our conversion into /tmp must not
// go through it, whether it names the output, its side-file or a file not made yet.
TEST_F(SprconvWrites, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
    if (!unprivileged.available())
        GTEST_SKIP() << "needs root to become nobody";
    const uid_t planter = unprivileged.uid - 1; // neither the user nor the folder's owner
    ASSERT_EQ(::mkdir(inWork("shared").c_str(), 01777), 0);
    ASSERT_EQ(::chmod(inWork("shared").c_str(), 01777), 0);
    ASSERT_EQ(::mkdir(inWork("home").c_str(), 0755), 0);
    own(inWork("home"), 0755, unprivileged.uid);
    writeBytes(inWork("in.spr"), pattern(RecordSize, 3));
    writeBytes(inWork("in.spr.inf"), Bytes{6, 1, 0}); // so the output's side-file is written
    const Bytes precious = pattern(100, 4);
    const struct {
        const char* what;
        const char* output;
        const char* link;
        const char* linkTo; // in home/
    } rows[] = {
        {"the output", "out.asm", "out.asm", "precious.txt"},
        {"a link to a missing file", "out.asm", "out.asm", "new.txt"},
        {"the side-file of the output", "out.spr", "out.spr.inf", "precious.txt"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (const char* name : {"out.asm", "out.spr", "out.spr.inf"})
            ::unlink(inWork(std::string("shared/") + name).c_str());
        ::unlink(inWork("home/new.txt").c_str());
        writeBytes(inWork("home/precious.txt"), precious);
        own(inWork("home/precious.txt"), 0644, unprivileged.uid);
        const std::string link = inWork(std::string("shared/") + row.link);
        ASSERT_EQ(::symlink(inWork(std::string("home/") + row.linkTo).c_str(), link.c_str()), 0);
        own(link, 0, planter);
        ToolSetting setting;
        setting.asUnprivileged = true;

        const ToolRun run =
            sprconv({inWork("in.spr"), inWork(std::string("shared/") + row.output)}, setting);

        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "sprconv: " + link + ": Not following " + link +
                               ": a link another user made in a shared folder\n");
        EXPECT_EQ(readBytes(inWork("home/precious.txt")), precious);
        EXPECT_FALSE(std::filesystem::exists(inWork("home/new.txt")));
        EXPECT_FALSE(std::filesystem::exists(inWork("shared/out.spr")));
    }
    // The same link made by the user or by the folder's owner is theirs to follow.
    for (const uid_t linkOwner : {unprivileged.uid, uid_t{0}}) {
        SCOPED_TRACE("a link of uid " + std::to_string(linkOwner));
        ::unlink(inWork("shared/out.asm").c_str());
        ASSERT_EQ(::symlink(inWork("home/precious.txt").c_str(), inWork("shared/out.asm").c_str()),
                  0);
        own(inWork("shared/out.asm"), 0, linkOwner);
        ToolSetting setting;
        setting.asUnprivileged = true;
        const ToolRun run = sprconv({inWork("in.spr"), inWork("shared/out.asm")}, setting);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(readBytes(inWork("home/precious.txt")), precious);
        writeBytes(inWork("home/precious.txt"), precious);
    }
}

// Two conversions into the same output at the same moment, many times over: afterwards the
// sprite file is one of the two versions whole, and its side-file is of the same run.
// In memory where there is /dev/shm: the rounds then cost no waits for the disk, which would only
// make the test slow on a busy machine, not the race more likely.
class InMemoryFolder {
public:
    InMemoryFolder() {
        const bool shm = ::access("/dev/shm", W_OK | X_OK) == 0;
        std::string pattern = (shm ? std::string("/dev/shm") : fs::temp_directory_path().string()) +
                              "/vellumite-writers-XXXXXX";
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~InMemoryFolder() {
        std::error_code ignored;
        if (!path_.empty())
            fs::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST_F(SprconvWrites, TwoRunsWritingOneOutputAtOnceNeverMixOrTear) {
    const InMemoryFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const auto in = [&](const std::string& name) { return folder.path() + "/" + name; };
    ASSERT_EQ(::mkdir(in("state").c_str(), 0700), 0);
    ::setenv("XDG_STATE_HOME", in("state").c_str(), 1); // TearDown unsets it
    // Different lengths, so that a write in place of the shorter over the longer shows.
    const Bytes sprites[] = {pattern(BankSize, 5), pattern(16 * RecordSize, 6)};
    const Bytes colours[] = {{1, 2, 3}, {4, 5, 6}};
    for (int i = 0; i < 2; ++i) {
        writeBytes(in("in" + std::to_string(i) + ".spr"), sprites[i]);
        writeBytes(in("in" + std::to_string(i) + ".spr.inf"), colours[i]);
    }
    const std::string out = in("out.spr");
    const struct {
        const char* what;
        bool hardLinked; // a second name for the output: written in place
    } rows[] = {{"replacing the pair", false}, {"writing the sprite file in place", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ::unlink(out.c_str());
        ::unlink((out + ".inf").c_str());
        ::unlink(in("other.spr").c_str());
        writeBytes(out, sprites[0]);
        writeBytes(out + ".inf", colours[0]);
        if (row.hardLinked) {
            ASSERT_EQ(::link(out.c_str(), in("other.spr").c_str()), 0);
        }
        int mixed = 0, torn = 0;
        constexpr int Rounds = 200;
        for (int round = 0; round < Rounds; ++round) {
            // Both runs wait at a gate until both are there, then start together.
            int gate[2];
            ASSERT_EQ(::pipe(gate), 0);
            pid_t runs[2];
            for (int i = 0; i < 2; ++i) {
                runs[i] = ::fork();
                ASSERT_GE(runs[i], 0);
                if (runs[i] == 0) {
                    ::close(gate[1]);
                    char byte;
                    while (::read(gate[0], &byte, 1) < 0 && errno == EINTR) {
                    }
                    const int quiet = ::open("/dev/null", O_WRONLY);
                    ::dup2(quiet, 1);
                    const std::string input = in("in" + std::to_string(i) + ".spr");
                    const char* argv[] = {SPRCONV_PROGRAM, input.c_str(), out.c_str(), nullptr};
                    ::execve(SPRCONV_PROGRAM, const_cast<char**>(argv), environ);
                    ::_exit(127);
                }
            }
            ::close(gate[0]);
            ::close(gate[1]);
            for (const pid_t run : runs) {
                int status = 0;
                ASSERT_EQ(::waitpid(run, &status, 0), run);
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            }
            const Bytes sprite = readBytes(out);
            const Bytes side = readBytes(out + ".inf");
            const int from = sprite == sprites[0] ? 0 : sprite == sprites[1] ? 1 : -1;
            if (from < 0)
                ++torn;
            else if (side != colours[from])
                ++mixed;
            if (row.hardLinked) {
                EXPECT_EQ(readBytes(in("other.spr")), sprite);
            }
        }
        EXPECT_EQ(torn, 0) << "rounds of " << Rounds << " that left a torn sprite file";
        EXPECT_EQ(mixed, 0) << "rounds of " << Rounds << " that left the pair mixed";
    }
}

} // namespace
} // namespace vellumite::testing
