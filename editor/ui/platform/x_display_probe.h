// An X server that takes the connection but never answers (stopped, or wedged) would hold the
// program at start-up for good, inside Qt. Asked once beforehand, with a deadline, it is found out.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace vellumite::ui {

// When Qt is going to talk to the X display in DISPLAY, connects to it once and waits at most
// `deadline` for its answer. Returns the reason to give when it did not answer in time; nothing
// when it answered (even with a refusal, which Qt then reports), when there is no X display to
// ask, or when Qt will use another platform.
std::optional<std::string> unansweredXDisplay(std::chrono::milliseconds deadline);

} // namespace vellumite::ui
