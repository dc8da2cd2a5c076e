// The interrupted saver (interrupted_saver.cpp) as the tests start it: stopped for good at a
// step of its save, or paused there, alive, until the test lets it go on.
#pragma once

#include <cerrno>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vellumite::failure {

struct StoppedSave {
    // The raw wait status, to be read with WIFEXITED or WIFSIGNALED; it stays -1 when the pipe or
    // the spawn failed.
    int status = -1;
    int stepKind = -1; // the file_writer::Step it stopped at, -1 when it ran to the end
};

// Returns only after the saver has died or ended. Steps count from 1, so step 0 matches none and
// the save runs to its end, which the tests use for a plain save that follows a killed one.
inline StoppedSave saveAndStopAt(const std::string& sprite, int step, std::size_t byteCount,
                                 bool named) {
    const std::string stepText = std::to_string(step);
    const std::string bytesText = std::to_string(byteCount);
    char* argv[] = {const_cast<char*>(INTERRUPTED_SAVER), const_cast<char*>(sprite.c_str()),
                    const_cast<char*>(stepText.c_str()),  const_cast<char*>(bytesText.c_str()),
                    const_cast<char*>(named ? "1" : "0"), nullptr};
    StoppedSave result;
    int fds[2];
    if (::pipe(fds) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    // Passing on environ hands the saver the XDG_STATE_HOME the test has set, so both look for
    // backups in the same place.
    const int spawned = ::posix_spawn(&pid, INTERRUPTED_SAVER, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned == 0) {
        char kind = 0;
        // Blocks until the saver reports its step or exits. Our copy of the write end is closed by
        // now, so an exit without a report reads as end of file and stepKind stays -1. A report of
        // '3' gives 3.
        if (::read(fds[0], &kind, 1) == 1)
            result.stepKind = kind - '0';
        while (::waitpid(pid, &result.status, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(fds[0]);
    return result;
}

// The saver paused at a step, alive, until go() or its end.
class PausedSaver {
public:
    PausedSaver(const std::string& sprite, int step, std::size_t byteCount) {
        const std::string stepText = std::to_string(step);
        const std::string bytesText = std::to_string(byteCount);
        char* argv[] = {const_cast<char*>(INTERRUPTED_SAVER),
                        const_cast<char*>(sprite.c_str()),
                        const_cast<char*>(stepText.c_str()),
                        const_cast<char*>(bytesText.c_str()),
                        const_cast<char*>("0"),
                        const_cast<char*>("pause"),
                        nullptr};
        int out[2], in[2];
        if (::pipe(out) != 0 || ::pipe(in) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // The saver must not hold the write end of its own standard input: it would then never see
        // the end of file that finish() relies on, and both would wait forever.
        posix_spawn_file_actions_addclose(&actions, in[1]);
        const int spawned =
            ::posix_spawn(&pid_, INTERRUPTED_SAVER, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(in[0]);
        go_ = in[1];
        char kind = 0;
        // Once the byte is here the saver has reached the step, so the caller may rely on the
        // files being in that state.
        if (spawned == 0 && ::read(out[0], &kind, 1) == 1)
            stepKind = kind - '0';
        ::close(out[0]);
        // After a failed spawn the pid is not meaningful, and finish() must not wait for it.
        if (spawned != 0)
            pid_ = -1;
    }
    PausedSaver(const PausedSaver&) = delete;
    PausedSaver& operator=(const PausedSaver&) = delete;
    ~PausedSaver() { finish(); }

    // Lets it go on; its exit status.
    int finish() {
        // Closing the pipe is the signal: the saver's read returns 0 and its save goes on. Both
        // members are reset after use, so a second call, or the destructor's, only returns the
        // stored status. Nothing here locks, so calls from two threads must not overlap.
        if (go_ >= 0) {
            ::close(go_);
            go_ = -1;
        }
        if (pid_ > 0) {
            while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
            }
            pid_ = -1;
        }
        return status_;
    }

    int stepKind = -1;

private:
    pid_t pid_ = -1;
    int go_ = -1;
    int status_ = -1;
};

} // namespace vellumite::failure
