// A save killed at any moment (SIGKILL: no handler, no clean-up) must leave the sprite file and
// its side-file each whole: either the version from before or the new one, never a torn mix or
// a short file. The saver is a separate process that saves in a loop; the test kills it after a
// varying number of saves and a varying pause, so the kill lands at different points of a save.
#include "../files/file_test_support.h"
#include "saver_process.h"
#include "saver_versions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "common/file_writer.h"
#include "common/writer_steps.h"
#include "files/sprite_file.h"
#include "files/sprite_interchange.h"

extern char** environ;

using namespace vellumite;
using vellumite::failure::PausedSaver;
using vellumite::failure::saveAndStopAt;
using vellumite::failure::StoppedSave;
using vellumite::testing::Bytes;

namespace {

Bytes bytesOf(const SpriteBank& bank) {
    return Bytes(bank.bytes.begin(), bank.bytes.end());
}

Bytes bytesOf(SharedColours colours) {
    return {colours.background, colours.multicolour1, colours.multicolour2};
}

// The saver process with its progress pipe.
class Saver {
public:
    explicit Saver(const std::string& spritePath) {
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::runtime_error(std::strerror(errno));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        char* argv[] = {const_cast<char*>(INTERRUPTED_SAVER), const_cast<char*>(spritePath.c_str()),
                        nullptr};
        const int spawned =
            ::posix_spawn(&pid_, INTERRUPTED_SAVER, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        progress_ = fds[0];
        if (spawned != 0)
            throw std::runtime_error(std::strerror(spawned));
    }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;
    ~Saver() {
        if (pid_ > 0)
            killAndWait();
        ::close(progress_);
    }

    // Waits for the saver to report n more complete saves; false when it stopped or took longer
    // than ten seconds for one of them.
    bool completedSaves(int n) {
        for (int i = 0; i < n; ++i) {
            pollfd ready{progress_, POLLIN, 0};
            char byte = 0;
            if (::poll(&ready, 1, 10000) != 1 || ::read(progress_, &byte, 1) != 1)
                return false;
        }
        return true;
    }

    // Kills it; the wait status, so the test can tell a kill from a saver that failed first.
    int killAndWait() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int progress_ = -1;
};

class InterruptedSave : public vellumite::testing::TempFolderTest {};

TEST_F(InterruptedSave, KilledAtAnyMomentLeavesEachFileWhole) {
    namespace fs = std::filesystem;
    const Bytes sprites[] = {bytesOf(failure::saverBank(0)), bytesOf(failure::saverBank(1))};
    const Bytes colours[] = {bytesOf(failure::saverColours(0)), bytesOf(failure::saverColours(1))};
    const std::string sprite = at("ship.spr");
    const std::string side = at("ship.spr.inf");
    int leftovers = 0;

    constexpr int Rounds = 40;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Round 0 kills the first save ever, before any file exists; the others first let a
        // few saves through, then pause for a different time before the kill.
        const int savesFirst = round == 0 ? 0 : 1 + round % 3;
        const auto pause = std::chrono::microseconds((round * 379) % 3000);
        int status = 0;
        {
            Saver saver(sprite);
            ASSERT_TRUE(saver.completedSaves(savesFirst)) << "the saver stopped by itself";
            std::this_thread::sleep_for(pause);
            status = saver.killAndWait();
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver ended before it was killed, status " << status;

        if (round == 0 && !fs::exists(sprite))
            continue; // killed before its first rename: there was nothing to keep
        ASSERT_TRUE(fs::exists(sprite));
        const Bytes onDisk = vellumite::testing::readBytes(sprite);
        EXPECT_TRUE(onDisk == sprites[0] || onDisk == sprites[1])
            << "the sprite file holds " << onDisk.size() << " bytes of neither version";
        if (round > 0 || fs::exists(side)) {
            const Bytes sideOnDisk = vellumite::testing::readBytes(side);
            EXPECT_TRUE(sideOnDisk == colours[0] || sideOnDisk == colours[1])
                << "the side-file holds " << sideOnDisk.size() << " bytes of neither version";
        }
        // A killed save cannot remove its own temporary file; it lies beside the target under
        // another name and is cleared here so that each round starts from the two files alone.
        for (const auto& entry : fs::directory_iterator(at(""))) {
            const std::string name = entry.path().filename().string();
            if (name != "ship.spr" && name != "ship.spr.inf") {
                ++leftovers;
                fs::remove(entry.path());
            }
        }
    }
    RecordProperty("temporary_files_left_by_kills", leftovers);
}

// The saver killed at each step of one save in turn, from the first to past the last: after
// every kill each file holds one whole version (once the next writer has put right a write in
// place that was stopped midway), and after the next save no file but the two is left: no
// temporary, no backup.
class SaveStoppedAtEachStep : public vellumite::testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        const char* tmp = std::getenv("XDG_STATE_HOME");
        hadTmp_ = tmp != nullptr;
        savedTmp_ = tmp ? tmp : "";
        std::filesystem::create_directory(at("tmp"));
        // For the saver's backups and ours alike.
        ::setenv("XDG_STATE_HOME", at("tmp").c_str(), 1);
    }
    void TearDown() override {
        if (hadTmp_)
            ::setenv("XDG_STATE_HOME", savedTmp_.c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
        TempFolderTest::TearDown();
    }

private:
    bool hadTmp_ = false;
    std::string savedTmp_;
};

TEST_F(SaveStoppedAtEachStep, LeavesOneWholeVersionOfEachFileAndNothingElse) {
    namespace fs = std::filesystem;
    using vellumite::testing::readBytes;
    using vellumite::testing::writeBytes;
    const struct {
        const char* name;
        bool oldFiles;
        bool hardLinks; // second names for both files: they are written in place
        bool named;     // named temporaries, as where the file system has no unnamed ones
        std::size_t byteCount;
    } cases[] = {
        {"new files", false, false, false, 16384},
        {"replacing both", true, false, false, 16384},
        {"replacing both, named temporaries", true, false, true, 16384},
        {"new files, named temporaries", false, false, true, 4096},
        {"in place", true, true, false, 16384},
        {"in place, shorter than before", true, true, false, 1024},
    };
    const Bytes oldSprites = bytesOf(failure::saverBank(0));
    const Bytes oldColours = bytesOf(failure::saverColours(0));
    const Bytes newColours = bytesOf(failure::saverColours(1));
    const std::string sprite = at("ship.spr");
    const std::string side = at("ship.spr.inf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes allNew = bytesOf(failure::saverBank(1));
        const Bytes newSprites(allNew.begin(), allNew.begin() + static_cast<long>(c.byteCount));
        std::set<std::string> names;
        if (c.oldFiles)
            names = {"ship.spr", "ship.spr.inf"};
        if (c.hardLinks)
            names.insert({"other.spr", "other.spr.inf"});
        int tornSeen = 0;
        int step = 1;
        for (;; ++step) {
            SCOPED_TRACE("stopped at step " + std::to_string(step));
            ASSERT_LT(step, 30) << "the save never ended";
            for (const std::string& name : listing())
                fs::remove_all(at(name));
            fs::create_directory(at("tmp"));
            if (c.oldFiles) {
                writeBytes(sprite, oldSprites);
                writeBytes(side, oldColours);
            }
            if (c.hardLinks) {
                fs::create_hard_link(sprite, at("other.spr"));
                fs::create_hard_link(side, at("other.spr.inf"));
            }

            const StoppedSave stopped = saveAndStopAt(sprite, step, c.byteCount, c.named);
            if (WIFEXITED(stopped.status)) {
                ASSERT_EQ(WEXITSTATUS(stopped.status), 0);
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(stopped.status) && WTERMSIG(stopped.status) == SIGKILL)
                << stopped.status;
            // With unnamed temporaries a killed save leaves no new name, except in the moment
            // between giving a replacement its short name and renaming it over the old one.
            if (!c.named &&
                stopped.stepKind != static_cast<int>(file_writer::Step::TemporaryNamed)) {
                std::set<std::string> now;
                for (const std::string& name : listing())
                    if (!name.starts_with("tmp"))
                        now.insert(name);
                std::set<std::string> before = names;
                if (fs::exists(sprite))
                    before.insert("ship.spr");
                if (fs::exists(side))
                    before.insert("ship.spr.inf");
                EXPECT_EQ(now, before) << "stopped at step kind " << stopped.stepKind;
            }

            // A write in place stopped midway: the file is torn, its backup whole.
            const bool torn = fs::exists(sprite) && readBytes(sprite) != oldSprites &&
                              readBytes(sprite) != newSprites;
            if (torn) {
                ++tornSeen;
                file_writer::recoverInterruptedWrites();
            }
            if (c.oldFiles || fs::exists(sprite)) {
                const Bytes now = readBytes(sprite);
                EXPECT_TRUE(now == oldSprites || now == newSprites)
                    << "the sprite file holds " << now.size() << " bytes of neither version";
            }
            if (c.oldFiles || fs::exists(side)) {
                const Bytes now = readBytes(side);
                EXPECT_TRUE(now == oldColours || now == newColours)
                    << "the side-file holds " << now.size() << " bytes of neither version";
            }
            if (c.hardLinks) {
                EXPECT_EQ(readBytes(at("other.spr")), readBytes(sprite));
                EXPECT_EQ(readBytes(at("other.spr.inf")), readBytes(side));
            }

            // The next save clears up whatever the killed one left.
            ASSERT_EQ(saveAndStopAt(sprite, 0, c.byteCount, c.named).status, 0);
            std::set<std::string> expected = names;
            expected.insert({"ship.spr", "ship.spr.inf"});
            std::set<std::string> left; // the files; the backup folder in tmp/ may stay, empty
            for (const std::string& name : listing())
                if (!fs::is_directory(at(name)))
                    left.insert(name);
            EXPECT_EQ(left, expected) << "a temporary or backup was left";
            EXPECT_EQ(readBytes(sprite), newSprites);
            EXPECT_EQ(readBytes(side), newColours);
        }
        EXPECT_GT(step, 3) << "the save took too few steps to be stopped in between";
        if (c.hardLinks && c.byteCount < oldSprites.size()) {
            EXPECT_GT(tornSeen, 0) << "no stop left a torn file for the recovery to mend";
        }
    }
}

// What the next writer does with the backup of a write in place whose writer was killed: a file
// torn the way such a write tears it gets its old contents back; a file someone else changed or
// replaced since is left as it is.
TEST_F(SaveStoppedAtEachStep, RecoveryRestoresOnlyWhatTheKilledWriteTore) {
    namespace fs = std::filesystem;
    using vellumite::testing::readBytes;
    using vellumite::testing::writeBytes;
    const Bytes oldSprites = bytesOf(failure::saverBank(0));
    const Bytes allNew = bytesOf(failure::saverBank(1));
    Bytes torn = oldSprites;
    std::copy_n(allNew.begin(), 5000, torn.begin());
    const Bytes someoneElses(100, 'x');
    const struct {
        const char* name;
        std::function<void(const std::string&)> meanwhile;
        Bytes expected;
        bool backupKept;
    } cases[] = {
        {"torn: new bytes over the start", [&](const std::string& p) { writeBytes(p, torn); },
         oldSprites, false},
        {"changed in place by someone else since",
         [&](const std::string& p) { writeBytes(p, someoneElses); }, someoneElses, true},
        {"replaced by another file since",
         [&](const std::string& p) {
             writeBytes(p + ".new", someoneElses);
             fs::rename(p + ".new", p);
         },
         someoneElses, false},
    };
    const std::string sprite = at("ship.spr");
    const std::string backups = at("tmp/vellumite/saves");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : listing())
            fs::remove_all(at(name));
        fs::create_directory(at("tmp"));
        writeBytes(sprite, oldSprites);
        writeBytes(at("ship.spr.inf"), bytesOf(failure::saverColours(0)));
        fs::create_hard_link(sprite, at("other.spr")); // written in place from here on
        // Step 1: the sprite file's backup is on disk, nothing else done.
        const StoppedSave stopped = saveAndStopAt(sprite, 1, oldSprites.size(), false);
        ASSERT_EQ(stopped.stepKind, static_cast<int>(file_writer::Step::BackupComplete));
        ASSERT_EQ(std::distance(fs::directory_iterator(backups), fs::directory_iterator()), 1);

        c.meanwhile(sprite);
        file_writer::recoverInterruptedWrites();

        EXPECT_EQ(readBytes(sprite), c.expected);
        EXPECT_EQ(std::distance(fs::directory_iterator(backups), fs::directory_iterator()),
                  c.backupKept ? 1 : 0);
    }
}

// A write in place killed midway, then not a write but a read of the file, in a run whose TMPDIR
// differs: the read puts the old contents back and reads them, or, where they cannot be put back
// (the file is reached only by another name now), refuses the torn bytes saying why.
TEST_F(SaveStoppedAtEachStep, TheNextReadRestoresATornFileOrSaysItWasInterrupted) {
    namespace fs = std::filesystem;
    using vellumite::testing::readBytes;
    using vellumite::testing::writeBytes;
    const Bytes oldSprites = bytesOf(failure::saverBank(0));
    const std::string sprite = at("ship.spr");
    const struct {
        const char* what;
        bool ownNameRemoved; // read through the hard link "other.spr" alone
    } rows[] = {{"read by its own name", false}, {"read by another name", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The first step that leaves new bytes over the start of the old ones.
        bool torn = false;
        for (int step = 1; step < 10 && !torn; ++step) {
            for (const std::string& name : listing())
                fs::remove_all(at(name));
            fs::create_directory(at("tmp"));
            writeBytes(sprite, oldSprites);
            fs::create_hard_link(sprite, at("other.spr"));
            const StoppedSave stopped = saveAndStopAt(sprite, step, 1024, false);
            ASSERT_TRUE(WIFSIGNALED(stopped.status)) << "the save ended before the file was torn";
            torn = stopped.stepKind == static_cast<int>(file_writer::Step::WrittenInPlace);
        }
        ASSERT_TRUE(torn);
        ASSERT_NE(readBytes(sprite), oldSprites);
        const std::string read = row.ownNameRemoved ? at("other.spr") : sprite;
        if (row.ownNameRemoved)
            fs::remove(sprite);
        const char* tmp = std::getenv("TMPDIR");
        const std::string savedTmp = tmp ? tmp : "";
        ::setenv("TMPDIR", at("elsewhere").c_str(), 1);

        SpriteBank bank;
        bank.bytes.fill(0xEE);
        const FileResult result = readSpriteFile(read, bank);
        std::vector<std::uint8_t> whole;
        const FileResult second = readWholeFile(read, whole);

        tmp ? ::setenv("TMPDIR", savedTmp.c_str(), 1) : ::unsetenv("TMPDIR");
        const std::string backups = at("tmp/vellumite/saves");
        if (row.ownNameRemoved) {
            ASSERT_FALSE(result);
            ASSERT_EQ(std::distance(fs::directory_iterator(backups), fs::directory_iterator()), 1);
            const std::string backup = fs::directory_iterator(backups)->path().string();
            EXPECT_EQ(result.error,
                      "An interrupted save left this file half-written; its old contents are in " +
                          backup);
            EXPECT_EQ(second.error, result.error);
            EXPECT_TRUE(std::all_of(bank.bytes.begin(), bank.bytes.end(), [](std::uint8_t b) {
                return b == 0xEE;
            })) << "the bank took torn bytes";
        } else {
            ASSERT_TRUE(result) << result.error;
            EXPECT_EQ(bytesOf(bank), oldSprites);
            EXPECT_EQ(whole, oldSprites);
            EXPECT_EQ(readBytes(at("other.spr")), oldSprites);
            EXPECT_TRUE(fs::is_empty(backups)) << "the backup outlived the repair";
        }
    }
}

// A read while a save of the same user writes the file in place, stopped between writing the new
// bytes and setting the length (8 KiB of new bytes over 16 KiB of old ones): the read waits for
// the save and takes the whole new file, or, when the save outlasts its wait, fails saying why;
// never the half-new file.
TEST_F(SaveStoppedAtEachStep, AReadDuringALiveSaveInPlaceNeverTakesAHalfNewFile) {
    namespace fs = std::filesystem;
    using vellumite::testing::writeBytes;
    using namespace std::chrono_literals;
    const Bytes oldSprites = bytesOf(failure::saverBank(0));
    const Bytes allNew = bytesOf(failure::saverBank(1));
    const Bytes newSprites(allNew.begin(), allNew.begin() + 8192);
    const std::string sprite = at("ship.spr");
    const struct {
        const char* what;
        std::chrono::milliseconds wait;
        bool saverGoesOn; // within the wait
    } rows[] = {
        {"the save ends within the wait", 10s, true},
        {"the save outlasts the wait", 100ms, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::unique_ptr<PausedSaver> saver;
        for (int step = 1; step < 10; ++step) {
            for (const std::string& name : listing())
                fs::remove_all(at(name));
            fs::create_directory(at("tmp"));
            writeBytes(sprite, oldSprites);
            fs::create_hard_link(sprite, at("other.spr")); // written in place
            saver = std::make_unique<PausedSaver>(sprite, step, newSprites.size());
            if (saver->stepKind == static_cast<int>(file_writer::Step::WrittenInPlace))
                break;
            saver.reset();
        }
        ASSERT_TRUE(saver) << "the save never stopped after its write in place";
        file_writer::setLockWait(row.wait);
        std::thread goOn;
        if (row.saverGoesOn)
            goOn = std::thread([&] {
                std::this_thread::sleep_for(200ms);
                saver->finish();
            });

        std::vector<std::uint8_t> read;
        const FileResult result = readWholeFile(sprite, read);

        if (goOn.joinable())
            goOn.join();
        file_writer::setLockWait(5s);
        if (row.saverGoesOn) {
            ASSERT_TRUE(result) << result.error;
            EXPECT_EQ(read, newSprites) << "read " << read.size() << " bytes";
        } else {
            EXPECT_EQ(result.error, "Another program is writing in the same folder; nothing was "
                                    "read (waited 100 ms)")
                << "read " << read.size() << " bytes";
        }
        EXPECT_EQ(saver->finish(), 0);
    }
}

} // namespace
