#include "writer_steps.h"

namespace file_writer {

namespace {
StepHook stepHook = nullptr;
bool unnamedAllowed = true;
} // namespace

void setStepHook(StepHook hook) {
    stepHook = hook;
}

void setUnnamedTemporaries(bool allowed) {
    unnamedAllowed = allowed;
}

namespace detail {

void reach(Step step, std::size_t file) {
    if (stepHook)
        stepHook(step, file);
}

bool unnamedTemporaries() {
    return unnamedAllowed;
}

} // namespace detail

} // namespace file_writer
