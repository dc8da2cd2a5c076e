// A save killed at any moment (SIGKILL: no handler, no clean-up) must leave the sprite file and
// its side-file each whole: either the version from before or the new one, never a torn mix or
// a short file. The saver is a separate process that saves in a loop; the test kills it after a
// varying number of saves and a varying pause, so the kill lands at different points of a save.
#include "../files/file_test_support.h"
#include "saver_versions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace vellumite;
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

} // namespace
