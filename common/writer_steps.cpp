/*
 * Holds the process-wide settings of the writers: the setters change them, and the functions in
 * detail read them at each call, so a change takes effect from the next call on.
 */
#include "common/writer_steps.h"

#include "common/file_writer.h"

#include <utility>

namespace file_writer {

namespace {
StepHook stepHook = nullptr;
bool unnamedAllowed = true;
std::chrono::milliseconds waitForOthers = std::chrono::seconds(5);
WaitHandler waitHandler;
} // namespace

void setWaitHandler(WaitHandler handler) {
    waitHandler = std::move(handler);
}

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

bool keepWaiting() {
    // The handler's argument tells its two uses apart: false asks whether to go on, true reports
    // the end, where the answer is ignored.
    return !waitHandler || waitHandler(false);
}

void waitOver() {
    if (waitHandler)
        waitHandler(true);
}

} // namespace detail

} // namespace file_writer
