// The points between the system calls of a write, for tests that stop a writer at each of them.
#pragma once

#include <chrono>
#include <cstddef>

namespace file_writer {

enum class Step {
    TemporaryComplete, // a file's new bytes are flushed, not yet named
    TemporaryNamed,    // an unnamed file got its short hidden name, not yet renamed
    FileReplaced,      // a file has its new version under its own name
    BackupComplete,    // the old contents of a file to write in place are in its backup
    WrittenInPlace,    // the new bytes are over the old ones, the length not yet set
    LengthSet,         // the file has its new length, not yet flushed
    AllWritten,        // every file done, backups not yet removed
};

// Called at each step with the index of the file; none by default.
using StepHook = void (*)(Step step, std::size_t file);
void setStepHook(StepHook hook);

// Whether unnamed files are tried at all; tests turn them off to take the named path.
void setUnnamedTemporaries(bool allowed);

// How long a writer waits for another writer in the same folder before it gives up: 5 s unless a
// test sets it shorter.
void setLockWait(std::chrono::milliseconds wait);

namespace detail {
void reach(Step step, std::size_t file);
bool unnamedTemporaries();
std::chrono::milliseconds lockWait();
// Asks the wait handler (file_writer.h), true without one; tells it when the wait is over.
bool keepWaiting();
void waitOver();
} // namespace detail

} // namespace file_writer
