// Qt ends a program that finds no usable display with an abort. While the application object is
// being made, this turns that into one line on standard error and exit status 1.
#pragma once

#include <QtGlobal>

namespace vellumite::ui {

class DisplayCheck {
public:
    // `program` starts the line, as in "cellforge: ...".
    explicit DisplayCheck(const char* program);
    // Gives the messages held back meanwhile to the handler that was there before.
    ~DisplayCheck();

    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;
};

} // namespace vellumite::ui
