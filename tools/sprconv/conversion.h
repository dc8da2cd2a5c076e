// One run of sprconv: read the input, pick the sprites, write the output.
#pragma once

#include "command_line.h"

#include <string>

namespace sprconv {

struct Outcome {
    int status = 0;    // 0 done, 1 failed, 2 bad arguments
    std::string error; // one line, for standard error
};

Outcome convert(const Request& request);

} // namespace sprconv
