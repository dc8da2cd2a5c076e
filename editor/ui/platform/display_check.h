// Qt ends a program that finds no usable display with an abort, and waits for ever on an X display
// that never answers. While the application object is being made, this turns both into one line on
// standard error and exit status 1.
#pragma once

#include "x_display_deadline.h"

#include <QtGlobal>

namespace vellumite::ui {

class DisplayCheck {
public:
    // `program` starts the line, as in "cellforge: ...". An X display that does not answer within
    // a few seconds ends the program here.
    explicit DisplayCheck(const char* program);
    // Gives the messages held back meanwhile to the handler that was there before.
    ~DisplayCheck();

    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

private:
    XDisplayDeadline deadline_;
};

} // namespace vellumite::ui
