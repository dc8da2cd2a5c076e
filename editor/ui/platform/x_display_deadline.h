// An X server that takes the connection but never answers (stopped, or wedged) would hold the
// program at start-up for good, inside Qt. While Qt connects, a deadline stands over it: when the
// deadline passes first, the program ends with one line on standard error and exit status 1. It
// is a timer signal, not a connection of its own, so an X server that answers costs nothing.
#pragma once

#include <chrono>

namespace vellumite::ui {

class XDisplayDeadline {
public:
    // Arms the deadline when Qt is going to talk to the X display in DISPLAY; otherwise does
    // nothing. `program` starts the line, as in "cellforge: the display ":1" does not answer".
    XDisplayDeadline(const char* program, std::chrono::seconds deadline);
    // Disarms it and puts back whatever the signal did before.
    ~XDisplayDeadline();

    XDisplayDeadline(const XDisplayDeadline&) = delete;
    XDisplayDeadline& operator=(const XDisplayDeadline&) = delete;

private:
    bool armed_ = false;
};

} // namespace vellumite::ui
