/*
 * Holds the process-wide settings with which tests steer a write: the step hook, the use of
 * unnamed temporaries and the lock wait. They are plain globals without a lock, and a setter
 * affects later calls.
 */
#include "common/writer_steps.h"

namespace file_writer {

namespace {
StepHook stepHook = nullptr;
bool unnamedAllowed = true;
std::chrono::milliseconds waitForOthers = std::chrono::seconds(5);
} // namespace

void setStepHook(StepHook hook) {
    stepHook = hook;
}

void setUnnamedTemporaries(bool allowed) {
    unnamedAllowed = allowed;
}

void setLockWait(std::chrono::milliseconds wait) {
    waitForOthers = wait;
}

namespace detail {

void reach(Step step, std::size_t file) {
    if (stepHook)
        stepHook(step, file);
}

bool unnamedTemporaries() {
    return unnamedAllowed;
}

std::chrono::milliseconds lockWait() {
    return waitForOthers;
}

} // namespace detail

} // namespace file_writer
