// One run of sprconv: read the input, pick the sprites, write the output.
#pragma once

#include "command_line.h"

#include <string>
#include <vector>

namespace sprconv {

struct Outcome {
    int status = 0;                    // 0 done, 1 failed, 2 bad arguments
    std::string error;                 // one line, for standard error
    std::vector<std::string> warnings; // a line each, for standard error; the status stays 0
};

Outcome convert(const Request& request);

} // namespace sprconv
